/*
 * Routes the vehicle's display requests for the base view model. setBinding feeds two sources into
 * transition. Each pair of the combined display stream is posted to the main loop, and on each
 * return to the foreground the latest pair of the run under way is sent again. transition checks
 * the pair and records it as the latest on the view model, in the run's progress and in its end.
 * It then filters the request against the view model's waiting flags, and actOnDisplayId drops
 * alerts and asks the transition manager for the screen. A STOP closes the run's record with an
 * event code, then reaches the warn screen through transitionToWarn once every stacked alert is
 * gone; each public method checks it runs on the main loop.
 */
#include "Class/UI/Base/ViewModel/BaseViewModelRouting.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/ViewCategory.h"
#include "Class/Model/ViewCategoryManager.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunIndependent.h"
#include "Class/Run/RunProgress.h"
#include "Class/SharedObject/AppEventHandler.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"
#include "Class/UI/Base/ViewModel/BaseViewModelPopups.h"

#include "Internal/Model/CaseName.h"
#include "Internal/Model/IDisplayModel.h"
#include "foundation/IsOneOf.h"
#include "foundation/LoopChecker.h"
#include "foundation/WhileAlive.h"

#include <string_view>

namespace tolvane::app {
namespace {

using enum RequiredDisplayId;

using foundation::isOneOf;

// Maps a stop's cause to the event code the run's record closes with. Four causes have codes of
// their own, and any other cause, DEF included, gives E010; SYS_INSPECT, for example, closes with
// E012.
EventCode stopReason(CauseId causeId)
{
    switch (causeId) {
    case CauseId::ABNORMAL_END:
        return EventCode::E011;
    case CauseId::SYS_INSPECT:
        return EventCode::E012;
    case CauseId::SYS_CONFIRM:
        return EventCode::E013;
    case CauseId::ABNORMAL_BUTTERY_STATUS:
        return EventCode::E015;
    default:
        return EventCode::E010;
    }
}

} // namespace

void BaseViewModelRouting::setBinding(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelRouting));
    // Both sinks live in the view model's own cancellables, so they capture only a weak pointer; a
    // strong one would make the view model hold itself.
    std::weak_ptr<BaseViewModel> weak = viewModel.weak_from_this();
    // dropFirst skips the first value published, and the filter passes only false. Routing
    // therefore runs on each return to the foreground, never on going to the background.
    viewModel.cancellables.insert(
        AppEventHandler::eventHandlerDelegate()
            ->isBackground.publisher()
            .dropFirst()
            .filter([](const bool& isBackground) { return !isBackground; })
            .sink(foundation::whileAlive(weak, [](BaseViewModel& self, const bool&) {
                const auto [reqDisplayId, causeId] = BaseViewModelPopups::latestOfThisRun(self);
                // Activation and sensing requests are not sent again on return; any other pair
                // still passes every check in transition.
                if (isOneOf(reqDisplayId, {START_PARK_IN, START_PARK_OUT, SENSING}))
                    return;
                self.transition(reqDisplayId, causeId);
            })));

    // The framework may publish from the send thread: log where the value arrives, decide on main.
    // The framework's data outlive every screen, so what they hold must not keep a closed screen's
    // view model, its timers and its alerts' answers alive. The pair is the vehicle's state as it
    // stands, no late work of a run: routed on the next turn to whatever run is under way then.
    viewModel.cancellables.insert(viewModel.displayCausePublisher.sink([weak](const BaseViewModel::DisplayCause& pair) {
        const auto [reqDisplayId, causeId] = pair;
        LogManager::print("reqDisplayId: " + caseName(reqDisplayId) + ", causeId: " + caseName(causeId), LogLevel::debug,
                          {.function = "setBinding()"});
        // Deferred to the next turn of the main loop. The stale Bluetooth or link pop-up is
        // dropped before transition, so it goes even when transition refuses the pair.
        runIndependent::post(foundation::whileAlive(weak, [reqDisplayId, causeId](auto& self) {
            BaseViewModelPopups::dropAlertOfStateGone(self, causeId);
            self.transition(reqDisplayId, causeId);
        }));
    }));
}

