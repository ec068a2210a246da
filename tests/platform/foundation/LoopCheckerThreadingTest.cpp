/*
 * Repeats the LoopChecker tests and adds tests of firstCaller checkers. A firstCaller checker
 * belongs to nothing until its first check, then to the loop or thread that check came from.
 * unbindFirstCallers lets such a checker be bound again by another loop. FirstCallerTest drives a
 * main loop and two worker loops, "send" and "receive", through one VirtualTime. Each parameter
 * case binds the checker from one caller and expects death from another.
 */
#include "foundation/LoopChecker.h"
#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

using foundation::LoopChecker;
using foundation::VirtualTime;

class LoopCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!LoopChecker::isEnabled())
            GTEST_SKIP() << "this build does not check loops";
    }
};

// Runs `check` as a task of the worker loop "send", which the test thread pumps as the real send
// thread would run it.
void checkOnSendLoop(VirtualTime& time, const LoopChecker& checker, std::string_view owner)
{
    auto sendLoop = time.makeLoop("send");
    sendLoop->post([&checker, owner] { checker.check(owner); });
    time.runUntilIdle();
}

TEST_F(LoopCheckerTest, AMainLoopObjectPassesOnTheMainLoopAndStopsOnAWorkerLoop)
{
    VirtualTime time;
    LoopChecker checker;
    checker.check("TerminalStore");
    // The file named in the message is the one holding the check call, which here is this file.
    EXPECT_DEATH(checkOnSendLoop(time, checker, "TerminalStore"),
                 "Fatal error: TerminalStore was called on the loop \"send\", not on the loop it belongs to: "
                 "file LoopCheckerThreadingTest.cpp, line [0-9]+");
}

TEST_F(LoopCheckerTest, AMainLoopObjectStopsOnAThreadWithoutALoop)
{
    VirtualTime time;
    LoopChecker checker;
    EXPECT_DEATH(std::thread([&checker] { checker.check("View"); }).join(),
                 "View was called on a thread without a run loop");
}

TEST_F(LoopCheckerTest, AWorkerLoopObjectPassesThereAndStopsOnTheMainLoop)
{
    VirtualTime time;
    auto sendLoop = time.makeLoop("send");
    std::optional<LoopChecker> checker;
    sendLoop->post([&] {
        checker.emplace();
        checker->check("PeriodicSendTask");
    });
    time.runUntilIdle();
    EXPECT_DEATH(checker->check("PeriodicSendTask"), "PeriodicSendTask was called on the loop \"main\"");
}

TEST_F(LoopCheckerTest, AMainLoopObjectOutlivesAReplacedMainLoop)
{
    std::optional<LoopChecker> checker;
    {
        VirtualTime first;
        checker.emplace();
    }
    VirtualTime second;
    checker->check("DataController");
    EXPECT_TRUE(checker->isBoundHere());
}

TEST_F(LoopCheckerTest, TheMainLoopCheckerHoldsWhereverItWasFirstReached)
{
    std::optional<bool> onWorker;
    std::thread([&] { onWorker = LoopChecker::mainLoop().isBoundHere(); }).join();
    EXPECT_EQ(onWorker, true) << "without a main loop it passes everywhere";

    VirtualTime time;
    LoopChecker::mainLoop().check("EventStack::push");
    EXPECT_DEATH(checkOnSendLoop(time, LoopChecker::mainLoop(), "EventStack::push"),
                 "EventStack::push was called on the loop \"send\", not on the loop it belongs to");
}

TEST_F(LoopCheckerTest, AnObjectMadeWithoutALoopIsBoundToItsThread)
{
    LoopChecker checker;
    EXPECT_TRUE(checker.isBoundHere());
    bool elsewhere = true;
    std::thread([&] { elsewhere = checker.isBoundHere(); }).join();
    EXPECT_FALSE(elsewhere);
}

