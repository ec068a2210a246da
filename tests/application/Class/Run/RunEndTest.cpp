#include "application/Class/Run/RunEndTesting.h"

#include <functional>
#include <string>
#include <vector>

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using testing_support::storedEventCode;

// The user leaves a run that went on with the car for a next one: the run ends as the user's own
// end, the car hears the framework finish before its link closes, and the next run has a row of
// its own.
TEST_F(RunEndTest, ARunTheUserLeavesForTheNextOneEndsAsTheirOwnEndWithTheCarTold)
{
    struct Way {
        const char* name;
        std::function<void(RunEndTest&)> reach;
        std::function<void(RunEndTest&)> leave;
    };
    const auto tapStart = [](RunEndTest& test) { test.top<FirstTutorialFlowViewController>()->startButton->tap(); };
    const Way ways[] = {
        {"Change vehicle", [](RunEndTest& test) { test.runOn(START_PARK_IN); },
         [](RunEndTest& test) { test.top<ActivationViewController>()->backButton->tap(); }},
        {"the tutorial's Start Tolvane over the plan",
         [](RunEndTest& test) {
             test.runOn(SEL_PARK_IN);
             test.openTheTutorialsLastPage();
         },
         tapStart},
        {"the tutorial's Start Tolvane over the waiting screen",
         [](RunEndTest& test) {
             test.runOn(SENSING);
             test.openTheTutorialsLastPage();
         },
         tapStart},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(way.reach(*this));
        EXPECT_EQ(carHearsTheFinishBeforeTheLinkCloses([&] { way.leave(*this); }), "");
        EXPECT_TRUE(top<ConnectionConfirmationViewController>()) << "the next run begins with the choice of the car";
        EXPECT_EQ(storedEventCode(row), "E003");
        EXPECT_NE(currentHistoryId().copy(), row) << "the next run writes on a row of its own";
        // The next run links again, as from the terms of use.
        connect();
        settle();
    }
}

