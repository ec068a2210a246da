/*
 * Shows the park-in preview. Each record sets the movement and the recommended side, and the
 * animation plays only once both are known. Unlike the other previews, the user picks nothing
 * here: the selection always follows the recommendation and is forwarded to the view model
 * whenever it changes.
 */
#include "Class/UI/PlanConfirmation/View/InPreview.h"

#include "Class/UI/PlanConfirmation/View/PlanPreviewAnimationNames.h"
#include "Class/UI/PlanConfirmation/View/PlanPreviewNibs.h"
#include "Class/UI/PlanConfirmation/ViewModel/IPlanConfirmationViewModel.h"

#include "Internal/Model/IVehicleStateData.h"
#include "Internal/Model/PlanParkInInfo.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {
InPreview::InPreview(const ui::Rect& frame) : PlanPreviewPlayer(frame)
{
    PlanPreviewNibs::loadInPreview(*this);
}

void InPreview::subscribePlan()
{
    cancellables.insert(
        model().vehicleStateData()->planParkInInfo().sink(foundation::whileAlive(this, &InPreview::applyPlan)));
}

void InPreview::applyPlan(const PlanParkInInfo& plan)
{
    if (model().isStopConfirmationShown())
        return;
    const bool movementChanged = lastPlan != plan.moveDirection;
    lastPlan = plan.moveDirection;
    // A change of movement alone still replays the animation, because setCurrentSelect below
    // returns early when the side is unchanged.
    if (movementChanged)
        updateAnimation();
    lastRecommended = plan.recommendedDirection;
    setCurrentSelect(plan.recommendedDirection);
    model().updateObstaclePopup(plan.obstacle, RequiredDisplayId::SEL_PARK_IN);
}

void InPreview::setCurrentSelect(std::optional<PlanParkInDirection> select)
{
    if (select == currentSelect_)
        return;
    currentSelect_ = select;
    updateAnimation();
    // Also sends nullopt when the controller clears the preview.
    model().selectedParkInDestination().send(select);
}

void InPreview::updateAnimation()
{
    // With either value missing nothing plays, and any running animation is left as it is.
    if (!currentSelect_ || !lastPlan)
        return;
    playAnimation(PlanPreviewAnimationNames::parkIn(*currentSelect_, *lastPlan));
}

void InPreview::playBackToLeftParallelAnimation()
{
    playAnimation(PlanPreviewAnimationNames::parkIn(PlanParkInDirection::LEFT, MoveParkInDirection::PARALLEL_BACKWARD));
}

} // namespace tolvane::app
