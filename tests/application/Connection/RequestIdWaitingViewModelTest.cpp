/*
 * Checks the request-ID waiting view model's sensing time-out using the shared screen fixture's
 * virtual clock. Each test starts the timer, advances time, and then reads several things: what
 * the view model published (through an ActionRecorder), the event stack, the store's timed-out
 * flag, the recorded user operations and the SDK model's calls. Thirty seconds without HALT pushes
 * E010, marks the store timed out and raises an Exit/OK alert, and requests are refused until that
 * alert is answered.
 */
#include "application/ScreenFramework/ScreenFrameworkTest.h"

#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/RequestIdWaiting/ViewModel/RequestIdWaitingViewModel.h"

#include "ui/ViewController.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using Texts = std::vector<std::string>;

class RequestIdWaitingViewModelTest : public ScreenFrameworkTest {
protected:
    // The store is shared beyond one test, so the timed-out flag is cleared here; a test left mid
    // time-out would otherwise start the next one refusing requests.
    ~RequestIdWaitingViewModelTest() override { store->setTimedOut(false); }

    std::shared_ptr<RequestIdWaitingViewModel> viewModel = make<RequestIdWaitingViewModel>();
    // Declared after viewModel because members initialise in declaration order, and the recorder
    // needs that view model's publisher.
    ActionRecorder recorder{viewModel->baseActionPublisher()};
};

TEST_F(RequestIdWaitingViewModelTest, ThirtySecondsWithoutHaltCloseTheRunAndRefuseEveryRequestUntilOk)
{
    viewModel->startSensingTimeoutTimer();
    // 29.9 s is just short of the limit, so nothing is published yet; the next 0.1 s reaches 30 s
    // exactly.
    time.advance(29.9);
    EXPECT_TRUE(recorder.texts().empty());
    time.advance(0.1);
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E010});
    EXPECT_TRUE(store->isTimedOut());
    ASSERT_EQ(recorder.takeTexts(), Texts{"showAlertInApp(timedOutRequestIDWaiting, [Exit|OK])"});
    EXPECT_FALSE(viewModel->transitionEnabled(HALT));
    EXPECT_FALSE(viewModel->transitionEnabled(SEL_PARK_IN));

    // OK records NOTIFY_CANNOT_START, clears the flag and lets requests through again.
    tap(recorder.lastAlertActions(), "OK");
    EXPECT_EQ(userOperations->operations, std::vector<UserOperationKind>{UserOperationKind::NOTIFY_CANNOT_START{}});
    EXPECT_FALSE(store->isTimedOut());
    EXPECT_TRUE(viewModel->transitionEnabled(SEL_PARK_IN));
    recorder.takeTexts();
    // The timer has already fired once, so 60 s more without a new start must publish nothing.
    time.advance(60.0);
    EXPECT_TRUE(recorder.takeTexts().empty()) << "the spent timer holds back a second time-out";
}

TEST_F(RequestIdWaitingViewModelTest, HaltClearsTheTimeOutAndTheNextRequestStartsANewOne)
{
    viewModel->startSensingTimeoutTimer();
    time.advance(20.0);
    // HALT at 20 s is accepted and drops the timer, so reaching 40 s in all still raises no alert.
    EXPECT_TRUE(viewModel->transitionEnabled(HALT));
    EXPECT_EQ(viewModel->sensingTimeoutTimer, nullptr);
    time.advance(20.0);
    EXPECT_TRUE(recorder.texts().empty());

    EXPECT_TRUE(viewModel->transitionEnabled(SENSING));
    viewModel->startSensingTimeoutTimer();
    time.advance(30.0);
    EXPECT_EQ(recorder.texts(), Texts{"showAlertInApp(timedOutRequestIDWaiting, [Exit|OK])"});
}

