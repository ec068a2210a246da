// The gallery's table for the plan confirmation: each plan kind as the vehicle offers it.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/PlanConfirmation/View/OutPreviewVertical.h"
#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"

#include "Internal/Model/IInternalVehicleStateData.h"
#include "Internal/Model/IVehicleStateData.h"
#include "di/Container.h"
#include "ui/Button.h"

namespace screen_gallery {
namespace {

using namespace tolvane;

// The cast reaches the internal interface that has the plan update methods; as a reference
// dynamic_cast, it throws std::bad_cast if the resolved object lacks that interface.
IInternalVehicleStateData& vehicleState()
{
    return dynamic_cast<IInternalVehicleStateData&>(*di::Container::defaultContainer().resolve<IVehicleStateData>());
}

// The vehicle requires the plan display, then repeats it with its plan record as it does while
// waiting. The first request brings the router's own plan screen; the repeat reaches its view model.
void offer(GalleryStage& stage, RequiredDisplayId display, const std::function<void()>& sendPlan)
{
    stage.publishDisplay(display, CauseId::DEF);
    stage.advance(1.0);
    stage.publishDisplay(display, CauseId::DEF);
    stage.advance(0.1);
    // sendPlan runs twice, each time after a 0.1 s advance, and the scene's own settleSeconds runs
    // after the second call.
    sendPlan();
    stage.advance(0.1);
    sendPlan();
}

// The perpendicular park-out plan the simulated car offers, its button at `position` tapped.
std::function<void(GalleryStage&)> parkOutVerticalChosen(size_t position)
{
    // The lambda captures position by value, so each row keeps its own index; the rows below use 0
    // for forward-left and 1 for forward.
    return [position](GalleryStage& stage) {
        offer(stage, RequiredDisplayId::SEL_PARK_OUT, [] {
            using enum PlanParkOutDirection;
            vehicleState().updatePlanParkOutInfo(
                {.moveDirection = MoveParkOutDirection::VERTICAL, .controllableDirections = std::vector{FORWARD_LEFT, FORWARD, FORWARD_RIGHT}});
        });
        // The tap goes to whichever controller is on top once offer returns; if that is not the
        // plan confirmation controller, the dynamic_cast throws std::bad_cast.
        auto* top = tolvane::app::TolvaneIntegrationAppHelper::shared().navigationController->topViewController();
        dynamic_cast<tolvane::app::PlanConfirmationViewController&>(*top).outPlanViewVertical->buttons[position]->tap();
    };
}

// One row for each plan kind; each feed offers the display and sends a plan record whose
// directions decide what the screen shows.
const GalleryScenes planConfirmationScenes{
    {"PlanConfirmation", "park-in",
     [](GalleryStage& stage) {
         offer(stage, RequiredDisplayId::SEL_PARK_IN, [] {
             // Park-in with no obstacle, the left side recommended.
             vehicleState().updatePlanParkInInfo(
                 {.obstacle = false, .moveDirection = MoveParkInDirection::VERTICAL, .recommendedDirection = PlanParkInDirection::LEFT});
         });
     }},
    {"PlanConfirmation", "park-out",
     [](GalleryStage& stage) {
         offer(stage, RequiredDisplayId::SEL_PARK_OUT, [] {
             using enum PlanParkOutDirection;
             // Parallel park-out with all four directions, backward included.
             vehicleState().updatePlanParkOutInfo({.moveDirection = MoveParkOutDirection::PARALLEL,
                                                   .controllableDirections = std::vector{FORWARD_LEFT, FORWARD, FORWARD_RIGHT, BACKWARD}});
         });
     }},
    {"PlanConfirmation", "park-out-vertical",
     [](GalleryStage& stage) {
         offer(stage, RequiredDisplayId::SEL_PARK_OUT, [] {
             using enum PlanParkOutDirection;
             // Vertical park-out without straight forward, leaving three directions.
             vehicleState().updatePlanParkOutInfo(
                 {.moveDirection = MoveParkOutDirection::VERTICAL, .controllableDirections = std::vector{FORWARD_LEFT, FORWARD_RIGHT, BACKWARD}});
         });
     }},
    // At the end of the car's slide, where it stops for longest.
    {"PlanConfirmation", "park-out-vertical-forward-left", parkOutVerticalChosen(0), 2.0},
    {"PlanConfirmation", "park-out-vertical-forward", parkOutVerticalChosen(1), 2.0},
    {"PlanConfirmation", "forward-backward",
     [](GalleryStage& stage) {
         offer(stage, RequiredDisplayId::SEL_FORWARD_BACKWARD, [] {
             using enum PlanForwardBackwardDirection;
             // Both directions are allowed, forward recommended and no obstacle.
             vehicleState().updatePlanForwardBackwardInfo(
                 {.obstacle = false, .controllableDirections = std::vector{FORWARD, BACKWARD}, .recommendedDirection = FORWARD});
         });
     }},
    {"PlanConfirmation", "obstacle",
     [](GalleryStage& stage) {
         offer(stage, RequiredDisplayId::SEL_FORWARD_BACKWARD, [] {
             using enum PlanForwardBackwardDirection;
             // With an obstacle only backward is allowed, and it is also the recommended
             // direction.
             vehicleState().updatePlanForwardBackwardInfo(
                 {.obstacle = true, .controllableDirections = std::vector{BACKWARD}, .recommendedDirection = BACKWARD});
         });
     }},
};

} // namespace
} // namespace screen_gallery
