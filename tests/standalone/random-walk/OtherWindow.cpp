/*
 * Starts an xlogo window on the given X display and has xdotool find it by its title and activate
 * it, recording in inFront_ whether that worked. The destructor terminates the window, killing it
 * if it outlasts the patience.
 */
#include "OtherWindow.h"

#include "EndToEndRig.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace standalone {

OtherWindow::OtherWindow(const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    // The process id in the title keeps the search from matching another run's window.
    const QString title = QString("other-window-%1").arg(QCoreApplication::applicationPid());
    window_.setProcessEnvironment(environment);
    window_.setStandardOutputFile(QProcess::nullDevice());
    window_.setStandardErrorFile(QProcess::nullDevice());
    // Larger than the program's window at any scale, so it covers it wherever the manager puts it.
    window_.start("xlogo", {"-geometry", "4000x4000+0+0", "-title", title});
    // A window that never starts leaves inFront_ false.
    if (!window_.waitForStarted(kPatienceMs))
        return;
    QProcess activate;
    activate.setProcessEnvironment(environment);
    activate.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", title, "windowactivate", "--sync"});
    inFront_ = activate.waitForFinished(kPatienceMs) && activate.exitCode() == 0;
    // An xdotool still waiting after the patience is killed and reaped before it goes out of
    // scope.
    if (activate.state() != QProcess::NotRunning) {
        activate.kill();
        activate.waitForFinished();
    }
}

OtherWindow::~OtherWindow()
{
    window_.terminate();
    if (!window_.waitForFinished(kPatienceMs))
        window_.kill();
    window_.waitForFinished(kPatienceMs);
}

} // namespace standalone
