#include "Class/UI/ParkOutCompleted/ViewModel/ParkOutCompletedViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunIndependent.h"

#include "foundation/WhileAlive.h"

namespace tolvane::app {

ParkOutCompletedViewModel::ParkOutCompletedViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

ParkOutCompletedViewModel::~ParkOutCompletedViewModel()
{
    if (stopSendingTimer_)
        stopSendingTimer_->invalidate();
}

bool ParkOutCompletedViewModel::transition(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    if (reqDisplayId == RequiredDisplayId::COMPLETE_PARK_OUT)
        return false;
    // The run goes on elsewhere before its link was closed: the normal end is withdrawn with the close.
    if (!stopSendingCancelFlg && stopSendingTimer_ && stopSendingTimer_->isValid())
        run_.withdraw(EventCode::N001);
    stopSendingCancelFlg = true;
    return BaseViewModel::transition(reqDisplayId, causeId);
}

void ParkOutCompletedViewModel::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    const auto& car = CarRecordStore::shared().selectedCarRecord;
    actionSubject.send(ParkOutCompletedAction::setCarImage{car ? std::optional(car->CarImagePath) : std::nullopt});
    stopSendingCancelFlg = false;
    // The screen says the run is over: its history row is closed before the screen is shown, so a run
    // killed while the link closes is not left open.
    run_ = runEnd->currentRun();
    run_.close(EventCode::N001);
    stopSendingTimer_ = run_.after(STOP_SENDING_DELAY,
        foundation::whileAlive(this, [](ParkOutCompletedViewModel& self) {
            if (!self.stopSendingCancelFlg)
                self.closeLink();
        }));
}

void ParkOutCompletedViewModel::closeLink()
{
    // The run's end: the car hears the framework finish, then the link closes.
    run_.endSession();
}

void ParkOutCompletedViewModel::exit()
{
    loopChecker_.check(typeid(*this));
    baseAction.send(BaseAction::setIndicator{});
    // A close still pending runs first: the exit waits for it, at most the close's own delay.
    const bool closePending = stopSendingTimer_ && stopSendingTimer_->isValid();
    // The exit answers the tap in any run, so that its indicator goes; what it does for the run goes
    // through the run's handle.
    runIndependent::schedule(closePending ? STOP_SENDING_DELAY : 0, false,
        foundation::whileAlive(this, [](ParkOutCompletedViewModel& self, foundation::Timer&) { self.finishExit(); }));
}

void ParkOutCompletedViewModel::finishExit()
{
    run_.close(EventCode::E003);
    // Stand-alone nothing follows the exit: a spinner left turning would read as a hang.
    if (!run_.leave())
        baseAction.send(BaseAction::hideIndicator{});
}

} // namespace tolvane::app