bool BaseViewModelRouting::isValidPair(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelRouting));
    const auto raw = static_cast<int>(reqDisplayId);
    // Depends on the enum's declaration order. Any id from VALID_VEHICLE through RESUME is valid
    // only with DEF; outside that range only HALT and STOP are valid, and only with a cause. So
    // (RESUME, DEF) and (STOP, ABNORMAL_END) pass, while (HALT, DEF) fails.
    if (raw >= static_cast<int>(VALID_VEHICLE) && raw <= static_cast<int>(RESUME))
        return causeId == CauseId::DEF;
    return (reqDisplayId == HALT || reqDisplayId == STOP) && causeId != CauseId::DEF;
}

bool BaseViewModelRouting::transition(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelRouting));
    constexpr std::string_view function = "transition(reqDisplayId:causeId:)";
    LogManager::print("transition->" + caseName(reqDisplayId) + ":" + caseName(causeId), LogLevel::debug, {.function = function});
    if (!isValidPair(reqDisplayId, causeId)) {
        LogManager::print("Skip the transition. validateDisplayId is false. " + viewModel.screenName() +
                              " view. displayViewCategory : " + caseName(reqDisplayId),
                          LogLevel::information, {.function = function});
        return false;
    }
    // The pair is recorded before the ending, enabled and waiting checks, so latestOfThisRun and
    // the run's bookkeeping see it even when no screen changes.
    viewModel.latestReqDisplayId = reqDisplayId;
    viewModel.latestCauseId = causeId;
    viewModel.latestRun = viewModel.runProgress->run();
    viewModel.runProgress->noteRequest(reqDisplayId, causeId);
    viewModel.runEnd->carEndedUnseen(false, reqDisplayId, causeId);
    // Moved on now, the run would be left on a screen over a closed link.
    if (viewModel.runProgress->isEnding()) {
        LogManager::print("Skip the transition. The run is ending. " + viewModel.screenName() + " view. displayViewCategory : " + caseName(reqDisplayId),
                          LogLevel::information, {.function = function});
        return false;
    }

    if (!viewModel.transitionEnabled(reqDisplayId)) {
        LogManager::print("Skip the transition. transitionEnabled is false. " + viewModel.screenName() +
                              " view. displayViewCategory : " + caseName(reqDisplayId),
                          LogLevel::information, {.function = function});
        return false;
    }
    // While the stop confirmation is open or a warn confirmation's answer is awaited, only starts,
    // completions, HALT and STOP get through. A SEL_PARK_IN, for example, is dropped here but
    // stays recorded as the latest.
    if ((viewModel.isShowStopConfirmation || viewModel.isWaitingAfterWarnConfirmation) &&
        !isOneOf(reqDisplayId, {START_PARK_IN, START_PARK_OUT, COMPLETE_PARK_IN, COMPLETE_PARK_IN_FORGET_HAZARD, COMPLETE_PARK_OUT, HALT, STOP}))
        return false;
    // A repeated RESUME is ignored while the resume's answer is awaited. Any other request ends
    // that wait and hides the indicator before it is acted on.
    if (viewModel.isWaitingAfterResume()) {
        if (reqDisplayId == RESUME)
            return false;
        viewModel.setWaitingAfterResume(false);
        viewModel.baseAction.send(BaseAction::hideIndicator{});
    }
    // Any request that gets this far ends the wait after an override, and the display model is
    // told the display is back under SDK control.
    if (viewModel.isWaitingResumeAfterOverride) {
        viewModel.displayModel->notifyDisplayOutsideSdkControl(false);
        viewModel.isWaitingResumeAfterOverride = false;
    }
    actOnDisplayId(viewModel, reqDisplayId, causeId);
    // True for the five final screens and false for every other id; each refusal above also
    // returns false.
    return isOneOf(reqDisplayId, {REACH_POINT, COMPLETE_PARK_IN, COMPLETE_PARK_IN_FORGET_HAZARD, COMPLETE_PARK_OUT, STOP});
}

