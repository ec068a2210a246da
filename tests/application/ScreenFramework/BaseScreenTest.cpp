/*
 * Tests the behaviour a screen gets from its base class, through a ProbeScreen with a
 * ProbeViewModel pushed onto the embedding stack. It covers command handling while shown, the
 * activity indicator, the navigation bar, the leave and terminate flows, application termination,
 * and the connection-failure and interruption alerts. The fixture counts suspensions through the
 * application's suspend handler. Effects are read from the recording router, SDK model and display
 * model and from the process-wide helper singleton, whose hooks each test resets.
 */
#include "ApplicationTest.h"
#include "ProbeScreen.h"
#include "ProbeViewModel.h"

#include "Class/SharedObject/Application.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"

#include "foundation/NotificationCenter.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"

#include <algorithm>

namespace screen_testing {
namespace {

using Texts = std::vector<std::string>;

// Counts only direct subviews that are activity indicators.
size_t indicatorsIn(const ui::View& view)
{
    return static_cast<size_t>(std::count_if(view.subviews().begin(), view.subviews().end(), [](const auto& subview) {
        return std::dynamic_pointer_cast<ui::ActivityIndicatorView>(subview) != nullptr;
    }));
}

class BaseScreenTest : public ApplicationTest {
protected:
    BaseScreenTest()
    {
        showStack();
        screen->baseViewModel = viewModel;
        stack->pushViewController(screen, false);
        settle();
        // Installed after the setup has settled, so only suspensions the test itself causes are
        // counted.
        Application::setSuspendHandler([this] { ++suspensions; });
    }
    // Cleared because the handler captures this fixture.
    ~BaseScreenTest() override { Application::setSuspendHandler(nullptr); }

