#pragma once

#include "Class/Run/RunEnd.h"

namespace tolvane {
class IDisplayModel;
}

namespace tolvane::app {

class IDataController;

// Begins a run, whichever way it begins (the first screen, Connect, the tutorial's "Start Tolvane",
// "Change vehicle"): the run before ends first where it has not (`runEnd`, told who leaves it), and
// nothing of it carries over, neither its progress nor the link store's flags; a run that used the
// history row, or left a close reason on it, leaves it to its own and the next run gets a row of
// its own in `history`. The screens are the framework's (`display`) again, whatever the run before
// left over them. The link is started if the end of the run before released it. Main loop only.
void beginNextRun(RunEnd& runEnd, IDataController& history, IDisplayModel& display, RunEnd::Leaving leaving);

} // namespace tolvane::app
