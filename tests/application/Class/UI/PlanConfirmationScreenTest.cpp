/*
 * Drives the plan confirmation screen end to end inside the application test harness. The fixture
 * shows the navigation stack, moves to the park-in plan screen, and keeps that screen's controller
 * and view model. Each test offers a display id through the display data subject and, where it
 * needs one, feeds a vehicle-state record. It then checks which preview shows, the title, the
 * decide button, the statistics keys caught through the shared integration helper, and the user
 * operations recorded. Tests that feed vehicle state offer the plan first, and settle runs the
 * pending work after every change.
 */
#include "application/ScreenFramework/ApplicationTest.h"

#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/PlanConfirmation/View/FrontBackPreview.h"
#include "Class/UI/PlanConfirmation/View/InPreview.h"
#include "Class/UI/PlanConfirmation/View/OutPreviewParallel.h"
#include "Class/UI/PlanConfirmation/View/ParkingPlanTitleView.h"
#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"
#include "Class/UI/PlanConfirmation/ViewModel/PlanConfirmationViewModel.h"

#include "Internal/Model/IInternalVehicleStateData.h"
#include "platform/ui/GoldenImage.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayerRenderer.h"

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using Texts = std::vector<std::string>;

class PlanConfirmationScreenTest : public ApplicationTest {
protected:
    // The statistics hook is installed before the stack is shown, so keys sent while the screen
    // appears are also caught. After settling, the last controller on the stack is taken as the
    // plan screen. If it is some other controller, both casts give null, which the first test
    // asserts against.
    PlanConfirmationScreenTest()
    {
        TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = [this](const auto& event) { statistics.push_back(event.at("key")); };
        showStack();
        transitionManager->showPlanParkIn();
        settle();
        screen = std::dynamic_pointer_cast<PlanConfirmationViewController>(stack->viewControllers().back());
        viewModel = std::dynamic_pointer_cast<PlanConfirmationViewModel>(screen->viewModel);
    }
    // The helper is a process-wide singleton, so the hook that captures this fixture is cleared
    // before the fixture goes away.
    ~PlanConfirmationScreenTest() override { TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = nullptr; }

    // Resolves the vehicle state from the default container and downcasts it to the internal
    // interface that has the update methods. A reference dynamic_cast throws std::bad_cast if the
    // registered service lacks that interface.
    IInternalVehicleStateData& vehicleState()
    {
        return dynamic_cast<IInternalVehicleStateData&>(*di::Container::defaultContainer().resolve<IVehicleStateData>());
    }

    // Sends the display id the screen follows, then settles so the previews and title have reacted
    // before the caller continues.
    void offer(RequiredDisplayId plan)
    {
        displayData->subject.send(plan);
        settle();
    }

    std::shared_ptr<PlanConfirmationViewController> screen;
    std::shared_ptr<PlanConfirmationViewModel> viewModel;
    // Holds only the "key" entry of each statistics event, in the order they arrived.
    Texts statistics;
};

// Before any offer, the decide button starts disabled and dimmed to 0.3 alpha. A RIGHT
// parallel-backward record then picks the park-in preview and the animation
// "anim_back_to_right_parallel". The result is compared with a golden image.
TEST_F(PlanConfirmationScreenTest, AnOfferedParkInPlanPlaysItsPreviewAndEnablesTheDecision)
{
    ASSERT_TRUE(screen && viewModel);
    EXPECT_FALSE(screen->decideButton->isEnabled());
    EXPECT_DOUBLE_EQ(screen->decideButton->alpha(), 0.3);
    offer(SEL_PARK_IN);
    vehicleState().updatePlanParkInInfo({.obstacle = false, .moveDirection = MoveParkInDirection::PARALLEL_BACKWARD,
                                         .recommendedDirection = PlanParkInDirection::RIGHT});
    settle();
    EXPECT_FALSE(screen->inPlanView->isHidden());
    EXPECT_TRUE(screen->outPlanViewParallel->isHidden());
    EXPECT_TRUE(screen->frontBackPlanView->isHidden());
    EXPECT_EQ(screen->planTitleView->planTitleLabel->text(), "Confirm the maneuver");
    EXPECT_EQ(screen->inPlanView->playingAnimation(), "anim_back_to_right_parallel");
    EXPECT_TRUE(screen->decideButton->isEnabled());
    // The whole window is rendered at scale 1 at the current virtual time, so the animation frame
    // drawn is the same on every run.
    EXPECT_TRUE(uitest::matchesGolden(ui::LayerRenderer(time.now()).renderView(*window, 1), "plan-confirmation-park-in"));

    // One tap sends exactly one statistics key and one decide operation carrying the recommended
    // side RIGHT, and it leaves the button disabled again.
    screen->decideButton->tap();
    EXPECT_FALSE(screen->decideButton->isEnabled());
    EXPECT_EQ(statistics, Texts{"tirmalunesko/querenborufangxiang/queding"});
    EXPECT_EQ(userOperations->operations,
              std::vector<UserOperationKind>{UserOperationKind::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_IN{PlanParkInDirection::RIGHT}});
}

