#include "Class/UI/ParkInCompleted/ViewModel/ParkInCompletedViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/SelectedCarName.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"

#include "Internal/Model/IDisplayData.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {

ParkInCompletedViewModel::ParkInCompletedViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

void ParkInCompletedViewModel::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    const auto& car = CarRecordStore::shared().selectedCarRecord;
    actionSubject.send(ParkInCompletedAction::setCarImage{car ? std::optional(car->CarImagePath) : std::nullopt});
    if (TerminalStore::shared()->isConnected())
        TerminalStore::shared()->closeTimerStart(std::nullopt, true);
    else
        displayCompletedView();
    cancellables.insert(displayData->reqDisplayId().sink(
        foundation::whileAlive(this, &ParkInCompletedViewModel::applyRequiredDisplay)));
}

void ParkInCompletedViewModel::applyRequiredDisplay(RequiredDisplayId reqDisplayId)
{
    if (reqDisplayId == RequiredDisplayId::COMPLETE_PARK_IN_FORGET_HAZARD) {
        isForgetHazard = true;
        actionSubject.send(ParkInCompletedAction::setIsHiddenActionLabel{false});
    } else if (reqDisplayId == RequiredDisplayId::COMPLETE_PARK_IN) {
        isForgetHazard = false;
        actionSubject.send(ParkInCompletedAction::setIsHiddenActionLabel{true});
    }
}

void ParkInCompletedViewModel::onSessionDidEndEncounter()
{
    loopChecker_.check(typeid(*this));
    LogManager::print("Detect Disconnect", LogLevel::information, {.function = "onSessionDidEndEncounter()"});
    displayCompletedView();
}

void ParkInCompletedViewModel::onSessionCloseTimeout()
{
    loopChecker_.check(typeid(*this));
    LogManager::print("Detect Closed Timeout", LogLevel::information, {.function = "onSessionCloseTimeout()"});
    foundation::RunLoop::main().post(
        foundation::whileAlive(this, &ParkInCompletedViewModel::showCloseTerminalTimeoutWarn));
}

void ParkInCompletedViewModel::transitionToWarn(bool isIGONWarn, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    // The link is released with its close timer before the warning screen takes over.
    TerminalStore::shared()->shutdownTerminal([] {});
    BaseViewModel::transitionToWarn(isIGONWarn, causeId);
}

void ParkInCompletedViewModel::displayCompletedView()
{
    // The history row is closed before the screen says the run is over.
    EventStack::shared().push(currentHistoryId().copy(), EventCode::N001, selectedCarName());
    actionSubject.send(ParkInCompletedAction::displayCompletedView{});
}

} // namespace tolvane::app
