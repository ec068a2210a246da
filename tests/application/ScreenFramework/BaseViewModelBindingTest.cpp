/*
 * Tests how a ProbeViewModel's bindings react to the display and cause subjects, the foreground
 * flag, the blank-screen notice and terminal link events. Each test drives input through the
 * fixture, by sending on subjects, posting to NotificationCenter or advancing virtual time. It
 * then checks the router's recorded screens, the base actions caught by an ActionRecorder, the
 * event stack and the run phase. The exit and restart tests replace the shared TerminalStore, so
 * they point the fixture's store back at TerminalStore::shared() before the next pass or the end.
 */
#include "ProbeViewModel.h"
#include "ScreenFrameworkTest.h"

#include "Class/SharedObject/AppEventHandler.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/RequestIdWaiting/ViewModel/RequestIdWaitingViewModel.h"
#include "Class/UI/Settings/ViewModel/SettingsViewModel.h"

#include "ISoundModel.h"

#include "foundation/NotificationCenter.h"

#include <algorithm>

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using Texts = std::vector<std::string>;

// Gives every test one ProbeViewModel and a recorder of the actions it publishes on its base
// action publisher.
class BaseViewModelBindingTest : public ScreenFrameworkTest {
protected:
    // Clears the model's subscriptions so that bindings made by a test stop reacting once the
    // fixture goes away.
    ~BaseViewModelBindingTest() override { viewModel->clearCancellables(); }

    std::shared_ptr<ProbeViewModel> viewModel = make<ProbeViewModel>();
    // Declared after viewModel because members are initialised in declaration order, and the
    // recorder subscribes to that model's publisher.
    ActionRecorder recorder{viewModel->baseActionPublisher()};
};

TEST_F(BaseViewModelBindingTest, NothingIsRoutedUntilBothTheDisplayAndTheCauseArrived)
{
    // setBinding subscribes to both displayData and cautionData, and routing needs one value from
    // each.
    viewModel->setBinding();
    displayData->subject.send(OPERATE);
    time.runUntilIdle();
    EXPECT_TRUE(router->calls.empty());
    // Even with both values present, the decision is made on a later main-loop turn, so the router
    // stays empty until runUntilIdle.
    cautionData->subject.send(CauseId::DEF);
    EXPECT_TRUE(router->calls.empty()) << "decided on the next turn of the main loop";
    time.runUntilIdle();
    EXPECT_EQ(router->calls, Texts{"showOperating"});
}

TEST_F(BaseViewModelBindingTest, TwoEqualPairsInARowAreBothRouted)
{
    viewModel->setBinding();
    // Sending the same cause again forms a second pair equal to the first. Both pairs are expected
    // at the router, so equal pairs are not collapsed.
    publish(SEL_PARK_IN, CauseId::DEF);
    cautionData->subject.send(CauseId::DEF);
    time.runUntilIdle();
    EXPECT_EQ(router->calls, (Texts{"showPlanParkIn", "showPlanParkIn"}));
}

TEST_F(BaseViewModelBindingTest, ComingBackToTheForegroundReplaysTheLatestRequestExceptTheStartingOnes)
{
    // Shared foreground flag. Sending true and then false is one trip to the background and back.
    auto& isBackground = AppEventHandler::eventHandlerDelegate()->isBackground;
    struct Case {
        RequiredDisplayId latest;
        Texts replayed;
    };
    const Case cases[] = {
        {OPERATE, {"showOperating"}},
        {SEL_PARK_OUT, {"showPlanParkOut"}},
        {SENSING, {}},
        {START_PARK_IN, {}},
        {START_PARK_OUT, {}},
    };
    for (const auto& c : cases) {
        // A model per case, shadowing the fixture's, so each case starts from its own latest
        // request.
        auto viewModel = make<ProbeViewModel>();
        viewModel->transition(c.latest, CauseId::DEF);
        router->calls.clear();
        // Marks the app as foregrounded before binding, so the value the subscription receives at
        // once is the current state and not a return.
        isBackground.send(false);
        viewModel->setBinding();
        EXPECT_TRUE(router->calls.empty()) << "the current value never replays";
        // This true-then-false pair is the return that triggers a replay. SENSING and the two
        // START requests replay nothing.
        isBackground.send(true);
        isBackground.send(false);
        EXPECT_EQ(router->calls, c.replayed) << caseName(c.latest);
        // Stops this case's model from reacting to the isBackground sends of the cases that
        // follow.
        viewModel->clearCancellables();
    }
}

TEST_F(BaseViewModelBindingTest, AppearingMakesTheViewModelTheLinksDelegateAndFollowsTheBlankNotice)
{
    // Appearance makes the model the store's delegate and subscribes it to the blank notice.
    viewModel->addTransitToBlankObserver();
    EXPECT_EQ(store->delegate(), viewModel);
    foundation::NotificationCenter::defaultCenter().post(AppEventHandler::shared().eventTransitToBlank);
    EXPECT_EQ(router->calls, Texts{"showBlank"});

    // After clearing, the second post must leave the single showBlank unchanged.
    viewModel->clearCancellables();
    foundation::NotificationCenter::defaultCenter().post(AppEventHandler::shared().eventTransitToBlank);
    EXPECT_EQ(router->calls, Texts{"showBlank"}) << "nothing after the screen cleared its subscriptions";
}

