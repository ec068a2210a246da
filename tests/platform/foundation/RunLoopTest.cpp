/*
 * Specifies run-loop and timer behaviour on VirtualTime, a clock the tests move by hand so that
 * timers fire at exact virtual seconds. FiringLog turns each firing into "name@elapsed", and
 * WakeCountingLoop counts the wake-ups a loop asks for while the test pumps it one pass at a time.
 * The tests cover posting order, when work wakes a loop, timer date order, catch-up after a pause,
 * invalidation and release of cancelled blocks, dropping queued work, tolerance, and
 * whenPassesSettle.
 */
#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using foundation::Timer;
using foundation::VirtualTime;

// Which timers fired, each as "name@seconds since the log began".
class FiringLog {
public:
    // The start time is taken at construction, so every entry is relative to when the log was
    // made.
    explicit FiringLog(VirtualTime& time)
        : time_(time)
        , start_(time.now())
    {
    }

    foundation::Timer::Block recorder(std::string name)
    {
        // The block captures this, so the log must outlive every firing of timers given it;
        // substr(0, 4) cuts std::to_string's six decimals, for example 0.500000 to "0.50".
        return [this, name](Timer&) { entries.push_back(name + "@" + std::to_string(time_.now() - start_).substr(0, 4)); };
    }

    std::vector<std::string> entries;

private:
    VirtualTime& time_;
    double start_;
};

// A loop pumped by hand that counts how often it was asked to wake up.
class WakeCountingLoop final : public foundation::RunLoop {
public:
    // The clock is held by reference and must outlive the loop.
    explicit WakeCountingLoop(const foundation::Clock& clock) : RunLoop("counting"), clock_(clock) {}
    const foundation::Clock& clock() const override { return clock_; }

    int wakes = 0;

protected:
    // Counts instead of signalling a thread; the test runs each pass itself with runOnePass.
    void wake() override { ++wakes; }

private:
    const foundation::Clock& clock_;
};

TEST(RunLoopTest, WorkAddedInsideItsOwnPassWakesTheLoopOnlyForATaskOfTheNextPass)
{
    VirtualTime time;
    WakeCountingLoop loop(time);
    std::vector<std::string> order;
    loop.post([&] {
        const foundation::TimerRef timer = loop.scheduleTimer(1.0, false, [](Timer&) {});
        loop.setTolerance(*timer, 0.5);
        loop.postAfterThisPass([&] { order.push_back("at the end of the pass"); });
        order.push_back("in the pass");
    });
    // The post made from outside any pass costs one wake-up.
    EXPECT_EQ(loop.wakes, 1);
    loop.runOnePass();
    // Scheduling, changing tolerance and queuing work from inside the running pass add no wake.
    EXPECT_EQ(loop.wakes, 1) << "the pass's own timer and task need no wake-up";
    EXPECT_EQ(order, (std::vector<std::string>{"in the pass", "at the end of the pass"}));

    loop.scheduleTimer(1.0, false, [](Timer&) {});
    loop.postAfterThisPass([&] { order.push_back("next pass"); });
    // The count goes from 1 to 3: one wake for the timer and one for the task.
    EXPECT_EQ(loop.wakes, 3) << "from outside a pass each wakes the loop";
    loop.runOnePass();
    EXPECT_EQ(order.back(), "next pass");
}

TEST(RunLoopTest, TimersFireInDateOrderOnVirtualTime)
{
    VirtualTime time;
    auto& loop = time.mainLoop();
    FiringLog log(time);
    auto c = loop.scheduleTimer(3.0, false, log.recorder("c"));
    auto a = loop.scheduleTimer(0.5, false, log.recorder("a"));
    auto b = loop.scheduleTimer(1.0, true, log.recorder("b"));
    time.advance(3.0);
    // b repeats at 1, 2 and 3. At 3.0 both c and b are due and c fires first; c's date was set at
    // scheduling, and b's third date was set when b fired at 2.0.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a@0.50", "b@1.00", "b@2.00", "c@3.00", "b@3.00"}));
}

