/*
 * The perpendicular preview hides the rear surroundings whenever a backward diagonal is offered,
 * and hides the front or rear surroundings when that straight direction is selected. Example:
 * offered {FORWARD, BACKWARD_LEFT} with FORWARD selected hides both.
 */
#include "Class/UI/PlanConfirmation/View/OutPreviewVertical.h"

#include "Class/UI/PlanConfirmation/View/PlanPreviewNibs.h"

#include "ui/ImageView.h"

namespace tolvane::app {

OutPreviewVertical::OutPreviewVertical(const ui::Rect& frame) : OutPreview(frame)
{
    PlanPreviewNibs::loadOutPreviewVertical(*this);
}

void OutPreviewVertical::surroundingsForMovement()
{
    envfront->setHidden(false);
    envback->setHidden(offersBackwardDiagonal());
}

void OutPreviewVertical::surroundingsForSelectable()
{
    envback->setHidden(offersBackwardDiagonal());
}

void OutPreviewVertical::surroundingsForSelection()
{
    envfront->setHidden(currentSelect() == PlanParkOutDirection::FORWARD);
    envback->setHidden(currentSelect() == PlanParkOutDirection::BACKWARD || offersBackwardDiagonal());
}

} // namespace tolvane::app
