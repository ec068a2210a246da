/*
 * Turns the link store's reports into commands on the view model's stream or into warnings. An
 * opening shows the indicator when the screen allows it, and a success hides it. A failure goes
 * through the virtual transitionToWarn with CAN_LOSS. A close that timed out first closes the
 * run's history row and then shows the in-app warning.
 */
#include "Class/UI/Base/ViewModel/BaseViewModelLinkEvents.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Run/RunEnd.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"

#include "foundation/LoopChecker.h"

namespace tolvane::app {

void BaseViewModelLinkEvents::terminalOpenWillStart(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelLinkEvents));
    if (viewModel.showsIndicatorOnOpening())
        viewModel.baseAction.send(BaseAction::setIndicator{});
}

void BaseViewModelLinkEvents::terminalOpenDidSucceed(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelLinkEvents));
    // Hiding does not depend on showsIndicatorOnOpening: success always sends hideIndicator.
    viewModel.baseAction.send(BaseAction::hideIndicator{});
}

void BaseViewModelLinkEvents::onConnectionFailure(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelLinkEvents));
    // The first argument is false because this is not the IGON warning; the call is virtual, so a
    // screen's own warning routing applies.
    viewModel.transitionToWarn(false, CauseId::CAN_LOSS);
}

void BaseViewModelLinkEvents::showCloseTerminalTimeoutWarn(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelLinkEvents));
    // The run's row is closed with N001 before the warning screen is asked for.
    recordCloseTerminalTimeout(viewModel);
    viewModel.transitionManager->showWarn(InAppWarningKind::timedOutCloseTerminal);
}

void BaseViewModelLinkEvents::recordCloseTerminalTimeout(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelLinkEvents));
    viewModel.runEnd->currentRun().close(EventCode::N001);
}

} // namespace tolvane::app