// The car stands at its end point: the get-in screen closes the run's row with the way it ended,
// before the user leaves it.
TEST_F(RunEndTest, TheGetInScreenClosesTheRowWithTheWayTheManoeuvreEnded)
{
    struct Way {
        const char* name;
        std::function<void(RunEndTest&)> toTheEndPoint;
        const char* reason;
    };
    const Way ways[] = {
        {"driven to the end", [](RunEndTest&) {}, "N001"},
        {"ended half-way", [](RunEndTest& test) {
             test.carAsks(RESUME);
             test.tapPopupButton("我要上车");
             test.tapPopupButton("Exit");
         }, "E003"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(operating());
        way.toTheEndPoint(*this);
        carAsks(REACH_POINT);
        ASSERT_TRUE(top<ArrivalViewController>());
        EXPECT_EQ(storedEventCode(row), way.reason);
        startTolvaneFromTheTutorial();
        EXPECT_EQ(storedEventCode(row), way.reason) << "leaving keeps the reason";
        connect();
        settle();
    }
}

// A stop the car settles in the car keeps the link on its end screen; leaving that screen for the
// next run ends the run's session with the car, so that the next run starts one the car notices.
TEST_F(RunEndTest, LeavingAStopsEndScreenForTheNextRunEndsItsSessionWithTheCar)
{
    ASSERT_NO_FATAL_FAILURE(operating());
    sdkModel->calls.clear();
    carAsks(STOP, CauseId::LOSE_PATH);
    ASSERT_TRUE(top<IGONWarnViewController>());
    EXPECT_EQ(sdkModel->calls, std::vector<std::string>{"notifyReboot"}) << "the phone operates no more a car that stopped";
    time.advance(30.0);
    EXPECT_TRUE(TerminalStore::shared()->isConnected()) << "the end screen keeps the link";

    ASSERT_NO_FATAL_FAILURE(openTheTutorialsLastPage());
    EXPECT_EQ(carHearsTheFinishBeforeTheLinkCloses([this] { top<FirstTutorialFlowViewController>()->startButton->tap(); }), "");
    EXPECT_EQ(storedEventCode(row), "E010") << "the car's reason stays";
    EXPECT_NE(currentHistoryId().copy(), row);
}

// The user leaves a run for a new registration: a run that ended already keeps the code of its own
// end, and only a run left while it went on is closed as the user's own end.
TEST_F(RunEndTest, TheDisconnectForANewRegistrationKeepsTheCodeOfTheRunsOwnEnd)
{
    struct Way {
        const char* name;
        std::function<void(RunEndTest&)> reach;
        const char* reason;
    };
    const Way ways[] = {
        {"the car's stop", [](RunEndTest& test) {
             test.operating();
             test.carAsks(STOP, CauseId::LOSE_PATH);
             ASSERT_TRUE(test.top<IGONWarnViewController>());
         }, "E010"},
        {"the get-in screen, driven to the end", [](RunEndTest& test) {
             test.operating();
             test.carAsks(REACH_POINT);
         }, "N001"},
        {"the get-in screen, ended half-way", [](RunEndTest& test) {
             test.operating();
             test.carAsks(RESUME);
             test.tapPopupButton("我要上车");
             test.tapPopupButton("Exit");
             test.carAsks(REACH_POINT);
         }, "E003"},
        {"the operating screen", [](RunEndTest& test) { test.operating(); }, "E003"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(way.reach(*this));
        ASSERT_NO_FATAL_FAILURE(disconnectForANewRegistration());
        EXPECT_EQ(storedEventCode(row), way.reason);
        EXPECT_FALSE(TerminalStore::shared()->isConnected()) << "the session with the car ended";
        // The next run begins with the choice of the car, as after the registration.
        transitionManager->showConnectionConfirmation();
        settle();
        EXPECT_EQ(storedEventCode(row), way.reason) << "the next run leaves it";
        connect();
        settle();
    }
}

// The car's session ended on the run's own end screen, and then the user opens the menu and starts
// the next run from the tutorial: the menu goes with the run before, so the framework shows the next
// run's screens again; otherwise it drops the next run's start and its Continue leads nowhere.
TEST_F(RunEndTest, ANextRunFromTheMenuAfterTheSessionEndedGivesTheScreensBackToTheFramework)
{
    struct Way {
        const char* name;
        std::function<void(RunEndTest&)> endTheSession;
    };
    const Way ways[] = {
        {"parked out", [](RunEndTest& test) {
             test.runOn(SEL_PARK_OUT);
             test.carAsks(OPERATE);
             test.carAsks(COMPLETE_PARK_OUT);
             test.time.advance(1.0);
         }},
        {"the brake time-out's warning", [](RunEndTest& test) {
             test.operating();
             test.carAsks(STOP, CauseId::BREAK_TIMEOUT);
             test.time.advance(2.0);
         }},
        {"Exit on the end screen", [](RunEndTest& test) {
             test.operating();
             test.carAsks(STOP, CauseId::USER_SELF);
             test.time.advance(11.0);
             test.top<WarnViewController>()->endBtn->tap();
             test.time.advance(2.0);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(way.endTheSession(*this));
        const size_t finishes = finishRequests();
        ASSERT_GT(finishes, 0U);
        ASSERT_NO_FATAL_FAILURE(startTolvaneFromTheTutorial());
        EXPECT_EQ(finishRequests(), finishes) << "the session had ended already";
        ASSERT_TRUE(top<ConnectionConfirmationViewController>());
        EXPECT_EQ(lastOutsideControl(), "outside:false") << "the next run's screens are the framework's";
        connect();
        settle();
        sdkModel->calls.clear();
    }
}

// Exit on the terms and the waiting screen's leave end the run stand-alone: the screen stays busy
// until the end is done and takes no taps meanwhile; the first screen that follows is not busy.
TEST_F(RunEndTest, TheStandAloneEndKeepsItsScreenBusyUntilItIsDone)
{
    struct Way {
        const char* name;
        std::function<void(RunEndTest&)> end;
    };
    const Way ways[] = {
        {"Exit on the terms", [](RunEndTest& test) { test.exitOnTheTerms(); }},
        {"the waiting screen's leave", [](RunEndTest& test) {
             test.runOn(SENSING);
             test.top<RequestIdWaitingViewController>()->tapNavigationButtonLeave();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(way.end(*this));
        time.advance(0.1);
        EXPECT_TRUE(busyIndicatorUp()) << "while the link closes";
        time.advance(5.0);
        time.runUntilIdle();
        EXPECT_TRUE(top<PreConfirmationViewController>());
        EXPECT_FALSE(busyIndicatorUp()) << "nothing is pending on the first screen";
        linkAgain();
    }
}

// An end whose link close never reports (the program restarted meanwhile) finishes late: by then a
// next run has begun, and the end touches nothing of it.
TEST_F(RunEndTest, ALateFinishLeavesTheLinkAndScreensOfARunBegunMeanwhile)
{
    ASSERT_NO_FATAL_FAILURE(exitOnTheTerms());
    // The link's close begins; the restart replaces the store, the only one, before the close reports.
    time.advance(RunEnd::CLOSE_DELAY);
    store.reset();
    delegate->resetToFirst();
    settle();
    const auto nextRunsLink = TerminalStore::shared();
    transitionManager->showDisclaimer();
    settle();
    ASSERT_TRUE(top<DisclaimerViewController>());

    time.advance(5.0);
    time.runUntilIdle();
    EXPECT_TRUE(top<DisclaimerViewController>()) << "the next run's terms stay";
    EXPECT_EQ(TerminalStore::shared().get(), nextRunsLink.get()) << "the next run keeps its link";
    EXPECT_NE(runProgress->phase(), RunProgress::Phase::over);
}

// Once a run's end is done, a pause or an exit of that run that comes late begins no second end.
TEST_F(RunEndTest, AnEndDoneNeverBeginsAgainForItsRun)
{
    const std::function<void(RunEnd&)> lateOnes[] = {
        [](RunEnd& end) { end.exit(); },
        [](RunEnd& end) { end.endAfter(1.2); },
        [](RunEnd& end) { end.end(); },
    };
    for (const auto& late : lateOnes) {
        runOn(SENSING);
        const size_t finishesBefore = finishRequests();
        runEnd->exit();
        time.advance(5.0);
        ASSERT_EQ(runProgress->phase(), RunProgress::Phase::over);
        late(*runEnd);
        time.advance(5.0);
        EXPECT_EQ(finishRequests(), finishesBefore + 1) << "one end";
        linkAgain();
    }
}

} // namespace
} // namespace screen_testing
