/*
 * Tests how BlankViewModel answers display requests: transition refuses some request and cause
 * pairs, keeps the latest request while the app is in the background, and replays it when the
 * application becomes active over a stopped link. Accepted requests reach the router fake and the
 * actions the view model publishes. The fixture sets the view model's bindings on construction and
 * clears both cancellable sets on destruction, and its recorder captures the published actions so
 * each test can compare their texts with the router's calls. A second fixture checks that a
 * BlankViewController instantiated from its storyboard watches the SDK state only while it is on
 * the stack.
 */
#include "ApplicationTest.h"

#include "Class/SharedObject/Application.h"
#include "Class/UI/Blank/View/BlankViewController.h"
#include "Class/UI/Blank/ViewModel/BlankViewModel.h"

#include "foundation/NotificationCenter.h"

#include <functional>

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using Texts = std::vector<std::string>;
using Request = BlankViewModel::DisplayRequest;

class BlankScreenTest : public ScreenFrameworkTest {
protected:
    // Bindings are set before any test body runs, as when the screen loads, so the view model
    // already observes the store and the application notifications.
    BlankScreenTest() { viewModel->setBindings(); }
    ~BlankScreenTest() override
    {
        // Both sets are cleared, the view model's own first, so no subscription outlives the
        // fixture's fakes.
        viewModel->clearMyCancellables();
        viewModel->clearCancellables();
    }

    void becomeActive()
    {
        // Posts the application's did-become-active notification on the default center, which the
        // view model answers by replaying or following the vehicle.
        foundation::NotificationCenter::defaultCenter().post(Application::didBecomeActiveNotification);
    }

    // Members initialise in declaration order, so viewModel must stay declared before the recorder
    // that subscribes to its action publisher.
    std::shared_ptr<BlankViewModel> viewModel = make<BlankViewModel>(sdkState);
    ActionRecorder recorder{viewModel->baseActionPublisher()};
};

TEST_F(BlankScreenTest, InTheBackgroundTheLatestValidRequestIsKeptAndNoScreenChanges)
{
    store->setBackground(true);
    // In the background every request returns false, yet the later one replaces the earlier as
    // backgroundTranstionId, and neither routes nor publishes.
    EXPECT_FALSE(viewModel->transition(HALT, CauseId::BT_LOSS));
    EXPECT_FALSE(viewModel->transition(COMPLETE_PARK_IN, CauseId::DEF));
    EXPECT_EQ(viewModel->backgroundTranstionId, (Request{COMPLETE_PARK_IN, CauseId::DEF}));
    EXPECT_TRUE(router->calls.empty());
    EXPECT_TRUE(recorder.texts().empty());
}

TEST_F(BlankScreenTest, InvalidRequestsAreRefusedAndAnEmptyOneWithTheLinkUpWaitsForTheRequestId)
{
    // These pairs are refused whatever the link's state: none returns true, publishes an action or
    // routes.
    const std::pair<RequiredDisplayId, CauseId> refused[] = {
        {HALT, CauseId::DEF}, {RESUME, CauseId::BT_LOSS}, {DEF, CauseId::BT_LOSS}, {STOP, CauseId::DEF}};
    for (const auto& [displayId, cause] : refused)
        EXPECT_FALSE(viewModel->transition(displayId, cause)) << caseName(displayId) << " " << caseName(cause);
    EXPECT_TRUE(recorder.texts().empty());
    EXPECT_TRUE(router->calls.empty());

    // With the link stopping, even the empty DEF/DEF request is refused.
    store->setConnectionStop(true);
    EXPECT_FALSE(viewModel->transition(DEF, CauseId::DEF));
    EXPECT_TRUE(router->calls.empty());

    // With the link up and a run shown on SENSING, the same empty request is accepted, clears the
    // other stack and waits for the request ID.
    store->setConnectionStop(false);
    runProgress->runScreenShown(SENSING);
    EXPECT_TRUE(viewModel->transition(DEF, CauseId::DEF));
    EXPECT_EQ(recorder.texts(), Texts{"removeOtherStack(DEF, DEF)"});
    EXPECT_EQ(router->calls, Texts{"showRequestIDWaiting"});
}

