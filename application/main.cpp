// The stand-alone program: the feature as an application of its own, in a phone-sized window.
// TOLVANE_SCREENSHOT names a PNG file for a picture of the first screen once it has come to rest,
// and the program then ends once it is written (for a display no one looks at). TOLVANE_OPEN_SCREEN
// opens one more screen over the first screen (see StartScreenOption). A setting from the
// environment that the program does not take ends it before anything starts.

#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/DataController.h"
#include "Class/Model/RunRowWithoutTheMainLoop.h"
#include "Class/Model/Terminal/LinkEnd.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Utility/LibraryBundle.h"
#include "Class/SharedObject/AppEventHandler.h"
#include "Class/SharedObject/RefusedSettings.h"
#include "Class/SharedObject/StartScreenOption.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"
#include "Class/SharedObject/TouchDetectorWindow.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/PreConfirmation/ViewModel/PreConfirmationViewModel.h"

#include "di/Container.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "foundation/EnvironmentSetting.h"
#include "foundation/StandardOutput.h"
#include "ui/ApplicationMain.h"
#include "ui/IApplicationDelegate.h"
#include "ui/StopSignals.h"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace tolvane::app;

// How long a link thread stuck in a task may hold the end up.
constexpr foundation::Seconds LINK_END_PATIENCE = 2.0;
// How long the end waits for a console that does not read.
constexpr double CONSOLE_END_PATIENCE = 0.4;

// The platform's delegate on the stand-alone road is the shared delegate itself, so that the
// container is assembled once and every lifecycle body runs once: the launch through this entry,
// the others through the lifecycle observer.
class StandAloneDelegate final : public ui::IApplicationDelegate {
public:
    bool applicationDidFinishLaunching(ui::Application&) override
    {
        // A refused launch builds no screen: the screens open the stores.
        if (!delegate()->applicationDidFinishLaunching())
            return false;
        // The first screen is the pre-confirmation flow on the router's stack, as a host shows it.
        const auto window = delegate()->window();
        window->setRootViewController(TolvaneIntegrationAppHelper::getMainViewController(window));
        return openStartScreen();
    }

    std::shared_ptr<ui::Window> window() override { return delegate()->window(); }

private:
    // A value that names no screen fails the launch; a screen it names opens when due.
    static bool openStartScreen()
    {
        const char* value = std::getenv(StartScreenOption::environmentVariable);
        if (!value)
            return true;
        auto request = StartScreenOption::read(value);
        if (const auto* failure = std::get_if<std::string>(&request)) {
            reportStartScreenFailure(*failure);
            return false;
        }
        StartScreenOption::openWhenDue(std::get<StartScreenOption::Opening>(std::move(request)),
                                       di::Container::defaultContainer().resolve<ITransitionManager>(), reportStartScreenFailure);
        return true;
    }

    static void reportStartScreenFailure(const std::string& failure)
    {
        foundation::writeToStandardError(std::string(StartScreenOption::environmentVariable) + ": " + failure + "\n");
    }

    static std::shared_ptr<TolvaneIntegrationAppAppDelegate> delegate() { return AppEventHandler::eventHandlerDelegate(); }
};

// TOLVANE_SCREENSHOT: the PNG file for the picture of the first screen.
const foundation::EnvironmentSetting<std::optional<std::string>>& screenshotSetting()
{
    static const auto setting =
        foundation::EnvironmentSetting<std::optional<std::string>>::nonEmptyText("TOLVANE_SCREENSHOT", "a file's path");
    return setting;
}

// The settings the program takes from the environment, checked before anything starts: a value
// refused says why on a line of its own. Whether one was.
bool refusesItsSettings()
{
    std::vector<std::string> refusals = refusedSettings();
    if (auto screenshot = screenshotSetting().refusal())
        refusals.push_back(std::move(*screenshot));
    for (const std::string& refusal : refusals)
        foundation::writeToStandardError(refusal + "; the program does not start.\n");
    return !refusals.empty();
}

// What a start that the stop-signal guard ends leaves open: the history row the first screen opened
// for its run, which only the orderly end closes.
std::string leftOpenByAnEndedStart()
{
    const std::string row = currentHistoryId().copy();
    return row.empty() ? "" : "the history row " + row + " of its run";
}

// What an end held up on the main loop (by a display that does not answer), or left without one
// (the display gone), closes without it within `patience`: the run's history row. The link closes
// with the process.
std::string closeWithoutTheMainLoop(foundation::Seconds patience)
{
    const std::string run = currentHistoryId().copy();
    // A run with a row was given it by the store, made by then: its path is read, nothing else.
    return run.empty() ? "" : closeTheRunsRowWithoutTheMainLoop(DataController::shared().storePath(), run, patience);
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything else, so that a stop at any point of the start is taken.
    ui::StopSignals stopSignals(leftOpenByAnEndedStart, closeWithoutTheMainLoop);
    // A console that went away (the reader of the pipe the output goes to ended) fails the writes
    // to it and ends nothing: the program's own logs go on.
    std::signal(SIGPIPE, SIG_IGN);
    if (refusesItsSettings()) {
        foundation::Console::finishStandardOutputs(CONSOLE_END_PATIENCE);
        return 1;
    }
    foundation::Bundle::setMain(libraryBundle());
    ui::ApplicationOptions options;
    if (auto screenshot = screenshotSetting().value()) {
        options.screenshotPath = std::move(*screenshot);
        // The first screen follows the splash, which stands still for up to its wait before it.
        options.screenshotQuiet = PreConfirmationViewModel::PRE_CONFIRMATION_ELAPSED_TIME + 1.0;
        options.quitAfterScreenshot = true;
    }
    options.willExit = [] {
        const foundation::SystemClock clock;
        endTheLink(LINK_END_PATIENCE, clock);
    };
    const int status = ui::applicationMain(argc, argv, std::make_shared<StandAloneDelegate>(), stopSignals, options);
    // What the console has not taken yet gets a last moment, and no more.
    foundation::Console::finishStandardOutputs(CONSOLE_END_PATIENCE);
    return status;
}
