#pragma once

#include "Class/Model/EventCode.h"

namespace tolvane::app {

class RunEnd;

// The run's history row gets `eventCode` with the selected car's name (empty when none is chosen),
// as the run's end: nothing later writes over it. Called on the main loop.
void closeRun(EventCode eventCode);
// The run's history row gives up `eventCode` where it is in force. Called on the main loop.
void withdrawRunCode(EventCode eventCode);
// How a screen leaves the feature with a close reason: the run's history row gets `eventCode` with
// the selected car's name (empty when none is chosen); then `runEnd` leaves for the host that
// presented the feature. Stand-alone, only the close reason is recorded. Called on the main loop.
void closeRunAndLeave(EventCode eventCode, RunEnd& runEnd);
// As closeRunAndLeave; stand-alone, where no host takes the feature away, the run ends at once, so
// that the link is closed and the program goes back to its first screen instead of staying on an
// empty screen with a live link.
void closeRunAndEnd(EventCode eventCode, RunEnd& runEnd);

} // namespace tolvane::app
