#include "Class/UI/Base/ViewModel/RunExit.h"

#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/SelectedCarName.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"

#include "foundation/LoopChecker.h"
#include "foundation/WhileAlive.h"
#include "ui/ViewController.h"

namespace tolvane::app {

void closeRunAndLeave(EventCode eventCode, std::weak_ptr<IBaseViewModel> viewModel)
{
    foundation::LoopChecker::mainLoop().check("RunExit");
    EventStack::shared().push(currentHistoryId().copy(), eventCode, selectedCarName());
    leaveFeature(std::move(viewModel));
}

void leaveFeature(std::weak_ptr<IBaseViewModel> viewModel)
{
    foundation::LoopChecker::mainLoop().check("RunExit");
    const auto& host = TolvaneIntegrationAppHelper::shared().superViewController;
    if (!host)
        return;
    host->dismiss(true, foundation::whileAlive(viewModel, [](auto& self) { self.exitAppCycle(); }));
}

void endFeature(std::weak_ptr<IBaseViewModel> viewModel)
{
    foundation::LoopChecker::mainLoop().check("RunExit");
    if (TolvaneIntegrationAppHelper::shared().superViewController) {
        leaveFeature(std::move(viewModel));
        return;
    }
    if (const auto model = viewModel.lock())
        model->exitAppCycle();
}

void closeRunAndEnd(EventCode eventCode, std::weak_ptr<IBaseViewModel> viewModel)
{
    foundation::LoopChecker::mainLoop().check("RunExit");
    EventStack::shared().push(currentHistoryId().copy(), eventCode, selectedCarName());
    endFeature(std::move(viewModel));
}

} // namespace tolvane::app
