/*
 * Supplies the outlet and text tables that the shared pop-up base reads for each of the four
 * geofence pop-ups, and the permission pop-up's own actions. The three area and GPS pop-ups list a
 * card, scroll view, message, title and two buttons with no middle button. The permission pop-up
 * has no title but has a middle button. Its allow and don't-allow actions go through
 * dismissGeofencePopup, so they reach the check screen only after the pop-up is gone and only
 * while that screen is on top. A trip to the background also closes it.
 */
#include "Class/UI/Geofence/View/GeofencePopups.h"

#include "Class/Model/Utility/OpenSettingApp.h"
#include "Class/UI/Geofence/View/GeofenceViewController.h"

#include "R.h"

#include "foundation/UserDefaults.h"
#include "foundation/WhileAlive.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

namespace tolvane::app {

namespace text = R::string::localizable;

GeofencePopupViewController::Outlets WarningAreaViewController::outlets() const
{
    // The order must follow the fields of Outlets: card, scroll view, message, title, then the
    // three buttons. The middle slot is null because these scenes build only two buttons.
    return {warningAreaPopView.get(), warningAreaScrollView.get(), warningAreaLabel.get(), warningTitleLabel.get(),
            okButton.get(),           nullptr,                     endButton.get()};
}

GeofencePopupViewController::Texts WarningAreaViewController::texts() const
{
    // The order follows Texts. The null middle text pairs with the null middle outlet.
    return {text::Geofence_WarningAreaTitle, text::Geofence_WarningAreaMessage, text::Geofence_WarningAreaButton1, nullptr,
            text::Geofence_WarningAreaButton2};
}

GeofencePopupViewController::Outlets CautionAreaViewController::outlets() const
{
    return {cautionAreaPopView.get(), cautionAreaScrollView.get(), cautionAreaLabel.get(), cautionTitleLabel.get(),
            okButton.get(),           nullptr,                     endButton.get()};
}

GeofencePopupViewController::Texts CautionAreaViewController::texts() const
{
    return {text::Geofence_CautionAreaTitle, text::Geofence_CautionAreaMessage, text::Geofence_CautionAreaButton1, nullptr,
            text::Geofence_CautionAreaButton2};
}

GeofencePopupViewController::Outlets FailedGPSViewController::outlets() const
{
    return {timeoutGPSPopView.get(), timeoutGPSScrollView.get(), timeoutGPSLabel.get(), timeoutGPSTitleLabel.get(),
            okButton.get(),          nullptr,                    endButton.get()};
}

GeofencePopupViewController::Texts FailedGPSViewController::texts() const
{
    return {text::Geofence_FailedGpsTitle, text::Geofence_FailedGpsMessage, text::Geofence_FailedGpsButton1, nullptr,
            text::Geofence_FailedGpsButton2};
}

GeofencePopupViewController::Outlets LocationUsePermitViewController::outlets() const
{
    // The title slot is null because permissionScene builds its card with makeCard(..., false), so
    // no title label exists.
    return {locssionUsePrermitPopView.get(), locssionUsePrermitScrollView.get(), locssionUsePrermitLabel.get(), nullptr,
            okButton.get(),                  middleButton.get(),                 endButton.get()};
}

GeofencePopupViewController::Texts LocationUsePermitViewController::texts() const
{
    // The null title text matches the missing title outlet.
    return {nullptr, text::Geofence_LocationPermissionDeniedMessage, text::Geofence_LocationPermissionDeniedButton1,
            text::Geofence_LocationPermissionDeniedButton2, text::Geofence_LocationPermissionDeniedButton3};
}

void LocationUsePermitViewController::viewDidLoad()
{
    GeofencePopupViewController::viewDidLoad();
    // The observation is kept in backgroundObserver_, and whileAlive makes the call a no-op once
    // the pop-up is gone.
    backgroundObserver_ =
        foundation::NotificationCenter::defaultCenter().addObserver(ui::Application::didEnterBackgroundNotification,
            foundation::whileAlive(this, &LocationUsePermitViewController::didEnterBackgroundDeleteDialog));
}

void LocationUsePermitViewController::tapAllowBtn()
{
    dismissGeofencePopup([](GeofenceViewController& geofence) {
        // This undoes the checkCompleteFlag that the refusal set in handleAuthorization; otherwise
        // startLocationCheck would return at once on the return from settings or on restartCheck.
        geofence.checkCompleteFlag = false;
        // Without a settings page no return to the foreground follows; the check runs again now.
        if (!openSettingApp())
            geofence.restartCheck();
    });
}

void LocationUsePermitViewController::tapDontAllowBtn()
{
    dismissGeofencePopup([](GeofenceViewController& geofence) {
        // The key is the screen's notPermittedFlagKey. handleLocationDenied reads it and then
        // continues straight on, skipping this pop-up on later refusals.
        foundation::UserDefaults::standard()->setBool("not_permitted_flag", true);
        geofence.continueToNextScreen();
    });
}

void LocationUsePermitViewController::didEnterBackgroundDeleteDialog()
{
    auto geofence = presentingGeofence();
    // presentingGeofence is null when the check screen is no longer on top of the presenting
    // stack; the pop-up then stays.
    if (!geofence)
        return;
    // Cleared so that the check the foreground return starts through restartCheckAfterForeground
    // is not stopped at the start of startLocationCheck.
    geofence->checkCompleteFlag = false;
    dismiss(true);
}

} // namespace tolvane::app
