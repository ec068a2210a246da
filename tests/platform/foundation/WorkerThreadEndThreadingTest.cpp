#include "foundation/Clock.h"
#include "foundation/Semaphore.h"
#include "foundation/WorkerThread.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Real time, counting how often it is read: each turn of a wait reads it.
class CountingClock final : public foundation::Clock {
public:
    foundation::Seconds now() const override
    {
        if (++reads == 1 && onFirstRead)
            onFirstRead();
        return real_.now();
    }
    foundation::Date wallNow() const override { return real_.wallNow(); }

    mutable int reads = 0;
    std::function<void()> onFirstRead;

private:
    foundation::SystemClock real_;
};

// Two worker threads, each stuck in a task until the test lets it go, then ending on its own, as
// the link's threads end when the program does.
class WorkerThreadEndTest : public ::testing::Test {
protected:
    WorkerThreadEndTest()
    {
        for (const char* name : {"end-test-send", "end-test-receive"}) {
            auto thread = std::make_shared<foundation::WorkerThread>(name, 1.0, threadsClock);
            thread->start();
            thread->loop().post([this] { letGo.wait(); });
            thread->loop().post([ending = thread.get()] { ending->quit(); });
            threads.push_back(std::move(thread));
        }
    }
    ~WorkerThreadEndTest() override
    {
        letGo.signal();
        letGo.signal();
    }

    int argc = 0;
    QCoreApplication app{argc, nullptr};
    foundation::SystemClock threadsClock;
    // The waiting's own.
    CountingClock clock;
    foundation::Semaphore letGo;
    std::vector<std::shared_ptr<foundation::WorkerThread>> threads;
};

TEST_F(WorkerThreadEndTest, TheWaitBlocksUntilEveryThreadIsJoinedTurningOnlyOncePerThread)
{
    clock.onFirstRead = [this] {
        letGo.signal();
        letGo.signal();
    };
    EXPECT_TRUE(foundation::WorkerThread::waitForEnds(threads, 600.0, clock));
    EXPECT_FALSE(threads[0]->isRunning());
    EXPECT_FALSE(threads[1]->isRunning());
    EXPECT_EQ(clock.reads, 3) << "the deadline, then one wait for each thread";
}

TEST_F(WorkerThreadEndTest, AThreadStuckInATaskHoldsTheWaitNoLongerThanThePatience)
{
    EXPECT_FALSE(foundation::WorkerThread::waitForEnds(threads, 0.0, clock));
    EXPECT_TRUE(threads[0]->isRunning());
    EXPECT_EQ(clock.reads, 3);
}

} // namespace
