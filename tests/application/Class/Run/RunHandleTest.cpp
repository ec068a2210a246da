#include "application/Class/Run/RunEndTesting.h"

#include "Class/Run/RunExit.h"
#include "Class/Run/RunHandle.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"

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
        ASSERT_NE(nextRow, row) << "the next run writes on a row of its own";
        if (!TerminalStore::shared()->isConnected()) {
            store = TerminalStore::shared();
            connect();
        }
        finishesAtTheNextRun = finishRequests();
    }

    std::string nextRow;
    size_t finishesAtTheNextRun = 0;
};

// Work a run left waiting (a timer, a posted closure) comes due after the run ended and the next
// one began: it touches neither the next run's row nor its link, nor does it end it.
TEST_F(RunHandleTest, LateWorkOfAnEndedRunLeavesTheNextRunAlone)
{
    struct Way {
        const char* name;
        // Leaves work of the run waiting, on its screens as they are.
        std::function<void(RunHandleTest&)> leaveWorkWaiting;
    };
    const Way ways[] = {
        {"the car's end seen on the menu, whose link's close waits a moment", [](RunHandleTest& test) {
             test.operating();
             test.openTheTutorialsLastPage();
             test.carAsksNow(STOP, CauseId::USER_SELF);
         }},
        {"Yes to leave the start screen, its leave posted", [](RunHandleTest& test) {
             test.runOn(START_PARK_IN);
             auto* start = test.top<ActivationViewController>();
             ASSERT_TRUE(start);
             std::dynamic_pointer_cast<BaseViewModel>(start->baseViewModel)->tapCancelConfirmationPopupButtonYes();
         }},
        {"a timer of the run's own", [](RunHandleTest& test) {
             test.runOn(SENSING);
             test.runEnd->currentRun().after(0.5, [] { closeRun(EventCode::E010); });
         }},
        {"a closure the run posted", [](RunHandleTest& test) {
             test.runOn(SENSING);
             const RunHandle run = test.runEnd->currentRun();
             run.post([run] { run.closeAndLeave(EventCode::E010); });
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(way.leaveWorkWaiting(*this));
        ASSERT_NO_FATAL_FAILURE(nextRunBegins());
        time.advance(5.0);
        time.runUntilIdle();
        EXPECT_EQ(storedEventCode(nextRow), "") << "the next run's row";
        EXPECT_TRUE(TerminalStore::shared()->isConnected()) << "the next run's link";
        EXPECT_EQ(finishRequests(), finishesAtTheNextRun) << "the next run goes on";
        EXPECT_TRUE(top<ConnectionConfirmationViewController>()) << "the next run's screen";
        connect();
        settle();
    }
}

} // namespace
} // namespace screen_testing
