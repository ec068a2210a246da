#include "Class/Model/NextRun.h"

#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/DataController.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/RunProgress.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"

#include "Internal/Model/ISdkModel.h"
#include "di/Container.h"
#include "foundation/LoopChecker.h"

namespace tolvane::app {

void beginNextRun(RunProgress& runProgress)
{
    foundation::LoopChecker::mainLoop().check("NextRun");
    // The end of the run before released the link; the window's return starts it again, but the
    // next run may begin before any return.
    const bool linkReleased = runProgress.phase() == RunProgress::Phase::over;
    // A run left on its screens without the end (the car's own end, a restart from the tutorial or
    // another car) left the framework as it was: the next start must be one the car notices.
    if (runProgress.phase() == RunProgress::Phase::underWay)
        if (auto sdkModel = di::Container::defaultContainer().resolve<ISdkModel>())
            sdkModel->requestFinishSdk();
    auto& closeReasons = EventStack::shared();
    if (runProgress.hasUsedHistoryRow(currentHistoryId().copy()) || !closeReasons.stack().empty()) {
        closeReasons.setStack({});
        currentHistoryId().set(DataController::shared().insertHistory());
    }
    runProgress.begin();
    const auto store = TerminalStore::shared();
    store->setTimedOut(false);
    store->setConnectionStop(false);
    store->setInterrupted(false);
    store->setActOn(false);
    if (linkReleased)
        TolvaneIntegrationAppAppDelegate::startLink(*store);
}

} // namespace tolvane::app
