#include "Class/UI/PlanConfirmation/View/OutPreviewVertical.h"

#include "Class/UI/PlanConfirmation/View/PlanPreviewNibs.h"

#include "ui/ImageView.h"

namespace tolvane::app {

OutPreviewVertical::OutPreviewVertical(const ui::Rect& frame) : OutPreview(frame)
{
    PlanPreviewNibs::loadOutPreviewVertical(*this);
}

std::string OutPreviewVertical::animationFor(PlanParkOutDirection direction) const
{
    // The two diagonal backward movements look the same as from a parallel space.
    const bool diagonalBackward = direction == PlanParkOutDirection::BACKWARD_LEFT || direction == PlanParkOutDirection::BACKWARD_RIGHT;
    return "anim_" + std::string(placeName(direction)) + (diagonalBackward ? "_parallel" : "_vertical");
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
