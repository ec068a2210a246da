#include "Class/Model/NextRun.h"

#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/DataController.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/RunProgress.h"
#include "Class/Model/Terminal/TerminalStore.h"

#include "foundation/LoopChecker.h"

namespace tolvane::app {

void beginNextRun(RunProgress& runProgress)
{
    foundation::LoopChecker::mainLoop().check("NextRun");
    std::string historyRow = currentHistoryId().copy();
    auto& closeReasons = EventStack::shared();
    if (runProgress.hasUsedHistoryRow(historyRow) || !closeReasons.stack().empty()) {
        closeReasons.setStack({});
        historyRow = DataController::shared().insertHistory();
        currentHistoryId().set(historyRow);
    }
    runProgress.begin(historyRow);
    const auto store = TerminalStore::shared();
    store->setTimedOut(false);
    store->setConnectionStop(false);
    store->setInterrupted(false);
    store->setActOn(false);
}

} // namespace tolvane::app
