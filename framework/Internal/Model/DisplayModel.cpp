/*
 * Turns the screens the application reports into the display id and touch fields of the outgoing
 * operation data. It ends detection and the operation when a run completes or stops, and it sets
 * the framework state to not operating once the act is off. Before acting, each notify method
 * checks that it runs on the main loop. Screen changes are dropped while in the background, under
 * a foreign screen or during an interrupt. The foreign-screen and popup reports are published
 * before any other step, so later screen changes see them.
 */
#include "Internal/Model/DisplayModel.h"

#include "Internal/Model/IBtMekConverter.h"
#include "Internal/Model/IDetectService.h"
#include "Internal/Model/IInternalCautionData.h"
#include "Internal/Model/IInternalDisplayData.h"
#include "Internal/Model/IInternalSdkStateData.h"
#include "Internal/Model/IInternalSendBTData.h"
#include "Internal/Model/IWillArbitrateData.h"

namespace tolvane {
namespace {

using Mount = MountActionOfTransmissionValue;

} // namespace

// Each collaborator is moved into a const member and later used without a null check, so none may
// be null.
DisplayModel::DisplayModel(std::shared_ptr<IInternalSendBTData> sendingData,
                           std::shared_ptr<IInternalDisplayData> displayData,
                           std::shared_ptr<IWillArbitrateData> willArbitrateData,
                           std::shared_ptr<IBtMekConverter> btMekConverter,
                           std::shared_ptr<IInternalCautionData> cautionData,
                           std::shared_ptr<IInternalSdkStateData> sdkStateData,
                           std::shared_ptr<IDetectService> detectService)
    : sendingData(std::move(sendingData)), displayData(std::move(displayData)),
      willArbitrateData(std::move(willArbitrateData)), btMekConverter(std::move(btMekConverter)),
      cautionData(std::move(cautionData)), sdkStateData(std::move(sdkStateData)),
      detectService(std::move(detectService))
{
}

void DisplayModel::notifyTransitionDisplay(RequiredDisplayId displayId)
{
    loopChecker_.check(typeid(*this));
    // An early return here sends nothing, stops no detector and leaves the state as it was.
    if (sdkStateData->isBackground().value() || displayData->isDisplayOutsideSdkControl().value() ||
        willArbitrateData->isInterrupt())
        return;

    // SENSING clears both arbitration flags and picks its id directly, so it never goes through
    // convertToBtMekDspId.
    if (displayId == RequiredDisplayId::SENSING) {
        willArbitrateData->setWaitingInitialReceived(false);
        willArbitrateData->setIsUpdateCounter(false);
        // After a halt in the background the vehicle waits for the restart id instead of connect.
        const BtMekDspId disp =
            willArbitrateData->haltBackgroundFlg() ? BtMekDspId::halt_btrestart : BtMekDspId::connect;
        sendingData->updateOperationData({.disp = disp, .dispMountAction = Mount::mount});
    } else {
        // Every other screen mounts its converted id and also resets the touch point, button and
        // selection. For example, REACH_POINT sends arrival with x = 0 and y = 0.
        sendingData->updateOperationData({.disp = convertToBtMekDspId(displayId), .dispMountAction = Mount::mount});
        sendingData->updateOperationData({.x = 0, .y = 0, .btn = BtSmpBtn::def, .sel = BtSmpSelMd::parkplan0});
    }

    // Completion screens clear the act and the counter before detection ends. STOP ends detection
    // first and then lets the top cause decide what to clear.
    switch (displayId) {
    case RequiredDisplayId::COMPLETE_PARK_IN:
    case RequiredDisplayId::COMPLETE_PARK_IN_FORGET_HAZARD:
    case RequiredDisplayId::COMPLETE_PARK_OUT:
        sendingData->updateOperationData({.act = BtSmpAct::off, .smpcnt = 0, .smpcntMountAction = Mount::mount});
        detectService->stopDetectForComplete();
        break;
    case RequiredDisplayId::STOP:
        detectService->stopDetectForComplete();
        updateOperationDataForCause();
        break;
    default:
        break;
    }

    // This is read after this call's own writes to the operation data.
    if (!sendingData->isActOn())
        sdkStateData->setSdkState(SdkState::NOT_OPERATING);
}

// This is not gated like the screen changes. It sets the waiting flag that SENSING clears and
// starts the detection of vehicle stops.
void DisplayModel::notifyWaitingConnectConfirm()
{
    loopChecker_.check(typeid(*this));
    willArbitrateData->setWaitingInitialReceived(true);
    detectService->startDetectForVehicleStops();
}

// Publishes the flag every time. Only during an active act is the touch point also zeroed and
// halt_background mounted.
void DisplayModel::notifyDisplayOutsideSdkControl(bool isDisplay)
{
    loopChecker_.check(typeid(*this));
    displayData->isDisplayOutsideSdkControl().send(isDisplay);
    if (isDisplay && sendingData->isActOn())
        sendingData->updateOperationData(
            {.x = 0, .y = 0, .disp = BtMekDspId::halt_background, .dispMountAction = Mount::mount});
}

// A popup during an active act only zeroes the touch point, and the display id stays as it was.
void DisplayModel::notifyDisplayPopup(bool isDisplay)
{
    loopChecker_.check(typeid(*this));
    displayData->isDisplayPopup().send(isDisplay);
    if (isDisplay && sendingData->isActOn())
        sendingData->updateOperationData({.x = 0, .y = 0});
}

// The selection, operate, halt and stop screens depend on the converter's current state, and HALT
// and STOP share the cause id. A value outside the listed cases falls through to def.
BtMekDspId DisplayModel::convertToBtMekDspId(RequiredDisplayId displayId) const
{
    switch (displayId) {
    case RequiredDisplayId::DEF: return BtMekDspId::def;
    case RequiredDisplayId::VALID_VEHICLE: return BtMekDspId::vehicle_registration_confirmation;
    case RequiredDisplayId::VALID_VEHICLE_BLINKER: return BtMekDspId::blinker_registration_confirmation;
    case RequiredDisplayId::START_PARK_IN:
    case RequiredDisplayId::START_PARK_OUT:
    case RequiredDisplayId::SENSING: return BtMekDspId::def;
    case RequiredDisplayId::SEL_PARK_IN: return btMekConverter->convertToParkInBtMekDspId();
    case RequiredDisplayId::SEL_PARK_OUT: return btMekConverter->convertToParkOutBtMekDspId();
    case RequiredDisplayId::SEL_FORWARD_BACKWARD: return btMekConverter->convertToForwardBackwardBtMekDspId();
    case RequiredDisplayId::OPERATE: return btMekConverter->convertToOperateBtMekDspId();
    case RequiredDisplayId::REACH_POINT: return BtMekDspId::arrival;
    case RequiredDisplayId::COMPLETE_PARK_IN: return BtMekDspId::parkin_comp;
    case RequiredDisplayId::COMPLETE_PARK_IN_FORGET_HAZARD: return BtMekDspId::finish_forget_hazard;
    case RequiredDisplayId::COMPLETE_PARK_OUT: return BtMekDspId::parkout_comp;
    case RequiredDisplayId::RESUME: return BtMekDspId::resume;
    case RequiredDisplayId::HALT:
    case RequiredDisplayId::STOP: return btMekConverter->convertToCauseBtMekDspId();
    }
    return BtMekDspId::def;
}

void DisplayModel::updateOperationDataForCause()
{
    const auto topCause = cautionData->topCause();
    // With no top cause, the operation is left unchanged.
    if (!topCause)
        return;
    switch (*topCause) {
    case InternalCause::stopBtOff:
    case InternalCause::stopReqBtLoss:
    case InternalCause::stopVerificationBtLoss:
    case InternalCause::stopCounterAnomaly:
    case InternalCause::stopChecksumAnomaly:
    case InternalCause::stopDcucsrerInterrupt:
    case InternalCause::stopDcuidterInterrupt:
    case InternalCause::abnormalEnd:
    case InternalCause::sysInspect:
    case InternalCause::sysConfirm:
    case InternalCause::abnormalButteryStatus:
    case InternalCause::userSelf:
    case InternalCause::vehicleFailOut:
    case InternalCause::usageProhibited:
    case InternalCause::cameraDart:
    case InternalCause::verifyFailOut:
    case InternalCause::cannotStartVehicleFailOut:
    case InternalCause::cannotStartUsageProhibited:
    case InternalCause::breakTimeout:
        // These stop causes turn the act off and mount a zero counter.
        sendingData->updateOperationData({.act = BtSmpAct::off, .smpcnt = 0, .smpcntMountAction = Mount::mount});
        break;
    case InternalCause::deadLock:
        // A deadlock turns the act off and neutralises the touch, but the counter is not touched.
        sendingData->updateOperationData(
            {.act = BtSmpAct::off, .x = 0, .y = 0, .btn = BtSmpBtn::def, .sel = BtSmpSelMd::parkplan0});
        break;
    case InternalCause::timeoutControl:
        // A control timeout changes only the act.
        sendingData->updateOperationData({.act = BtSmpAct::off});
        break;
    default:
        // Halt causes and the rest leave the operation as it is.
        break;
    }
}

} // namespace tolvane
