/*
 * Drives the six-position park-out previews shared by the parallel and perpendicular variants.
 * Each record goes through applyPlan: a record for the other movement hides this preview, while
 * one for its own movement shows it and sets the offered directions from the controllable ones.
 * Changes flow through setIsHorizontal, setSelectable and setCurrentSelect, each returning early
 * when nothing changes, and each calls the subclass's surroundings hook after updating its own
 * buttons and arrows. applyPlan never selects a direction; it only clears one that is no longer
 * offered.
 */
#include "Class/UI/PlanConfirmation/View/OutPreview.h"

#include "Class/UI/PlanConfirmation/View/PlanPreviewAnimationNames.h"
#include "Class/UI/PlanConfirmation/ViewModel/IPlanConfirmationViewModel.h"

#include "Internal/Model/IVehicleStateData.h"
#include "Internal/Model/PlanParkOutInfo.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace tolvane::app {
namespace {

using enum PlanParkOutDirection;

// Indices of the forward-left and forward-right positions in the order TL, TC, TR, RL, RC, RR.
constexpr size_t TL = 0;
constexpr size_t TR = 2;

} // namespace

// No layout is loaded here; each subclass's constructor loads its own.
OutPreview::OutPreview(const ui::Rect& frame) : PlanPreviewPlayer(frame) {}

void OutPreview::subscribePlan()
{
    cancellables.insert(
        model().vehicleStateData()->planParkOutInfo().sink(foundation::whileAlive(this, &OutPreview::applyPlan)));
}

void OutPreview::applyPlan(const PlanParkOutInfo& plan)
{
    if (model().isStopConfirmationShown())
        return;
    if (plan.moveDirection != movement()) {
        // When the preview is already hidden, setPreviewHidden returns early, so the movement
        // recorded here stays.
        setIsHorizontal(plan.moveDirection == MoveParkOutDirection::PARALLEL);
        setPreviewHidden(true);
        return;
    }
    // Shown before the movement is taken: showing forgets the movement, and a movement forgotten
    // here would drop a direction tapped before the next record.
    setPreviewHidden(false);
    setIsHorizontal(plan.moveDirection == MoveParkOutDirection::PARALLEL);
    setSelectable({plan.controllableDirections.begin(), plan.controllableDirections.end()});
    if (!currentSelect_)
        model().selectedParkOutDestination().send(std::nullopt);
    else if (!selectable_.contains(*currentSelect_))
        setCurrentSelect(std::nullopt);
}

void OutPreview::setIsHorizontal(std::optional<bool> horizontal)
{
    if (horizontal == isHorizontal)
        return;
    isHorizontal = horizontal;
    // Any change of movement, including to none, drops the selection and hides the two
    // forward-corner highlights.
    setCurrentSelect(std::nullopt);
    highlightImages[TL]->setHidden(true);
    highlightImages[TR]->setHidden(true);
    // Only the two forward-corner buttons are refreshed here; setSelectable refreshes all six.
    buttons[TL]->setHidden(!selectable_.contains(directionAt(TL)));
    buttons[TR]->setHidden(!selectable_.contains(directionAt(TR)));
    for (size_t position = 0; position < positionCount; ++position)
        arrows[position]->setHidden(!selectable_.contains(directionAt(position)));
    surroundingsForMovement();
}

void OutPreview::setSelectable(std::set<PlanParkOutDirection> selectable)
{
    if (selectable == selectable_)
        return;
    selectable_ = std::move(selectable);
    if (currentSelect_ && !selectable_.contains(*currentSelect_))
        setCurrentSelect(std::nullopt);
    for (size_t position = 0; position < positionCount; ++position) {
        const bool offered = selectable_.contains(directionAt(position));
        buttons[position]->setHidden(!offered);
        arrows[position]->setHidden(!offered);
    }
    surroundingsForSelectable();
}

void OutPreview::setCurrentSelect(std::optional<PlanParkOutDirection> select)
{
    if (select == currentSelect_)
        return;
    currentSelect_ = select;
    updateSelectionView();
}

void OutPreview::updateSelectionView()
{
    for (size_t position = 0; position < positionCount; ++position) {
        // At most one position matches the selection, and none when there is none, so in that case
        // every button is enabled.
        const bool selected = currentSelect_ == directionAt(position);
        buttons[position]->setEnabled(!selected);
        highlightImages[position]->setHidden(!selected);
    }
    surroundingsForSelection();
    if (currentSelect_)
        playAnimation(PlanPreviewAnimationNames::parkOut(*currentSelect_, movement()));
    else
        clearAnimation();
    // Sent on every change of selection, nullopt included.
    model().selectedParkOutDestination().send(currentSelect_);
}

void OutPreview::setPreviewHidden(bool hidden)
{
    if (isHidden() == hidden)
        return;
    setHidden(hidden);
    // Clearing the movement first already drops the selection; the empty offered set then hides
    // every button and arrow.
    setIsHorizontal(std::nullopt);
    setSelectable({});
    setCurrentSelect(std::nullopt);
}

bool OutPreview::offersBackwardDiagonal() const
{
    return selectable_.contains(BACKWARD_RIGHT) || selectable_.contains(BACKWARD_LEFT);
}

} // namespace tolvane::app