// The whole process held up: no loop runs during the pause, and afterwards each repeating timer fires
// once, late, and then keeps its beat; a blocked loop waits while the others run.
TEST(RunLoopTest, APauseHoldsEveryLoopAndARepeatingTimerCatchesUpOnce)
{
    VirtualTime time;
    auto& main = time.mainLoop();
    auto worker = time.makeLoop("worker");
    FiringLog log(time);
    auto onMain = main.scheduleTimer(0.1, true, log.recorder("main"));
    auto onWorker = worker->scheduleTimer(0.1, true, log.recorder("worker"));
    // Virtual time moves 0.35 s with no loop running, so the beats at 0.1, 0.2 and 0.3 are all
    // missed.
    time.pause(0.35);
    EXPECT_TRUE(log.entries.empty());
    // The main loop is held while the others run: the worker fires once at 0.35 for all three
    // missed beats, not three times.
    time.advanceWhileBlocked(main, 0);
    EXPECT_EQ(log.entries, std::vector<std::string>{"worker@0.35"});
    // Then both loops fire at 0.40, so the beat stays on multiples of 0.1 and does not move to
    // 0.35 + 0.1. Sorting removes the order between loops, which is not fixed.
    time.advance(0.1);
    std::sort(log.entries.begin(), log.entries.end());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"main@0.35", "main@0.40", "worker@0.35", "worker@0.40"}));
}

TEST(RunLoopTest, InvalidatedTimerNeverFiresAndReportsInvalid)
{
    VirtualTime time;
    int fired = 0;
    auto timer = time.mainLoop().scheduleTimer(1.0, false, [&](Timer&) { ++fired; });
    EXPECT_TRUE(timer->isValid());
    timer->invalidate();
    time.advance(5.0);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer->isValid());
}

// A timer re-armed for every frame of a flood: those it replaced do not wait for their dates with
// their blocks.
TEST(RunLoopTest, TimersInvalidatedBeforeTheirDateDoNotWaitForItWithTheirBlocks)
{
    VirtualTime time;
    // Each block holds one copy of this pointer, so use_count is 1 plus the number of blocks still
    // kept.
    const auto kept = std::make_shared<int>(0);
    int fired = 0;
    foundation::TimerRef timer;
    for (int rearmed = 0; rearmed < 100000; ++rearmed) {
        if (timer)
            timer->invalidate();
        timer = time.mainLoop().scheduleTimer(3.0, false, [kept, &fired](Timer&) { ++fired; });
    }
    // Fewer than 2000 of the 100000 replaced blocks may remain, so the loop must release
    // invalidated timers before their 3 s date.
    EXPECT_LT(kept.use_count(), 2000) << "blocks kept of 100000";
    time.advance(3.0);
    // Only the last timer scheduled was never invalidated, so it is the only one that fires.
    EXPECT_EQ(fired, 1);
}

// What a cancelled timer's block held, whose destructor comes back to the loop, as a screen whose
// last owner was that block posts its farewell.
class PostsWhenLetGo {
public:
    PostsWhenLetGo(foundation::RunLoop& loop, std::vector<std::string>& posted) : loop_(loop), posted_(posted) {}
    // Posts back into the loop from inside the loop's own release of the block that owned this
    // object.
    ~PostsWhenLetGo()
    {
        loop_.post([&posted = posted_] { posted.push_back("posted by the block's object"); });
    }

private:
    foundation::RunLoop& loop_;
    std::vector<std::string>& posted_;
};

struct CancelledTimerSweep {
    const char* name;
    // What makes the loop let go of the cancelled timer due at 1 s.
    void (*sweep)(foundation::RunLoop& loop);
};

// Lets gtest print the case by its name.
void PrintTo(const CancelledTimerSweep& sweep, std::ostream* out) { *out << sweep.name; }

class CancelledTimerSweepTest : public ::testing::TestWithParam<CancelledTimerSweep> {};

TEST_P(CancelledTimerSweepTest, LetsItsBlockGoWithTheLoopFreeToTakeWhatTheBlocksObjectsPost)
{
    VirtualTime time;
    auto& loop = time.mainLoop();
    std::vector<std::string> posted;
    // The block's shared_ptr is the only owner of PostsWhenLetGo, so releasing the block runs the
    // destructor and its post.
    auto timer = loop.scheduleTimer(1.0, false, [held = std::make_shared<PostsWhenLetGo>(loop, posted)](Timer&) {});
    timer->invalidate();
    // After the reset only the loop refers to the timer.
    timer.reset();

    // Each sweep must release the block; runUntilIdle then runs what the destructor posted, and
    // exactly one entry shows the post was accepted during the release.
    GetParam().sweep(loop);
    time.runUntilIdle();
    EXPECT_EQ(posted, std::vector<std::string>{"posted by the block's object"});
}

