#include "Class/UI/Base/ViewModel/BaseViewModelNavigation.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"
#include "Class/SharedObject/AppEventHandler.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"
#include "Class/UI/Base/ViewModel/BaseViewModelPopups.h"

#include "foundation/LoopChecker.h"
#include "foundation/NotificationCenter.h"
#include "foundation/WhileAlive.h"
#include "ui/NavigationController.h"

namespace tolvane::app {

void BaseViewModelNavigation::addTransitToBlankObserver(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelNavigation));
    // A HALT held back by an earlier Resume answer stays held back only for that appearance; the
    // container keeps some view models for the life of the process.
    viewModel.excludeReqDisplayId = RequiredDisplayId::DEF;
    viewModel.excludeCauseId = CauseId::DEF;

    TerminalStore::shared()->setDelegate(viewModel.shared_from_this());
    if (!viewModel.staysWhileAway()) {
        auto observation = std::make_shared<foundation::NotificationCenter::Observation>(
            foundation::NotificationCenter::defaultCenter().addObserver(AppEventHandler::shared().eventTransitToBlank,
                foundation::whileAlive(viewModel.weak_from_this(), [](BaseViewModel& self) { self.viewEventTransitToBlank(); })));
        viewModel.cancellables.insert(rx::Cancellable([observation] { observation->reset(); }));
    }
    viewModel.setBinding();
    askQuestionOnReturn(viewModel);
    if (viewModel.toSettings) {
        viewModel.toSettings = false;
        viewModel.transitionManager->showSettings();
    }
}

void BaseViewModelNavigation::askQuestionOnReturn(BaseViewModel& viewModel)
{
    // Only the run's screen brought back binds with one of the run's displays recorded; the Blank
    // screen and the menu leave the question for it.
    if (!isRunScreen(viewModel.transitionManager->currentDisplay()))
        return;
    if (!viewModel.runProgress->takeQuestionForReturn())
        return;
    // Once the screen is on show, so that the pop-up has a screen to present from.
    viewModel.runEnd->currentRun().post(
        foundation::whileAlive(viewModel.weak_from_this(), [](BaseViewModel& self) { BaseViewModelPopups::askTheVehiclesQuestionAgain(self); }));
}

void BaseViewModelNavigation::setupNavigationBar(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelNavigation));
    viewModel.baseAction.send(BaseAction::setNavigationBarHidden{viewModel.isNavigationBarHidden()});
    if (viewModel.showsLeaveButton())
        viewModel.baseAction.send(BaseAction::setNavigationBarLeftButton{});
    if (viewModel.showsSettingButton())
        viewModel.baseAction.send(BaseAction::setNavigationBarSettingButton{});
    if (viewModel.showsExitButton()) {
        viewModel.isWaitingAfterWarnConfirmation = false;
        viewModel.baseAction.send(BaseAction::setNavigationBarExitButton{});
    }
}

void BaseViewModelNavigation::popTopViewController(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelNavigation));
    if (const auto& navigationController = TolvaneIntegrationAppHelper::shared().navigationController)
        viewModel.transitionManager->getTopNavigationController(*navigationController).popViewController(true);
}

} // namespace tolvane::app
