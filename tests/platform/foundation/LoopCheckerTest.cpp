/*
 * Tests LoopChecker, which belongs to the run loop that made it, or failing that the thread. It
 * ends the process, naming the owner, when check is called from anywhere else. VirtualTime makes a
 * main loop and named worker loops that the test thread pumps, so a check is decided by which loop
 * it runs in rather than by the thread. Builds that leave loop checks out skip every test.
 */
#include "foundation/LoopChecker.h"
#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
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
    // The checker was made under VirtualTime's main loop, so it belongs to that loop and this
    // check passes.
    checker.check("TerminalStore");
    // The message carries the file and line of the check call that failed.
    EXPECT_DEATH(checkOnSendLoop(time, checker, "TerminalStore"),
                 "Fatal error: TerminalStore was called on the loop \"send\", not on the loop it belongs to: "
                 "file LoopCheckerTest.cpp, line [0-9]+");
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
    // The send loop ran on this same thread, yet outside the loop's tasks this thread counts as
    // the loop "main".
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
    // The checker still passes on the main loop after the VirtualTime it was made under has been
    // replaced.
    checker->check("DataController");
    EXPECT_TRUE(checker->isBoundHere());
}

TEST_F(LoopCheckerTest, TheMainLoopCheckerHoldsWhereverItWasFirstReached)
{
    std::optional<bool> onWorker;
    std::thread([&] { onWorker = LoopChecker::mainLoop().isBoundHere(); }).join();
    // When first reached on a plain thread, mainLoop passes everywhere until a main loop exists;
    // from then on it belongs to that loop.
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
    // The flag starts true, so the check passes only if the other thread really set it to false.
    std::thread([&] { elsewhere = checker.isBoundHere(); }).join();
    EXPECT_FALSE(elsewhere);
}

} // namespace
