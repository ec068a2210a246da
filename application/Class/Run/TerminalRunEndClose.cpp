/*
 * Decides from the display and cause whether the run ends. For a live run it then marks the link
 * stopped, logs, asks the framework to finish, and schedules the link's close sequence after
 * FINISH_CLOSE_DELAY through the run handle. The delayed close is dropped if the run is over by
 * then.
 */
#include "Class/Run/TerminalRunEndClose.h"

#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/ViewCategoryManager.h"
#include "Class/Run/RunHandle.h"

#include "Internal/Model/ISdkModel.h"
#include "foundation/RunLoop.h"

namespace tolvane::app {

void TerminalRunEndClose::inBackground(const RunHandle& run, std::optional<RequiredDisplayId> reqDisplayId,
                                       std::optional<CauseId> causeId)
{
    if (!TerminalStore::shared()->isBackground())
        return;
    if (endsTheRun(reqDisplayId, causeId))
        finishAndCloseLater(run, "backgroundClose(reqDisplayId:causeId:)", false);
}

void TerminalRunEndClose::withoutTransition(const RunHandle& run, std::optional<RequiredDisplayId> reqDisplayId,
                                            std::optional<CauseId> causeId)
{
    if (endsTheRun(reqDisplayId, causeId))
        finishAndCloseLater(run, "noTransitionClose(reqDisplayId:causeId:)", true);
}

bool TerminalRunEndClose::endsTheRun(std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId)
{
    return ViewCategoryManager::endsTheRun(reqDisplayId.value_or(RequiredDisplayId::DEF),
                                           causeId.value_or(CauseId::DEF));
}

void TerminalRunEndClose::finishAndCloseLater(const RunHandle& run, std::string_view function, bool hopToMain)
{
    // A run that is over has nothing left to finish, and the link may be a next run's.
    if (!run.isLive())
        return;
    const auto store = TerminalStore::shared();
    store->setConnectionStop(true);
    LogManager::print("backgroundClose has been executed.", LogLevel::information, {.function = function});
    sdkModel_.requestFinishSdk();
    // A weak reference keeps the delayed close from holding the store alive; if the store is gone
    // by then, the close does nothing.
    const std::weak_ptr<TerminalStore> runsLink = store;
    const auto close = [runsLink] {
        if (const auto link = runsLink.lock())
            link->closeSequence();
    };
    run.after(FINISH_CLOSE_DELAY, [run, hopToMain, close] {
        // With hopToMain the close goes through run.post, one more main-loop turn later, and is
        // checked against the run again there.
        if (hopToMain)
            run.post(close);
        else
            close();
    });
}

} // namespace tolvane::app
