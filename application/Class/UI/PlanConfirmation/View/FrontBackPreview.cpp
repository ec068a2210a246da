/*
 * Shows the forward/backward choice as two buttons, TC for forward and RC for backward, each with
 * its arrow, highlights and surroundings images over a playing animation. Each plan record runs
 * applyPlan, which sets the offered directions and then picks the user's choice if it is still
 * offered, or else the recommended one. Every change of selection goes through setCurrentSelect to
 * updateSelectionView, which redraws the view and sends the selection to the view model. The
 * obstacle flag only changes which highlight, surroundings and animation variant showSelection
 * uses.
 */
#include "Class/UI/PlanConfirmation/View/FrontBackPreview.h"

#include "Class/UI/PlanConfirmation/View/PlanPreviewAnimationNames.h"
#include "Class/UI/PlanConfirmation/View/PlanPreviewNibs.h"
#include "Class/UI/PlanConfirmation/ViewModel/IPlanConfirmationViewModel.h"

#include "Internal/Model/IVehicleStateData.h"
#include "Internal/Model/PlanForwardBackwardInfo.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace tolvane::app {

using enum PlanForwardBackwardDirection;

FrontBackPreview::FrontBackPreview(const ui::Rect& frame) : PlanPreviewPlayer(frame)
{
    PlanPreviewNibs::loadFrontBackPreview(*this);
}

void FrontBackPreview::subscribePlan()
{
    // The subscription lives in cancellables, which the controller empties when the screen
    // disappears and refills through subscribePlan when it appears again.
    cancellables.insert(model().vehicleStateData()->planForwardBackwardInfo().sink(
        foundation::whileAlive(this, &FrontBackPreview::applyPlan)));
}

void FrontBackPreview::applyPlan(const PlanForwardBackwardInfo& plan)
{
    if (model().isStopConfirmationShown())
        return;
    // An obstacle change redraws at once, even when the offered set and the recommendation are
    // unchanged and the early return below skips everything else.
    if (isObstacle != plan.obstacle) {
        isObstacle = plan.obstacle;
        showSelection();
    }
    // Called before the early return so that every record, changed or not, reaches the obstacle
    // popup.
    model().updateObstaclePopup(plan.obstacle, RequiredDisplayId::SEL_FORWARD_BACKWARD);
    // The recommended direction is always offered, even when the vehicle does not list it as
    // controllable: controllable {FORWARD} with recommended BACKWARD offers both.
    std::set<PlanForwardBackwardDirection> offered(plan.controllableDirections.begin(), plan.controllableDirections.end());
    offered.insert(plan.recommendedDirection);
    if (offered == selectable_ && lastRecommended == plan.recommendedDirection)
        return;
    lastRecommended = plan.recommendedDirection;
    setSelectable(offered);
    // The user's choice survives while the vehicle still offers it.
    if (selectByUser && !offered.contains(*selectByUser))
        selectByUser.reset();
    // With selectByUser FORWARD still offered and recommended BACKWARD, FORWARD stays selected;
    // once FORWARD is no longer offered, the selection falls back to BACKWARD.
    setCurrentSelect(selectByUser.value_or(plan.recommendedDirection));
}

void FrontBackPreview::setSelectable(std::set<PlanForwardBackwardDirection> selectable)
{
    if (selectable == selectable_)
        return;
    selectable_ = std::move(selectable);
    // A selection that is no longer offered is cleared, which also sends the empty selection to
    // the view model.
    if (currentSelect_ && !selectable_.contains(*currentSelect_))
        setCurrentSelect(std::nullopt);
    buttonTC->setHidden(!selectable_.contains(FORWARD));
    arrowTC->setHidden(!selectable_.contains(FORWARD));
    buttonRC->setHidden(!selectable_.contains(BACKWARD));
    arrowRC->setHidden(!selectable_.contains(BACKWARD));
}

void FrontBackPreview::setCurrentSelect(std::optional<PlanForwardBackwardDirection> select)
{
    // Unchanged selections return early, so the view model is only sent real changes.
    if (select == currentSelect_)
        return;
    currentSelect_ = select;
    updateSelectionView();
}

