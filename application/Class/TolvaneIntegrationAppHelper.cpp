/*
 * A single process-wide helper through which a host embeds the feature. prepare checks the
 * settings and, when none is refused, runs the shared delegate's launch body and become-active.
 * The screen getters build storyboards, and the lifecycle forwarders hand the host's events to the
 * same delegate that AppEventHandler serves. Statistics events go to the block the host set, if
 * any.
 */
#include "Class/TolvaneIntegrationAppHelper.h"

#include "Class/Composition/ModelDataAssembly.h"
#include "Class/Composition/ViewAssembly.h"
#include "Class/Composition/ViewModelAssembly.h"
#include "Class/Model/UsageStatistics.h"
#include "Class/Model/Utility/LogExportFile.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MEKELCLoger.h"
#include "Class/Model/Utility/MyLog.h"
#include "Class/SharedObject/AppEventHandler.h"
#include "Class/SharedObject/RefusedSettings.h"
#include "Class/SharedObject/TapEventReceiver.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"

#include "R.h"

#include "di/Container.h"
#include "foundation/FatalError.h"
#include "foundation/LogText.h"
#include "foundation/StandardLocations.h"
#include "foundation/SystemLog.h"


namespace tolvane::app {

TolvaneIntegrationAppHelper::TolvaneIntegrationAppHelper()
    : eventReceiver(std::make_shared<TapEventReceiver>()),
      assember({std::make_shared<ViewAssembly>(), std::make_shared<ViewModelAssembly>(),
                std::make_shared<ModelDataAssembly>()},
               di::Container::defaultContainer())
{
}

TolvaneIntegrationAppHelper& TolvaneIntegrationAppHelper::shared()
{
    // Never destroyed: the screens may reach it up to the process's end.
    static auto* helper = new TolvaneIntegrationAppHelper;
    return *helper;
}

bool TolvaneIntegrationAppHelper::prepare()
{
    // A host runs no start check of its own: the refusal comes back to it here, and to its log.
    auto& refusals = shared().settingRefusals_;
    // Replaced on every prepare, so the helper holds only the latest check's refusals.
    refusals = refusedSettings();
    for (const std::string& refusal : refusals)
        foundation::systemLog().write(foundation::SystemLogType::error, foundation::applicationIdentifier(), "launch",
                                      foundation::escapedLogText(refusal + "; the feature does not start."));
    if (!refusals.empty())
        return false;
    const auto delegate = AppEventHandler::eventHandlerDelegate();
    // The launch body comes first: it sets the log level and starts the log manager before
    // become-active starts the link.
    delegate->application();
    // startLink runs once per store, so repeated prepares re-run only the rest of the
    // become-active body.
    delegate->applicationDidBecomeActive();
    return true;
}

TolvaneIntegrationAppHelper& TolvaneIntegrationAppHelper::initHelper()
{
    foundation::LoopChecker::mainLoop().check(typeid(TolvaneIntegrationAppHelper));
    auto& helper = shared();
    // The result is ignored here; a caller can still read the refusals kept in settingRefusals_.
    prepare();
    return helper;
}

std::shared_ptr<ui::ViewController> TolvaneIntegrationAppHelper::getPreConfirmationViewController()
{
    foundation::LoopChecker::mainLoop().check(typeid(TolvaneIntegrationAppHelper));
    // A refused setting yields null instead of a screen.
    if (!prepare())
        return nullptr;
    return R::storyboard::preConfirmation.instantiateInitialViewController();
}

std::shared_ptr<ui::ViewController> TolvaneIntegrationAppHelper::getMainViewController(const std::shared_ptr<ui::Window>&)
{
    // Unlike getPreConfirmationViewController, this getter runs no settings check or launch body.
    foundation::LoopChecker::mainLoop().check(typeid(TolvaneIntegrationAppHelper));
    LogManager::print("111111 --- 测试 log", LogLevel::information, {.function = "getMainViewController(_:)"});
    auto& helper = shared();
    auto root = R::storyboard::preConfirmation.instantiateInitialViewController();
    if (!root)
        foundation::fatalError("the storyboard \"PreConfirmation\" has no initial screen");
    auto navigationController = std::make_shared<BaseUINavigationController>(root);
    navigationController->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    // Kept on the shared helper, replacing any controller from an earlier call.
    helper.navigationController = navigationController;
    return navigationController;
}

std::shared_ptr<ui::ViewController> TolvaneIntegrationAppHelper::firstViewControlloer()
{
    foundation::LoopChecker::mainLoop().check(typeid(TolvaneIntegrationAppHelper));
    return R::storyboard::firstRegistration.instantiateInitialViewController();
}

void TolvaneIntegrationAppHelper::reopenTolvane()
{
    foundation::LoopChecker::mainLoop().check(typeid(TolvaneIntegrationAppHelper));
    AppEventHandler::shared().startObserving();
    // Observing is restarted before become-active, so later lifecycle events reach the delegate
    // again.
    AppEventHandler::eventHandlerDelegate()->applicationDidBecomeActive();
}

void TolvaneIntegrationAppHelper::sendStatisticsEvent(const std::string& key)
{
    foundation::LoopChecker::mainLoop().check(typeid(TolvaneIntegrationAppHelper));
    // Without a block set by the host, the event is dropped; otherwise the block gets a one-entry
    // map under "key".
    if (const auto& block = shared().statisticsActionBlockAction)
        block({{"key", key}});
}

void sendStatisticsEvent(const std::string& key)
{
    TolvaneIntegrationAppHelper::sendStatisticsEvent(key);
}

void TolvaneIntegrationAppHelper::exportLog(const std::shared_ptr<ui::ViewController>&)
{
    loopChecker_.check(typeid(*this));
    const auto configured = logExportFileSetting().valueOrDefault();
    // With no configured path, the export goes to TolvaneControl_logs.log in the documents
    // directory.
    MEKELCLoger::exportLogFiles(configured.value_or(foundation::documentsDirectory() + "/TolvaneControl_logs.log"));
}

void TolvaneIntegrationAppHelper::willEnterForeground()
{
    loopChecker_.check(typeid(*this));
    // These forwarders run the same delegate object that the lifecycle observer uses.
    AppEventHandler::eventHandlerDelegate()->applicationWillEnterForeground();
}

void TolvaneIntegrationAppHelper::didBecomeActive()
{
    loopChecker_.check(typeid(*this));
    AppEventHandler::eventHandlerDelegate()->applicationDidBecomeActive();
}

void TolvaneIntegrationAppHelper::didEnterBackground()
{
    loopChecker_.check(typeid(*this));
    AppEventHandler::eventHandlerDelegate()->applicationDidEnterBackground();
}

void TolvaneIntegrationAppHelper::willResignActive()
{
    loopChecker_.check(typeid(*this));
    AppEventHandler::eventHandlerDelegate()->applicationWillResignActive();
}

void TolvaneIntegrationAppHelper::willTerminate()
{
    loopChecker_.check(typeid(*this));
    myLog("App 生命周期", "willTerminate");
    AppEventHandler::eventHandlerDelegate()->applicationWillTerminate();
}

} // namespace tolvane::app
