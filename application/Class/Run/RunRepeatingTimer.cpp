/*
 * The timer checks the run on each tick and invalidates itself on the first tick after the run is
 * over, skipping the work on that tick.
 */
#include "Class/Run/RunRepeatingTimer.h"

#include "foundation/RunLoop.h"

#include <utility>

namespace tolvane::app {

foundation::TimerRef repeatWhileLive(const RunHandle& run, foundation::Seconds interval, std::function<void(foundation::Timer&)> work)
{
    return foundation::RunLoop::main().scheduleTimer(interval, true, [run, work = std::move(work)](foundation::Timer& timer) {
        if (run.isLive())
            work(timer);
        else
            timer.invalidate();
    });
}

} // namespace tolvane::app