    std::shared_ptr<ProbeScreen> screen = std::make_shared<ProbeScreen>();
    std::shared_ptr<ProbeViewModel> viewModel = make<ProbeViewModel>();
    int suspensions = 0;
};

TEST_F(BaseScreenTest, AScreenFollowsItsCommandsOnlyWhileShownAndOnceAfterComingBack)
{
    // While the screen is shown, a sent command is handled synchronously.
    viewModel->baseAction.send(BaseAction::setIndicator{});
    EXPECT_EQ(screen->indicatorRequests, 1);

    stack->pushViewController(ui::StoryboardRegistry::shared().instantiateInitialViewController("Connecting"), false);
    settle();
    viewModel->baseAction.send(BaseAction::setIndicator{});
    EXPECT_EQ(screen->indicatorRequests, 1) << "covered screens follow nothing";

    stack->popViewController(false);
    settle();
    // The last command sent while the screen was covered is carried out once on return.
    EXPECT_EQ(screen->indicatorRequests, 2) << "coming back carries out the latest command at once";
    viewModel->baseAction.send(BaseAction::setIndicator{});
    // A count of 4 would mean a second subscription was added on return.
    EXPECT_EQ(screen->indicatorRequests, 3) << "one subscription, not two";
}

TEST_F(BaseScreenTest, TheIndicatorIsShownOnceAndGoesWithEveryPresentation)
{
    // Hiding with no indicator is tolerated, and setting twice still leaves a single indicator.
    screen->hideIndicator();
    screen->setIndicator();
    screen->setIndicator();
    EXPECT_EQ(indicatorsIn(screen->view()), 1u);
    ASSERT_TRUE(screen->indicator);
    EXPECT_TRUE(screen->indicator->isAnimating());
    EXPECT_TRUE(screen->indicator->isUserInteractionEnabled()) << "it swallows touches";

    // Any presentation removes the indicator and resets the pointer.
    screen->present(std::make_shared<ui::ViewController>(), false);
    EXPECT_EQ(indicatorsIn(screen->view()), 0u);
    EXPECT_FALSE(screen->indicator);
}

TEST_F(BaseScreenTest, TheIndicatorCoversTheWholeScreenAndSwallowsATouchNearACorner)
{
    screen->setIndicator();
    settle();
    ASSERT_TRUE(screen->indicator);
    EXPECT_EQ(screen->indicator->frame(), screen->view().bounds());
    // Points 4 from the left and right edges and 4 above the 844-point bottom, inside the 34-point
    // inset, still hit the indicator.
    for (const ui::Point corner : {ui::Point{4, 840}, ui::Point{386, 840}})
        EXPECT_EQ(window->hitTest(corner, nullptr), screen->indicator.get()) << corner.x << ", " << corner.y;
}

TEST_F(BaseScreenTest, TheNavigationBarShowsTheButtonsTheViewModelAsksFor)
{
    viewModel->exitButton = true;
    screen->setupNavigationBar();
    auto& item = screen->navigationItem();
    EXPECT_TRUE(item.hidesBackButton());
    auto title = std::dynamic_pointer_cast<ui::Label>(item.titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Tolvane");
    EXPECT_TRUE(item.leftBarButtonItems().empty());
    // exitButton adds the exit button after settings.
    ASSERT_EQ(item.rightBarButtonItems().size(), 2u) << "settings, then exit";
    for (const auto& button : item.rightBarButtonItems())
        EXPECT_TRUE(button->image()) << "drawn from the application's images";
    EXPECT_FALSE(stack->isNavigationBarHidden());

    // The first right button is settings, so it routes to showSettings.
    item.rightBarButtonItems().front()->trigger();
    EXPECT_EQ(router->calls, Texts{"showSettings"});
}

TEST_F(BaseScreenTest, TheLeaveButtonClosesTheLinkAndLeavesTheHostOnlyWhenEmbedded)
{
    screen->setNavigationBarLeftButton();
    ASSERT_EQ(screen->navigationItem().leftBarButtonItems().size(), 1u);
    connect();
    screen->navigationItem().leftBarButtonItems().front()->trigger();
    time.advance(3.0);
    EXPECT_FALSE(store->isConnected());
    EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"}) << "the run's session with the car ends";
    EXPECT_NE(runProgress->phase(), RunProgress::Phase::ending) << "stand-alone, nothing follows";

    // With a run begun and a host set, the same leave path reaches the over phase once the host is
    // dismissed.
    runProgress->begin();
    auto host = std::make_shared<ui::ViewController>();
    TolvaneIntegrationAppHelper::shared().superViewController = host;
    screen->tapNavigationButtonLeave();
    settle();
    EXPECT_EQ(runProgress->phase(), RunProgress::Phase::over) << "the exit cycle follows the host's dismissal";
    // The helper is process-wide, so the host must not leak into later tests.
    TolvaneIntegrationAppHelper::shared().superViewController.reset();
}

TEST_F(BaseScreenTest, TerminatingEveryScreenReturnsToTheRootAndSuspends)
{
    screen->terminateAllViewControllers();
    settle();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(suspensions, 1);
    EXPECT_EQ(screen->stackClears, 1);
    // One pop to the root through the router, one clear of the alert stack and one suspension.
    EXPECT_EQ(router->calls, Texts{"popToRootViewController(stack)"});
}

// The menu's stack is presented over the program's: a screen in it that ends the run takes the
// run's screens down with the menu.
TEST_F(BaseScreenTest, TerminatingFromAStackPresentedOverTheProgramsTakesTheProgramsDownToo)
{
    auto menuScreen = std::make_shared<ProbeScreen>();
    // The menu screen shares the probe view model, so the command path is the same one.
    menuScreen->baseViewModel = viewModel;
    screen->present(std::make_shared<BaseUINavigationController>(menuScreen), false);
    settle();
    menuScreen->terminateAllViewControllers();
    settle();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(stack->presentedViewController(), nullptr);
    EXPECT_TRUE(stack->viewControllers().front()->isAppeared()) << "the first screen is on show again";
    EXPECT_FALSE(screen->isAppeared());
    EXPECT_EQ(suspensions, 1);
}

TEST_F(BaseScreenTest, TerminatingOutsideANavigationStackOnlyLogs)
{
    auto alone = std::make_shared<ProbeScreen>();
    alone->baseViewModel = viewModel;
    alone->terminateAllViewControllers();
    EXPECT_TRUE(logs.contains("RootViewControllerを取得できません"));
    // Without a navigation stack there is no suspension.
    EXPECT_EQ(suspensions, 0);
}

TEST_F(BaseScreenTest, DismissingAndPoppingClosesNestedStacksInnermostFirst)
{
    auto outer = std::make_shared<BaseUINavigationController>(std::make_shared<ui::ViewController>());
    auto inner = std::make_shared<BaseUINavigationController>(std::make_shared<ui::ViewController>());
    screen->present(outer, false);
    settle();
    outer->present(inner, false);
    settle();
    // Both presented stacks are closed and the program's stack is popped to its root.
    screen->dismissAndPopToRoot(*screen);
    settle();
    EXPECT_EQ(stack->presentedViewController(), nullptr);
    EXPECT_EQ(outer->presentedViewController(), nullptr);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(BaseScreenTest, TheApplicationEndingRunsTheExitCycleUntilTheScreenFirstDisappears)
{
    foundation::NotificationCenter::defaultCenter().post(Application::willTerminateNotification);
    // The notification starts the exit cycle while the screen is still shown.
    EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"});
    stack->popViewController(false);
    settle();
    foundation::NotificationCenter::defaultCenter().post(Application::willTerminateNotification);
    // After the screen has disappeared, a second notification adds no call.
    EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"});
}

TEST_F(BaseScreenTest, TheConnectionFailureAlertGoesBackAndReportsIt)
{
    Texts statistics;
    // The statistics hook is global and is reset at the end of the test.
    TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = [&](const std::map<std::string, std::string>& event) {
        statistics.push_back(event.at("key"));
    };
    viewModel->baseAction.send(BaseAction::showConnectionFailureAlert{});
    settle();
    auto* alert = dynamic_cast<CustomAlertController*>(stack->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Please contact your dealer");
    EXPECT_EQ(alert->message, "Cannot establish connection with the vehicle");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions().front()->title(), "Back");
    // Tapping the single button reports the statistics key and returns the stack to its root.
    alert->firstButtonTapped();
    settle();
    EXPECT_EQ(statistics, Texts{"tirmalunesko/wufalianjiecheliang/queding"});
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = nullptr;
}

TEST_F(BaseScreenTest, OnlyAnInterruptionAlertOnShowIsMarkedAsClosedForTheEndScreen)
{
    screen->showConnectionFailureAlert();
    settle();
    // The command is sent while a plain connection-failure alert is on show, which the command
    // leaves unmarked.
    viewModel->baseAction.send(BaseAction::setCurrentAlertDismissForWarn{});
    stack->presentedViewController()->dismiss(false);
    settle();

    screen->showAlertByPriority(RequiredDisplayId::HALT, CauseId::OBSTACLE, {});
    settle();
    auto* alert = dynamic_cast<InteruptCustomAlertController*>(stack->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->viewModel->dismissForWarn());
    viewModel->baseAction.send(BaseAction::setCurrentAlertDismissForWarn{});
    // Only an interruption alert on show takes the mark.
    EXPECT_TRUE(alert->viewModel->dismissForWarn());
}

TEST_F(BaseScreenTest, TheInterruptionAlertShowsTheTextsOfItsKindAndReportsItsDisplay)
{
    screen->showAlertInApp(InAppWarningKind::timedOutRequestIDWaiting, {});
    settle();
    auto* alert = dynamic_cast<InteruptCustomAlertController*>(stack->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Tolvane unavailable");
    EXPECT_EQ(alert->message, "The connection has timed out");
    screen->removeStack(DisplayPriority::stopConfirmation);
    settle();

    // Cleared so only the calls caused by the RESUME alert are compared.
    displayModel->calls.clear();
    screen->showAlertByPriority(RequiredDisplayId::RESUME, CauseId::DEF, {});
    settle();
    alert = dynamic_cast<InteruptCustomAlertController*>(stack->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "结束Tolvane辅助");
    EXPECT_EQ(alert->preferredStyle, CustomAlertControlerStyle::alertUpDown);
    // The display id is reported first, then the popup state.
    EXPECT_EQ(displayModel->calls, (Texts{"display:RESUME", "popup:true"}));
}

TEST_F(BaseScreenTest, TheOverrideWarningTellsTheFrameworkWhileItIsShown)
{
    displayModel->calls.clear();
    screen->showAlertInApp(InAppWarningKind::overrideOperations, {});
    settle();
    EXPECT_EQ(displayModel->calls, (Texts{"outside:true", "popup:true"}));
    stack->presentedViewController()->dismiss(false);
    settle();
    // Dismissing clears the two flags in the same order they were set.
    EXPECT_EQ(displayModel->calls, (Texts{"outside:true", "popup:true", "outside:false", "popup:false"}));
}

} // namespace
} // namespace screen_testing
