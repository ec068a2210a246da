#pragma once

#include "Class/Run/RunHandle.h"

#include "foundation/Clock.h"
#include "foundation/Timer.h"

#include <functional>

namespace tolvane::app {

// A repeating timer of `run`: `work` runs on the main loop every `interval` while the run lasts, and
// the timer stops once it is over or a next one began. Main loop only.
foundation::TimerRef repeatWhileLive(const RunHandle& run, foundation::Seconds interval, std::function<void(foundation::Timer&)> work);

} // namespace tolvane::app