// The link threads are started anew at every restart, while the objects that check them live on:
// each such object then goes on with the threads of the new run, and with those alone.
TEST_F(LoopCheckerTest, AFirstCallerCheckerFollowsTheThreadsStartedAnew)
{
    VirtualTime time;
    // Although the checker is const, its first check still binds it, as the checks below show.
    const LoopChecker checker = LoopChecker::firstCaller();
    const auto checkOn = [&](foundation::RunLoop& loop) {
        loop.post([&checker] { checker.check("DataCoder"); });
        time.runUntilIdle();
    };
    auto firstRun = time.makeLoop("first send");
    auto secondRun = time.makeLoop("second send");
    // The first check binds it to "first send".
    checkOn(*firstRun);
    EXPECT_DEATH(checkOn(*secondRun), "DataCoder was called on the loop \"second send\", not on the loop it belongs to");

    LoopChecker::unbindFirstCallers();
    EXPECT_TRUE(checker.isBoundHere()) << "nothing binds it again before its next check";
    // After unbinding, a check from the old loop still passes without binding it. The first check
    // from another loop binds it there, so a later check from that loop also passes.
    checkOn(*firstRun); // the old thread's last work
    checkOn(*secondRun);
    checkOn(*secondRun);
    // From then on the old loop is refused, and so is the main loop.
    EXPECT_DEATH(checkOn(*firstRun), "DataCoder was called on the loop \"first send\"");
    EXPECT_DEATH(checker.check("DataCoder"), "DataCoder was called on the loop \"main\"");
}

// Where a first-caller test calls from: the main loop, one of two worker loops the test thread
// pumps, or a thread without a loop.
enum class Caller { mainLoop, sendLoop, receiveLoop, threadWithoutLoop };

// One parameter case holds the test name suffix, where the first checks come from, where the
// refused check comes from, and a regular expression the death message must match.
struct FirstCallerCase {
    const char* name;
    Caller first;
    Caller other;
    const char* message;
};

// Inherits LoopCheckerTest, so SetUp skips these cases too where loops are not checked.
class FirstCallerTest : public LoopCheckerTest, public ::testing::WithParamInterface<FirstCallerCase> {
protected:
    // Runs call as the given caller: directly for the main loop, as a task of a worker loop that
    // is then pumped until idle, or on a new std::thread. The thread is joined before returning,
    // so in every case the call has finished when this returns.
    void callOn(Caller caller, const std::function<void()>& call)
    {
        switch (caller) {
        case Caller::mainLoop:
            call();
            return;
        case Caller::sendLoop:
            sendLoop_->post(call);
            time_.runUntilIdle();
            return;
        case Caller::receiveLoop:
            receiveLoop_->post(call);
            time_.runUntilIdle();
            return;
        case Caller::threadWithoutLoop:
            std::thread(call).join();
            return;
        }
    }

    VirtualTime time_;
    // Members start in declaration order, so time_ exists before makeLoop is called on it; moving
    // these two members above time_ would use it before it is made.
    std::shared_ptr<foundation::RunLoop> sendLoop_ = time_.makeLoop("send");
    std::shared_ptr<foundation::RunLoop> receiveLoop_ = time_.makeLoop("receive");
};

TEST_P(FirstCallerTest, PassesWhereItWasFirstCheckedAndStopsElsewhere)
{
    const FirstCallerCase& c = GetParam();
    const LoopChecker checker = LoopChecker::firstCaller();
    // isBoundHere holds on the main loop before any check has been made.
    EXPECT_TRUE(checker.isBoundHere()) << "nothing binds it before its first check";
    callOn(c.first, [&checker] { checker.check("Terminal"); });
    // The repeated check from the same caller shows that the first check bound the checker there
    // and that the binding holds.
    callOn(c.first, [&checker] { checker.check("Terminal"); });
    // In each case the other caller differs from the first, so this check is refused.
    EXPECT_DEATH(callOn(c.other, [&checker] { checker.check("Terminal"); }), c.message);
}

// The last argument names each instance from its name field, so the names must be unique and
// usable in a test name.
INSTANTIATE_TEST_SUITE_P(
    LoopChecker, FirstCallerTest,
    ::testing::Values(
        FirstCallerCase{"SendLoopThenReceiveLoop", Caller::sendLoop, Caller::receiveLoop,
                        "Fatal error: Terminal was called on the loop \"receive\", not on the loop it belongs to"},
        FirstCallerCase{"SendLoopThenMainLoop", Caller::sendLoop, Caller::mainLoop,
                        "Terminal was called on the loop \"main\""},
        FirstCallerCase{"MainLoopThenSendLoop", Caller::mainLoop, Caller::sendLoop,
                        "Terminal was called on the loop \"send\""},
        FirstCallerCase{"ReceiveLoopThenThreadWithoutALoop", Caller::receiveLoop, Caller::threadWithoutLoop,
                        "Terminal was called on a thread without a run loop"}),
    [](const ::testing::TestParamInfo<FirstCallerCase>& info) { return std::string(info.param.name); });

} // namespace
