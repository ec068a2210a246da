#include "Class/UI/Base/ViewModel/SettingsFamilyViewModel.h"

#include "Class/Model/RunProgress.h"
#include "Class/UI/Base/ViewModel/RunEnd.h"
#include "Class/UI/Base/ViewModel/RunExit.h"

#include "Internal/Model/IDisplayModel.h"

namespace tolvane::app {

void SettingsFamilyViewModel::leaveRunForRegistration()
{
    closeRun(EventCode::E003);
    runEnd->endSession();
    runProgress->finish();
    displayModel->notifyDisplayOutsideSdkControl(false);
}

} // namespace tolvane::app
