#include "application/support/ScopedLogCapture.h"

#include "Class/Model/Terminal/DataReceiveCenter.h"
#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Terminal/LinkEnd.h"

#include "foundation/Clock.h"
#include "foundation/ThreadName.h"
#include "foundation/VirtualTime.h"
#include "foundation/WorkerThread.h"
#include "ui/GuiRuntime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using tolvane::app::DataReceiveCenter;
using tolvane::app::DataTransmissionCenter;

int currentThreadNiceness()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// Runs on the centre's thread and hands back that thread's niceness.
template <class Center>
int nicenessOfThreadOf(Center& center)
{
    std::promise<int> niceness;
    center.enqueueSingleTask([&] { niceness.set_value(currentThreadNiceness()); });
    auto read = niceness.get_future();
    if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        return -100;
    return read.get();
}

// The receive thread runs below the send thread: the send thread keeps the niceness of the thread
// that starts it, the receive thread one step nicer. Started at the nicest step there is, the order
// could not be seen, so the test fails there rather than pass unchecked.
TEST(CentreThreadingTest, TheReceiveThreadRunsOneStepBelowTheSendThreadAndBothAnnounceTheirStart)
{
    const int starting = currentThreadNiceness();
    ASSERT_LT(starting, 19) << "started at niceness 19, the nicest there is: the receive thread can go no nicer "
                               "than the send thread, so their order cannot be checked; run the test at 18 or less";
    ui::GuiRuntime::ensure();
    testing_support::ScopedLogCapture logs;
    foundation::VirtualTime mainTime;
    foundation::SystemClock clock;
    DataTransmissionCenter::shared()->startThread(clock);
    DataReceiveCenter::shared()->startThread(clock);

    EXPECT_EQ(nicenessOfThreadOf(*DataTransmissionCenter::shared()), starting);
    EXPECT_EQ(nicenessOfThreadOf(*DataReceiveCenter::shared()), starting + 1);
    EXPECT_TRUE(logs.contains("送信スレッド立ち上げ"));
    EXPECT_TRUE(logs.contains("受信スレッド立ち上げ"));

    std::weak_ptr<DataTransmissionCenter> send = DataTransmissionCenter::shared();
    std::weak_ptr<DataReceiveCenter> receive = DataReceiveCenter::shared();
    DataTransmissionCenter::destroy();
    DataReceiveCenter::destroy();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(send.expired() && receive.expired()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(send.expired() && receive.expired()) << "a destroyed centre's thread never let it go";
    mainTime.runUntilIdle();
}

// The program's end waits for the link threads themselves: a centre still held elsewhere keeps no end
// waiting once its thread is joined.
TEST(CentreThreadingTest, DestroyedCentresGiveTheEndTheirThreadsToJoinWhileTheCentresLiveOn)
{
    ui::GuiRuntime::ensure();
    foundation::VirtualTime mainTime; // the main loop the ending threads hand themselves to
    foundation::SystemClock clock;
    const auto send = DataTransmissionCenter::shared();
    const auto receive = DataReceiveCenter::shared();
    send->startThread(clock);
    receive->startThread(clock);

    const std::shared_ptr<foundation::WorkerThread> ending[] = {DataTransmissionCenter::destroy(),
                                                                DataReceiveCenter::destroy()};
    ASSERT_TRUE(ending[0] && ending[1]);
    EXPECT_TRUE(foundation::WorkerThread::waitForEnds(ending, 600.0, clock));
    EXPECT_FALSE(ending[0]->isRunning());
    EXPECT_FALSE(ending[1]->isRunning());
    mainTime.runUntilIdle();
}

// A link thread stuck in a task past the end's wait ran on as the process ended, and nothing said so.
TEST(CentreThreadingTest, TheEndNamesInTheLogALinkThreadStillRunningAfterItsWait)
{
    ui::GuiRuntime::ensure();
    testing_support::ScopedLogCapture logs;
    foundation::VirtualTime mainTime; // the main loop the ending threads hand themselves to
    foundation::SystemClock clock;
    DataTransmissionCenter::shared()->startThread(clock);
    DataReceiveCenter::shared()->startThread(clock);
    std::promise<void> stuck;
    std::promise<void> release;
    DataReceiveCenter::shared()->enqueueSingleTask([&] {
        stuck.set_value();
        release.get_future().wait();
    });
    stuck.get_future().wait();

    const auto running = tolvane::app::endTheLink(0.05, clock);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_TRUE(running[0]->name().ends_with("data_receive")) << running[0]->name();
    EXPECT_TRUE(logs.contains("The link thread " + running[0]->name() +
                              " was still running 0.05 s after the end asked it to stop; the program ends without it."));
    release.set_value();
    EXPECT_TRUE(foundation::WorkerThread::waitForEnds(running, 600.0, clock));
    mainTime.runUntilIdle();
}

TEST(CentreThreadingTest, CentreRunsItsTasksOnANamedThreadUntilDestroyed)
{
    // The process-wide application object: a second one made here would orphan the one the
    // rendering tests made, and later threads would never start.
    ui::GuiRuntime::ensure();
    foundation::VirtualTime mainTime; // the main loop that lets the stopped thread go
    foundation::SystemClock clock;
    auto center = DataTransmissionCenter::shared();
    center->startThread(clock);

    // Generous bounds: a centre that never runs must fail the test, not hang it.
    constexpr auto bound = std::chrono::seconds(20);
    std::promise<std::string> name;
    center->enqueueSingleTask([&] { name.set_value(foundation::currentThreadName()); });
    auto nameRead = name.get_future();
    ASSERT_EQ(nameRead.wait_for(bound), std::future_status::ready);
    EXPECT_EQ(nameRead.get(), center->threadName());
    EXPECT_TRUE(center->threadName().ends_with("data_transmission"));

    std::promise<void> periodicRan;
    auto once = std::make_shared<std::once_flag>();
    center->setPeriodicTask([&, once] { std::call_once(*once, [&] { periodicRan.set_value(); }); });
    ASSERT_EQ(periodicRan.get_future().wait_for(bound), std::future_status::ready);

    std::weak_ptr<DataTransmissionCenter> weak = center;
    center.reset();
    DataTransmissionCenter::destroy();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!weak.expired() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(weak.expired()) << "the destroyed centre's thread never let it go";
    mainTime.runUntilIdle(); // joins the ended thread
}

// A centre ending itself hands its thread to the main loop while the main loop may be going, as at
// the end of the program: the hand-over reaches the loop whole, never one being taken down. Here the
// loop goes right after the hand-over, with nothing ordering the two but the hand-over itself, which
// ThreadSanitizer checks; a hand-over that reaches it half destroyed stops the program.
TEST(CentreThreadingTest, ACentreEndingAsTheMainLoopGoesHandsItsThreadToALoopThatIsWhole)
{
    ui::GuiRuntime::ensure();
    foundation::SystemClock clock;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto mainTime = std::make_unique<foundation::VirtualTime>();
        DataTransmissionCenter::shared()->startThread(clock);
        std::weak_ptr<DataTransmissionCenter> send = DataTransmissionCenter::shared();
        DataTransmissionCenter::destroy();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!send.expired() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(send.expired()) << "a destroyed centre's thread never let it go";
        // The thread handed over and not let go yet goes with the loop.
        mainTime.reset();
    }
}

} // namespace
