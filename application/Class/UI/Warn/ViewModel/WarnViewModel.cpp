#include "Class/UI/Warn/ViewModel/WarnViewModel.h"

#include "Class/Run/RunEnd.h"

#include "foundation/WhileAlive.h"

namespace tolvane::app {

WarnViewModel::WarnViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

bool WarnViewModel::transition(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    if (reqDisplayId == RequiredDisplayId::STOP && causeId == endedStop())
        return false;
    return BaseViewModel::transition(reqDisplayId, causeId);
}

CauseId WarnViewModel::endedStop() const
{
    if (inAppWarningKind_ == InAppWarningKind::disconnectAtIGONWarn || inAppWarningKind_ == InAppWarningKind::timeoutAtIGONWarn)
        return CauseId::TIMEOUT_CONTROL;
    return causeid_;
}

void WarnViewModel::onSessionDidEndEncounter()
{
    action.send(Action::sessionDidEndEncounter);
}

void WarnViewModel::onSessionCloseTimeout()
{
    action.send(Action::sessionCloseTimeout);
}

void WarnViewModel::stopSending()
{
    baseAction.send(BaseAction::setIndicator{});
    waitForStopSending();
}

void WarnViewModel::waitForStopSending()
{
    stopSendingDispatchGroup.notify(
        STOP_SENDING_WAIT, foundation::whileAlive(this, &WarnViewModel::dismissHostViewController));
}

void WarnViewModel::dismissHostViewController()
{
    // Stand-alone there is no host to hand back to: the screen stays, without a spinner that would
    // read as a hang, and the run's session with the car ends.
    if (!runEnd->leave()) {
        runEnd->endSession();
        baseAction.send(BaseAction::hideIndicator{});
    }
}

} // namespace tolvane::app
