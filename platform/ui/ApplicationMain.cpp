#include "ui/ApplicationMain.h"

#include "foundation/FatalError.h"
#include "foundation/QtRunLoop.h"
#include "ui/Application.h"
#include "ui/GuiRuntime.h"
#include "ui/ApplicationWindowFollower.h"
#include "ui/IApplicationDelegate.h"
#include "ui/Window.h"
#include "ui/WindowHost.h"
#include "ui/WindowSystemOpening.h"

#include "foundation/LogText.h"
#include "foundation/QtMessages.h"
#include "foundation/StandardOutput.h"

#include <QGuiApplication>
#include <QThread>

#include <csignal>
#include <optional>
#include <string>

#include <sys/signalfd.h>
#include <unistd.h>

namespace ui {
namespace {

// SIGTERM, SIGINT and SIGHUP (the terminal closed) arrive as readable data on the main loop instead
// of interrupting it.
class StopSignals {
public:
    StopSignals()
    {
        sigemptyset(&signals_);
        for (const int stop : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&signals_, stop);
        sigprocmask(SIG_BLOCK, &signals_, nullptr);
        fd_ = ::signalfd(-1, &signals_, SFD_NONBLOCK | SFD_CLOEXEC);
    }
    ~StopSignals()
    {
        if (watch_)
            watch_->cancel();
        ::close(fd_);
    }

    void onSignal(foundation::RunLoop& loop, std::function<void()> handler)
    {
        watch_ = loop.watchFd(fd_, foundation::FdCondition::readable, [this, handler = std::move(handler)] {
            signalfd_siginfo info;
            while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            }
            handler();
        });
    }

private:
    sigset_t signals_;
    int fd_ = -1;
    foundation::FdWatchRef watch_;
};

// Shows the delegate's window and runs the main loop until the application terminates.
int runUntilTerminated(Application& application, foundation::RunLoop& mainLoop, StopSignals& stopSignals, const ApplicationOptions& options)
{
    const std::shared_ptr<Window> window = application.delegate()->window();
    if (!window)
        foundation::fatalError("the application delegate has no window");
    window->makeKeyAndVisible();

    WindowHost host(window);
    ApplicationWindowFollower follower(host, application);
    stopSignals.onSignal(mainLoop, [&follower] { follower.terminate(); });
    application.setSuspendHandler([&host, &application] {
        host.showMinimized();
        application.enterBackground();
    });
    bool screenshotFailed = false;
    if (!options.screenshotPath.empty()) {
        host.whenAtRest(options.screenshotQuiet, [&] {
            const bool saved = host.renderFrame().save(QString::fromStdString(options.screenshotPath));
            const std::string where = " the first screen to " + foundation::escapedLogText(options.screenshotPath) + "\n";
            if (saved)
                foundation::writeToStandardOutput("Wrote" + where);
            else
                foundation::writeToStandardError("Could not write" + where);
            screenshotFailed = !saved;
            if (options.quitAfterScreenshot)
                follower.terminate();
        });
    }
    host.show();
    const int status = QGuiApplication::exec();
    // A hand-off still waiting for a pass is made now; no pass follows.
    foundation::RunLoop::main().settle();
    application.setSuspendHandler({});
    // A picture asked for and not written fails the run.
    return screenshotFailed ? 1 : status;
}

} // namespace

int applicationMain(int argc, char** argv, std::shared_ptr<IApplicationDelegate> delegate, ApplicationOptions options)
{
    StopSignals stopSignals;
    // A console that went away (the reader of the pipe the output goes to ended) fails the writes
    // to it and ends nothing: the program's own logs go on.
    std::signal(SIGPIPE, SIG_IGN);
    std::optional<WindowSystemOpening> opening(std::in_place);
    QGuiApplication qtApplication(argc, argv);
    opening.reset();
    foundation::sendQtMessagesToTheConsole();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    GuiRuntime::keepOnePaintingHelper();
    GuiRuntime::repaintOnTheNextTurn();
    const foundation::SystemClock clock;
    auto mainLoop = std::make_shared<foundation::QtRunLoop>("main", clock, QThread::currentThread());
    foundation::RunLoop::setMain(mainLoop.get());

    Application& application = Application::shared();
    application.setDelegate(delegate);
    int status = 1;
    if (application.launch())
        status = runUntilTerminated(application, *mainLoop, stopSignals, options);
    else
        foundation::writeToStandardError("The application did not launch.\n");
    // Every run ends the same way, a failed launch too: what the application started ends while Qt
    // and the main loop still exist. What it left waiting on the main loop is dropped, not run: a
    // screen's timer that came due while the end took the link down would bring back what the end
    // let go, with nothing left to take it down again.
    mainLoop->dropWaitingWork();
    if (options.willExit) {
        options.willExit();
        QCoreApplication::processEvents();
    }
    foundation::RunLoop::setMain(nullptr);
    return status;
}

} // namespace ui