void BaseViewModelRouting::actOnDisplayId(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId)
{
    // Copied so the closure handed over with removeAllStackAlert carries its own router rather
    // than reaching back into the view model.
    auto router = viewModel.transitionManager;
    // Removes the other stacked alerts for this pair and shows the screen at once; a null member,
    // as for VALID_VEHICLE, only removes.
    auto dropOtherAlertsAnd = [&](void (ITransitionManager::*show)()) {
        viewModel.baseAction.send(BaseAction::removeOtherStack{reqDisplayId, causeId});
        if (show)
            (router.get()->*show)();
    };
    // The screen is shown only as the completion of removing every stacked alert, so a completed
    // screen never appears under a leftover alert.
    auto emptyAlertsThen = [&](void (ITransitionManager::*show)()) {
        viewModel.baseAction.send(BaseAction::removeAllStackAlert{[router, show] { (router.get()->*show)(); }});
    };
    switch (reqDisplayId) {
    case VALID_VEHICLE:
    case VALID_VEHICLE_BLINKER:
        dropOtherAlertsAnd(nullptr);
        break;
    case START_PARK_IN:
        dropOtherAlertsAnd(&ITransitionManager::showParkInActivation);
        break;
    case START_PARK_OUT:
        dropOtherAlertsAnd(&ITransitionManager::showParkOutActivation);
        break;
    case SENSING:
        dropOtherAlertsAnd(&ITransitionManager::showRequestIDWaiting);
        break;
    case SEL_PARK_IN:
        dropOtherAlertsAnd(&ITransitionManager::showPlanParkIn);
        break;
    case SEL_PARK_OUT:
        dropOtherAlertsAnd(&ITransitionManager::showPlanParkOut);
        break;
    case SEL_FORWARD_BACKWARD:
        dropOtherAlertsAnd(&ITransitionManager::showPlanForwardBackward);
        break;
    case OPERATE: {
        viewModel.baseAction.send(BaseAction::removeOtherStack{reqDisplayId, causeId});
        auto store = TerminalStore::shared();
        // Coming back to the operating screen after an interruption clears the terminal's
        // interrupted flag and the indicator left from it.
        if (store->isInterrupted()) {
            store->setInterrupted(false);
            viewModel.baseAction.send(BaseAction::hideIndicator{});
        }
        router->showOperating();
        break;
    }
    case REACH_POINT:
        // Arrival drops only the stop confirmation; other stacked alerts stay.
        viewModel.baseAction.send(BaseAction::removeStack{DisplayPriority::stopConfirmation});
        router->showArrival();
        break;
    case COMPLETE_PARK_IN:
        emptyAlertsThen(&ITransitionManager::showParkInCompleted);
        break;
    case COMPLETE_PARK_IN_FORGET_HAZARD:
        emptyAlertsThen(&ITransitionManager::showParkInCompletedForgetHazard);
        break;
    case COMPLETE_PARK_OUT:
        emptyAlertsThen(&ITransitionManager::showParkOutCompleted);
        break;
    case RESUME:
        viewModel.displayWarnConfirmation(RESUME, causeId);
        break;
    case HALT:
        // The HALT pop-up is suppressed on a view model whose excludeReqDisplayId is HALT.
        if (viewModel.excludeReqDisplayId != HALT)
            viewModel.displayWarnConfirmation(HALT, causeId);
        break;
    case STOP:
        transitionToStop(viewModel, causeId);
        break;
    case DEF:
        break;
    }
}

void BaseViewModelRouting::returnToRunScreen(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelRouting));
    // Goes straight to actOnDisplayId with DEF. The pair is neither validated nor recorded, so
    // latestReqDisplayId and the run's progress keep the vehicle's own request.
    actOnDisplayId(viewModel, reqDisplayId, CauseId::DEF);
}

