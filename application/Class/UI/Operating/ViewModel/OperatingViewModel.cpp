/*
 * Implements the operating screen's view model over vehicle state reports. operatingWillAppear()
 * resets the screen, subscribes to operate and obstacle reports and replays the latest operate
 * report; each operate report becomes button-state, progress and direction actions, and each
 * obstacle report becomes sonar actions. The user's requests (direction change, interruption,
 * ending halfway) notify the user operation model and show the base indicator or a confirmation
 * pop-up. presentedPopup_ records which pop-up is up, so that only this model's own pop-ups are
 * dismissed. Two one-shot timers replay the hint and release the vibration generator.
 */
#include "Class/UI/Operating/ViewModel/OperatingViewModel.h"

#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/VibrationGenerator.h"
#include "Class/Run/RunIndependent.h"
#include "Class/Run/RunProgress.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/BaseViewModelPopups.h"

#include "Internal/Model/IUserOperationModel.h"
#include "Internal/Model/IVehicleStateData.h"
#include "foundation/UserDefaults.h"

#include "R.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {
namespace {

bool isForwardGroup(OperateDirection direction)
{
    return direction == OperateDirection::FORWARD_LEFT || direction == OperateDirection::FORWARD ||
           direction == OperateDirection::FORWARD_RIGHT;
}

// Dropping the reference as well as invalidating it lets later "if (timer)" checks see no timer.
void cancel(foundation::TimerRef& timer)
{
    if (timer)
        timer->invalidate();
    timer.reset();
}

} // namespace

OperatingViewModel::OperatingViewModel(BaseViewModelInjection injection, std::shared_ptr<IVehicleStateData> vehicleStateData,
                                       std::shared_ptr<IUserOperationModel>)
    : BaseViewModel(std::move(injection)), vehicleStateData(std::move(vehicleStateData))
{
    // Held by the model itself, so it goes with the model.
    latestOperateInfoSubscription_ =
        this->vehicleStateData->operateInfo().sink([this](const OperateInfo& info) { latestOperateInfo_ = info; });
}

OperatingViewModel::~OperatingViewModel()
{
    // The timers are stopped so they cannot fire after the model is destroyed.
    if (releaseShakeGeneratorTimer_)
        releaseShakeGeneratorTimer_->invalidate();
    if (showHintTimer_)
        showHintTimer_->invalidate();
}

bool OperatingViewModel::presentsOwnPopup() const
{
    // Warnings, settings and the stop confirmation are not this model's own and are never
    // dismissed by it.
    return presentedPopup_ == PopupKind::directionChangeConfirmation || presentedPopup_ == PopupKind::endHalfwayConfirmation ||
           presentedPopup_ == PopupKind::obstacle;
}

void OperatingViewModel::displayLockChanged(bool isLocked)
{
    // Only an unlock reactivates the control; locking changes nothing here.
    if (isLocked)
        return;
    controlAction_.send(ControlAction::setActive{true});
    isLockingDisplay = false;
}

void OperatingViewModel::onSessionDidEndEncounter()
{
    // A relinked unit must never drive on a hold begun on the old link: the finger has to lift and press again.
    controlAction_.send(ControlAction::setActive{false});
}

void OperatingViewModel::resetBaseAction()
{
    controlAction_.send(ControlAction::willDisappear{});
}

void OperatingViewModel::clearCancellables()
{
    BaseViewModel::clearCancellables();
    // The cached latest operate report and its subscription survive this.
    vehicleReports_.removeAll();
}

void OperatingViewModel::displayWarnConfirmation(InAppWarningKind appWarningKind)
{
    BaseViewModel::displayWarnConfirmation(appWarningKind);
}

