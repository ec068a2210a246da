#include "Class/UI/RequestIdWaiting/ViewModel/RequestIdWaitingViewModel.h"

#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Run/RunEnd.h"

#include "Internal/Model/IUserOperationModel.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {

RequestIdWaitingViewModel::RequestIdWaitingViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

void RequestIdWaitingViewModel::scheduleTimeout()
{
    // The screen may stay under a next run: its time-out belongs to the run that started it.
    const RunHandle run = runEnd->currentRun();
    sensingTimeoutTimer = run.after(TIMEOUT_TIME, foundation::whileAlive(this, [run](RequestIdWaitingViewModel& self) {
        self.onSensingTimeout(run);
    }));
}

void RequestIdWaitingViewModel::startSensingTimeoutTimer()
{
    loopChecker_.check(typeid(*this));
    if (TerminalStore::shared()->isTimedOut()) {
        // Back on the screen while its time-out still waits for an answer: the question is up again.
        displayWarnConfirmation(InAppWarningKind::timedOutRequestIDWaiting);
        return;
    }
    if (!sensingTimeoutTimer)
        scheduleTimeout();
}

void RequestIdWaitingViewModel::stopSensingTimeoutTimer()
{
    loopChecker_.check(typeid(*this));
    if (sensingTimeoutTimer)
        sensingTimeoutTimer->invalidate();
    sensingTimeoutTimer.reset();
}

bool RequestIdWaitingViewModel::transitionEnabled(RequiredDisplayId reqDisplayId)
{
    loopChecker_.check(typeid(*this));
    auto store = TerminalStore::shared();
    if (store->isTimedOut())
        return false;
    if (reqDisplayId == RequiredDisplayId::HALT) {
        stopSensingTimeoutTimer();
        store->setTimedOut(false);
        return true;
    }
    // A car that moves the run on no longer senses: this screen may stay under the next one, and a
    // time-out there would close a run that never waited in vain.
    if (reqDisplayId != RequiredDisplayId::SENSING) {
        stopSensingTimeoutTimer();
        return true;
    }
    if (!sensingTimeoutTimer)
        scheduleTimeout();
    return true;
}

void RequestIdWaitingViewModel::onSensingTimeout(const RunHandle& run)
{
    // In force while the user is asked: the run ends with the answer, or as the user leaves it.
    run.raise(EventCode::E010);
    TerminalStore::shared()->setTimedOut(true);
    displayWarnConfirmation(InAppWarningKind::timedOutRequestIDWaiting);
}

void RequestIdWaitingViewModel::tapCancelConfirmationPopupButtonYes()
{
    loopChecker_.check(typeid(*this));
    auto store = TerminalStore::shared();
    if (!store->isTimedOut()) {
        BaseViewModel::tapCancelConfirmationPopupButtonYes();
        return;
    }
    // The user ended the run: from here on it only leaves, whatever the window or the screens do
    // meanwhile. The pause lets the car hear the answer before the link goes.
    runEnd->endAfter(SEND_ACT_TIME);
    baseAction.send(BaseAction::removeAllStackAlert{});
    userOperationModel->notifyUserOperation(UserOperationKind::NOTIFY_SENSING_WAIT_TIME_OUT_FINISH{});
    store->setTimedOut(false);
    baseAction.send(BaseAction::setIndicator{});
}

void RequestIdWaitingViewModel::tapCancelConfirmationPopupButtonNo()
{
    loopChecker_.check(typeid(*this));
    BaseViewModel::tapCancelConfirmationPopupButtonNo();
    if (TerminalStore::shared()->isTimedOut())
        displayWarnConfirmation(InAppWarningKind::timedOutRequestIDWaiting);
}

} // namespace tolvane::app
