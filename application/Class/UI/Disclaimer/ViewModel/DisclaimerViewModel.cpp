/*
 * Drives the disclaimer. When the screen appears it asks the screen for the terms pop-up, opens
 * the terminal connection with the configured retry count, and tells the display model it is
 * waiting for connect confirmation. Agreeing closes the screen and then shows the touch
 * pre-confirmation. Declining ends the run with E003.
 */
#include "Class/UI/Disclaimer/ViewModel/DisclaimerViewModel.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Model/UserDefaultsValues.h"
#include "Class/Run/RunEnd.h"

#include "Internal/Model/IDisplayModel.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {

DisclaimerViewModel::DisclaimerViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

void DisclaimerViewModel::onConnectionFailure()
{
    loopChecker_.check(typeid(*this));
    // On a failure the connection is not restarted inside the callback: a fresh start is posted to
    // the current run, bound to this view model through whileAlive.
    runEnd->currentRun().post(foundation::whileAlive(this, [](DisclaimerViewModel& self) {
        self.startTerminalConnection(UserDefaultsValues::maximumNumberOfRetryOpenSession(), true);
    }));
}

void DisclaimerViewModel::onViewDidAppear()
{
    loopChecker_.check(typeid(*this));
    action.send(DisclaimerAction::showDisclaimerPop{});
    startTerminalConnection(UserDefaultsValues::maximumNumberOfRetryOpenSession(), true);
    displayModel->notifyWaitingConnectConfirm();
}

void DisclaimerViewModel::agree()
{
    loopChecker_.check(typeid(*this));
    // The transition manager is captured by copy, so the completion does not reach back into this
    // view model after the screen is dismissed.
    action.send(DisclaimerAction::dismiss{[router = transitionManager] { router->showTouchPreConfirmation(); }});
}

void DisclaimerViewModel::exitFeature()
{
    loopChecker_.check(typeid(*this));
    runEnd->endAs(EventCode::E003);
}

} // namespace tolvane::app
