#pragma once

#include "foundation/Clock.h"
#include "foundation/Timer.h"

#include <functional>

// Late work of a screen that acts for no run: it draws, or keeps the screen's own views and pop-ups
// in step with the screen, and is right whichever run is under way. Where it is scheduled says why.
// What acts for a run (a screen it shows, its row, its link) takes the run's handle instead
// (RunHandle::after and post, repeatWhileLive), so that none of it reaches a later run. Main loop only.
namespace tolvane::app::runIndependent {

foundation::TimerRef schedule(foundation::Seconds delay, bool repeats, std::function<void(foundation::Timer&)> work);
void post(std::function<void()> work);

} // namespace tolvane::app::runIndependent