INSTANTIATE_TEST_SUITE_P(Sweeps, CancelledTimerSweepTest,
                         ::testing::Values(CancelledTimerSweep{"LookingUpTheNextDate",
                                                               [](foundation::RunLoop& loop) { loop.nextTimerDate(); }},
                                           CancelledTimerSweep{"DroppingTheWaitingWork",
                                                               [](foundation::RunLoop& loop) { loop.dropWaitingWork(); }},
                                           CancelledTimerSweep{"SchedulingOnceTheTimersHaveGrown",
                                                               [](foundation::RunLoop& loop) {
                                                                   // 2000 more timers due at 10 s, which is later than
                                                                   // anything this test runs, are the third way
                                                                   // expected to make the loop let go of the cancelled
                                                                   // timer.
                                                                   for (int later = 0; later < 2000; ++later)
                                                                       loop.scheduleTimer(10.0, false, [](Timer&) {});
                                                               }}),
                         [](const ::testing::TestParamInfo<CancelledTimerSweep>& info) {
                             // The case name becomes the test name's suffix.
                             return std::string(info.param.name);
                         });

TEST(RunLoopTest, DroppedWorkNeverRunsAndWhatIsQueuedAfterItDoes)
{
    VirtualTime time;
    auto& loop = time.mainLoop();
    std::vector<std::string> ran;
    const auto dropped = loop.scheduleTimer(1.0, false, [&ran](Timer&) { ran.push_back("dropped timer"); });
    loop.post([&ran] { ran.push_back("dropped task"); });
    // Both the pending timer and the pending task are discarded, and the timer becomes invalid.
    loop.dropWaitingWork();
    loop.post([&ran] { ran.push_back("later task"); });
    loop.scheduleTimer(1.0, false, [&ran](Timer&) { ran.push_back("later timer"); });
    time.advance(2.0);
    // The later task runs on the first turn, before the later timer due at 1 s.
    EXPECT_EQ(ran, (std::vector<std::string>{"later task", "later timer"}));
    EXPECT_FALSE(dropped->isValid());
}

TEST(RunLoopTest, OneShotTimerIsInvalidAfterFiringAndRepeatingStopsWhenInvalidatedInsideItsBlock)
{
    VirtualTime time;
    int ticks = 0;
    auto once = time.mainLoop().scheduleTimer(0.1, false, [](Timer&) {});
    // Without invalidating itself after three ticks, a 0.03 s timer would tick about 33 times in 1
    // s.
    auto repeating = time.mainLoop().scheduleTimer(0.03, true, [&](Timer& t) {
        if (++ticks == 3)
            t.invalidate();
    });
    time.advance(1.0);
    EXPECT_FALSE(once->isValid());
    EXPECT_EQ(ticks, 3);
}

TEST(RunLoopTest, NonPositiveIntervalFiresOnTheNextTurn)
{
    VirtualTime time;
    bool fired = false;
    // A negative interval fires without delay, but only when the loop next runs and never inside
    // scheduleTimer.
    time.mainLoop().scheduleTimer(-2.0, false, [&](Timer&) { fired = true; });
    EXPECT_FALSE(fired);
    time.runUntilIdle();
    EXPECT_TRUE(fired);
}

TEST(RunLoopTest, FireRunsTheBlockAtOnce)
{
    VirtualTime time;
    int fired = 0;
    auto timer = time.mainLoop().scheduleTimer(10.0, false, [&](Timer&) { ++fired; });
    // fire runs the block at once rather than at 10 s, and a one-shot timer is invalid afterwards.
    timer->fire();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST(RunLoopTest, PostedTasksRunInOrderAndMayPostMore)
{
    VirtualTime time;
    std::vector<int> order;
    auto& loop = time.mainLoop();
    loop.post([&] {
        order.push_back(1);
        // The nested post goes behind the task already queued, so 3 comes after 2.
        loop.post([&] { order.push_back(3); });
    });
    loop.post([&] { order.push_back(2); });
    time.runUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(RunLoopTest, WorkerLoopsShareVirtualTimeAndKnowTheirCurrentLoop)
{
    VirtualTime time;
    auto worker = time.makeLoop("worker");
    std::vector<std::string> fired;
    worker->scheduleTimer(0.05, true, [&](Timer&) {
        fired.push_back(foundation::RunLoop::current() == worker.get() ? "worker" : "wrong");
    });
    time.mainLoop().scheduleTimer(0.075, false, [&](Timer&) {
        fired.push_back(foundation::RunLoop::current() == &foundation::RunLoop::main() ? "main" : "wrong");
    });
    // The worker fires at 0.05 and 0.10 and the main loop at 0.075 between them, all on one shared
    // virtual clock.
    time.advance(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"worker", "main", "worker"}));
}

