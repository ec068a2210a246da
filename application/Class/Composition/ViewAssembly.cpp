/*
 * Registers how each screen and cell view is built in the DI container. Every screen in the screen
 * table gets a storyboard factory that makes its controller, plus a hook that fills in the
 * controller's view model once the storyboard has made it. The geofence, operating and tutorial
 * scenes register their own parts, and four geofence controllers get only the hook. Named nibs map
 * to cell view classes. The interruption alert is a container service built with its resolved view
 * model.
 */
#include "Class/Composition/ViewAssembly.h"

#include "Class/Model/ScreenTable.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/EditDevices/View/SettingsDeviceCell.h"
#include "Class/UI/Geofence/View/GeofencePopups.h"
#include "Class/UI/Geofence/View/GeofenceStoryboard.h"
#include "Class/UI/Operating/View/OperatingScene.h"
#include "Class/UI/OperationHistory/View/OperationHistoryCell.h"
#include "Class/UI/Settings/View/SettingsTableViewCell.h"
#include "Class/UI/Settings/View/SoundMuteCell.h"
#include "Class/UI/Settings/View/SoundSliderCell.h"
#include "Class/UI/Settings/View/VersionCell.h"
#include "Class/UI/Tutorial/View/TutorialScenes.h"

#include "R.h"
#include "ScreenHeaders.h"

#include "ui/NibRegistry.h"
#include "ui/StoryboardRegistry.h"

namespace tolvane::app {
namespace {

// A screen leaves its storyboard with its view model, also as the base screen's.
template <class Controller>
void injectViewModel(di::Container& container)
{
    // Runs after the storyboard has made the controller, and asks the resolver for whatever is
    // registered as the controller's ViewModelType.
    container.storyboardInitCompleted<Controller>([](di::Resolver& resolver, Controller& controller) {
        controller.viewModel = resolver.resolve<typename Controller::ViewModelType>();
        // The cast runs only when a model resolved; with none, baseViewModel is left as it was. A
        // model that does not derive from IBaseViewModel sets it to null.
        if (controller.viewModel)
            controller.baseViewModel = std::dynamic_pointer_cast<IBaseViewModel>(controller.viewModel);
    });
}

// A storyboard whose initial controller is a new `Controller`, and that controller's injection.
template <class Controller>
void registerScreen(di::Container& container, const ui::StoryboardReference<ui::ViewController>& storyboard)
{
    // The factory is keyed by the storyboard's name and calls make_shared on every use, so each
    // load gives a new controller.
    ui::StoryboardRegistry::shared().registerStoryboard(storyboard.name, [] { return std::make_shared<Controller>(); });
    injectViewModel<Controller>(container);
}

// A nib whose first view is a new `View`.
template <class View>
void registerNib(const std::string& name)
{
    ui::NibRegistry::shared().registerNib(name, [] { return std::make_shared<View>(); });
}

} // namespace

void ViewAssembly::assemble(di::Container& container)
{
// The screen table macro expands this once per row; only the accessor and controller columns are
// used here, and the other columns fall into the variadic tail.
#define TOLVANE_SCREEN(display, accessor, name, Controller, ...) registerScreen<Controller>(container, R::storyboard::accessor);
    TOLVANE_SCREENS(TOLVANE_SCREEN)
#undef TOLVANE_SCREEN

    GeofenceStoryboard::registerScenes();
    // These controllers get only the view-model hook here, not a storyboard factory.
    injectViewModel<WarningAreaViewController>(container);
    injectViewModel<CautionAreaViewController>(container);
    injectViewModel<FailedGPSViewController>(container);
    injectViewModel<LocationUsePermitViewController>(container);
    OperatingScene::registerNibs();
    TutorialScenes::registerPagesAndCells();
    registerNib<SoundMuteCell>("SoundMuteCell");
    registerNib<SoundSliderCell>("SoundSliderCell");
    registerNib<SettingsTableViewCell>("SettingsTableViewCell");
    registerNib<VersionCell>("VersionCell");
    // SettingsDeviceCell is registered under the nib name "CustomCell", so lookups must use that
    // name rather than the class name.
    registerNib<SettingsDeviceCell>("CustomCell");
    registerNib<OperationHistoryCell>("OperationHistoryCell");

    // The alert is built by the container rather than by a storyboard, so its view model is set in
    // this factory instead of through a hook.
    container.registerService<InteruptCustomAlertController>([](di::Resolver& resolver) {
        auto alert = std::make_shared<InteruptCustomAlertController>();
        alert->viewModel = resolver.resolve<IInteruptCustomAlertViewModel>();
        return alert;
    });
}

} // namespace tolvane::app