// The forward/backward decision records its operation with the recommended FORWARD direction, but
// unlike park-in it sends no statistics key.
TEST_F(PlanConfirmationScreenTest, DecidingTheForwardBackwardPlanSendsNoStatistics)
{
    offer(SEL_FORWARD_BACKWARD);
    vehicleState().updatePlanForwardBackwardInfo({.obstacle = false, .controllableDirections = std::vector{PlanForwardBackwardDirection::FORWARD},
                                                  .recommendedDirection = PlanForwardBackwardDirection::FORWARD});
    settle();
    EXPECT_FALSE(screen->frontBackPlanView->isHidden());
    EXPECT_TRUE(screen->inPlanView->isHidden());
    screen->decideButton->tap();
    EXPECT_TRUE(statistics.empty());
    EXPECT_EQ(userOperations->operations, std::vector<UserOperationKind>{UserOperationKind::NOTIFY_DECIDE_SELECTED_DIRECTION_FORWARD_BACKWARD{
                                              PlanForwardBackwardDirection::FORWARD}});
}

TEST_F(PlanConfirmationScreenTest, PresentingFreezesThePreviewsOnceAndTheObstacleAlertShowsOverThem)
{
    offer(SEL_PARK_IN);
    std::vector<std::string> commands;
    // dropFirst skips the value the action publisher delivers on subscription, so only actions
    // published from here on are recorded. Each is recorded as the index of its variant
    // alternative.
    auto recording = viewModel->action().publisher().dropFirst().sink(
        [&](const PlanConfirmationAction& action) { commands.push_back(std::to_string(action.value.index())); });
    vehicleState().updatePlanParkInInfo({.obstacle = true, .moveDirection = MoveParkInDirection::VERTICAL,
                                         .recommendedDirection = PlanParkInDirection::LEFT});
    settle();
    auto* alert = dynamic_cast<CustomAlertController*>(screen->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Obstacle detected. Please remove it or enter the vehicle to manually complete the maneuver.");
    EXPECT_TRUE(viewModel->lockingDisplay);
    EXPECT_TRUE(screen->inPlanView->animLayer->isHidden());
    // Presenting another controller on top must not publish a second freeze, so exactly two
    // actions are recorded: the alert's "3", then the freeze's "0".
    screen->present(std::make_shared<ui::ViewController>(), false);
    // The freeze is published while the alert is being shown.
    EXPECT_EQ(commands, (Texts{"3", "0"})) << "one alert, one freeze";

    // A record without an obstacle shows the animation layer again, which the alert had hidden.
    vehicleState().updatePlanParkInInfo({.obstacle = false});
    settle();
    EXPECT_FALSE(screen->inPlanView->animLayer->isHidden());
}

TEST_F(PlanConfirmationScreenTest, TheTitleFollowsThePlanAndIsEmptyForAnyOtherDisplay)
{
    // OPERATE and no display at all both map to an empty title. Only the three plan displays have
    // text.
    const std::pair<std::optional<RequiredDisplayId>, const char*> cases[] = {
        {SEL_PARK_IN, "Confirm the maneuver"},
        {SEL_PARK_OUT, "Select the exit direction"},
        {SEL_FORWARD_BACKWARD, "Please select the vehicle direction"},
        {OPERATE, ""},
        {std::nullopt, ""},
    };
    for (const auto& [plan, title] : cases) {
        // setPlan is called on the title view directly, bypassing the view model, so this checks
        // only the view's own mapping. The attention label does not depend on the plan.
        screen->planTitleView->setPlan(plan);
        EXPECT_EQ(screen->planTitleView->planTitleLabel->text(), title);
    }
    EXPECT_EQ(screen->planTitleView->operationAttentionLabel->text(), "Please do not obstruct the movement of the vehicle");
}

} // namespace
} // namespace screen_testing
