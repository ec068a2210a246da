/*
 * The parallel park-out preview shows both side surroundings whenever its movement changes and
 * keeps them through changes of offer and selection.
 */
#include "Class/UI/PlanConfirmation/View/OutPreviewParallel.h"

#include "Class/UI/PlanConfirmation/View/PlanPreviewNibs.h"

#include "ui/ImageView.h"

namespace tolvane::app {

OutPreviewParallel::OutPreviewParallel(const ui::Rect& frame) : OutPreview(frame)
{
    PlanPreviewNibs::loadOutPreviewParallel(*this);
}

void OutPreviewParallel::surroundingsForMovement()
{
    envleft->setHidden(false);
    envright->setHidden(false);
}

} // namespace tolvane::app
