#include "Class/UI/ParkInCompleted/ViewModel/ParkInCompletedViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"
#include "Class/UI/Base/ViewModel/BaseViewModelRouting.h"

#include "Internal/Model/IDisplayData.h"
#include "foundation/IsOneOf.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {

ParkInCompletedViewModel::ParkInCompletedViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

void ParkInCompletedViewModel::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    const auto& car = CarRecordStore::shared().selectedCarRecord;
    actionSubject.send(ParkInCompletedAction::setCarImage{car ? std::optional(car->CarImagePath) : std::nullopt});
    // The car has parked: the history row says so before the screen waits for the car to end the
    // session, so a run killed meanwhile is not left open.
    run_ = runEnd->currentRun();
    run_.close(EventCode::N001);
    waitingForSessionEnd_ = TerminalStore::shared()->isConnected();
    if (waitingForSessionEnd_)
        TerminalStore::shared()->closeTimerStart(std::nullopt, true, runProgress->lifetime());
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

bool ParkInCompletedViewModel::transition(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    // The run goes on elsewhere before the car ended the session: the normal end is withdrawn, so that
    // what the run comes to is recorded.
    if (BaseViewModelRouting::isValidPair(reqDisplayId, causeId) &&
        !foundation::isOneOf(reqDisplayId, {RequiredDisplayId::COMPLETE_PARK_IN, RequiredDisplayId::COMPLETE_PARK_IN_FORGET_HAZARD}))
        withdrawRunEnd();
    return BaseViewModel::transition(reqDisplayId, causeId);
}

void ParkInCompletedViewModel::onSessionDidEndEncounter()
{
    loopChecker_.check(typeid(*this));
    LogManager::print("Detect Disconnect", LogLevel::information, {.function = "onSessionDidEndEncounter()"});
    waitingForSessionEnd_ = false;
    displayCompletedView();
}

void ParkInCompletedViewModel::onSessionCloseTimeout()
{
    loopChecker_.check(typeid(*this));
    LogManager::print("Detect Closed Timeout", LogLevel::information, {.function = "onSessionCloseTimeout()"});
    // The time-out's warning records the normal end itself.
    waitingForSessionEnd_ = false;
    run_.post(foundation::whileAlive(this, &ParkInCompletedViewModel::showCloseTerminalTimeoutWarn));
}

void ParkInCompletedViewModel::transitionToWarn(bool isIGONWarn, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    withdrawRunEnd();
    // The link is released with its close timer before the warning screen takes over.
    TerminalStore::shared()->shutdownTerminal([] {});
    BaseViewModel::transitionToWarn(isIGONWarn, causeId);
}

void ParkInCompletedViewModel::displayCompletedView()
{
    // Also after a withdrawal: the car ended the session, the run is over.
    run_.close(EventCode::N001);
    run_.endSession();
    actionSubject.send(ParkInCompletedAction::displayCompletedView{});
}

void ParkInCompletedViewModel::withdrawRunEnd()
{
    if (!waitingForSessionEnd_)
        return;
    waitingForSessionEnd_ = false;
    run_.withdraw(EventCode::N001);
}

} // namespace tolvane::app
