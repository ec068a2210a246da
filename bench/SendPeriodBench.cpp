// The 50 ms send cycle as the unit sees it, with the program's logging on, beside a bare sender: a
// plain thread on a steady-clock 50 ms beat writing the same frames to a socket. Both run against
// simulated units on one thread, in interleaved windows of the same run, each alone while measured.
// Printed at the end: the p99 of how far each period strays from 50 ms, the p99 and median of how
// late each frame comes on its sender's beat, and the link's ratios to the bare sender's.

#include "Class/Model/Terminal/DataReceiveCenter.h"
#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/DailyLogger.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MEKELCLoger.h"
#include "Class/SharedObject/AppThreadPolicy.h"
#include "InterleavedRuns.h"
#include "vehicle-sim/VehicleUnit.h"

#include "Internal/Model/IDataCodingModel.h"
#include "Internal/Model/OperationMessageEncoder.h"
#include "accessory/LocalSocketAccessoryManager.h"
#include "di/Container.h"
#include "foundation/Clock.h"
#include "foundation/QtRunLoop.h"
#include "foundation/WorkerThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using foundation::Seconds;

constexpr Seconds kPeriod = 0.05;
// A hundred periods a window: the p99 is the second largest stray of each.
constexpr Seconds kWindow = 5.0;
// The sender's first frames after it starts are left out.
constexpr Seconds kSettle = 0.5;
// A frame's lateness is taken against the earliest beat the frames of the second before it imply.
constexpr size_t kBeatFrames = 20;
constexpr const char* kLinkSerial = "VIN0001";
constexpr const char* kBareSerial = "VIN0002";

// The framework's codec as far as sending goes: the next operation frame per call, its counter moving.
class OperationFrames final : public tolvane::IDataCodingModel {
public:
    foundation::Bytes encode() override
    {
        ++operation_.smpcnt;
        return tolvane::OperationMessageEncoder::encodingOperationCode(operation_);
    }
    void decode(const foundation::Bytes&) override { }

private:
    tolvane::SmpOperation operation_;
};

// The log's console copy goes where standard output would, at the same cost, but off the table.
void writeToNull(std::string_view text)
{
    static std::FILE* const null = std::fopen("/dev/null", "w");
    std::fwrite(text.data(), 1, text.size(), null);
    std::fflush(null);
}

// What one window saw at the unit.
struct Window {
    size_t periods = 0;
    // The p99 of how far the periods between the arrivals stray from 50 ms. A unit that reads late
    // once reads two frames at once, so this saturates at the period itself.
    Seconds p99Stray = 0;
    // The p99 of how late each frame comes on the beat, which does not saturate, and the median,
    // which shows what every cycle costs beneath the machine's rarer stalls.
    Seconds p99Lateness = 0;
    Seconds medianLateness = 0;
};