void OperatingViewModel::operatingWillAppear()
{
    loopChecker_.check(typeid(*this));
    baseAction.send(BaseAction::hideIndicator{});
    isLockingDisplay = false;
    controlAction_.send(ControlAction::setActive{true});
    // Checked before presentedPopup_ is cleared, since presentsOwnPopup() reads it.
    if (presentsOwnPopup())
        action_.send(Action::dismissPresentedViewController{});
    presentedPopup_.reset();
    requestingThing.reset();
    // Progress 0 of 0 resets the control until the first report.
    controlAction_.send(ControlAction::setProgress{0, 0});
    action_.send(Action::initView{});

    // Clearing first keeps repeated appearances from subscribing twice.
    vehicleReports_.removeAll();
    vehicleReports_.insert(vehicleStateData->operateInfo().sink(
        foundation::whileAlive(this, [](OperatingViewModel& self, const OperateInfo& info) { self.handle(info); })));
    vehicleReports_.insert(vehicleStateData->obstacleInfo().sink(
        foundation::whileAlive(this, [](OperatingViewModel& self, const ObstacleInfo& info) { self.handle(info); })));

    // The hint stays hidden once the user default is set.
    const bool hintHidden = foundation::UserDefaults::standard()->boolean(rawValue(UserDefaultsKey::notShowPowerOffButtonHint));
    action_.send(Action::setStatePowerOffButtonHintView{hintHidden});
    if (TerminalStore::shared()->isInterrupted())
        baseAction.send(BaseAction::setIndicator{});
    // Last, so that the views that take the latest action as they subscribe show it too.
    if (latestOperateInfo_)
        handle(*latestOperateInfo_);
}

void OperatingViewModel::handle(const OperateInfo& operateInfo)
{
    // Reports are dropped while the stop confirmation is shown.
    if (isShowStopConfirmation)
        return;
    updateButtonStates(operateInfo);
    setProgressValue(operateInfo);
    // The remaining distance is scaled by 0.1 for the action's field; e.g. 250 is sent as 25.
    action_.send(Action::applyDriveDirectionAndProgress{operateInfo.operateDirection, operateInfo.remainDistance * 0.1});
}

void OperatingViewModel::updateButtonStates(const OperateInfo& operateInfo)
{
    // isForward_ still holds the previous report's direction here, so this must run before
    // setProgressValue() updates it.
    const bool fwd = isForwardGroup(operateInfo.operateDirection);
    // The vehicle has taken up the new direction.
    if (fwd != isForward_)
        baseAction.send(BaseAction::hideIndicator{});

    switch (operateInfo.operateDirectionSwitchReq) {
    case OperateReq::HIDDEN:
        action_.send(Action::setStateDirectionChangeBackwardButton{true, false});
        action_.send(Action::setStateDirectionChangeForwardButton{true, false});
        break;
    case OperateReq::DISABLE:
    case OperateReq::ENABLE: {
        // Only the button that turns the other way shows.
        const bool enabled = operateInfo.operateDirectionSwitchReq == OperateReq::ENABLE;
        // Only the button for the other way shows: going forward, the backward button is shown and
        // the forward one hidden.
        action_.send(Action::setStateDirectionChangeBackwardButton{!fwd, enabled});
        action_.send(Action::setStateDirectionChangeForwardButton{fwd, enabled});
        break;
    }
    }

    switch (operateInfo.operateInterruptReq) {
    case OperateReq::HIDDEN:
        action_.send(Action::setStateInterruptView{true, true});
        break;
    case OperateReq::ENABLE:
        action_.send(Action::setStateInterruptView{false, true});
        break;
    case OperateReq::DISABLE: {
        // The vehicle has accepted the interruption.
        auto store = TerminalStore::shared();
        // The interruption flag is cleared only when not waiting to resume after an override.
        if (store->isInterrupted() && !isWaitingResumeAfterOverride) {
            store->setInterrupted(false);
            baseAction.send(BaseAction::hideIndicator{});
        }
        action_.send(Action::setStateInterruptView{false, false});
        break;
    }
    }

    switch (operateInfo.operateFinishReq) {
    case OperateReq::HIDDEN:
        action_.send(Action::setStateEndHalfwayView{true, true});
        break;
    case OperateReq::DISABLE:
        action_.send(Action::setStateEndHalfwayView{false, false});
        break;
    case OperateReq::ENABLE:
        action_.send(Action::setStateEndHalfwayView{false, true});
        break;
    }
}

