#include "PhoneCodec.h"

#include "application/support/ScopedUserDefaults.h"

#include "Class/Model/Terminal/DataReceiveCenter.h"
#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Terminal/TerminalProtocol.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"
#include "vehicle-sim/VehicleUnit.h"

#include "accessory/LocalSocketAccessoryManager.h"
#include "bluetooth/BluetoothPower.h"
#include "di/Container.h"
#include "foundation/Clock.h"
#include "foundation/QtRunLoop.h"
#include "foundation/WorkerThread.h"
#include "ui/GuiRuntime.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using endtoend::PhoneCodec;

class RecordingLinkDelegate final : public tolvane::app::TerminalProtocol {
public:
    void terminalOpenWillStart() override {}
    void terminalOpenDidSucceed() override {}
    void terminalOpenDidFail() override {}
    void terminalErrorOccurred(const std::string&) override {}
    void terminalSessionDidEnd() override { ++sessionEnds; }
    void terminalCloseDidTimeOut() override {}
    int sessionEnds = 0;
};

// The production wiring: the main loop on Qt's event loop of the test thread, the send and receive
// centres on their own named threads, real time throughout. Waits are bounded by a deadline, and
// nothing here depends on how fast the machine is beyond that.
class LinkThreadingTest : public ::testing::Test {
protected:
    static constexpr auto kDeadline = std::chrono::seconds(20);

    LinkThreadingTest()
    {
        // The process's one application object: one made and destroyed here would close the Qt
        // state that the process-wide stores keep, the history database among them, under the
        // tests that come after.
        ui::GuiRuntime::ensure();
        mainLoop = std::make_shared<foundation::QtRunLoop>("main", clock, QThread::currentThread());
        foundation::RunLoop::setMain(mainLoop.get());
        di::Container::defaultContainer().registerService<tolvane::IDataCodingModel>([this](di::Resolver&) {
            return coding;
        });
        tolvane::app::DataTransmissionCenter::shared()->startThread(clock);
        tolvane::app::DataReceiveCenter::shared()->startThread(clock);
        manager = std::make_shared<accessory::LocalSocketAccessoryManager>(folder.path().toStdString(),
                                                                           "com.tolvane.control.protocol1");
        tolvane::app::TerminalStore::setSharedEnvironment(
            tolvane::app::TerminalStore::Environment{.manager = manager, .bluetoothPower = manager->bluetoothPower()});
        store = tolvane::app::TerminalStore::shared();
        store->setDelegate(delegate);
        store->registerObservers();
    }

    ~LinkThreadingTest() override
    {
        tolvane::app::TerminalStore::destroyShared();
        tolvane::app::TerminalStore::setSharedEnvironment(std::nullopt);
        store.reset();
        std::weak_ptr<tolvane::app::TaskCenter> sendCentre = tolvane::app::DataTransmissionCenter::shared();
        std::weak_ptr<tolvane::app::TaskCenter> receiveCentre = tolvane::app::DataReceiveCenter::shared();
        tolvane::app::DataTransmissionCenter::destroy();
        tolvane::app::DataReceiveCenter::destroy();
        // Each centre ends on its own thread and hands the thread to the main loop to be let go.
        EXPECT_TRUE(runUntil([&] { return sendCentre.expired() && receiveCentre.expired(); }));
        QCoreApplication::processEvents();
        di::Container::defaultContainer().removeAll();
        foundation::RunLoop::setMain(nullptr);
    }

    // Runs the main loop until `condition` holds; false when the deadline passed first.
    template <class Condition>
    bool runUntil(Condition condition, std::chrono::milliseconds deadline = kDeadline)
    {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        return true;
    }

    void openWhenListed()
    {
        ASSERT_TRUE(runUntil([&] { return !manager->connectedAccessories().empty(); }));
        // The unit's arrival is announced on the main loop and the store answers it by reopening its
        // target; opened before that answer, the link would be opened a second time under the first.
        ASSERT_TRUE(runUntil([&] { return !mainLoop->hasPendingTasks(); }));
        store->open("VIN0001", tolvane::app::TerminalStore::ConnectionOpenPattern::first, 0);
        ASSERT_TRUE(runUntil([&] { return store->isConnected(); }));
    }

    foundation::SystemClock clock;
    std::shared_ptr<foundation::QtRunLoop> mainLoop;
    testing_support::ScopedUserDefaults defaults;
    QTemporaryDir folder;
    std::shared_ptr<PhoneCodec> coding = std::make_shared<PhoneCodec>();
    std::shared_ptr<accessory::LocalSocketAccessoryManager> manager;
    std::shared_ptr<RecordingLinkDelegate> delegate = std::make_shared<RecordingLinkDelegate>();
    std::shared_ptr<tolvane::app::TerminalStore> store;
};

