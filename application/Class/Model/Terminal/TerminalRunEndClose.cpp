/*
 * Decides whether the vehicle's display id and cause end the run. If they do, it marks the
 * connection stopped, asks the framework to finish, and schedules the shared store's close
 * FINISH_CLOSE_DELAY later. inBackground acts only while the application is in the background.
 * withoutTransition acts in any state and posts the close to the main loop when the timer fires.
 */
#include "Class/Model/Terminal/TerminalRunEndClose.h"

#include "Class/Model/Terminal/TerminalStoreServices.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/ViewCategoryManager.h"

#include "foundation/RunLoop.h"

namespace tolvane::app {

TerminalRunEndClose::TerminalRunEndClose(const TerminalStoreServices& services, Hooks hooks)
    : services_(services),
      hooks_(std::move(hooks))
{
}

void TerminalRunEndClose::inBackground(bool isBackground, std::optional<RequiredDisplayId> reqDisplayId,
                                       std::optional<CauseId> causeId)
{
    loopChecker_.check(typeid(*this));
    if (!isBackground)
        return;
    if (endsTheRun(reqDisplayId, causeId))
        finishAndCloseLater("backgroundClose(reqDisplayId:causeId:)", false);
}

void TerminalRunEndClose::withoutTransition(std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId)
{
    loopChecker_.check(typeid(*this));
    if (endsTheRun(reqDisplayId, causeId))
        finishAndCloseLater("noTransitionClose(reqDisplayId:causeId:)", true);
}

bool TerminalRunEndClose::endsTheRun(std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId)
{
    // Missing ids become DEF before ViewCategoryManager decides.
    return ViewCategoryManager::endsTheRun(reqDisplayId.value_or(RequiredDisplayId::DEF),
                                           causeId.value_or(CauseId::DEF));
}

void TerminalRunEndClose::finishAndCloseLater(std::string_view function, bool hopToMain)
{
    hooks_.markConnectionStopped();
    LogManager::print("backgroundClose has been executed.", LogLevel::information, {.function = function});
    services_.requestFinishSdk();
    // The timer is one-shot and invalidates itself when it fires. closeSharedStore is captured by
    // copy, so the callback does not reach through this object's hooks_.
    foundation::RunLoop::main().scheduleTimer(
        FINISH_CLOSE_DELAY, false, [hopToMain, closeShared = hooks_.closeSharedStore](foundation::Timer& timer) {
            timer.invalidate();
            // Posting runs the close as its own main-loop task rather than inside the timer
            // callback.
            if (hopToMain)
                foundation::RunLoop::main().post(closeShared);
            else
                closeShared();
        });
}

} // namespace tolvane::app
