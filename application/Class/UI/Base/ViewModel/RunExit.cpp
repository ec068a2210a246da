/*
 * Records a close reason on the event stack, under the current history id and car name, before
 * leaving the run or ending it.
 */
#include "Class/UI/Base/ViewModel/RunExit.h"

#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/SelectedCarName.h"
#include "Class/UI/Base/ViewModel/RunEnd.h"

#include "foundation/LoopChecker.h"

namespace tolvane::app {
namespace {

void recordCloseReason(EventCode eventCode)
{
    foundation::LoopChecker::mainLoop().check("RunExit");
    EventStack::shared().push(currentHistoryId().copy(), eventCode, selectedCarName());
}

} // namespace

void closeRunAndLeave(EventCode eventCode, RunEnd& runEnd)
{
    recordCloseReason(eventCode);
    // The result of leave is ignored: stand-alone, only the reason is recorded.
    runEnd.leave();
}

void closeRunAndEnd(EventCode eventCode, RunEnd& runEnd)
{
    recordCloseReason(eventCode);
    runEnd.end();
}

} // namespace tolvane::app
