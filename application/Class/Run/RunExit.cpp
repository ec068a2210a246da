/*
 * Writes close reasons onto whichever history row is current at the moment of the call, through
 * the shared event stack. The two combined forms record the code first, then leave or end through
 * RunEnd.
 */
#include "Class/Run/RunExit.h"

#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/SelectedCarName.h"
#include "Class/Run/RunEnd.h"

#include "foundation/LoopChecker.h"

namespace tolvane::app {

void closeRun(EventCode eventCode)
{
    foundation::LoopChecker::mainLoop().check("RunExit");
    EventStack::shared().close(currentHistoryId().copy(), eventCode, selectedCarName());
}

void withdrawRunCode(EventCode eventCode)
{
    foundation::LoopChecker::mainLoop().check("RunExit");
    EventStack::shared().pop(currentHistoryId().copy(), eventCode, selectedCarName());
}

void closeRunAndLeave(EventCode eventCode, RunEnd& runEnd)
{
    // Recording comes first, so the code is on the row before RunEnd acts.
    closeRun(eventCode);
    runEnd.leave();
}

void closeRunAndEnd(EventCode eventCode, RunEnd& runEnd)
{
    closeRun(eventCode);
    runEnd.end();
}

} // namespace tolvane::app