void OperatingViewModel::setProgressValue(const OperateInfo& operateInfo)
{
    // A change in either view's visibility counts as a change of phase.
    const bool directionHidden = operateInfo.operateDirectionSwitchReq == OperateReq::HIDDEN;
    const bool endHidden = operateInfo.operateFinishReq == OperateReq::HIDDEN;
    // The first report counts as no change.
    const bool changed = isHiddenDirectionChangeButton_.value_or(directionHidden) != directionHidden ||
                         isHiddenEndHalfWayView_.value_or(endHidden) != endHidden;
    // A visibility change closes this model's own pop-up, which may no longer apply.
    if (changed && presentsOwnPopup())
        action_.send(Action::dismissPresentedViewController{});
    isHiddenDirectionChangeButton_ = directionHidden;
    isHiddenEndHalfWayView_ = endHidden;

    const bool fwd = isForwardGroup(operateInfo.operateDirection);
    int64_t progress = 0;
    // Progress counts the distance covered since the denominator was set; e.g. max 500 and
    // remaining 320 give 180, and remaining 600 is clamped to 0. A visibility change, a switch of
    // direction group or no denominator yet resets the denominator to the remaining distance, with
    // progress 0.
    if (progressMaxValue_ != 0 && !changed && fwd == isForward_) {
        progress = std::max<int64_t>(progressMaxValue_ - operateInfo.remainDistance, 0);
    } else {
        progressMaxValue_ = operateInfo.remainDistance;
        LogManager::print("Reset denominator " + std::to_string(progressMaxValue_) + " .", LogLevel::information,
                          {.function = "setProgressValue(operateInfo:)"});
    }
    isForward_ = fwd;
    controlAction_.send(ControlAction::setProgress{static_cast<double>(progress), static_cast<double>(progressMaxValue_)});
}

void OperatingViewModel::handle(const ObstacleInfo& obstacleInfo)
{
    if (isShowStopConfirmation)
        return;
    // The positions go first, then the moving-objects flag.
    clearSonerDetectionAction_.send(ClearSonerDetectionAction::setObstaclePositions{obstacleInfo.obstacles});
    clearSonerDetectionAction_.send(ClearSonerDetectionAction::setIsMovingObjects{!obstacleInfo.moves.empty()});
}

void OperatingViewModel::didRequestDirectionChange()
{
    requestingThing = RequestThing::directionChange;
    userOperationModel->notifyUserOperation(UserOperationKind::REQ_SWICTH_DIRECTION{});
    baseAction.send(BaseAction::setIndicator{});
}

void OperatingViewModel::didRequestInterrupt()
{
    // The hold control stops driving at once, before either path below.
    controlAction_.send(ControlAction::setActive{false});
    // A car that halts with a cause does not answer the interruption while the cause lasts: a veil
    // waiting for it would leave the user no way to end the run, so its question is asked at once.
    if (const auto question = runProgress->openQuestion(); question && question->reqDisplayId == RequiredDisplayId::HALT) {
        // Unlike the ordinary path, the store is not marked interrupted and no indicator is shown.
        userOperationModel->notifyUserOperation(UserOperationKind::REQ_INTERRUPT_OPERATE{});
        displayWarnConfirmation(RequiredDisplayId::RESUME, CauseId::DEF);
        return;
    }
    // The flag is cleared later by updateButtonStates() once the vehicle reports the interruption
    // request as DISABLE.
    TerminalStore::shared()->setInterrupted(true);
    baseAction.send(BaseAction::setIndicator{});
    userOperationModel->notifyUserOperation(UserOperationKind::REQ_INTERRUPT_OPERATE{});
}

void OperatingViewModel::didRequestEndHalfway()
{
    controlAction_.send(ControlAction::setActive{false});
    // Set before the pop-up is sent, so dismissPresentedPopup() treats it as this model's own.
    presentedPopup_ = PopupKind::endHalfwayConfirmation;
    showEndHalfwayConfirmation();
}

