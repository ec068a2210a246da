#include "Class/Run/NextRun.h"

#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/IDataController.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Run/RunHost.h"
#include "Class/Run/RunProgress.h"

#include "Internal/Model/IDisplayModel.h"
#include "foundation/LoopChecker.h"

namespace tolvane::app {

void beginNextRun(RunEnd& runEnd, IDataController& history, IDisplayModel& display, RunEnd::Leaving leaving)
{
    foundation::LoopChecker::mainLoop().check("NextRun");
    RunProgress& runProgress = runEnd.runProgress();
    // The end of the run before released the link; the window's return starts it again, but the
    // next run may begin before any return. An end that finishes only now leaves the link to it.
    const bool linkReleased = runProgress.phase() == RunProgress::Phase::over;
    runEnd.endBeforeNextRun(leaving);
    auto& closeReasons = EventStack::shared();
    const std::string row = currentHistoryId().copy();
    if (row.empty() || runProgress.hasUsedHistoryRow(row) || !closeReasons.stack().empty()) {
        closeReasons.setStack({});
        currentHistoryId().set(history.insertHistory());
    }
    runProgress.begin();
    // The menu goes with the run before without its close button: one that stayed outside the
    // framework's control would drop the next run's start.
    display.notifyDisplayOutsideSdkControl(false);
    const auto store = TerminalStore::shared();
    store->setTimedOut(false);
    store->setConnectionStop(false);
    store->setInterrupted(false);
    store->setActOn(false);
    if (linkReleased)
        runEnd.host().startLink(*store);
}

} // namespace tolvane::app
