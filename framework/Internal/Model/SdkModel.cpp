/*
 * Turns the application's lifecycle events (reboot, finish, background and foreground) into writes
 * on the shared stores and the detection service. Each method first checks that it runs on the
 * main loop, then touches the stores in a fixed order. Background and foreground work as a pair.
 * Going to the background stamps the entry time on the main loop's clock and pauses detection.
 * Coming back measures the stay against suspendTimeout, picks the framework state, raises a
 * Bluetooth-loss stop if the link dropped during the pause, and then resumes detection.
 */
#include "Internal/Model/SdkModel.h"

#include "Internal/Model/IConnectionData.h"
#include "Internal/Model/IDetectService.h"
#include "Internal/Model/IInternalCautionData.h"
#include "Internal/Model/IInternalDisplayData.h"
#include "Internal/Model/IInternalSdkStateData.h"
#include "Internal/Model/IInternalSendBTData.h"
#include "Internal/Model/IInternalVehicleStateData.h"
#include "Internal/Model/IWillArbitrateData.h"
#include "Internal/Model/NeutralOperation.h"
#include "foundation/RunLoop.h"

namespace tolvane {

SdkModel::SdkModel(std::shared_ptr<IDetectService> detectService, std::shared_ptr<IConnectionData> connectionData,
                   std::shared_ptr<IInternalSendBTData> sendingData,
                   std::shared_ptr<IInternalSdkStateData> sdkStateData,
                   std::shared_ptr<IInternalDisplayData> displayData,
                   std::shared_ptr<IInternalVehicleStateData> vehicleStateData,
                   std::shared_ptr<IInternalCautionData> cautionData,
                   std::shared_ptr<IWillArbitrateData> willarbitrateData)
    : detectService(std::move(detectService)), connectionData(std::move(connectionData)),
      sendingData(std::move(sendingData)), sdkStateData(std::move(sdkStateData)), displayData(std::move(displayData)),
      vehicleStateData(std::move(vehicleStateData)), cautionData(std::move(cautionData)),
      willarbitrateData(std::move(willarbitrateData))
{
}

// Only the act is switched off and the state set to NOT_OPERATING; every other store keeps what it
// holds.
void SdkModel::notifyReboot()
{
    loopChecker_.check(typeid(*this));
    sendingData->updateOperationData({.act = BtSmpAct::off});
    sdkStateData->setSdkState(SdkState::NOT_OPERATING);
}

// The neutral operation is written first, then each store returns to its initial values, and
// detection stops for every detector.
void SdkModel::requestFinishSdk()
{
    loopChecker_.check(typeid(*this));
    sendingData->updateOperationData(neutralOperation);
    sendingData->initParam();
    sdkStateData->initParam();
    displayData->initParam();
    vehicleStateData->initParam();
    cautionData->initParam();
    willarbitrateData->initParam();
    detectService->stopDetectAll();
}

void SdkModel::notifyMoveToBackground()
{
    loopChecker_.check(typeid(*this));
    // The held point goes with it, as when a popup covers the screen: the slider's next tick, which
    // would clear it, may come after the next message.
    if (sendingData->isActOn())
        sendingData->updateOperationData(
            {.x = 0, .y = 0, .disp = BtMekDspId::halt_background, .dispMountAction = MountActionOfTransmissionValue::mount});
    detectService->switchPauseDetect(true);
    // The flag is what notifyMoveToForeground checks before doing anything, and the stamp is what
    // it measures the stay from.
    sdkStateData->isBackground().send(true);
    sdkStateData->setToBackgroundDate(foundation::RunLoop::main().clock().now());
}

void SdkModel::notifyMoveToForeground()
{
    loopChecker_.check(typeid(*this));
    // A foreground with no background before it, or a second one, returns here and leaves the
    // state and detection as they are.
    if (!sdkStateData->isBackground().value())
        return;
    sdkStateData->isBackground().send(false);

    const auto toBackgroundDate = sdkStateData->toBackgroundDate();
    const foundation::Seconds now = foundation::RunLoop::main().clock().now();
    // Example: entered the background at 100.0 s and back at 280.0 s gives 180.0 ≥ suspendTimeout,
    // so the state is TIMEOUT. Back at 279.9 s, the state follows the act: OPERATING if it is on.
    // With no stamp, the stay is never timed out.
    if (toBackgroundDate && now - *toBackgroundDate >= suspendTimeout)
        sdkStateData->setSdkState(SdkState::TIMEOUT);
    else
        sdkStateData->setSdkState(sendingData->isActOn() ? SdkState::OPERATING : SdkState::NOT_OPERATING);

    // The link went down while detection was paused: nothing noticed it, so the stop is raised here.
    if (!connectionData->bluetoothSocketIsConnected() && detectService->isDetectPause() && sendingData->isActOn()) {
        // The cause is added, the cause id recomputed, and only then is the top cause read. If
        // there is no top cause, or it has no screen, the displayed id stays as it was.
        cautionData->addCause(InternalCause::stopReqBtLoss);
        cautionData->updateCauseId();
        if (const auto topCause = cautionData->topCause())
            if (const auto screen = displayId(*topCause))
                displayData->updateDisplayId(*screen);
    }
    // Resuming comes last, because the check above relies on isDetectPause still being true.
    detectService->switchPauseDetect(false);
}

} // namespace tolvane