// The simulated unit as a program of its own, ended by the test or with it. It is started by
// posix_spawn rather than QProcess: QProcess's child shares the parent's memory until it runs the
// program and calls intercepted functions meanwhile, which leaves ThreadSanitizer with a false view
// of the test's main thread and reports races on descriptors the test hands to other threads.
class SimulatorProcess {
public:
    explicit SimulatorProcess(std::vector<std::string> arguments)
    {
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
    }
    ~SimulatorProcess() { kill(); }
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// The simulated unit on a thread of its own, as another device would run. It is made and destroyed
// on that thread, also when a failed assertion leaves the test early: destroyed from the test's
// thread it would be freed under a tick of its own thread.
class UnitOnItsThread {
public:
    UnitOnItsThread(std::string directory, const foundation::Clock& clock) : thread_("vehicle", 0.5, clock)
    {
        thread_.start();
        runOnThread([&] {
            vehiclesim::VehicleUnit::Options options;
            options.directory = std::move(directory);
            unit_ = std::make_unique<vehiclesim::VehicleUnit>(thread_.loop(), options);
        });
    }
    ~UnitOnItsThread()
    {
        runOnThread([&] { unit_.reset(); });
        thread_.stop();
    }
    UnitOnItsThread(const UnitOnItsThread&) = delete;
    UnitOnItsThread& operator=(const UnitOnItsThread&) = delete;

    vehiclesim::VehicleUnit* operator->() const { return unit_.get(); }

private:
    template <class Work>
    void runOnThread(Work work)
    {
        std::promise<void> done;
        thread_.loop().post([&] {
            work();
            done.set_value();
        });
        done.get_future().wait();
    }

    foundation::WorkerThread thread_;
    std::unique_ptr<vehiclesim::VehicleUnit> unit_;
};

TEST_F(LinkThreadingTest, FramesGoOutEveryCycleAndReceivedChunksReachTheCodec)
{
    UnitOnItsThread unit(folder.path().toStdString(), clock);
    openWhenListed();
    ASSERT_TRUE(runUntil([&] { return unit->received().size() >= 40 && coding->records() >= 10; }));

    // A frame due while the unit still has unread ones is replaced by the next, so on a busy machine
    // some never go out: the unit gets the sent frames in their order, each whole and once.
    const auto received = unit->received();
    const auto sent = coding->sent();
    auto next = sent.begin();
    for (size_t i = 0; i < received.size(); ++i) {
        next = std::find(next, sent.end(), received[i].frame);
        ASSERT_NE(next, sent.end()) << "received frame " << i << " was not sent after the one before it";
        ++next;
    }
    // The period itself is measured by the send-cycle benchmark, not here.
    EXPECT_GT(coding->chunks(), 0);
    EXPECT_EQ(coding->threads(),
              (std::set<std::string>{"encode on " + tolvane::app::DataTransmissionCenter::shared()->threadName(),
                                     "decode on " + tolvane::app::DataReceiveCenter::shared()->threadName()}));
}

TEST_F(LinkThreadingTest, QuickReopenAfterAShutdownCarriesFrames)
{
    UnitOnItsThread unit(folder.path().toStdString(), clock);
    openWhenListed();
    for (const int reopenAfterMs : {0, 50, 150}) {
        SCOPED_TRACE("reopened " + std::to_string(reopenAfterMs) + " ms after the shutdown");
        int completed = 0;
        store->shutdownTerminal([&] { ++completed; });
        runUntil([] { return false; }, std::chrono::milliseconds(reopenAfterMs));
        store->open("VIN0001", tolvane::app::TerminalStore::ConnectionOpenPattern::first, 0);
        // Once the wait for the old link's streams is over, the new link comes up (a loaded machine
        // may still be opening it) and stays up sending; a force-closed one never comes back.
        ASSERT_TRUE(runUntil([&] { return completed == 1; }));
        ASSERT_TRUE(runUntil([&] { return store->isConnected(); }));
        const size_t before = unit->received().size();
        EXPECT_TRUE(runUntil([&] { return unit->received().size() >= before + 5; }));
    }
}

TEST_F(LinkThreadingTest, KilledSimulatorTakesTheDeparturePath)
{
    SimulatorProcess simulator({VEHICLE_SIM, "--dir", folder.path().toStdString(), "--quiet"});
    ASSERT_TRUE(simulator.started());
    openWhenListed();
    ASSERT_TRUE(runUntil([&] { return coding->records() > 0; }));

    simulator.kill();
    ASSERT_TRUE(runUntil([&] { return !store->isConnected() && delegate->sessionEnds > 0; }));
    EXPECT_TRUE(manager->connectedAccessories().empty());
    EXPECT_EQ(store->targetTerminalUdid(), "VIN0001"); // kept for a unit that comes back
}

// The framework's codec as the link calls it, counting the chunks it is given to decode.
class CountingCoding final : public tolvane::IDataCodingModel {
public:
    explicit CountingCoding(std::shared_ptr<tolvane::IDataCodingModel> codec) : codec_(std::move(codec)) {}

