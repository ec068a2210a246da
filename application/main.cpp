// The stand-alone program: the feature as an application of its own, in a phone-sized window.
// TOLVANE_SCREENSHOT names a PNG file for a picture of the first screen once it has come to rest,
// and the program then ends once it is written (for a display no one looks at). TOLVANE_OPEN_SCREEN
// opens one more screen over the first screen (see StartScreenOption). A setting from the
// environment that the program does not take ends it before anything starts.

#include "Class/Model/Terminal/DataReceiveCenter.h"
#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Terminal/TerminalStore.h"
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
#include "foundation/EnvironmentSetting.h"
#include "foundation/StandardOutput.h"
#include "foundation/WorkerThread.h"
#include "ui/ApplicationMain.h"
#include "ui/IApplicationDelegate.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace tolvane::app;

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

} // namespace

int main(int argc, char** argv)
{
    if (refusesItsSettings())
        return 1;
    foundation::Bundle::setMain(libraryBundle());
    ui::ApplicationOptions options;
    if (auto screenshot = screenshotSetting().value()) {
        options.screenshotPath = std::move(*screenshot);
        // The first screen follows the splash, which stands still for up to its wait before it.
        options.screenshotQuiet = PreConfirmationViewModel::PRE_CONFIRMATION_ELAPSED_TIME + 1.0;
        options.quitAfterScreenshot = true;
    }
    options.willExit = [] {
        // The link and its threads end with the run, before Qt's application object goes: each
        // centre stops on its own thread, and the end waits until both threads are joined. No link
        // thread runs on while the process ends, and one stuck in a task holds the end up for 2 s at most.
        TerminalStore::destroyShared();
        const std::shared_ptr<foundation::WorkerThread> stopping[] = {DataTransmissionCenter::destroy(),
                                                                      DataReceiveCenter::destroy()};
        const foundation::SystemClock clock;
        foundation::WorkerThread::waitForEnds(stopping, 2.0, clock);
    };
    return ui::applicationMain(argc, argv, std::make_shared<StandAloneDelegate>(), options);
}
