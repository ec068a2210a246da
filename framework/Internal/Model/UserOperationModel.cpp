/*
 * Turns each UserOperationKind from the application into writes on the operation record and on the
 * state, display and arbitration stores, together with detection starts and stops.
 * notifyUserOperation dispatches on the case. Plan choices become a long press with a parking
 * plan, button requests set only the button, and start, interrupt, timeout and cannot-start each
 * run their own sequence. cannotStart raises the activation flag and schedules restart after
 * restartInterval. restart goes on only if that flag is still up, and clears it.
 */
#include "Internal/Model/UserOperationModel.h"

#include "Internal/Model/IDetectService.h"
#include "Internal/Model/IInternalDisplayData.h"
#include "Internal/Model/IInternalSdkStateData.h"
#include "Internal/Model/IInternalSendBTData.h"
#include "Internal/Model/IWillArbitrateData.h"
#include "Internal/Model/NeutralOperation.h"
#include "foundation/RunLoop.h"

namespace tolvane {
namespace {

using Mount = MountActionOfTransmissionValue;
using Kind = UserOperationKind;

// Merges the lambdas into one visitor, so std::visit picks a handler by the case's type; a case
// with no handler fails to compile.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers without deduction for aggregates (the fuzz build's clang).
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

// Left gives plan 2 and right gives plan 5. The final return covers values outside the enum's
// cases.
BtSmpSelMd convertToBtSmpSelMd(PlanParkInDirection planDirection)
{
    switch (planDirection) {
    case PlanParkInDirection::LEFT: return BtSmpSelMd::parkplan2;
    case PlanParkInDirection::RIGHT: return BtSmpSelMd::parkplan5;
    }
    return BtSmpSelMd::parkplan0;
}

// The six directions map to plans 1 to 6 in the order the enum declares them.
BtSmpSelMd convertToBtSmpSelMd(PlanParkOutDirection planDirection)
{
    switch (planDirection) {
    case PlanParkOutDirection::FORWARD_LEFT: return BtSmpSelMd::parkplan1;
    case PlanParkOutDirection::FORWARD: return BtSmpSelMd::parkplan2;
    case PlanParkOutDirection::FORWARD_RIGHT: return BtSmpSelMd::parkplan3;
    case PlanParkOutDirection::BACKWARD_LEFT: return BtSmpSelMd::parkplan4;
    case PlanParkOutDirection::BACKWARD: return BtSmpSelMd::parkplan5;
    case PlanParkOutDirection::BACKWARD_RIGHT: return BtSmpSelMd::parkplan6;
    }
    return BtSmpSelMd::parkplan0;
}

// Forward gives plan 2 and backward plan 5, the same plans as park-in left and right.
BtSmpSelMd convertToBtSmpSelMd(PlanForwardBackwardDirection planDirection)
{
    switch (planDirection) {
    case PlanForwardBackwardDirection::FORWARD: return BtSmpSelMd::parkplan2;
    case PlanForwardBackwardDirection::BACKWARD: return BtSmpSelMd::parkplan5;
    }
    return BtSmpSelMd::parkplan0;
}

UserOperationModel::UserOperationModel(std::shared_ptr<IInternalSendBTData> sendingData,
                                       std::shared_ptr<IInternalSdkStateData> sdkStateData,
                                       std::shared_ptr<IInternalDisplayData> displayData,
                                       std::shared_ptr<IWillArbitrateData> willArbitrateData,
                                       std::shared_ptr<IDetectService> detectService)
    : sendingData(std::move(sendingData)), sdkStateData(std::move(sdkStateData)), displayData(std::move(displayData)),
      willArbitrateData(std::move(willArbitrateData)), detectService(std::move(detectService))
{
}

void UserOperationModel::notifyUserOperation(const UserOperationKind& userOperationKind)
{
    loopChecker_.check(typeid(*this));
    std::visit(
        Overloaded{
            [this](const Kind::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_IN& plan) {
                decidePlan(convertToBtSmpSelMd(plan.planDirection));
            },
            [this](const Kind::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_OUT& plan) {
                decidePlan(convertToBtSmpSelMd(plan.planDirection));
            },
            [this](const Kind::NOTIFY_DECIDE_SELECTED_DIRECTION_FORWARD_BACKWARD& plan) {
                decidePlan(convertToBtSmpSelMd(plan.planDirection));
            },
            [this](Kind::REQ_CHECK_AVAILABLE_TOLVANE) { checkAvailable(); },
            [this](Kind::REQ_START_TOLVANE) { start(); },
            [this](Kind::REQ_SWICTH_DIRECTION) {
                // Only the button is given, so act, point, selection and display are left as they
                // are in the record.
                sendingData->updateOperationData({.btn = BtSmpBtn::directionChange});
            },
            [this](Kind::REQ_FINISH_OPERATE) { sendingData->updateOperationData({.btn = BtSmpBtn::endHalfway}); },
            [this](Kind::REQ_INTERRUPT_OPERATE) { interrupt(); },
            [this](Kind::NOTIFY_RESTART_DIALOG_OK) { sendingData->updateOperationData({.btn = BtSmpBtn::restart}); },
            [this](Kind::NOTIFY_SENSING_WAIT_TIME_OUT_FINISH) { sensingWaitTimedOut(); },
            [this](Kind::REQ_CANCEL) { sendingData->updateOperationData({.btn = BtSmpBtn::end}); },
            [this](Kind::NOTIFY_CANNOT_START) { cannotStart(); },
        },
        userOperationKind.value);
}

// The button and the plan go in one update, applied under one lock, so the send thread never sees
// a long press without its plan.
void UserOperationModel::decidePlan(BtSmpSelMd sel)
{
    sendingData->updateOperationData({.btn = BtSmpBtn::longpress, .sel = sel});
}

// The registration-confirmation id is pinned, so later updates keep echoing it until a mount or
// unmount replaces it.
void UserOperationModel::checkAvailable()
{
    willArbitrateData->setWaitingInitialReceived(false);
    sendingData->updateOperationData(
        {.disp = BtMekDspId::vehicle_registration_confirmation, .dispMountAction = Mount::mount});
}

void UserOperationModel::start()
{
    // The vehicle echoes the counter from now on, so the pinned one is let go.
    sendingData->updateOperationData({.act = BtSmpAct::on,
                                      .btn = BtSmpBtn::start,
                                      .disp = BtMekDspId::connect,
                                      .dispMountAction = Mount::mount,
                                      .smpcntMountAction = Mount::unmount});
    // These run after the operation is switched on, so the state, the SENSING screen and the
    // act-on detection all follow an act that is already on.
    sdkStateData->setSdkState(SdkState::OPERATING);
    displayData->updateDisplayId(RequiredDisplayId::SENSING);
    detectService->startDetectForActOn();
}

void UserOperationModel::interrupt()
{
    // Writing (0, 0) also clears a hold that the send thread ended. The button and plan are reset,
    // and halt_background is pinned before the interrupt flag is raised.
    sendingData->updateOperationData({.x = 0,
                                      .y = 0,
                                      .btn = BtSmpBtn::def,
                                      .sel = BtSmpSelMd::parkplan0,
                                      .disp = BtMekDspId::halt_background,
                                      .dispMountAction = Mount::mount});
    willArbitrateData->setIsInterrupt(true);
}

void UserOperationModel::sensingWaitTimedOut()
{
    // Unlike cannotStart, detection is left running here and no restart is scheduled.
    sendingData->updateOperationData(neutralOperation);
    sdkStateData->setSdkState(SdkState::NOT_OPERATING);
}

void UserOperationModel::cannotStart()
{
    sendingData->updateOperationData(neutralOperation);
    sdkStateData->setSdkState(SdkState::NOT_OPERATING);
    detectService->stopDetectForRestart();
    // This flag is what restart checks, and it is cleared both by restart and by a framework
    // reset.
    willArbitrateData->setIsProccesingToActivation(true);
    // No handle is kept: a second report within the window schedules a second, independent restart.
    foundation::RunLoop::main().scheduleTimer(restartInterval, false, [self = shared_from_this()](foundation::Timer& timer) {
        // The timer is invalidated before the restart runs, so it fires only once. The captured
        // shared pointer keeps the model alive until then.
        timer.invalidate();
        self->restart();
    });
}

// This consumes the activation flag, waits for the vehicle's first message again, and shows the
// start screen that the park-out flag selects. Example: a park-out flag of true gives
// START_PARK_OUT.
void UserOperationModel::restart()
{
    // The run ended within the window and the framework was reset: the next run starts on its own.
    if (!willArbitrateData->isProccesingToActivation())
        return;
    willArbitrateData->setIsProccesingToActivation(false);
    willArbitrateData->setWaitingInitialReceived(true);
    displayData->updateDisplayId(willArbitrateData->isReceivedParkOutFlag() ? RequiredDisplayId::START_PARK_OUT
                                                                           : RequiredDisplayId::START_PARK_IN);
}

} // namespace tolvane