TEST_F(BaseViewModelBindingTest, AScreenAskedToOpenTheSettingsOpensThemOnItsNextAppearance)
{
    // The flag is tested across two appearances. Only one showSettings is routed and the flag ends
    // false, so the request is used once.
    viewModel->toSettings = true;
    viewModel->addTransitToBlankObserver();
    viewModel->clearCancellables();
    viewModel->addTransitToBlankObserver();
    EXPECT_EQ(router->calls, Texts{"showSettings"});
    EXPECT_FALSE(viewModel->toSettings);
}

// Link events

TEST_F(BaseViewModelBindingTest, LinkEventsReachTheScreensOwnReactions)
{
    // Of these five callbacks, only the start and success of opening publish anything on this
    // probe: setIndicator, then hideIndicator.
    viewModel->terminalOpenWillStart();
    viewModel->terminalOpenDidSucceed();
    viewModel->terminalErrorOccurred("broken");
    viewModel->terminalSessionDidEnd();
    viewModel->terminalCloseDidTimeOut();
    EXPECT_EQ(recorder.takeTexts(), (Texts{"setIndicator", "hideIndicator"}));

    // With indicatorOnOpening off, the start of opening shows nothing, but success still hides the
    // indicator.
    viewModel->indicatorOnOpening = false;
    viewModel->terminalOpenWillStart();
    viewModel->terminalOpenDidSucceed();
    EXPECT_EQ(recorder.takeTexts(), Texts{"hideIndicator"});

    // A failed open removes eight stacked alerts and routes the CAN_LOSS warning.
    viewModel->terminalOpenDidFail();
    EXPECT_EQ(recorder.takeTexts().size(), 8u) << "every alert but the key and battery ones goes";
    EXPECT_EQ(router->calls, Texts{"showWarn(CAN_LOSS)"});
}

TEST_F(BaseViewModelBindingTest, ReconnectingOpensTheChosenCarUnlessTheLinkIsUpOrNoCarIsChosen)
{
    // Built with an empty sound model pointer. Only its link callbacks are exercised.
    auto settings = make<SettingsViewModel>(sdkState, std::shared_ptr<ISoundModel>());
    ActionRecorder settingsRecorder(settings->baseActionPublisher());
    store->setDelegate(settings);

    // With no car chosen, a failed open starts no reconnect, so the link is still down after half
    // a second.
    CarRecordStore::shared().selectedCarRecord.reset();
    settings->terminalOpenDidFail();
    time.advance(0.5);
    EXPECT_FALSE(store->isConnected());

    // With a chosen car, the reconnect attempt starts within 20 ms. unit->accept lets the fake end
    // take it, and the link is up 20 ms later.
    CarRecordStore::shared().selectedCarRecord = chosenCar();
    settings->terminalOpenDidFail();
    time.advance(0.02);
    ASSERT_TRUE(unit->accept());
    time.advance(0.02);
    EXPECT_TRUE(store->isConnected());

    settings->terminalOpenDidFail();
    time.advance(0.5);
    EXPECT_TRUE(store->isConnected()) << "an open link is left alone";
    EXPECT_TRUE(router->calls.empty());
}

TEST_F(BaseViewModelBindingTest, StartingTheConnectionUsesTheGivenRetriesUnlessToldToUseTheStoredOnes)
{
    // With the unit gone, every open attempt fails.
    unit.reset();
    store->setDelegate(viewModel);
    // Three retries one second apart: nothing is routed by 2.9 s, and the failure warning is
    // routed by 4.1 s.
    viewModel->startTerminalConnection(3, false);
    time.advance(2.9);
    EXPECT_TRUE(router->calls.empty());
    time.advance(1.2);
    EXPECT_EQ(router->calls, Texts{"showWarn(CAN_LOSS)"}) << "three retries a second apart, then the failure";

    router->calls.clear();
    // true selects the stored retry count, which is large enough that no failure comes within 10
    // s.
    viewModel->startTerminalConnection(3, true);
    time.advance(10.0);
    EXPECT_TRUE(router->calls.empty()) << "the stored count is larger";
    // Closes the link so the pending retries stop before the test ends.
    store->closeTerminal();
}

TEST_F(BaseViewModelBindingTest, AClosingThatTimedOutEndsTheRunNormallyAndShowsItsWarning)
{
    // A timed-out close still counts as a normal end. It pushes N001 onto the event stack and
    // routes its own warning.
    viewModel->showCloseTerminalTimeoutWarn();
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::N001});
    EXPECT_EQ(router->calls, Texts{"showWarn(timedOutCloseTerminal)"});
}

// The exit sequence