// Only a run under way waits for the vehicle: back on the Blank screen over a run the vehicle ended,
// or one that is over, the user sees its end or nothing of the run, never the waiting screen.
TEST_F(BlankScreenTest, AnEmptyRequestOverARunThatEndedShowsItsEndAndNeverTheWaitingScreen)
{
    // One way a run can end: end drives RunProgress to that end, and shown lists the router calls
    // expected after the empty request.
    struct Case {
        const char* name;
        std::function<void(RunProgress&)> end;
        Texts shown;
        // A completed screen comes once the pop-ups are gone.
        bool afterThePopups = false;
    };
    const Case cases[] = {
        {"parked", [](RunProgress& run) { run.noteRequest(COMPLETE_PARK_IN, CauseId::DEF); }, {"showParkInCompleted"}, true},
        {"stopped by the car", [](RunProgress& run) { run.noteRequest(STOP, CauseId::LOSE_PATH); }, {"showIGONWarn(LOSE_PATH)"}},
        {"over", [](RunProgress& run) { run.beginEnding(); run.finish(); }, {}},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        // Each case starts a fresh run on SENSING and ends it, then clears both records so only
        // the empty request's effect is compared.
        runProgress->begin();
        runProgress->runScreenShown(SENSING);
        run.end(*runProgress);
        router->calls.clear();
        recorder.clear();
        viewModel->transition(DEF, CauseId::DEF);
        // The routing happens after a short delay, so the clock moves 0.1 seconds before the calls
        // are read.
        time.advance(0.1);
        if (run.afterThePopups)
            recorder.completeLastRemoveAll();
        EXPECT_EQ(router->calls, run.shown);
    }
}

// A run that rests on its end screen (here the one a lost link left) comes back on it at the return,
// whatever the car says of the ended run then: its halt raises no pop-up over the Blank screen, and
// neither its screens nor the waiting screen come back.
TEST_F(BlankScreenTest, AReturnOverARunRestingOnItsEndScreenBringsThatScreenBackAndNothingElse)
{
    // Four ways of coming back to the Blank screen; the last keeps the halt in the background,
    // then becomes active over a stopped link so the kept request is replayed.
    const std::pair<const char*, std::function<void()>> returns[] = {
        {"the lost link's halt", [&] { viewModel->transition(HALT, CauseId::BT_LOSS); }},
        {"a screen of the run", [&] { viewModel->transition(SEL_PARK_IN, CauseId::DEF); }},
        {"an empty request, the link up", [&] { viewModel->transition(DEF, CauseId::DEF); }},
        {"the link ended, the halt kept",
         [&] {
             store->setBackground(true);
             viewModel->transition(HALT, CauseId::BT_LOSS);
             store->setBackground(false);
             store->setConnectionStop(true);
             becomeActive();
         }},
    };
    for (const auto& [name, comeBack] : returns) {
        SCOPED_TRACE(name);
        runProgress->begin();
        runProgress->runScreenShown(OPERATE);
        // The run rests on the warning a CAN_LOSS left; the link is set up again on each pass
        // because the last case stops it.
        runProgress->endScreenShown([](ITransitionManager& router) { router.showWarn(CauseId::CAN_LOSS); });
        store->setConnectionStop(false);
        router->calls.clear();
        recorder.clear();
        comeBack();
        time.advance(0.1);
        EXPECT_EQ(router->calls, Texts{"showWarn(CAN_LOSS)"});
        // Only the stack clearing is published; the halt adds no pop-up.
        EXPECT_EQ(recorder.texts(), Texts{"removeOtherStack(DEF, DEF)"}) << "a pop-up of the ended run";
    }
}