void BaseViewModelRouting::returnToRunsEnd(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelRouting));
    // Every other end is simply shown again. A STOP skips transitionToStop, so the run's record is
    // not closed twice and carStopped is not called again.
    if (reqDisplayId != STOP) {
        actOnDisplayId(viewModel, reqDisplayId, causeId);
        return;
    }
    viewModel.transitionToWarn(ViewCategoryManager::shared().getViewCategory(STOP, causeId) == ViewCategory::endInVehicle, causeId);
}

bool BaseViewModelRouting::showEndAskedMeanwhile(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelRouting));
    const auto end = viewModel.runProgress->end();
    // Returns false when no end was noted, or when the run is already ending and its own path
    // handles the screen.
    if (!end || viewModel.runProgress->isEnding())
        return false;
    // Not every screen has a name of its own in the logs.
    const std::string screen = viewModel.screenName().empty() ? "a screen that does not follow the car" : viewModel.screenName();
    LogManager::print("The run ended while " + screen + " was on show: " + caseName(end->reqDisplayId) + ":" +
                          caseName(end->causeId),
                      LogLevel::information, {.function = "transition(reqDisplayId:causeId:)"});
    // Shows the noted end directly, without transition's bookkeeping, since the pair was recorded
    // when it arrived.
    actOnDisplayId(viewModel, end->reqDisplayId, end->causeId);
    return true;
}

void BaseViewModelRouting::transitionToStop(BaseViewModel& viewModel, CauseId causeId)
{
    viewModel.baseAction.send(BaseAction::setCurrentAlertDismissForWarn{});
    // The record is closed with the cause's code before the run is marked stopped. The category is
    // read now, because the warn screen follows only after the alert removal completes.
    viewModel.runEnd->currentRun().close(stopReason(causeId));
    viewModel.runEnd->carStopped();
    const bool inVehicleWarning = ViewCategoryManager::shared().getViewCategory(STOP, causeId) == ViewCategory::endInVehicle;
    // The view model keeps what it published last: holding itself there would never let it go.
    std::weak_ptr<BaseViewModel> weak = viewModel.weak_from_this();
    viewModel.baseAction.send(BaseAction::removeAllStackAlert{foundation::whileAlive(
        weak, [inVehicleWarning, causeId](auto& self) { self.transitionToWarn(inVehicleWarning, causeId); })});
}

void BaseViewModelRouting::transitionToWarn(BaseViewModel& viewModel, bool isIGONWarn, CauseId causeId)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelRouting));
    // These eight error stacks are cleared before the warn screen, so none of them stays over it.
    for (auto priority : {DisplayPriority::checkBluetoothError, DisplayPriority::checkCommunicationDisruptedError,
                          DisplayPriority::stopConfirmation, DisplayPriority::dcuCsrError, DisplayPriority::dcuIdtError,
                          DisplayPriority::checkSumError, DisplayPriority::fixedClearSonerCounterError, DisplayPriority::mekDisplayError})
        viewModel.baseAction.send(BaseAction::removeStack{priority});
    // DEAD_LOCK always gets the IG-ON warn screen, even when its category is not endInVehicle.
    if (causeId == CauseId::DEAD_LOCK || isIGONWarn)
        viewModel.transitionManager->showIGONWarn(causeId);
    else
        viewModel.transitionManager->showWarn(causeId);
}

bool BaseViewModelRouting::transitionWithoutScreenChange(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelRouting));
    // Only a pair that ends the run reaches the run's end, flagged as unseen; the result is always
    // false, since no screen changes.
    if (ViewCategoryManager::endsTheRun(reqDisplayId, causeId))
        viewModel.runEnd->carEndedUnseen(true, reqDisplayId, causeId);
    return false;
}

} // namespace tolvane::app