void FrontBackPreview::updateSelectionView()
{
    // The selected direction's button is disabled; with no selection both comparisons are unequal,
    // so both buttons stay enabled.
    buttonTC->setEnabled(currentSelect_ != FORWARD);
    buttonRC->setEnabled(currentSelect_ != BACKWARD);
    showSelection();
    model().selectedForwardBackwardDestination().send(currentSelect_);
}

void FrontBackPreview::showSelection()
{
    const bool forward = currentSelect_ == FORWARD;
    const bool backward = currentSelect_ == BACKWARD;
    // Highlights come in two sets: the plain ones without an obstacle and the _V ones with one.
    // Example: FORWARD with an obstacle shows highlightImageTC_V and envback and hides the other
    // four images.
    highlightImageTC->setHidden(!(forward && !isObstacle));
    highlightImageRC->setHidden(!(backward && !isObstacle));
    highlightImageTC_V->setHidden(!(forward && isObstacle));
    highlightImageRC_V->setHidden(!(backward && isObstacle));
    envfront->setHidden(!(isObstacle && !forward));
    envback->setHidden(!(isObstacle && !backward));
    // The second argument is true only without an obstacle, so an obstacle switches to the other
    // variant of the same direction's animation.
    if (currentSelect_)
        playAnimation(PlanPreviewAnimationNames::forwardBackward(*currentSelect_, !isObstacle));
    else
        clearAnimation();
}

void FrontBackPreview::selectForward()
{
    // In the tutorial a tap only plays the demonstration; the selection and selectByUser are left
    // as they are.
    if (isTutorial) {
        playFrontParallelAnimation();
        return;
    }
    setCurrentSelect(FORWARD);
    // Recorded so that applyPlan keeps this choice over the recommendation on later records.
    selectByUser = FORWARD;
}

void FrontBackPreview::selectBackward()
{
    if (isTutorial) {
        playBackParallelAnimation();
        return;
    }
    setCurrentSelect(BACKWARD);
    selectByUser = BACKWARD;
}

void FrontBackPreview::setPreviewHidden(bool hidden)
{
    // Returns when the visibility does not change, so a preview that is already shown keeps its
    // selection when asked to show again.
    if (isHidden() == hidden)
        return;
    setHidden(hidden);
    // A hidden preview holds no selection, so the view model's forward/backward one is cleared.
    setSelectable({});
    setCurrentSelect(std::nullopt);
    selectByUser.reset();
    // Forgetting lastRecommended makes the next record pass applyPlan's unchanged check, even if
    // it repeats the last one.
    lastRecommended.reset();
}

void FrontBackPreview::playFrontParallelAnimation()
{
    // The forward demonstration disables the forward button and leaves only backward tappable; the
    // backward demonstration below does the reverse.
    playTutorialAnimation(PlanPreviewAnimationNames::forwardBackward(FORWARD, true), false, true);
}

void FrontBackPreview::playBackParallelAnimation()
{
    playTutorialAnimation(PlanPreviewAnimationNames::forwardBackward(BACKWARD, true), true, false);
}

void FrontBackPreview::playTutorialAnimation(const std::string& name, bool forwardEnabled, bool backwardEnabled)
{
    // No plan comes to the tutorial, so both directions are offered for their demonstrations.
    setSelectable({FORWARD, BACKWARD});
    playAnimation(name);
    buttonTC->setEnabled(forwardEnabled);
    buttonRC->setEnabled(backwardEnabled);
    // Only the enabled side's highlights are hidden here; the disabled side's highlights keep
    // whatever state they had.
    if (forwardEnabled) {
        highlightImageTC->setHidden(true);
        highlightImageTC_V->setHidden(true);
    }
    if (backwardEnabled) {
        highlightImageRC->setHidden(true);
        highlightImageRC_V->setHidden(true);
    }
    envfront->setHidden(true);
    envback->setHidden(true);
}

} // namespace tolvane::app
