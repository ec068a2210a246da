/*
 * Answers RunHost for this program. Screen questions go to the top view controller of the
 * navigation stack the router reports. Leaving goes to the helper's presenting view controller,
 * and link start and release go to the app delegate's static functions.
 */
#include "Class/SharedObject/ProgramRunHost.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/View/TolvaneBaseViewController.h"

#include "ui/NavigationController.h"

namespace tolvane::app {
namespace {

TolvaneBaseViewController* screenOnShow(ITransitionManager& router)
{
    const auto& root = TolvaneIntegrationAppHelper::shared().navigationController;
    if (!root)
        return nullptr;
    // Null when there is no root stack or the top screen is not a TolvaneBaseViewController, so
    // callers then do nothing.
    return dynamic_cast<TolvaneBaseViewController*>(router.getTopNavigationController(*root).topViewController());
}

} // namespace

bool ProgramRunHost::leaveForHost(std::function<void()> done)
{
    const auto& host = TolvaneIntegrationAppHelper::shared().superViewController;
    if (!host)
        return false;
    host->dismiss(true, std::move(done));
    return true;
}

void ProgramRunHost::takeDownScreens()
{
    if (auto* screen = screenOnShow(*router_))
        screen->terminateAllViewControllers();
}

std::weak_ptr<ui::ViewController> ProgramRunHost::showBusyIndicator()
{
    auto* screen = screenOnShow(*router_);
    if (!screen)
        return {};
    screen->setIndicator();
    // The weak pointer lets hideBusyIndicator reach the same screen later, or nothing if that
    // screen was freed.
    return screen->weak_from_this();
}

void ProgramRunHost::hideBusyIndicator(const std::weak_ptr<ui::ViewController>& screen)
{
    if (auto* shown = dynamic_cast<TolvaneBaseViewController*>(screen.lock().get()))
        shown->hideIndicator();
}

void ProgramRunHost::startLink(TerminalStore& store)
{
    TolvaneIntegrationAppAppDelegate::startLink(store);
}

void ProgramRunHost::releaseLink()
{
    TolvaneIntegrationAppAppDelegate::releaseLink();
}

} // namespace tolvane::app