Seconds percentile(std::vector<Seconds> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

Window windowOf(const std::vector<vehiclesim::VehicleUnit::Received>& received, size_t from)
{
    std::vector<Seconds> strays;
    std::vector<Seconds> latenesses;
    for (size_t i = from + 1; i < received.size(); ++i) {
        strays.push_back(std::abs(received[i].time - received[i - 1].time - kPeriod));
        Seconds beat = received[i].time;
        for (size_t j = i - std::min(i - from, kBeatFrames); j < i; ++j)
            beat = std::min(beat, received[j].time + static_cast<double>(i - j) * kPeriod);
        latenesses.push_back(received[i].time - beat);
    }
    if (strays.empty())
        return {};
    return {strays.size(), percentile(strays, 0.99), percentile(latenesses, 0.99), percentile(latenesses, 0.5)};
}

// The program's link and logging on the main loop and their own threads, a unit for it and one for
// the bare sender on a vehicle thread, and the bare sender's connection.
class SendRig {
public:
    SendRig()
        : mainLoop_(std::make_shared<foundation::QtRunLoop>("main", clock_, QThread::currentThread()))
        // The units read at the senders' niceness, so that their own lateness is no larger.
        , vehicleThread_("vehicle", 1.0, clock_)
    {
        foundation::RunLoop::setMain(mainLoop_.get());
        startLogging();
        startUnits();
        startLink();
        connectBareSender();
    }

    ~SendRig()
    {
        tolvane::app::TerminalStore::destroyShared();
        tolvane::app::DataTransmissionCenter::destroy();
        tolvane::app::DataReceiveCenter::destroy();
        QCoreApplication::processEvents();
        ::close(bareFd_);
        vehicleThread_.loop().post([this] {
            linkUnit_.reset();
            bareUnit_.reset();
        });
        vehicleThread_.stop();
        tolvane::app::LogManager::install(nullptr);
    }

    // One window of the link's send cycle, started for it and stopped after.
    Window linkWindow()
    {
        auto store = tolvane::app::TerminalStore::shared();
        store->startCycle();
        const Window window = measure(*linkUnit_);
        store->stopCycle();
        return window;
    }

    // One window of a plain thread writing the same frames on a steady-clock beat.
    Window bareWindow()
    {
        std::atomic<bool> running{true};
        std::thread sender([this, &running] {
            OperationFrames frames;
            auto next = std::chrono::steady_clock::now();
            while (running.load()) {
                next += std::chrono::milliseconds(50);
                std::this_thread::sleep_until(next);
                const foundation::Bytes frame = frames.encode();
                benchmark::DoNotOptimize(::write(bareFd_, frame.data(), frame.size()));
            }
        });
        const Window window = measure(*bareUnit_);
        running = false;
        sender.join();
        return window;
    }

private:
    void startLogging()
    {
        tolvane::app::MEKELCLoger::initLogSetting();
        // As the program's own logger, with the level the program stores at launch.
        auto logger = std::make_shared<tolvane::app::DailyLogger>(tolvane::app::DailyLogger::Environment{
            .clock = clock_,
            .loggingQueue = tolvane::app::AppThreadPolicy::logging(),
            .documentsDirectory = folder_.path().toStdString(),
            .appVersion = "1.0.0",
            .launchId = "00000000-0000-0000-0000-000000000000",
            .minimumLogLevel = 1,
            .console = writeToNull,
        });
        tolvane::app::LogManager::install(logger);
        tolvane::app::LogManager::setup();
    }

    void startUnits()
    {
        vehicleThread_.start();
        std::promise<void> ready;
        vehicleThread_.loop().post([&] {
            linkUnit_ = std::make_unique<vehiclesim::VehicleUnit>(vehicleThread_.loop(), unitOptions(kLinkSerial));
            bareUnit_ = std::make_unique<vehiclesim::VehicleUnit>(vehicleThread_.loop(), unitOptions(kBareSerial));
            ready.set_value();
        });
        ready.get_future().wait();
    }

    vehiclesim::VehicleUnit::Options unitOptions(const std::string& serial) const
    {
        vehiclesim::VehicleUnit::Options options;
        options.directory = folder_.path().toStdString() + "/" + serial;
        options.serialNumber = serial;
        return options;
    }

    // Opens the link as the program does, then leaves it open with no send cycle running.
    void startLink()
    {
        di::Container::defaultContainer().registerService<tolvane::IDataCodingModel>(
            [frames = std::make_shared<OperationFrames>()](di::Resolver&) { return frames; });
        tolvane::app::DataTransmissionCenter::shared()->startThread(clock_);
        tolvane::app::DataReceiveCenter::shared()->startThread(clock_);
        const std::string directory = folder_.path().toStdString() + "/" + kLinkSerial;
        auto manager =
            std::make_shared<accessory::LocalSocketAccessoryManager>(directory, "com.tolvane.control.protocol1");
        tolvane::app::TerminalStore::setSharedEnvironment(
            tolvane::app::TerminalStore::Environment{.manager = manager, .bluetoothPower = manager->bluetoothPower()});
        auto store = tolvane::app::TerminalStore::shared();
        store->open(kLinkSerial, tolvane::app::TerminalStore::ConnectionOpenPattern::first, 0);
        runMainLoop(kSettle);
        if (!store->isConnected()) {
            std::fprintf(stderr, "the link did not open\n");
            std::exit(1);
        }
        store->stopCycle();
    }

    void connectBareSender()
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = folder_.path().toStdString() + "/" + kBareSerial + "/" + kBareSerial + ".sock";
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        bareFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(bareFd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            std::fprintf(stderr, "the bare sender cannot connect to %s\n", path.c_str());
            std::exit(1);
        }
    }

    // Runs the main loop while the sender settles and for one window, and what `unit` saw in it.
    Window measure(const vehiclesim::VehicleUnit& unit)
    {
        runMainLoop(kSettle);
        const size_t from = unit.received().size();
        runMainLoop(kWindow);
        return windowOf(unit.received(), from);
    }

    void runMainLoop(Seconds seconds)
    {
        QEventLoop loop;
        mainLoop_->scheduleTimer(seconds, false, [&loop](foundation::Timer&) { loop.quit(); });
        loop.exec();
    }

    QTemporaryDir folder_;
    foundation::SystemClock clock_;
    std::shared_ptr<foundation::QtRunLoop> mainLoop_;
    foundation::WorkerThread vehicleThread_;
    std::unique_ptr<vehiclesim::VehicleUnit> linkUnit_;
    std::unique_ptr<vehiclesim::VehicleUnit> bareUnit_;
    int bareFd_ = -1;
};

SendRig* rig = nullptr;

void report(benchmark::State& state, const Window& window)
{
    // A sender that fell silent has no period to speak of.
    if (window.periods < kWindow / kPeriod / 2)
        state.SkipWithError("the unit received less than half the window's frames");
    state.counters["p99_stray_us"] = window.p99Stray * 1e6;
    state.counters["p99_late_us"] = window.p99Lateness * 1e6;
    state.counters["p50_late_us"] = window.medianLateness * 1e6;
}

void BM_BareSender(benchmark::State& state)
{
    for (auto _ : state)
        report(state, rig->bareWindow());
}

// The program's send cycle: the send thread's runner, the frame, its log line, the write.
void BM_LinkSender(benchmark::State& state)
{
    for (auto _ : state)
        report(state, rig->linkWindow());
}

// One window takes longer than the least time a measurement runs, so each repetition is one window.
BENCHMARK(BM_BareSender)->Unit(benchmark::kSecond);
BENCHMARK(BM_LinkSender)->Unit(benchmark::kSecond);

class StrayReporter final : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nAt the unit, median of the windows:\n");
        printRatio("p99 stray of the 50 ms period", "p99_stray_us");
        printRatio("p99 lateness on the beat", "p99_late_us");
        printRatio("median lateness on the beat", "p50_late_us");
    }

private:
    void printRatio(const char* what, const std::string& counter)
    {
        if (!hasCounter("BM_BareSender", counter) || !hasCounter("BM_LinkSender", counter))
            return;
        const double bare = counterMedian("BM_BareSender", counter);
        const double link = counterMedian("BM_LinkSender", counter);
        std::printf("  %s: bare sender %8.1f us, link %8.1f us, ratio %.2fx\n", what, bare, link, link / bare);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    setenv("TOLVANE_DATA_DIR", data.path().toUtf8().constData(), 1);
    QCoreApplication app(argc, argv);
    SendRig sendRig;
    rig = &sendRig;
    return runInterleaved<StrayReporter>(argc, argv);
}