// A car that moves the run on (back to its start, to a plan, to the operating screen) no longer
// senses: a waiting screen left under the next screen never times out there.
TEST_F(RequestIdWaitingViewModelTest, ARequestThatMovesTheRunOnEndsTheWait)
{
    for (RequiredDisplayId request : {START_PARK_IN, START_PARK_OUT, SEL_PARK_IN, OPERATE, RESUME}) {
        SCOPED_TRACE(caseName(request));
        // Each request gets a fresh view model and recorder, so a wait ended by one case cannot
        // hide another's.
        auto waiting = make<RequestIdWaitingViewModel>();
        ActionRecorder seen{waiting->baseActionPublisher()};
        waiting->startSensingTimeoutTimer();
        time.advance(10.0);
        EXPECT_TRUE(waiting->transitionEnabled(request));
        time.advance(60.0);
        EXPECT_TRUE(seen.texts().empty());
        EXPECT_FALSE(store->isTimedOut());
    }
    EXPECT_TRUE(EventStack::shared().stack().empty()) << "no time-out closes the run";
}

TEST_F(RequestIdWaitingViewModelTest, ExitThenYesTellsTheVehicleAndLeavesAfterADelayAndNoOffersTheWarningAgain)
{
    // Setting a host view controller makes the run embedded, and only then does Yes lead on to
    // requestFinishSdk.
    TolvaneIntegrationAppHelper::shared().superViewController = std::make_shared<ui::ViewController>();
    viewModel->startSensingTimeoutTimer();
    time.advance(30.0);
    tap(recorder.lastAlertActions(), "Exit");
    recorder.takeTexts();
    viewModel->tapCancelConfirmationPopupButtonNo();
    EXPECT_EQ(recorder.takeTexts().back(), "showAlertInApp(timedOutRequestIDWaiting, [Exit|OK])");

    // Yes records the time-out finish, clears the flag, removes every alert and shows the
    // indicator at once, while the SDK call is deferred.
    viewModel->tapCancelConfirmationPopupButtonYes();
    EXPECT_EQ(userOperations->operations, std::vector<UserOperationKind>{UserOperationKind::NOTIFY_SENSING_WAIT_TIME_OUT_FINISH{}});
    EXPECT_FALSE(store->isTimedOut());
    EXPECT_EQ(recorder.takeTexts(), (Texts{"removeAllStackAlert", "setIndicator"}));

    // The vehicle hears of the end 1.2 s before the host's presentation closes and the run ends.
    time.advance(1.19);
    // At 1.19 s nothing has been requested yet; the final 0.01 s completes the delay.
    EXPECT_TRUE(sdkModel->calls.empty());
    time.advance(0.01);
    EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"});
    TolvaneIntegrationAppHelper::shared().superViewController.reset();
}

// Once OK has ended the run, what happens to the screen in the 1.2 s before leaving changes nothing:
// the end reaches its finish, and only once.
TEST_F(RequestIdWaitingViewModelTest, TheEndAfterOkFinishesWhateverTheScreenDoesMeanwhile)
{
    // Each entry is something that happens 0.1 s into the delay after Yes. Whichever it is,
    // exactly one requestFinishSdk must follow and the run phase must be over.
    const std::vector<std::pair<std::string, std::function<void()>>> meanwhile = {
        {"the stack is cleared", [this] { viewModel->stopSensingTimeoutTimer(); }},
        {"the screen's view model goes", [this] { viewModel.reset(); }},
        {"a second cause ends the run", [this] { make<RequestIdWaitingViewModel>()->exitAppCycle(); }},
    };
    for (const auto& [name, happening] : meanwhile) {
        SCOPED_TRACE(name);
        viewModel = make<RequestIdWaitingViewModel>();
        sdkModel->calls.clear();
        // The flag is set directly, so Yes runs without waiting 30 s for the alert.
        store->setTimedOut(true);
        viewModel->tapCancelConfirmationPopupButtonYes();
        time.advance(0.1);
        happening();
        time.advance(6.0);
        EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"});
        EXPECT_EQ(runProgress->phase(), RunProgress::Phase::over);
        // Each case ends the run, so a new run is begun and the store is taken again from
        // TerminalStore::shared() before the next case.
        runProgress->begin();
        store = TerminalStore::shared();
    }
}

} // namespace
} // namespace screen_testing
