/*
 * Keeps one process-wide rectangle in a function-local static, empty until set; each read and
 * write first checks that it runs on the main loop.
 */
#include "Class/UI/Operating/View/ToleranceFrame.h"

#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"

namespace tolvane::app {
namespace {

ui::Rect& stored()
{
    // Value-initialised on first use.
    static ui::Rect frame;
    return frame;
}

} // namespace

ui::Rect ToleranceFrame::current()
{
    foundation::LoopChecker::mainLoop().check("ToleranceFrame");
    return stored();
}

void ToleranceFrame::set(const ui::Rect& frame)
{
    foundation::LoopChecker::mainLoop().check("ToleranceFrame");
    stored() = frame;
}

} // namespace tolvane::app
