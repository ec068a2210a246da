/*
 * Builds the geofence view model from the base view model's injection and, when asked to close and
 * dismiss, leaves the run through runEnd with event code E003.
 */
#include "Class/UI/Geofence/ViewModel/GeofenceViewModel.h"

#include "Class/Run/RunEnd.h"
#include "Class/TolvaneIntegrationAppHelper.h"

#include "foundation/WhileAlive.h"
#include "ui/ViewController.h"

namespace tolvane::app {

GeofenceViewModel::GeofenceViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

void GeofenceViewModel::closeHistoryAndDismiss()
{
    runEnd->leaveAs(EventCode::E003);
}

} // namespace tolvane::app
