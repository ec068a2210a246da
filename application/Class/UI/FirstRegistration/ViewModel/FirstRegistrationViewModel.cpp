/*
 * Backs the first-registration screen. It tells the screen whether saved car records exist, and it
 * routes the screen's two buttons to the registration-devices and connection-confirmation screens.
 */
#include "Class/UI/FirstRegistration/ViewModel/FirstRegistrationViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/ITransitionManager.h"

namespace tolvane::app {

FirstRegistrationViewModel::FirstRegistrationViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

void FirstRegistrationViewModel::updateButtonLayout()
{
    loopChecker_.check(typeid(*this));
    const auto records = CarRecordStore::shared().loadCarRecords();
    // The finish button is offered only when the load returns records and they are not empty; a
    // load that tests false counts as having none.
    action.send(FirstRegistrationAction::setButtonLayout{records && !records->empty()});
}

void FirstRegistrationViewModel::addVehicle()
{
    loopChecker_.check(typeid(*this));
    transitionManager->showRegistrationDevices();
}

void FirstRegistrationViewModel::finishRegistration()
{
    loopChecker_.check(typeid(*this));
    transitionManager->showConnectionConfirmation();
}

} // namespace tolvane::app
