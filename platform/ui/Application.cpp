/*
 * Runs the application's lifecycle on the main loop. Each entry point checks the calling loop
 * first, ignores the call once terminated or when the application is already in the target state,
 * and otherwise calls the matching delegate entry where there is one and posts the matching notice
 * by name. becomeActive goes through enterForeground when coming from the background, and
 * enterBackground goes through resignActive, so the notices always arrive in lifecycle order.
 * openURL accepts only web addresses and passes them to an installed opener or to the desktop.
 * reset replaces the whole object with a freshly built one.
 */
#include "ui/Application.h"

#include "foundation/LoopChecker.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/SystemLog.h"
#include "ui/IApplicationDelegate.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {
namespace {

// Notices are posted on the default centre by name only, with no object or extra information
// attached.
void post(const char* name)
{
    foundation::NotificationCenter::defaultCenter().post(name);
}

} // namespace

// A function-local static: one application per process, built on the first call.
Application& Application::shared()
{
    static Application application;
    return application;
}

bool Application::launch()
{
    loopChecker_.check(typeid(*this));
    // A repeated launch, or a launch after termination, answers true without asking the delegate
    // again or posting the notice again.
    if (launched_ || terminated_)
        return true;
    launched_ = true;
    // With no delegate, the launch counts as a success. The notice is posted even when the
    // delegate answers false.
    const bool launched = !delegate_ || delegate_->applicationDidFinishLaunching(*this);
    post(didFinishLaunchingNotification);
    return launched;
}

void Application::becomeActive()
{
    loopChecker_.check(typeid(*this));
    if (terminated_ || state_ == ApplicationState::active)
        return;
    // From the background, the will-enter-foreground notice comes first, then the state passes
    // through inactive, and only then does did-become-active follow.
    if (state_ == ApplicationState::background)
        enterForeground();
    state_ = ApplicationState::active;
    post(didBecomeActiveNotification);
}

void Application::resignActive()
{
    loopChecker_.check(typeid(*this));
    if (terminated_ || state_ != ApplicationState::active)
        return;
    if (delegate_)
        delegate_->applicationWillResignActive(*this);
    post(willResignActiveNotification);
    // The state changes only after the notice, so observers of will-resign-active still read
    // active.
    state_ = ApplicationState::inactive;
}

void Application::enterBackground()
{
    loopChecker_.check(typeid(*this));
    if (terminated_ || state_ == ApplicationState::background)
        return;
    // This is a no-op unless the application is active. From inactive, the application goes to the
    // background with no resign notice.
    resignActive();
    // The state is set before the delegate runs, so the delegate already reads background.
    state_ = ApplicationState::background;
    if (delegate_)
        delegate_->applicationDidEnterBackground(*this);
    post(didEnterBackgroundNotification);
}

void Application::enterForeground()
{
    loopChecker_.check(typeid(*this));
    if (terminated_ || state_ != ApplicationState::background)
        return;
    if (delegate_)
        delegate_->applicationWillEnterForeground(*this);
    post(willEnterForegroundNotification);
    state_ = ApplicationState::inactive;
}

void Application::terminate()
{
    loopChecker_.check(typeid(*this));
    if (terminated_)
        return;
    // The flag is set before the delegate runs, so any transition the delegate or an observer
    // triggers from here is ignored.
    terminated_ = true;
    if (delegate_)
        delegate_->applicationWillTerminate(*this);
    post(willTerminateNotification);
}

void Application::suspend()
{
    loopChecker_.check(typeid(*this));
    // The window's host minimises the window itself. Without a host, the application enters the
    // background at once.
    if (suspendHandler_)
        suspendHandler_();
    else
        enterBackground();
}

bool Application::openURL(const std::string& address)
{
    loopChecker_.check(typeid(*this));
    // Addresses come from string tables: nothing but a web page may open, and never through a shell.
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The scheme is lowered, so an upper-case "HTTPS" passes. A mailto or file address, or an
    // https address with no host, returns false here.
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) || url.host().isEmpty())
        return false;
    if (urlOpener_)
        return urlOpener_(url.toString(QUrl::FullyEncoded).toStdString());
    return QDesktopServices::openUrl(url);
}

bool Application::openSettings()
{
    loopChecker_.check(typeid(*this));
    // The request is counted even though nothing opens; tests read the count through
    // settingsRequestCount.
    ++settingsRequests_;
    foundation::systemLog().write(foundation::SystemLogType::info, foundation::applicationIdentifier(), "ui",
                                  "Opening the settings was requested; no settings page is configured here.");
    return false;
}

void Application::reset()
{
    // Every member is replaced with a default-built object's, including launched_, terminated_ and
    // the loop checker, so a test can launch again.
    loopChecker_.check(typeid(*this));
    *this = Application();
}

} // namespace ui
