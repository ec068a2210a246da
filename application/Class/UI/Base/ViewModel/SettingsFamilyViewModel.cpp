/*
 * Leaves the run half-way for registration, then tells the display model that the display is not
 * outside SDK control.
 */
#include "Class/UI/Base/ViewModel/SettingsFamilyViewModel.h"

#include "Class/Run/RunEnd.h"

#include "Internal/Model/IDisplayModel.h"

namespace tolvane::app {

void SettingsFamilyViewModel::leaveRunForRegistration()
{
    runEnd->leaveHalfway();
    displayModel->notifyDisplayOutsideSdkControl(false);
}

} // namespace tolvane::app
