/*
 * Keeps the ignition-on warning in place against repeated stops and reacts to the end of the
 * session and to the terminal's close timer. Its reactions depend on `causeId_`, which the view
 * sets through setCauseId. After a control time-out, either event releases the close timer and
 * shows a warning of its own kind. Any other cause ignores the session's end and, on a close
 * time-out, posts the plain close-timeout warning to the current run.
 */
#include "Class/UI/IGONWarn/ViewModel/IGONWarnViewModel.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Run/RunEnd.h"

#include "foundation/WhileAlive.h"

namespace tolvane::app {

IGONWarnViewModel::IGONWarnViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

bool IGONWarnViewModel::transition(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    // A STOP request for the cause already shown is refused, so the screen is not replaced by
    // itself; every other request goes to the base.
    if (reqDisplayId == RequiredDisplayId::STOP && causeId == causeId_)
        return false;
    return BaseViewModel::transition(reqDisplayId, causeId);
}

void IGONWarnViewModel::onSessionDidEndEncounter()
{
    // The session's end is handled only after a control time-out.
    if (causeId_ != CauseId::TIMEOUT_CONTROL)
        return;
    LogManager::print("Detect Disconnect", LogLevel::debug, {.function = "onSessionDidEndEncounter()"});
    TerminalStore::shared()->releaseCloseTimer();
    transitionManager->showWarn(InAppWarningKind::disconnectAtIGONWarn);
}

void IGONWarnViewModel::onSessionCloseTimeout()
{
    if (causeId_ != CauseId::TIMEOUT_CONTROL) {
        // The warning is posted onto the current run and runs only while this view model is alive.
        runEnd->currentRun().post(foundation::whileAlive(this, &IGONWarnViewModel::showCloseTerminalTimeoutWarn));
        return;
    }
    // One end screen only, the control time-out's own; the row keeps the code of the stop that ended the run.
    LogManager::print("Detect Closed Timeout", LogLevel::debug, {.function = "onSessionCloseTimeout()"});
    recordCloseTerminalTimeout();
    TerminalStore::shared()->releaseCloseTimer();
    transitionManager->showWarn(InAppWarningKind::timeoutAtIGONWarn);
}

void IGONWarnViewModel::setIndicator()
{
    // The base action stream carries the request to show the indicator.
    baseAction.send(BaseAction::setIndicator{});
}

} // namespace tolvane::app
