// The 50 ms send cycle as the unit sees it, with the program's logging on, beside a bare sender: a
// plain thread on a steady-clock 50 ms beat writing the same frames to a socket. Each sender writes
// to a tap that stamps its frames as they arrive (the link's tap passes them on to a simulated unit),
// in interleaved windows of the same run, each sender alone while measured. Printed at the end, over
// the periods of all windows of each sender: the p99 of how much longer than 50 ms the unit waited
// for a frame and of how far each period strays from 50 ms, the p99 and median of how late each frame
// comes on its sender's beat, and the link's ratios to the bare sender's.

#include "Class/Model/Terminal/DataReceiveCenter.h"
#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/DailyLogger.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MEKELCLoger.h"
#include "Class/SharedObject/AppThreadPolicy.h"
#include "ArrivalTap.h"
#include "InterleavedRuns.h"
#include "QuietProgramLog.h"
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
#include <map>
#include <optional>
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
// 240 periods a window, so that nine windows a sender give over two thousand, of which the p99 is
// the 22nd largest rather than one stall; the whole run still takes under four minutes.
constexpr Seconds kWindow = 12.0;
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

// What the unit saw of a sender: how much longer than 50 ms it waited for each frame, how far each
// period strayed from 50 ms either way, and how late each frame came on the sender's beat.
struct Spread {
    std::vector<Seconds> overruns;
    std::vector<Seconds> strays;
    std::vector<Seconds> latenesses;

    void add(const Spread& other)
    {
        overruns.insert(overruns.end(), other.overruns.begin(), other.overruns.end());
        strays.insert(strays.end(), other.strays.begin(), other.strays.end());
        latenesses.insert(latenesses.end(), other.latenesses.begin(), other.latenesses.end());
    }
};