TEST_F(BaseViewModelBindingTest, LeavingFromInsideTheApplicationClosesTheLinkAfterTheFinishRequest)
{
    // Runs the exit once with the link open and once with it closed. Both passes must reach the
    // over phase.
    for (bool linkOpen : {true, false}) {
        auto viewModel = make<ProbeViewModel>();
        ActionRecorder recorder(viewModel->baseActionPublisher());
        sdkModel->calls.clear();
        if (linkOpen)
            connect();
        viewModel->exitAppCycle();
        EXPECT_EQ(runProgress->phase(), RunProgress::Phase::ending);
        EXPECT_TRUE(recorder.takeTexts().empty()) << "the end's busy indicator is its own, on the screen on show";
        EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"});
        // The close follows the finish request after 0.3 s. An open link then takes up to 3 s more
        // to close.
        time.advance(0.29);
        EXPECT_TRUE(recorder.takeTexts().empty());
        time.advance(0.01);
        time.advance(linkOpen ? 3.0 : 0.0);
        EXPECT_TRUE(recorder.takeTexts().empty()) << "the end rides no screen's commands";
        EXPECT_EQ(runProgress->phase(), RunProgress::Phase::over) << "link open: " << linkOpen;
        // begin starts a new run, which replaces the shared TerminalStore. store is repointed so
        // the next pass works on the live instance.
        runProgress->begin();
        EXPECT_NE(TerminalStore::shared(), store) << "a fresh link store follows";
        store = TerminalStore::shared();
    }
}

// Leaving while the link is down reopens it first only when the link was acting.
class ExitWithTheLinkDownTest : public BaseViewModelBindingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExitWithTheLinkDownTest, ReopensTheLinkOnlyWhenItWasActing)
{
    const bool acting = GetParam();
    // Connects and then drops the unit, so the link goes down while the store still holds a target
    // terminal.
    connect();
    unit.reset();
    time.advance(0.1);
    ASSERT_FALSE(store->isConnected());
    ASSERT_TRUE(store->targetTerminalUdid());
    store->setActOn(acting);
    delegate->calls.clear();

    viewModel->exitAppCycle();
    // A reopen shows up as a willStart call on the delegate spy.
    const bool reopened = std::find(delegate->calls.begin(), delegate->calls.end(), "willStart") != delegate->calls.end();
    EXPECT_EQ(reopened, acting);
    time.advance(5.0);
    EXPECT_TRUE(recorder.takeTexts().empty()) << "the end's busy indicator is its own, on the screen on show";
    EXPECT_EQ(runProgress->phase(), RunProgress::Phase::over);
    // The exit replaced the shared store, so the fixture's pointer follows it.
    store = TerminalStore::shared();
}

// Runs the test with acting set to false and to true.
INSTANTIATE_TEST_SUITE_P(Acting, ExitWithTheLinkDownTest, ::testing::Bool());

TEST_F(BaseViewModelBindingTest, RestartingGoesBackToTheFirstScreenWithAFreshLink)
{
    // The fresh link's centres run on the fixture's loops.
    TolvaneIntegrationAppAppDelegate::setThreadStarter([this](TaskCenter& center) {
        // Holds a shared pointer so the centre stays alive until the posted validate runs.
        // DataTransmissionCenter goes to sendLoop and any other centre to receiveLoop.
        auto started = center.shared_from_this();
        (dynamic_cast<DataTransmissionCenter*>(&center) ? sendLoop : receiveLoop)->post([started] { started->validate(); });
    });
    auto root = std::make_shared<BaseUINavigationController>(std::make_shared<ui::ViewController>());
    TolvaneIntegrationAppHelper::shared().navigationController = root;
    // The router reports the request-id waiting screen as the one on show.
    router->display = DisplayType::requestIdWaiting;
    auto requestIdWaiting = make<RequestIdWaitingViewModel>();

    requestIdWaiting->onConnectionFailure();
    time.runUntilIdle();
    EXPECT_EQ(router->calls, Texts{"popToRootViewController"});
    auto fresh = TerminalStore::shared();
    EXPECT_NE(fresh, store);
    EXPECT_TRUE(fresh->isInitialize()) << "its threads run";
    EXPECT_FALSE(CarRecordStore::shared().selectedCarRecord) << "the car store is made again";
    // Resets the shared helper and the thread starter so later tests do not pick them up.
    TolvaneIntegrationAppHelper::shared().navigationController.reset();
    TolvaneIntegrationAppAppDelegate::setThreadStarter(nullptr);
}

TEST_F(BaseViewModelBindingTest, TheTopScreenOfTheEmbeddingStackCanBePopped)
{
    auto root = std::make_shared<BaseUINavigationController>(std::make_shared<ui::ViewController>());
    // Two controllers on the stack, so one pop leaves only the root.
    root->pushViewController(std::make_shared<ui::ViewController>(), false);
    TolvaneIntegrationAppHelper::shared().navigationController = root;
    viewModel->popTopViewController();
    EXPECT_EQ(root->viewControllers().size(), 1u);
    TolvaneIntegrationAppHelper::shared().navigationController.reset();
    // Runs with no navigation controller set. The test only needs the call to return.
    viewModel->popTopViewController();
}

} // namespace
} // namespace screen_testing