    foundation::Bytes encode() override { return codec_->encode(); }
    void decode(const foundation::Bytes& data) override
    {
        ++decoded_;
        codec_->decode(data);
    }

    int decoded() const { return decoded_; }

private:
    const std::shared_ptr<tolvane::IDataCodingModel> codec_;
    std::atomic<int> decoded_{0};
};

class LinkRestartThreadingTest;

struct ResetRoad {
    const char* name;
    // Resets the program as the road does, ending once the new link threads are started.
    void (*reset)(LinkRestartThreadingTest& test);
};

// The link under the program's delegate, whose framework's codec replaces the fixture's: the
// framework's container, and with it the codec, lives across every run of the link threads, as in
// the program.
class LinkRestartThreadingTest : public LinkThreadingTest, public ::testing::WithParamInterface<ResetRoad> {
public:
    LinkRestartThreadingTest()
    {
        di::Container::defaultContainer().registerService<tolvane::IDataCodingModel>(
            [coding = frameworkCoding](di::Resolver&) { return coding; });
    }
    ~LinkRestartThreadingTest() override { bt::setBluetoothPower(previousPower); }

    // Shuts the link, then runs `afterwards` where the road's completion would.
    void shutThen(const std::function<void()>& afterwards)
    {
        bool shut = false;
        store->shutdownTerminal([&] {
            afterwards();
            shut = true;
        });
        ASSERT_TRUE(runUntil([&] { return shut; }));
    }

    tolvane::app::TolvaneIntegrationAppAppDelegate& program() { return *appDelegate; }

protected:
    std::shared_ptr<tolvane::app::TolvaneIntegrationAppAppDelegate> appDelegate =
        std::make_shared<tolvane::app::TolvaneIntegrationAppAppDelegate>();
    // The framework watches the link backend's Bluetooth, as in the program, not the machine's adapter.
    std::shared_ptr<bt::IBluetoothPower> previousPower = bt::setBluetoothPower(manager->bluetoothPower());
    std::shared_ptr<CountingCoding> frameworkCoding =
        std::make_shared<CountingCoding>(di::resolveOrDie<tolvane::IDataCodingModel>(di::Container::defaultContainer()));

    // The link up, and frames going out and coming in through the framework's codec.
    void linkUpWithFramesFlowing(UnitOnItsThread& unit)
    {
        store = tolvane::app::TerminalStore::shared();
        store->setDelegate(delegate);
        openWhenListed();
        const size_t sent = unit->received().size();
        const int decoded = frameworkCoding->decoded();
        EXPECT_TRUE(runUntil([&] { return unit->received().size() >= sent + 5 && frameworkCoding->decoded() >= decoded + 5; }));
    }
};

// Every reset starts new send and receive threads while the framework's codec, with its checks of
// the threads that call it, lives on: the new threads carry the frames of the next link.
TEST_P(LinkRestartThreadingTest, TheFrameworksCodecServesTheLinkThreadsOfEachRun)
{
    UnitOnItsThread unit(folder.path().toStdString(), clock);
    linkUpWithFramesFlowing(unit);
    for (int reset = 1; reset <= 2; ++reset) {
        SCOPED_TRACE("after reset " + std::to_string(reset));
        GetParam().reset(*this);
        linkUpWithFramesFlowing(unit);
    }
}

using tolvane::app::TolvaneIntegrationAppAppDelegate;

INSTANTIATE_TEST_SUITE_P(
    LinkRestart, LinkRestartThreadingTest,
    ::testing::Values(
        // Exit on a screen: the link shut, the link and its threads released; the window opened again.
        ResetRoad{"ExitCycleThenBackToTheWindow",
                  [](LinkRestartThreadingTest& test) {
                      test.shutThen(&TolvaneIntegrationAppAppDelegate::releaseLink);
                      test.program().applicationDidBecomeActive();
                  }},
        // The framework's time-out with the link in use: the link shut, then the program reset.
        ResetRoad{"ResetToFirst",
                  [](LinkRestartThreadingTest& test) {
                      test.shutThen([&test] { test.program().resetToFirst(); });
                  }},
        // A failed link on the request-id waiting or the activation screen.
        ResetRoad{"PopToRootAndRestart",
                  [](LinkRestartThreadingTest& test) {
                      test.shutThen([] {
                          TolvaneIntegrationAppAppDelegate::releaseLink();
                          TolvaneIntegrationAppAppDelegate::startLink(*tolvane::app::TerminalStore::shared());
                      });
                  }}),
    [](const ::testing::TestParamInfo<ResetRoad>& info) { return std::string(info.param.name); });

} // namespace
