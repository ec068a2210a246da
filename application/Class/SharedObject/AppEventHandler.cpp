/*
 * A singleton subscribes to six application lifecycle notices and logs each one, then forwards it
 * to a shared delegate made on first use; didFinishLaunch only logs. startObserving drops earlier
 * observations before adding new ones, so a second call does not deliver any notice twice.
 * willTerminate, and removeObserver through it, run the delegate's terminate body and then drop
 * every observation.
 */
#include "Class/SharedObject/AppEventHandler.h"

#include "Class/Model/Utility/MyLog.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"

#include "ui/Application.h"

#include <functional>
#include <mutex>
#include <string_view>
#include <utility>

namespace tolvane::app {

AppEventHandler& AppEventHandler::shared()
{
    static AppEventHandler handler;
    return handler;
}

std::shared_ptr<TolvaneIntegrationAppAppDelegate> AppEventHandler::eventHandlerDelegate()
{
    // The mutex guards the creation on first use, so concurrent first calls still share one
    // delegate.
    static std::mutex mutex;
    static std::shared_ptr<TolvaneIntegrationAppAppDelegate> delegate;
    std::lock_guard lock(mutex);
    if (!delegate)
        delegate = std::make_shared<TolvaneIntegrationAppAppDelegate>();
    return delegate;
}

void AppEventHandler::startObserving()
{
    loopChecker_.check(typeid(*this));
    cancellables.clear();
    const std::pair<const char*, void (AppEventHandler::*)()> reactions[] = {
        {ui::Application::didFinishLaunchingNotification, &AppEventHandler::didFinishLaunch},
        {ui::Application::willEnterForegroundNotification, &AppEventHandler::willEnterForeground},
        {ui::Application::didBecomeActiveNotification, &AppEventHandler::didBecomeActive},
        {ui::Application::didEnterBackgroundNotification, &AppEventHandler::didEnterBackground},
        {ui::Application::willResignActiveNotification, &AppEventHandler::willResignActive},
        {ui::Application::willTerminateNotification, &AppEventHandler::willTerminate},
    };
    // Each observation is stored in cancellables, and clearing that vector ends it.
    for (const auto& [name, reaction] : reactions) {
        cancellables.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
            name, [this, name = std::string(name), reaction = reaction] {
                myLog(kLifecycleTag, name + " 被触发");
                (this->*reaction)();
            }));
    }
}

void AppEventHandler::didFinishLaunch()
{
    loopChecker_.check(typeid(*this));
    myLog(kLifecycleTag, "didFinishLaunch 被调用");
}

void AppEventHandler::willEnterForeground()
{
    loopChecker_.check(typeid(*this));
    eventHandlerDelegate()->applicationWillEnterForeground();
}

void AppEventHandler::didBecomeActive()
{
    loopChecker_.check(typeid(*this));
    eventHandlerDelegate()->applicationDidBecomeActive();
}

void AppEventHandler::didEnterBackground()
{
    loopChecker_.check(typeid(*this));
    eventHandlerDelegate()->applicationDidEnterBackground();
}

void AppEventHandler::willResignActive()
{
    loopChecker_.check(typeid(*this));
    eventHandlerDelegate()->applicationWillResignActive();
}

void AppEventHandler::willTerminate()
{
    loopChecker_.check(typeid(*this));
    const auto delegate = eventHandlerDelegate();
    myLog("App生命周期", "(AppEventHandler)willTerminate");
    delegate->applicationWillTerminate();
    // The observation that delivers this notice ends with the others; the centre keeps its block
    // alive until the delivery is over.
    cancellables.clear();
}

void AppEventHandler::removeObserver()
{
    loopChecker_.check(typeid(*this));
    // removeObserver also runs the delegate's terminate body, not only the unsubscription.
    willTerminate();
}

} // namespace tolvane::app