void OperatingViewModel::showEndHalfwayConfirmation()
{
    const auto languages = textLanguages();
    // Both answers are bound through whileAlive to this model.
    auto yes = std::make_shared<CustomAlertAction>(R::string::localizable::Parking_EndHalfwayPopupYes(languages),
        CustomAlertControllerAction::defaultAction,
        foundation::whileAlive(this, [](OperatingViewModel& self, CustomAlertAction&) { self.confirmEndHalfway(); }));
    auto no = std::make_shared<CustomAlertAction>(R::string::localizable::Parking_EndHalfwayPopupNo(languages),
        CustomAlertControllerAction::cancel,
        foundation::whileAlive(this, [](OperatingViewModel& self, CustomAlertAction&) { self.cancelEndHalfway(); }));
    action_.send(Action::showEndHalfwayConfirmationPopup{std::move(yes), std::move(no)});
}

void OperatingViewModel::confirmEndHalfway()
{
    // The pop-up closed on its answer: what the screen presents next, the menu among them, is not its own.
    presentedPopup_.reset();
    requestingThing = RequestThing::endHalfway;
    runProgress->noteEndHalfwayAsked();
    userOperationModel->notifyUserOperation(UserOperationKind::REQ_FINISH_OPERATE{});
    baseAction.send(BaseAction::setIndicator{});
}

void OperatingViewModel::cancelEndHalfway()
{
    // Declining repeats the appearance step: the control is reactivated, the pop-up record cleared
    // and the latest report replayed before the vehicle's question is asked again.
    operatingWillAppear();
    BaseViewModelPopups::askTheVehiclesQuestionAgain(*this);
}

void OperatingViewModel::startShowHintTimer()
{
    // Restarting replaces any pending hint, so at most one is scheduled.
    if (showHintTimer_)
        showHintTimer_->invalidate();
    // Draws only: a hint on the control.
    showHintTimer_ = runIndependent::schedule(
        durationToShowHint, false, foundation::whileAlive(this, [](OperatingViewModel& self) {
            // The reference is dropped before the hint plays, so a new start sees no pending
            // timer.
            cancel(self.showHintTimer_);
            self.controlAction_.send(ControlAction::playHintAnimation{});
        }));
}

void OperatingViewModel::startReleaseShakeGeneratorTimer()
{
    // The generator is created lazily and reused across pulses.
    if (!vibrationGenerator_)
        vibrationGenerator_ = std::make_unique<VibrationGenerator>();
    vibrationGenerator_->vibrate();
    // Each pulse restarts the countdown, so the generator is dropped releaseShakeGeneratorInterval
    // after the last pulse.
    if (releaseShakeGeneratorTimer_)
        releaseShakeGeneratorTimer_->invalidate();
    // Lets the phone's vibration go, whatever run is under way.
    releaseShakeGeneratorTimer_ = runIndependent::schedule(releaseShakeGeneratorInterval, false,
        foundation::whileAlive(this, [](OperatingViewModel& self, foundation::Timer&) {
            self.vibrationGenerator_.reset();
            cancel(self.releaseShakeGeneratorTimer_);
        }));
}

void OperatingViewModel::stopTimers()
{
    // Unlike cancel(), this keeps the timer references and leaves the generator in place.
    if (releaseShakeGeneratorTimer_)
        releaseShakeGeneratorTimer_->invalidate();
    if (showHintTimer_)
        showHintTimer_->invalidate();
}

void OperatingViewModel::dismissPresentedPopup()
{
    if (presentsOwnPopup())
        action_.send(Action::dismissPresentedViewController{});
}

void OperatingViewModel::willPresentViewController(bool isWarning)
{
    // Only a warning is recorded; any other presentation leaves presentedPopup_ as it was, but
    // still deactivates the control.
    if (isWarning)
        presentedPopup_ = PopupKind::warning;
    controlAction_.send(ControlAction::setActive{false});
}

void OperatingViewModel::willDisappear()
{
    // Clears the pop-up record and both waiting flags, sends none to the base and screen
    // publishers, and deactivates the control.
    presentedPopup_.reset();
    isWaitingAfterWarnConfirmation = false;
    isShowStopConfirmation = false;
    baseAction.send(BaseAction::none{});
    action_.send(Action::none{});
    controlAction_.send(ControlAction::setActive{false});
}

} // namespace tolvane::app
