/*
 * Follows the host window and moves the application along with it. Expose events, state changes
 * and visibility changes all end in follow(), which decides between active and background. A close
 * event terminates the application and quits Qt's loop.
 */
#include "ui/ApplicationWindowFollower.h"

#include "ui/Application.h"
#include "ui/WindowHost.h"

#include <QCoreApplication>
#include <QEvent>

namespace ui {

ApplicationWindowFollower::ApplicationWindowFollower(WindowHost& host, Application& application)
    : host_(host), application_(application)
{
    host_.installEventFilter(this);
    QObject::connect(&host_, &QWindow::windowStateChanged, this, [this] { follow(); });
    QObject::connect(&host_, &QWindow::visibleChanged, this, [this] { follow(); });
}

bool ApplicationWindowFollower::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose)
        follow();
    else if (event->type() == QEvent::Close)
        terminate();
    // Events pass on unfiltered, so the window still handles its own close.
    return QObject::eventFilter(watched, event);
}

void ApplicationWindowFollower::terminate()
{
    application_.terminate();
    // Quitting only after terminate lets the delegate and the observers run while the loop still
    // exists.
    QCoreApplication::quit();
}

void ApplicationWindowFollower::follow()
{
    if (application_.isTerminated())
        return;
    // Until the window is first on screen it is not hidden, only not shown yet.
    if (!exposedOnce_ && !host_.isExposed())
        return;
    exposedOnce_ = true;
    // A window that is minimised, hidden or no longer exposed puts the application in the
    // background. Otherwise becomeActive brings it forward, through the foreground step if needed.
    if (!host_.isVisible() || !host_.isExposed() || host_.windowState() == Qt::WindowMinimized) {
        application_.enterBackground();
        return;
    }
    application_.becomeActive();
}

} // namespace ui