TEST(RunLoopTest, ATolerantTimerFiresWithTheNextTimerDueWithinItsToleranceElseOnTime)
{
    struct Case {
        std::optional<double> otherTimerAt;
        std::string firesAt;
    };
    // A timer due at 1.0 that may wait 0.5 for another.
    const std::vector<Case> cases = {{std::nullopt, "1.00"}, {0.9, "1.00"}, {1.2, "1.20"}, {1.5, "1.50"}, {1.6, "1.00"}};
    for (const Case& c : cases) {
        VirtualTime time;
        const double start = time.now();
        std::string firedAt;
        auto tolerant = time.mainLoop().scheduleTimer(
            1.0, false, [&](Timer&) { firedAt = std::to_string(time.now() - start).substr(0, 4); }, 0.5);
        // The other timer is kept referenced for the whole case.
        auto other = c.otherTimerAt ? time.mainLoop().scheduleTimer(*c.otherTimerAt, false, [](Timer&) {}) : nullptr;
        time.advance(3.0);
        EXPECT_EQ(firedAt, c.firesAt) << "other timer at " << c.otherTimerAt.value_or(-1);
    }
}

TEST(RunLoopTest, ARepeatingTolerantTimerKeepsItsIntervalOnTheBeatOfAnother)
{
    VirtualTime time;
    auto& loop = time.mainLoop();
    FiringLog log(time);
    auto beat = loop.scheduleTimer(0.5, true, log.recorder("beat"));
    time.advance(0.2);
    // Scheduled at 0.2, retry is due at 1.2 and may wait to 1.7, so it joins the beat at 1.5. Its
    // later firings land again on beats at 2.5 and 3.5.
    auto retry = loop.scheduleTimer(1.0, true, log.recorder("retry"), 0.5);
    time.advance(3.4);
    // The retry, due first, fires first in the wake-up both share.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"beat@0.50", "beat@1.00", "retry@1.50", "beat@1.50", "beat@2.00",
                                               "retry@2.50", "beat@2.50", "beat@3.00", "retry@3.50", "beat@3.50"}));
}

TEST(RunLoopTest, ATimerGivenAToleranceLaterWaitsForAnotherWithoutLosingTheStepsItWaitedThrough)
{
    VirtualTime time;
    auto& loop = time.mainLoop();
    FiringLog log(time);
    auto step = loop.scheduleTimer(1.0, true, log.recorder("step"));
    auto other = loop.scheduleTimer(2.3, false, log.recorder("other"));
    // A tolerance set after scheduling lets step, due at 1.0, wait up to 2.5; other, at 2.3, is
    // within that.
    loop.setTolerance(*step, 1.5);
    time.advance(2.4);
    // The steps due at 1.0 and 2.0 both run at the time they waited for; neither is dropped.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"step@2.30", "other@2.30", "step@2.30"}));
    // With no tolerance, step returns to its own beat at 3.0 and 4.0, not 2.3 plus 1.
    loop.setTolerance(*step, 0);
    time.advance(1.7);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"step@2.30", "other@2.30", "step@2.30", "step@3.00", "step@4.00"}));
}

TEST(RunLoopTest, WorkForWhenThePassesSettleWaitsForTheTaskItsPassQueuedAtMostAPass)
{
    VirtualTime time;
    auto& loop = time.mainLoop();
    std::vector<std::string> order;
    // Builds a task that records the label, captured by value.
    auto note = [&](std::string what) { return [&, what] { order.push_back(what); }; };
    // Outside any pass the work runs at once.
    foundation::RunLoop::whenPassesSettle(note("outside a pass: at once"));
    loop.scheduleTimer(1.0, false, [&](Timer&) {
        // Inside the timer's pass the work waits for the task this pass queued, but not for the
        // task that task queues.
        foundation::RunLoop::whenPassesSettle(note("settled"));
        loop.post([&] {
            order.push_back("queued by the timer");
            loop.post(note("queued by that task"));
        });
    });
    time.advance(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"outside a pass: at once", "queued by the timer", "settled",
                                               "queued by that task"}));
}

} // namespace
