#include "ui/ApplicationMain.h"

#include "foundation/FatalError.h"
#include "foundation/QtRunLoop.h"
#include "ui/Application.h"
#include "ui/GuiRuntime.h"
#include "ui/ApplicationWindowFollower.h"
#include "ui/IApplicationDelegate.h"
#include "ui/PngFile.h"
#include "ui/StopSignals.h"
#include "ui/Window.h"
#include "ui/WindowHost.h"
#include "ui/WindowSystemLoss.h"
#include "ui/WindowSystemOpening.h"

#include "foundation/LogText.h"
#include "foundation/QtMessages.h"
#include "foundation/StandardOutput.h"

#include <QGuiApplication>
#include <QThread>

#include <optional>
#include <string>


namespace ui {
namespace {

// Shows the delegate's window and runs the main loop until the application terminates.
int runUntilTerminated(Application& application, foundation::RunLoop& mainLoop, StopSignals& stopSignals, const ApplicationOptions& options)
{
    const std::shared_ptr<Window> window = application.delegate()->window();
    if (!window)
        foundation::fatalError("the application delegate has no window");
    window->makeKeyAndVisible();

    WindowHost host(window);
    ApplicationWindowFollower follower(host, application);
    const rx::Cancellable takingStops = stopSignals.onSignal(mainLoop, [&follower] { follower.terminate(); });
    application.setSuspendHandler([&host, &application] {
        host.showMinimized();
        application.enterBackground();
    });
    bool screenshotFailed = false;
    if (!options.screenshotPath.empty()) {
        host.whenAtRest(options.screenshotQuiet, [&] {
            const auto refusal = writePngFile(host.renderFrame(), options.screenshotPath);
            const std::string where = " the first screen to " + foundation::escapedLogText(options.screenshotPath);
            if (refusal)
                foundation::writeToStandardError("Could not write" + where + ": it " + *refusal + "\n");
            else
                foundation::writeToStandardOutput("Wrote" + where + "\n");
            screenshotFailed = refusal.has_value();
            if (options.quitAfterScreenshot)
                follower.terminate();
        });
    }
    host.show();
    const int status = QGuiApplication::exec();
    // However the loop ended, the end is bounded from here: taking the window down waits on the display.
    stopSignals.endBegins();
    // A hand-off still waiting for a pass is made now; no pass follows.
    foundation::RunLoop::main().settle();
    application.setSuspendHandler({});
    // A picture asked for and not written fails the run.
    return screenshotFailed ? 1 : status;
}

} // namespace

int applicationMain(int argc, char** argv, std::shared_ptr<IApplicationDelegate> delegate, StopSignals& stopSignals,
                    ApplicationOptions options)
{
    // Before the window system opens, so that the messages it holds go out as every later one does.
    foundation::sendQtMessagesToTheConsole();
    std::optional<WindowSystemOpening> opening(std::in_place);
    QGuiApplication qtApplication(argc, argv);
    opening.reset();
    // The run ends with the window system's connection as a stop signal's end ends it, though Qt
    // leaves no main loop to end it on.
    const WindowSystemLoss loss([&stopSignals] { stopSignals.displayWentAway(); });
    QGuiApplication::setQuitOnLastWindowClosed(false);
    GuiRuntime::keepOnePaintingHelper();
    GuiRuntime::repaintOnTheNextTurn();
    const foundation::SystemClock clock;
    auto mainLoop = std::make_shared<foundation::QtRunLoop>("main", clock, QThread::currentThread());
    foundation::RunLoop::setMain(mainLoop.get());

    Application& application = Application::shared();
    application.setDelegate(delegate);
    int status = 1;
    // A stop asked for while the window system opened ends the program before anything is launched.
    if (stopSignals.arrived())
        status = 0;
    else if (application.launch())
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
