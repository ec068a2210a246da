/*
 * Forwards straight to the main run loop with no run check, so the work fires whatever run is
 * under way.
 */
#include "Class/Run/RunIndependent.h"

#include "foundation/RunLoop.h"

#include <utility>

namespace tolvane::app::runIndependent {

foundation::TimerRef schedule(foundation::Seconds delay, bool repeats, std::function<void(foundation::Timer&)> work)
{
    return foundation::RunLoop::main().scheduleTimer(delay, repeats, std::move(work));
}

void post(std::function<void()> work)
{
    foundation::RunLoop::main().post(std::move(work));
}

} // namespace tolvane::app::runIndependent
