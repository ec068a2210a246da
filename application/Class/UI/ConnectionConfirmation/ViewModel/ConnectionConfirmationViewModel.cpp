/*
 * Loads the registered cars and decides whether the user must choose one. If a car is already
 * chosen, or if the number of connected registered units is other than exactly one, it publishes
 * the carousel. If exactly one is connected, it narrows the list to that car and confirms it at
 * once. confirmSelection stores the chosen record in the shared car store and opens the
 * disclaimer.
 */
#include "Class/UI/ConnectionConfirmation/ViewModel/ConnectionConfirmationViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"

#include <algorithm>

namespace tolvane::app {

ConnectionConfirmationViewModel::ConnectionConfirmationViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

void ConnectionConfirmationViewModel::loadCarRecords()
{
    loopChecker_.check(typeid(*this));
    auto& store = CarRecordStore::shared();
    // When loading yields nothing, the previous list is kept.
    if (auto loaded = store.loadCarRecords())
        carRecords = std::move(*loaded);
    if (store.selectedCarRecord) {
        action.send(ConnectionConfirmationAction::setScrollView{carRecords});
        // A single car needs no swipe hint, so the hint is hidden in that case.
        action.send(ConnectionConfirmationAction::setIsHiddenslideOperationLabel{carRecords.size() == 1});
        return;
    }
    std::vector<CarRecord> connected;
    for (const auto& terminal : TerminalStore::shared()->getFetchList(TerminalStore::supportedAccessoryProtocols())) {
        const auto car = std::find_if(carRecords.begin(), carRecords.end(),
                                      [&](const CarRecord& record) { return record.CarID == terminal->udid(); });
        if (car != carRecords.end())
            connected.push_back(*car);
    }
    if (connected.size() == 1) {
        // With the list narrowed to one record, confirmSelection takes index 0 whatever the
        // selected index is.
        carRecords = std::move(connected);
        confirmSelection();
        return;
    }
    action.send(ConnectionConfirmationAction::setScrollView{carRecords});
}

void ConnectionConfirmationViewModel::confirmSelection()
{
    loopChecker_.check(typeid(*this));
    const bool onlyOne = carRecords.size() == 1;
    const size_t index = onlyOne ? 0 : static_cast<size_t>(selectedCarRecordIndex);
    // An index outside the list, such as 3 with 3 cars or any negative one, is logged and nothing
    // is stored.
    if (!onlyOne && (selectedCarRecordIndex < 0 || index >= carRecords.size())) {
        LogManager::print("No registered car at index " + std::to_string(selectedCarRecordIndex) + ".", LogLevel::warning,
                          {.function = "confirmSelection()"});
        return;
    }
    CarRecordStore::shared().selectedCarRecord = carRecords[index];
    transitionManager->showDisclaimer();
}

} // namespace tolvane::app
