#pragma once

namespace tolvane::app {

class RunProgress;

// Begins a run, whichever way it begins (the first screen, Connect, the tutorial's "Start Tolvane",
// "Change vehicle"): nothing of the run before carries over, neither its progress nor the link
// store's flags, and a run that used the history row leaves it to its own close reason. The link
// is started if the end of the run before released it. Main loop only.
void beginNextRun(RunProgress& runProgress);

} // namespace tolvane::app
