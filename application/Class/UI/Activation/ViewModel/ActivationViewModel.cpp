/*
 * Runs the activation step: it publishes the selected car's name and picture and turns the
 * vehicle's park-in and park-out requests into the start button to show. A one-second timer limits
 * the wait and ends the run after 180 s. The timer holds the run that was current when it started,
 * so its time-out closes that run. Starting, changing car and confirming the cancel each stop the
 * timer before they act.
 */
#include "Class/UI/Activation/ViewModel/ActivationViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunRepeatingTimer.h"

#include "Internal/Model/IDisplayData.h"
#include "Internal/Model/IUserOperationModel.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {
namespace {

foundation::Seconds now()
{
    return foundation::RunLoop::main().clock().now();
}

} // namespace

ActivationViewModel::ActivationViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

bool ActivationViewModel::transitionEnabled(RequiredDisplayId reqDisplayId)
{
    loopChecker_.check(typeid(*this));
    // Park-in and park-out requests stay on this screen: loadScreenContents turns them into the
    // choice of start button.
    return reqDisplayId != RequiredDisplayId::START_PARK_IN && reqDisplayId != RequiredDisplayId::START_PARK_OUT;
}

void ActivationViewModel::startTimeoutCheck()
{
    loopChecker_.check(typeid(*this));
    // Held weakly so the timer does not keep the model alive; a tick after the model is gone
    // invalidates the timer.
    std::weak_ptr<ActivationViewModel> weak = std::static_pointer_cast<ActivationViewModel>(shared_from_this());
    // The screen may stay under a next run: its time-out belongs to the run that started it.
    const RunHandle run = runEnd->currentRun();
    startTimeoutTimer = repeatWhileLive(run, TIMER_INTERVAL, [weak, run](foundation::Timer& timer) {
        if (const auto self = weak.lock())
            self->tick(timer, run);
        else
            timer.invalidate();
    });
    // The first start stamps the time. A later start keeps that stamp, so the 180 s count from the
    // first start, and it fires at once unless toSettings is set. Stamped at 0 and restarted at
    // 200, the immediate tick ends the run without waiting a second.
    if (!timerStartDate)
        timerStartDate = now();
    else if (!toSettings)
        startTimeoutTimer->fire();
}

void ActivationViewModel::stopTimeoutCheck()
{
    loopChecker_.check(typeid(*this));
    if (startTimeoutTimer)
        startTimeoutTimer->invalidate();
}

void ActivationViewModel::tick(foundation::Timer& timer, const RunHandle& run)
{
    // Without a stamp the difference is 0 and nothing happens. Stamped at 10, the tick at 189
    // returns (179 < 180) and the one at 190 ends the run.
    if (now() - timerStartDate.value_or(now()) < TIMEOUT_TIME)
        return;
    // Invalidated first so no later tick repeats the ending.
    timer.invalidate();
    run.endSession();
    run.close(EventCode::E004);
    transitionManager->showWarn(InAppWarningKind::timedOutActivation);
}

void ActivationViewModel::loadScreenContents()
{
    loopChecker_.check(typeid(*this));
    const auto& selected = CarRecordStore::shared().selectedCarRecord;
    if (!selected) {
        // Only reachable by a stray start request: without a car there is nothing to start.
        stopTimeoutCheck();
        transitionManager->popToRootViewController();
        return;
    }
    action.send(ActivationAction::setConnectionSuccessLabel{selected->CarName});
    action.send(ActivationAction::setCarImage{selected->CarImagePath});
    // Other display ids leave the buttons as they are.
    cancellables.insert(displayData->reqDisplayId().sink(
        foundation::whileAlive(this, [](ActivationViewModel& self, RequiredDisplayId reqDisplayId) {
            if (reqDisplayId == RequiredDisplayId::START_PARK_OUT)
                self.action.send(ActivationAction::setButtonImage{true});
            else if (reqDisplayId == RequiredDisplayId::START_PARK_IN)
                self.action.send(ActivationAction::setButtonImage{false});
        })));
}

void ActivationViewModel::requestStart()
{
    loopChecker_.check(typeid(*this));
    stopTimeoutCheck();
    userOperationModel->notifyUserOperation(UserOperationKind::REQ_START_TOLVANE{});
}

void ActivationViewModel::changeVehicle()
{
    loopChecker_.check(typeid(*this));
    stopTimeoutCheck();
    // The next run begins with the end of this one.
    transitionManager->showConnectionConfirmation();
}

void ActivationViewModel::tapCancelConfirmationPopupButtonYes()
{
    loopChecker_.check(typeid(*this));
    stopTimeoutCheck();
    // The run is looked up after its session ends, and closing with E003 is posted to it rather
    // than done here.
    runEnd->endSession();
    const RunHandle run = runEnd->currentRun();
    run.post([run] { run.closeAndLeave(EventCode::E003); });
}

} // namespace tolvane::app
