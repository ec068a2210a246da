#include "application/Class/Run/RunEndTesting.h"

#include "Class/Run/RunHandle.h"
#include "Class/Run/RunProgress.h"
#include "Class/Run/RunRepeatingTimer.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"
#include "Class/UI/Connecting/View/ConnectingViewController.h"
#include "Class/UI/ParkInCompleted/View/ParkInCompletedViewController.h"

#include <functional>
#include <string>

namespace screen_testing {
namespace {

using testing_support::storedEventCode;

class RunHandleTest : public RunEndTest {
public:
    using ApplicationTest::runEnd;

    // The car asks, and only what is due at once follows: nothing that waits runs yet.
    void carAsksNow(RequiredDisplayId request, CauseId cause = CauseId::DEF)
    {
        publish(request, cause);
        time.runUntilIdle();
    }

    // A next run begins with the choice of the car, and its link comes up.
    void nextRunBegins()
    {
        transitionManager->showConnectionConfirmation();
        time.runUntilIdle();
        ASSERT_TRUE(top<ConnectionConfirmationViewController>());
        nextRow = currentHistoryId().copy();
        if (!TerminalStore::shared()->isConnected()) {
            store = TerminalStore::shared();
            connect();
        }
        finishesAtTheNextRun = finishRequests();
    }

    // Yes on the pop-up the leave button of the screen on top raises.
    void tapYesToLeave()
    {
        auto* screen = dynamic_cast<TolvaneBaseViewController*>(topScreen());
        ASSERT_TRUE(screen);
        std::dynamic_pointer_cast<BaseViewModel>(screen->baseViewModel)->tapCancelConfirmationPopupButtonYes();
    }

    // The screen on top stays, with its view model, under the next run (as it does for a moment
    // when the framework's time-out begins the next run under the screens).
    void keepTheScreenUnderTheNextRun()
    {
        auto* screen = dynamic_cast<TolvaneBaseViewController*>(topScreen());
        ASSERT_TRUE(screen);
        screenUnderTheNextRun = std::dynamic_pointer_cast<BaseViewModel>(screen->baseViewModel);
    }

    std::string nextRow;
    size_t finishesAtTheNextRun = 0;
    std::shared_ptr<BaseViewModel> screenUnderTheNextRun;
};

// Work a run left waiting (a timer, a posted closure, the link's answer to a screen) comes due
// after the run ended and the next one began: it touches neither the next run's row nor its link,
// nor does it end it, and the row of the run it was left by keeps that run's own end.
TEST_F(RunHandleTest, LateWorkOfAnEndedRunLeavesTheNextRunAlone)
{
    struct Way {
        const char* name;
        // Leaves work of the run waiting, on its screens as they are.
        std::function<void(RunHandleTest&)> leaveWorkWaiting;
        // The code on the row of the run the work was left by: "" when that run wrote none.
        const char* firstRunsEnd;
        // When the work comes due, from the next run's begin.
        foundation::Seconds comesDueWithin;
        // What reaches the run's screen once the next run began, when anything does.
        std::function<void(RunHandleTest&)> reachesTheScreenLate = nullptr;
    };
    const Way ways[] = {
        {"the car's end seen on the menu, whose link's close waits a moment", [](RunHandleTest& test) {
             test.operating();
             test.openTheTutorialsLastPage();
             test.carAsksNow(STOP, CauseId::USER_SELF);
         }, "E003", 5.0},
        {"Yes to leave the start screen, its leave posted", [](RunHandleTest& test) {
             test.runOn(START_PARK_IN);
             ASSERT_TRUE(test.top<ActivationViewController>());
             test.tapYesToLeave();
         }, "E003", 5.0},
        {"Yes to leave the Connecting screen, its leave posted", [](RunHandleTest& test) {
             test.transitionManager->showConnectionConfirmation();
             test.settle();
             test.transitionManager->showConnecting();
             test.settle();
             test.row = currentHistoryId().copy();
             ASSERT_TRUE(test.top<ConnectingViewController>());
             test.tapYesToLeave();
         }, "", 5.0},
        {"the start screen's time-out, its screen under the next run", [](RunHandleTest& test) {
             test.runOn(START_PARK_IN);
             ASSERT_TRUE(test.top<ActivationViewController>());
             test.keepTheScreenUnderTheNextRun();
         }, "E003", 181.0},
        {"the waiting screen's time-out, its screen under the next run", [](RunHandleTest& test) {
             test.runOn(SENSING);
             ASSERT_TRUE(test.top<RequestIdWaitingViewController>());
             test.keepTheScreenUnderTheNextRun();
         }, "E003", 31.0},
        {"the parked screen, the link's delegate as its close timer runs out", [](RunHandleTest& test) {
             test.runOn(SENSING);
             test.carAsks(COMPLETE_PARK_IN);
             ASSERT_TRUE(test.top<ParkInCompletedViewController>());
             test.keepTheScreenUnderTheNextRun();
         }, "N001", 5.0, [](RunHandleTest& test) { test.screenUnderTheNextRun->terminalCloseDidTimeOut(); }},
        {"a timer of the run's own", [](RunHandleTest& test) {
             test.runOn(SENSING);
             const RunHandle run = test.runEnd->currentRun();
             run.after(0.5, [run] { run.close(EventCode::E010); });
         }, "E003", 5.0},
        {"a repeating timer of the run's own", [](RunHandleTest& test) {
             test.runOn(SENSING);
             const RunHandle run = test.runEnd->currentRun();
             repeatWhileLive(run, 0.5, [run](foundation::Timer&) { run.closeAndLeave(EventCode::E010); });
         }, "E003", 5.0},
        {"a closure the run posted", [](RunHandleTest& test) {
             test.runOn(SENSING);
             const RunHandle run = test.runEnd->currentRun();
             run.post([run] { run.closeAndLeave(EventCode::E010); });
         }, "E003", 5.0},
        {"the ignition-on warning's answer to the link's close time-out, posted", [](RunHandleTest& test) {
             test.runOn(SENSING);
             test.transitionManager->showIGONWarn(CauseId::LOW_BATTERY);
             test.settle();
             ASSERT_TRUE(test.top<IGONWarnViewController>());
             test.keepTheScreenUnderTheNextRun();
             test.screenUnderTheNextRun->terminalCloseDidTimeOut();
         }, "E003", 5.0},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(way.leaveWorkWaiting(*this));
        ASSERT_NO_FATAL_FAILURE(nextRunBegins());
        if (way.reachesTheScreenLate)
            way.reachesTheScreenLate(*this);
        time.advance(way.comesDueWithin);
        time.runUntilIdle();
        EXPECT_EQ(storedEventCode(row), way.firstRunsEnd) << "the row of the run the work was left by";
        EXPECT_EQ(storedEventCode(nextRow), "") << "the next run's row";
        EXPECT_TRUE(TerminalStore::shared()->isConnected()) << "the next run's link";
        EXPECT_EQ(finishRequests(), finishesAtTheNextRun) << "the next run goes on";
        EXPECT_TRUE(top<ConnectionConfirmationViewController>()) << "the next run's screen";
        screenUnderTheNextRun.reset();
        connect();
        settle();
    }
}

} // namespace
} // namespace screen_testing