Seconds percentile(std::vector<Seconds> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// The frames that arrived from `from` on. A frame's lateness is taken on the earliest beat that the
// frames of the second before it imply. The beat is found again after every gap of more than one and
// a half periods: from the arrivals alone, a beat the sender skipped cannot be told from a frame a
// whole period late, which would count every frame of the following second late by a period. Such
// a stall shows in the overruns instead.
Spread spreadOf(const std::vector<Seconds>& arrivals, size_t from)
{
    Spread spread;
    size_t runStart = from;
    for (size_t i = from + 1; i < arrivals.size(); ++i) {
        const Seconds period = arrivals[i] - arrivals[i - 1];
        spread.overruns.push_back(period - kPeriod);
        spread.strays.push_back(std::abs(period - kPeriod));
        if (period > 1.5 * kPeriod)
            runStart = i;
        Seconds beat = arrivals[i];
        for (size_t j = std::max(runStart, i - std::min(i, kBeatFrames)); j < i; ++j)
            beat = std::min(beat, arrivals[j] + static_cast<double>(i - j) * kPeriod);
        spread.latenesses.push_back(arrivals[i] - beat);
    }
    return spread;
}

// The program's link and logging on the main loop and their own threads, a unit for it on a vehicle
// thread behind the link's tap, and the bare sender's tap and connection.
class SendRig {
public:
    SendRig()
        : mainLoop_(std::make_shared<foundation::QtRunLoop>("main", clock_, QThread::currentThread()))
        // The units read at the senders' niceness, so that their own lateness is no larger.
        , vehicleThread_("vehicle", 1.0, clock_)
    {
        foundation::RunLoop::setMain(mainLoop_.get());
        startLogging();
        startUnit();
        linkTap_.emplace(folder_.path().toStdString() + "/" + kLinkSerial + "/" + kLinkSerial + ".sock",
                         unitOptions().directory + "/" + kLinkSerial + ".sock", clock_);
        bareTap_.emplace(bareSocketPath(), std::nullopt, clock_);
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
        linkTap_.reset();
        bareTap_.reset();
        vehicleThread_.loop().post([this] { linkUnit_.reset(); });
        vehicleThread_.stop();
        tolvane::app::LogManager::install(quietProgramLogger());
    }

    // One window of the link's send cycle, started for it and stopped after.
    Spread linkWindow()
    {
        auto store = tolvane::app::TerminalStore::shared();
        store->startCycle();
        const Spread spread = measure(*linkTap_);
        store->stopCycle();
        return spread;
    }

    // One window of a plain thread writing the same frames on a steady-clock beat.
    Spread bareWindow()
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
        const Spread spread = measure(*bareTap_);
        running = false;
        sender.join();
        return spread;
    }

    // Whether both taps stamp at real-time priority.
    bool stampsInRealTime() const { return linkTap_->isRealTime() && bareTap_->isRealTime(); }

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

    void startUnit()
    {
        vehicleThread_.start();
        std::promise<void> ready;
        vehicleThread_.loop().post([&] {
            linkUnit_ = std::make_unique<vehiclesim::VehicleUnit>(vehicleThread_.loop(), unitOptions());
            ready.set_value();
        });
        ready.get_future().wait();
    }

    // The unit stands aside from the program's accessory folder, where its tap stands in for it.
    vehiclesim::VehicleUnit::Options unitOptions() const
    {
        vehiclesim::VehicleUnit::Options options;
        options.directory = folder_.path().toStdString() + "/unit";
        options.serialNumber = kLinkSerial;
        return options;
    }

    std::string bareSocketPath() const
    {
        return folder_.path().toStdString() + "/" + kBareSerial + "/" + kBareSerial + ".sock";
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
        const sockaddr_un address = ArrivalTap::addressOf(bareSocketPath());
        bareFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(bareFd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            std::fprintf(stderr, "the bare sender cannot connect to %s\n", bareSocketPath().c_str());
            std::exit(1);
        }
    }

    // Runs the main loop while the sender settles and for one window, and what `tap` saw in it.
    Spread measure(const ArrivalTap& tap)
    {
        runMainLoop(kSettle);
        const size_t from = tap.arrivals().size();
        runMainLoop(kWindow);
        return spreadOf(tap.arrivals(), from);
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
    std::optional<ArrivalTap> linkTap_;
    std::optional<ArrivalTap> bareTap_;
    int bareFd_ = -1;
};

SendRig* rig = nullptr;
// Every window's periods, by sender.
std::map<std::string, Spread> pooled;

void report(benchmark::State& state, const std::string& sender, const Spread& spread)
{
    // A sender that fell silent has no period to speak of.
    if (spread.strays.size() < kWindow / kPeriod / 2)
        state.SkipWithError("the unit received less than half the window's frames");
    pooled[sender].add(spread);
    state.counters["p99_over_us"] = percentile(spread.overruns, 0.99) * 1e6;
    state.counters["p99_stray_us"] = percentile(spread.strays, 0.99) * 1e6;
    state.counters["p99_late_us"] = percentile(spread.latenesses, 0.99) * 1e6;
    state.counters["p50_late_us"] = percentile(spread.latenesses, 0.5) * 1e6;
}

void BM_BareSender(benchmark::State& state)
{
    for (auto _ : state)
        report(state, "bare", rig->bareWindow());
}

// The program's send cycle: the send thread's runner, the frame, its log line, the write.
void BM_LinkSender(benchmark::State& state)
{
    for (auto _ : state)
        report(state, "link", rig->linkWindow());
}

// One window takes longer than the least time a measurement runs, so each repetition is one window.
BENCHMARK(BM_BareSender)->Unit(benchmark::kSecond);
BENCHMARK(BM_LinkSender)->Unit(benchmark::kSecond);

class StrayReporter final : public benchmark::ConsoleReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (!pooled.contains("bare") || !pooled.contains("link"))
            return;
        std::printf("\nAt the unit, stamped on arrival (%s), over every window's periods (bare %zu, link %zu):\n",
                    rig->stampsInRealTime() ? "real-time readers" : "readers at normal priority: stamps include their wake-up",
                    pooled["bare"].strays.size(), pooled["link"].strays.size());
        printRatio("p99 overrun of the 50 ms period", &Spread::overruns, 0.99);
        printRatio("p99 stray of the 50 ms period", &Spread::strays, 0.99);
        printRatio("p99 lateness on the beat", &Spread::latenesses, 0.99);
        printRatio("median lateness on the beat", &Spread::latenesses, 0.5);
    }

private:
    static void printRatio(const char* what, std::vector<Seconds> Spread::*values, double fraction)
    {
        const double bare = percentile(pooled["bare"].*values, fraction) * 1e6;
        const double link = percentile(pooled["link"].*values, fraction) * 1e6;
        std::printf("  %s: bare sender %8.1f us, link %8.1f us, ratio %.2fx\n", what, bare, link, link / bare);
    }
};

} // namespace

int main(int argc, char** argv)
{
    quietTheProgramsLog();
    QTemporaryDir data;
    setenv("TOLVANE_DATA_DIR", data.path().toUtf8().constData(), 1);
    QCoreApplication app(argc, argv);
    SendRig sendRig;
    rig = &sendRig;
    return runInterleaved<StrayReporter>(argc, argv);
}
