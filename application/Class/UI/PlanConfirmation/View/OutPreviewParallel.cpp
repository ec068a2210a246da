#include "Class/UI/PlanConfirmation/View/OutPreviewParallel.h"

#include "Class/UI/PlanConfirmation/View/PlanPreviewNibs.h"

#include "ui/ImageView.h"

namespace tolvane::app {

OutPreviewParallel::OutPreviewParallel(const ui::Rect& frame) : OutPreview(frame)
{
    PlanPreviewNibs::loadOutPreviewParallel(*this);
}

std::string OutPreviewParallel::animationFor(PlanParkOutDirection direction) const
{
    return "anim_" + std::string(placeName(direction)) + "_parallel";
}

void OutPreviewParallel::surroundingsForMovement()
{
    envleft->setHidden(false);
    envright->setHidden(false);
}

} // namespace tolvane::app
