#include "Class/UI/Geofence/ViewModel/GeofenceViewModel.h"

#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/SelectedCarName.h"
#include "Class/Run/RunEnd.h"
#include "Class/TolvaneIntegrationAppHelper.h"

#include "foundation/WhileAlive.h"
#include "ui/ViewController.h"

namespace tolvane::app {

GeofenceViewModel::GeofenceViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

void GeofenceViewModel::closeHistoryAndDismiss()
{
    EventStack::shared().push(currentHistoryId().copy(), EventCode::E003, selectedCarName());
    runEnd->leave();
}

} // namespace tolvane::app
