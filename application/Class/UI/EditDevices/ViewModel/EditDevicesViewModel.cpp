/*
 * Handles the edit-devices list. Selecting a row makes that record the selected one, in edit mode,
 * and opens registration. Adding a car first checks the registration limit and then whether a car
 * is linked. At the limit, an alert with a single confirm action appears. With no linked car,
 * first registration opens at once. With a linked car, an alert asks to disconnect it, and
 * confirming leaves the run and opens the settings' first registration. Alert choices are sent as
 * statistics events through report.
 */
#include "Class/UI/EditDevices/ViewModel/EditDevicesViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/LinkedCar.h"
#include "Class/Model/UsageStatistics.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Base/View/TextLanguages.h"

#include "R.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {
namespace {

constexpr std::string_view LIMIT_CONFIRMED = "tirmalunesko/bangdingcheliangyichaoshangxian/alert/queding";
constexpr std::string_view DISCONNECT_CONFIRMED = "tirmalunesko/chelianglianjiezhongshifouduankaiyucardelianjie/alert/queding";
constexpr std::string_view DISCONNECT_CANCELLED = "tirmalunesko/chelianglianjiezhongshifouduankaiyucardelianjie/alert/quxiao";

} // namespace

EditDevicesViewModel::EditDevicesViewModel(BaseViewModelInjection injection, std::shared_ptr<ISdkStateData> sdkStateData,
                                           std::shared_ptr<IDataController> dataController)
    : RegisteredCarsViewModel(std::move(injection), std::move(dataController)), sdkStateData(std::move(sdkStateData))
{
}

void EditDevicesViewModel::report(std::string_view key)
{
    sendStatisticsEvent(std::string(key));
}

void EditDevicesViewModel::onSelectCell(const ui::IndexPath& indexPath)
{
    // Index paths for which isRow is false are ignored.
    if (!isRow(indexPath))
        return;
    // The row number indexes _carRecords directly, so table rows follow the order of the records.
    CarRecordStore::shared().selectedCarRecord = _carRecords[static_cast<size_t>(indexPath.row)];
    CarRecordStore::shared().isEdit = true;
    transitionManager->showRegistration();
}

void EditDevicesViewModel::onTapAddCar()
{
    const auto languages = textLanguages();
    // The limit check comes first. If the limit were 5, then 5 or more records show the limit
    // alert and nothing else happens.
    if (_carRecords.size() >= MAX_REGISTRATION_COUNT) {
        auto ok = std::make_shared<CustomAlertAction>(R::string::localizable::SettingsAlert_Delete(languages),
            CustomAlertControllerAction::defaultAction,
            foundation::whileAlive(
                this, [](EditDevicesViewModel& self, CustomAlertAction&) { self.report(LIMIT_CONFIRMED); }));
        action.send({Action::presentAlert{R::string::localizable::SettingsAlert_DeleteConfirmation(languages), {ok}}});
        return;
    }
    // When no record is a linked car there is nothing to disconnect, so first registration opens
    // straight away.
    const auto linked = firstLinkedCar(_carRecords);
    if (!linked) {
        transitionManager->showFirstRegistration();
        return;
    }
    auto disconnect = std::make_shared<CustomAlertAction>(R::string::localizable::SettingsAlert_Disconnect(languages),
        CustomAlertControllerAction::defaultAction,
        foundation::whileAlive(
            this, [](EditDevicesViewModel& self, CustomAlertAction&) { self.disconnectForRegistration(); }));
    auto back = std::make_shared<CustomAlertAction>(R::string::localizable::SettingsAlert_Back(languages),
        CustomAlertControllerAction::cancel,
        foundation::whileAlive(
            this, [](EditDevicesViewModel& self, CustomAlertAction&) { self.report(DISCONNECT_CANCELLED); }));
    // The linked car's name fills the placeholder in the confirmation text.
    const std::string title =
        foundation::LocalizedStrings::format(R::string::localizable::SettingsAlert_RegistConfrimation(languages), {linked->CarName});
    // Disconnect is the default action and back is the cancel action; each holds this view model
    // through whileAlive.
    action.send({Action::presentAlert{title, {disconnect, back}}});
}

void EditDevicesViewModel::disconnectForRegistration()
{
    // The confirmation is reported first, then the run is left, and only then does the screen
    // change.
    report(DISCONNECT_CONFIRMED);
    leaveRunForRegistration();
    transitionManager->showSettingsFirstRegistration();
}

} // namespace tolvane::app
