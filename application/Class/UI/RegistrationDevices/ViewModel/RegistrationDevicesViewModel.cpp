/*
 * Feeds the unit list screen from the shared terminal store. Starting the search asks the screen
 * to bind its table, refreshes the store, and turns each list-changed notification into a reload
 * request. Registration status is checked against the stored car records. Choosing a unit makes it
 * the store's current terminal before the connecting screen for registration is shown.
 */
#include "Class/UI/RegistrationDevices/ViewModel/RegistrationDevicesViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "foundation/WhileAlive.h"

#include <algorithm>

namespace tolvane::app {

RegistrationDevicesViewModel::RegistrationDevicesViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

void RegistrationDevicesViewModel::startSearchingTerminals()
{
    loopChecker_.check(typeid(*this));
    action.send(Action::dataBinding);
    // The refresh empties the list and announces that before it adds each connected unit.
    TerminalStore::shared()->refreshTerminalList();
    // Assigning replaces any earlier observation.
    terminalListObservation_ =
        foundation::NotificationCenter::defaultCenter().addObserver(TerminalStore::eventTerminalListChangedKey,
            foundation::whileAlive(this, &RegistrationDevicesViewModel::updateTerminal));
}

void RegistrationDevicesViewModel::updateTerminal()
{
    action.send(Action::reloadDeviceList);
}

const std::vector<std::shared_ptr<Terminal>>& RegistrationDevicesViewModel::terms() const
{
    return TerminalStore::shared()->terms();
}

bool RegistrationDevicesViewModel::isRegistered(const std::string& udid) const
{
    const auto records = CarRecordStore::shared().loadCarRecords();
    // When no records can be loaded, every unit counts as unregistered.
    return records && std::ranges::any_of(*records, [&](const CarRecord& record) { return record.CarID == udid; });
}

void RegistrationDevicesViewModel::selectTerminal(size_t index)
{
    loopChecker_.check(typeid(*this));
    const auto& list = terms();
    // An out-of-range index, such as the screen's extra row, does nothing.
    if (index >= list.size())
        return;
    TerminalStore::shared()->setTerminal(list[index]);
    transitionManager->showConnectingForRegistration();
}

} // namespace tolvane::app
