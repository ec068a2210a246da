#include "Class/UI/Base/ViewModel/BaseViewModelLinkControl.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UserDefaultsValues.h"
#include "Class/Model/Utility/MyLog.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/View/TolvaneBaseViewController.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"

#include "foundation/LoopChecker.h"

namespace tolvane::app {

void BaseViewModelLinkControl::startTerminalConnection(int64_t retryCount, bool useStoredRetryCount)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelLinkControl));
    auto store = TerminalStore::shared();
    if (store->isConnected())
        return;
    const auto& selected = CarRecordStore::shared().selectedCarRecord;
    if (!selected)
        return;
    store->open(selected->CarID, TerminalStore::ConnectionOpenPattern::first,
                useStoredRetryCount ? UserDefaultsValues::maximumNumberOfRetryOpenSession() : retryCount);
}

namespace {

TolvaneBaseViewController* screenOnShow(ITransitionManager& router)
{
    const auto& root = TolvaneIntegrationAppHelper::shared().navigationController;
    if (!root)
        return nullptr;
    return dynamic_cast<TolvaneBaseViewController*>(router.getTopNavigationController(*root).topViewController());
}

} // namespace

void BaseViewModelLinkControl::takeDownScreens(ITransitionManager& router)
{
    if (auto* screen = screenOnShow(router))
        screen->terminateAllViewControllers();
}

std::weak_ptr<ui::ViewController> BaseViewModelLinkControl::showBusyIndicator(ITransitionManager& router)
{
    auto* screen = screenOnShow(router);
    if (!screen)
        return {};
    screen->setIndicator();
    return screen->weak_from_this();
}

void BaseViewModelLinkControl::hideBusyIndicator(const std::weak_ptr<ui::ViewController>& screen)
{
    if (auto* shown = dynamic_cast<TolvaneBaseViewController*>(screen.lock().get()))
        shown->hideIndicator();
}

void BaseViewModelLinkControl::popToRootAndRestart(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelLinkControl));
    // The worker centres go only after the link is shut, so that the closing of the streams they
    // carry still runs.
    auto router = viewModel.transitionManager;
    TerminalStore::shared()->shutdownTerminal([router] {
        TolvaneIntegrationAppAppDelegate::releaseLink();
        TolvaneIntegrationAppAppDelegate::startLink(*TerminalStore::shared());
        router->setCurrentDisplay(DisplayType::none);
        myLog("页面迁移", "返回到第一个页面", false, "popToRootViewController()");
        if (const auto& navigationController = TolvaneIntegrationAppHelper::shared().navigationController)
            router->popToRootViewController(*navigationController);
    });
}

} // namespace tolvane::app
