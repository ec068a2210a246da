/*
 * Checks how a transmission or receive centre runs its tasks, all on virtual time pumped from the
 * test. A centre starts working only once its validate call runs on a loop, and from then on its
 * tasks run on that loop. Each task made by record adds "name@loop:milliseconds" to ran, so a test
 * checks order, thread and timing with one vector comparison. The destructor ends the centres
 * against the same virtual time, so their stop tasks still get a loop to run on.
 */
#include "application/support/SharedLink.h"

#include "Class/Model/Terminal/DataReceiveCenter.h"
#include "Class/Model/Terminal/DataTransmissionCenter.h"

#include "accessory/FdStreams.h"
#include "foundation/RunLoop.h"
#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using tolvane::app::DataReceiveCenter;
using tolvane::app::DataTransmissionCenter;

// The send centre on a loop of virtual time, pumped from the test.
class TaskCenterTest : public ::testing::Test {
protected:
    TaskCenterTest() : sendLoop(time.makeLoop("send")) {}
    ~TaskCenterTest() override { testing_support::endCentres(time); }

    // The centre only starts once validate runs on the send loop; runUntilIdle runs that post
    // before the test queues anything.
    void validate(const std::shared_ptr<DataTransmissionCenter>& center)
    {
        sendLoop->post([center] { center->validate(); });
        time.runUntilIdle();
    }
    // A task that records its name, its loop and the virtual time it ran at.
    std::function<void()> record(std::string name)
    {
        // The time is rounded to whole milliseconds from the start, so a task run after advancing
        // 0.001 s records ":1".
        return [this, name] {
            auto* loop = foundation::RunLoop::current();
            ran.push_back(name + "@" + (loop ? loop->name() : "none") + ":" +
                          std::to_string(static_cast<int>((time.now() - start) * 1000 + 0.5)));
        };
    }

    foundation::VirtualTime time;
    std::shared_ptr<foundation::RunLoop> sendLoop;
    std::shared_ptr<foundation::RunLoop> receiveLoop; // kept to the end: a dropped centre stops on its loop
    // Declared after time, so it is set from a clock that already exists; moving it above time
    // would read an unbuilt member.
    const double start = time.now();
    std::vector<std::string> ran;
};

TEST_F(TaskCenterTest, TasksQueuedBetweenPassesRunInOnePassInQueueOrderOnTheCentresThread)
{
    auto center = DataTransmissionCenter::shared();
    validate(center);
    for (const char* name : {"a", "b", "c"})
        center->enqueueSingleTask(record(name));
    // Queuing only stores the tasks: nothing runs until virtual time moves the loop to the
    // centre's next pass.
    EXPECT_TRUE(ran.empty());
    time.advance(0.001);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@send:1", "b@send:1", "c@send:1"}));
}

TEST_F(TaskCenterTest, TaskQueuedByATaskRunsInTheNextPass)
{
    auto center = DataTransmissionCenter::shared();
    validate(center);
    // The task holds center by value, so it can queue another task whatever the test does with its
    // own pointer.
    center->enqueueSingleTask([&, center] {
        record("first")();
        center->enqueueSingleTask(record("queued by first"));
    });
    time.advance(0.001);
    // The task queued during the pass waits: only "first" ran at 1 ms.
    EXPECT_EQ(ran, (std::vector<std::string>{"first@send:1"}));
    time.advance(0.001);
    EXPECT_EQ(ran, (std::vector<std::string>{"first@send:1", "queued by first@send:2"}));
}

TEST_F(TaskCenterTest, PeriodicTaskRunsEveryFiftyMillisecondsAfterTheSinglesQueuedBeforeItsPass)
{
    auto center = DataTransmissionCenter::shared();
    validate(center);
    EXPECT_FALSE(sendLoop->nextTimerDate()) << "an idle send thread is woken with nothing to send";
    center->setPeriodicTask(record("periodic"));
    // At 49.5 ms the periodic task is not yet due; the single queued now must still run before it
    // in the 50 ms pass.
    time.advance(0.0495);
    center->enqueueSingleTask(record("single"));
    time.advance(0.0005);
    EXPECT_EQ(ran, (std::vector<std::string>{"single@send:50", "periodic@send:50"}));
    time.advance(0.05);
    EXPECT_EQ(ran.back(), "periodic@send:100");
    center->setPeriodicTask(nullptr);
    time.advance(0.1);
    // With the periodic task cleared, the 0.1 s after it adds nothing to the three records.
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_FALSE(sendLoop->nextTimerDate()) << "the send thread still wakes every cycle without a link";
}

TEST_F(TaskCenterTest, TasksQueuedBeforeTheThreadStartsRunInItsFirstPass)
{
    auto center = DataReceiveCenter::shared();
    center->enqueueSingleTask(record("early"));
    time.advance(1.0);
    // With no loop validating the receive centre yet, a full second passes and the queued task
    // does not run.
    EXPECT_TRUE(ran.empty());
    receiveLoop = time.makeLoop("receive");
    receiveLoop->post([center] { center->validate(); });
    time.advance(0.01);
    // 1010 ms is the 1000 ms of waiting plus the 10 ms advance in which the first pass ran the
    // early task.
    EXPECT_EQ(ran, (std::vector<std::string>{"early@receive:1010"}));
}

TEST_F(TaskCenterTest, DestroyDropsQueuedTasksStopsTheOldCentreOnItsThreadAndLeavesAFreshOne)
{
    auto old = DataTransmissionCenter::shared();
    validate(old);
    old->setPeriodicTask(record("periodic"));
    old->enqueueSingleTask(record("dropped"));
    std::weak_ptr<DataTransmissionCenter> weakOld = old;
    old.reset();

    DataTransmissionCenter::destroy();
    auto fresh = DataTransmissionCenter::shared();
    EXPECT_NE(fresh, weakOld.lock());
    EXPECT_FALSE(weakOld.expired()); // its stop task keeps it until it ran
    time.advance(1.0);
    // Neither the periodic task nor the queued single ran: destroy dropped both before the old
    // centre's loop got to them.
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(weakOld.expired());

    fresh->enqueueSingleTask(record("fresh"));
    validate(fresh);
    time.advance(0.05);
    // Queued before validate, the fresh centre's task still runs, 1 ms after the 1000 ms mark, on
    // its first pass.
    EXPECT_EQ(ran, (std::vector<std::string>{"fresh@send:1001"}));
}

TEST_F(TaskCenterTest, StoppingClosesAStreamStillScheduledOnTheCentresLoop)
{
    auto center = DataTransmissionCenter::shared();
    validate(center);
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
    auto stream = accessory::FdOutputStream::make(fds[0], std::make_shared<accessory::ConnectionEnd>(nullptr));
    sendLoop->post([&] {
        stream->schedule(*sendLoop);
        stream->open();
    });
    time.runUntilIdle();
    ASSERT_EQ(stream->status(), accessory::StreamStatus::open);

    // Destroy alone, with no close of the stream, must end a stream scheduled on the centre's loop
    // within one pass.
    DataTransmissionCenter::destroy();
    time.advance(0.001);
    EXPECT_EQ(stream->status(), accessory::StreamStatus::closed);
    char byte;
    // A read of zero bytes on the other end of the socket pair is the end of the stream, not an
    // empty read.
    EXPECT_EQ(::read(fds[1], &byte, 1), 0); // the unit sees the end of the connection
    ::close(fds[1]);
}

} // namespace