TEST_F(BlankScreenTest, BecomingActiveWithTheLinkEndedReplaysTheKeptRequestEachTime)
{
    // With the link stopped and nothing kept, becoming active only logs a line naming
    // backgroundTranstionId and routes nothing.
    store->setConnectionStop(true);
    const std::string printed = myLogLines([&] { becomeActive(); });
    EXPECT_NE(printed.find("self.backgroundTranstionId 为空，无法执行状态恢复"), std::string::npos);
    EXPECT_TRUE(router->calls.empty());

    store->setBackground(true);
    viewModel->transition(COMPLETE_PARK_OUT, CauseId::DEF);
    store->setBackground(false);
    // The kept COMPLETE_PARK_OUT is not consumed by a replay: two activations publish two
    // removeAllStackAlert actions.
    becomeActive();
    becomeActive();
    recorder.completeLastRemoveAll();
    EXPECT_EQ(recorder.texts(), (Texts{"removeAllStackAlert(then)", "removeAllStackAlert(then)"}));
}

TEST_F(BlankScreenTest, BecomingActiveWithTheLinkStillUpFollowsTheVehicleAgain)
{
    // With the link up, becoming active makes the view model the store's delegate again, so a
    // published SENSING request reaches the waiting screen.
    becomeActive();
    EXPECT_EQ(store->delegate(), viewModel);
    publish(SENSING, CauseId::DEF);
    time.runUntilIdle();
    EXPECT_EQ(router->calls, Texts{"showRequestIDWaiting"});
}

TEST_F(BlankScreenTest, BecomingActiveOnTheShownScreenFollowsEachRequestOnce)
{
    viewModel->addTransitToBlankObserver(); // as the screen's appearance does
    becomeActive();
    publish(REACH_POINT, CauseId::DEF);
    time.runUntilIdle();
    EXPECT_EQ(router->calls, Texts{"showArrival"});
}

TEST_F(BlankScreenTest, AfterTheFrameworkTimedOutNothingMovesTheScreen)
{
    viewModel->addTransitToBlankObserver();
    // A TIMEOUT state sets isTimeout; after it neither a published request, a replay of a kept
    // request nor a direct transition reaches the router.
    sdkState->setSdkState(SdkState::TIMEOUT);
    EXPECT_TRUE(viewModel->isTimeout);
    publish(OPERATE, CauseId::DEF);
    time.runUntilIdle();
    store->setConnectionStop(true);
    viewModel->backgroundTranstionId = Request{COMPLETE_PARK_IN, CauseId::DEF};
    becomeActive();
    EXPECT_FALSE(viewModel->transition(SEL_PARK_IN, CauseId::DEF));
    EXPECT_TRUE(router->calls.empty());
}

class BlankScreenControllerTest : public ApplicationTest {};

TEST_F(BlankScreenControllerTest, TheScreenFollowsTheApplicationFromItsLoadUntilItLeaves)
{
    // The screen is pushed and popped; while on the stack an OPERATING state leaves isTimeout
    // false, and once popped a TIMEOUT no longer reaches the view model.
    showStack();
    auto blank = std::dynamic_pointer_cast<BlankViewController>(ui::StoryboardRegistry::shared().instantiateInitialViewController("Blank"));
    ASSERT_TRUE(blank);
    auto viewModel = std::dynamic_pointer_cast<BlankViewModel>(blank->viewModel);
    ASSERT_TRUE(viewModel);
    EXPECT_EQ(std::dynamic_pointer_cast<BlankViewModel>(blank->baseViewModel), viewModel);
    EXPECT_TRUE(viewModel->showsStackedAlerts());

    stack->pushViewController(blank, false);
    settle();
    sdkState->setSdkState(SdkState::OPERATING);
    EXPECT_FALSE(viewModel->isTimeout);
    stack->popViewController(false);
    settle();
    sdkState->setSdkState(SdkState::TIMEOUT);
    EXPECT_FALSE(viewModel->isTimeout) << "the screen left: its watch ended";
}

// A Blank screen let go while still bound (loaded, never shown) lets its view model go, and with it
// its answers to the phone becoming active.
TEST_F(BlankScreenTest, AViewModelReleasedWhileBoundGoes)
{
    auto bound = make<BlankViewModel>(sdkState);
    bound->setBindings();
    // std::exchange drops the only strong reference; an expired weak pointer shows the bindings
    // keep no other owner of the view model.
    std::weak_ptr<BlankViewModel> released = std::exchange(bound, nullptr);
    EXPECT_TRUE(released.expired());
}

} // namespace
} // namespace screen_testing
