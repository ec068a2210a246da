/*
 * Owns eleven detectors and starts, stops and pauses them in groups that follow the phase of the
 * link. The row table built in the constructor tags each detector with the phases that start or
 * stop it, and startEach and stopEach walk it in table order. detectCommunication runs on the main
 * loop for each received batch and feeds the detectors in a fixed chain. The chain ends at the
 * first detector found interrupted, so a later detector never judges records an earlier one
 * rejected. isDetectFinished_ tells whether the completion stop has run since the last act-on
 * start.
 */
#include "Internal/Model/DetectService.h"

#include "foundation/FatalError.h"
#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"

#include <algorithm>

namespace tolvane {

DetectService::DetectService(std::shared_ptr<IDetectBluetooth> detectBluetooth,
                             std::shared_ptr<IDetectCommunicationVerification> detectCommunicationVerification,
                             std::shared_ptr<IDetectCommunicationRequest> detectCommunicationRequest,
                             std::shared_ptr<IDetectCheckSum> detectCheckSum,
                             std::shared_ptr<IDetectClearSonerCounterFixing> detectClearSonerCounterFixing,
                             std::shared_ptr<IDetectDcuCsrError> detectDcuCsrError,
                             std::shared_ptr<IDetectDcuIdtError> detectDcuIdtError,
                             std::shared_ptr<IDetectIdtdspError> detectIdtdspError,
                             std::shared_ptr<IDetectMekdspError> detectMekdspError,
                             std::shared_ptr<IDetectLatch> detectLatch, std::shared_ptr<IDetectDeadlock> detectDeadlock,
                             std::shared_ptr<IInternalSdkStateData> sdkStateData,
                             std::shared_ptr<const IInternalSendBTData> sendingData)
    : detectBluetooth_(std::move(detectBluetooth)),
      detectCommunicationVerification_(std::move(detectCommunicationVerification)),
      detectCommunicationRequest_(std::move(detectCommunicationRequest)), detectCheckSum_(std::move(detectCheckSum)),
      detectClearSonerCounterFixing_(std::move(detectClearSonerCounterFixing)),
      detectDcuCsrError_(std::move(detectDcuCsrError)), detectDcuIdtError_(std::move(detectDcuIdtError)),
      detectIdtdspError_(std::move(detectIdtdspError)), detectMekdspError_(std::move(detectMekdspError)),
      detectLatch_(std::move(detectLatch)), detectDeadlock_(std::move(detectDeadlock)),
      sdkStateData_(std::move(sdkStateData)), sendingData_(std::move(sendingData)),
      detectors_{{
          {detectBluetooth_.get(), stopsOnComplete},
          {detectCommunicationVerification_.get(), startsOnCounterUpdate | stopsOnComplete},
          {detectCommunicationRequest_.get(), startsOnCounterUpdate | stopsOnRestart | stopsOnComplete},
          {detectCheckSum_.get(), startsOnActOn | stopsOnRestart | stopsOnComplete},
          {detectClearSonerCounterFixing_.get(), stopsOnRestart | stopsOnComplete},
          {detectDcuCsrError_.get(), startsOnActOn | stopsOnRestart | stopsOnComplete},
          {detectDcuIdtError_.get(), startsOnActOn | stopsOnRestart | stopsOnComplete},
          // The four below watch what the vehicle itself reports and keep running after completion.
          {detectIdtdspError_.get(), startsOnActOn | stopsOnRestart},
          {detectMekdspError_.get(), startsOnActOn | stopsOnRestart},
          {detectLatch_.get(), startsOnActOn | stopsOnRestart},
          {detectDeadlock_.get(), startsOnActOn | stopsOnRestart},
      }}
{
    // Every row must hold a detector, since the start and stop loops dereference each one without
    // a check.
    const bool everyDetector = std::ranges::all_of(detectors_, [](const DetectorRow& row) { return row.detector != nullptr; });
    if (!everyDetector || !sdkStateData_ || !sendingData_)
        foundation::fatalError("The detection service needs every detector and both stores");
}

void DetectService::startEach(Role role) const
{
    // Rows are visited in table order, so the detectors start in the order listed in the
    // constructor.
    for (const auto& row : detectors_)
        if (row.roles & role)
            row.detector->startDetect();
}

void DetectService::stopEach(Role role) const
{
    for (const auto& row : detectors_)
        if (row.roles & role)
            row.detector->stopDetect();
}

void DetectService::stopEveryDetector() const
{
    // Ignores the roles, so detectors with no stop role for restart, such as the Bluetooth one,
    // are stopped too.
    for (const auto& row : detectors_)
        row.detector->stopDetect();
}

bool DetectService::doChecksum() const
{
    return detectCheckSum_->doChecksum();
}

bool DetectService::isDetectPause() const
{
    return detectBluetooth_->isPause();
}

bool DetectService::isDetectFinished() const
{
    return isDetectFinished_;
}

void DetectService::startDetectForBluetoothConnect()
{
    // Only the Bluetooth detector starts at connect; its row names no start phase.
    detectBluetooth_->startDetect();
}

void DetectService::startDetectForCommunication()
{
    detectCommunicationVerification_->startDetect();
}

void DetectService::startDetectForCounterUpdate()
{
    startEach(startsOnCounterUpdate);
}

void DetectService::startDetectForLastTenCounterUpdate()
{
    detectClearSonerCounterFixing_->startDetect();
}

void DetectService::startDetectForActOn()
{
    startEach(startsOnActOn);
    // Cleared at the start of a run, so the service reads unfinished until stopDetectForComplete
    // runs again.
    isDetectFinished_ = false;
}

void DetectService::startDetectForVehicleStops()
{
    // Only the two detectors of the vehicle's own display ids start here, both in stops-only mode.
    detectIdtdspError_->startDetectForStops();
    detectMekdspError_->startDetectForStops();
}

void DetectService::stopDetectForRestart()
{
    // Leaves the Bluetooth and verification detectors running; every other row carries the restart
    // role.
    stopEach(stopsOnRestart);
}

void DetectService::stopDetectForComplete()
{
    // The four detectors without this role, the two display-id detectors, latch and deadlock, keep
    // running after completion.
    stopEach(stopsOnComplete);
    isDetectFinished_ = true;
}

void DetectService::stopDetectAll()
{
    stopEveryDetector();
    // Unlike the completion stop, a full stop clears the finished flag, so isDetectFinished reads
    // false afterwards.
    isDetectFinished_ = false;
}

void DetectService::switchPauseDetect(bool pause)
{
    // Pauses the Bluetooth detector together with both communication watchdogs.
    detectBluetooth_->switchPause(pause);
    switchPauseDetectCommunication(pause);
}

void DetectService::switchPauseDetectCommunication(bool pause)
{
    detectCommunicationRequest_->switchPause(pause);
    detectCommunicationVerification_->switchPause(pause);
}

void DetectService::detectBluetoothOff()
{
    loopChecker_.check(typeid(*this));
    detectBluetooth_->detect();
    // The communication watchdogs pause while Bluetooth is interrupted or the app is in the
    // background, so silence then is not judged.
    const bool pause = detectBluetooth_->isInterrupt() || sdkStateData_->isBackground().value();
    switchPauseDetectCommunication(pause);
}

void DetectService::detectCommunication(const std::optional<MekVerification>& verification,
                                        const std::optional<MekCsrReq>& req,
                                        const std::optional<MekAbnormal>& abnormal)
{
    // Deadlock compares the new request with the last accepted one and the time of the last
    // operation sent, before currentCsrRequest_ is replaced.
    loopChecker_.check(typeid(*this));
    // The first detector found interrupted ends the chain.
    detectDeadlock_->detect(req, currentCsrRequest_, sendingData_->lastOperationTime());
    if (detectDeadlock_->isInterrupt())
        return;
    // Bluetooth is checked before each outgoing message, not here.
    if (detectBluetooth_->isInterrupt())
        return;
    // Both watchdogs are fed before either is checked, so each one registers the arrival of its
    // own kind of record.
    detectCommunicationVerification_->detect(verification);
    detectCommunicationRequest_->detect(req);
    if (detectCommunicationVerification_->isInterrupt() || detectCommunicationRequest_->isInterrupt())
        return;
    // Latch also compares against the previously accepted request, so it runs before that request
    // is replaced.
    detectLatch_->detect(req, currentCsrRequest_);
    // Records are stored only after the link checks pass; an absent record keeps the last one, so
    // later detectors judge the newest record of each kind.
    if (verification)
        currentVerification_ = verification;
    if (req)
        currentCsrRequest_ = req;
    if (detectLatch_->isInterrupt()) {
        // On a latch the vehicle display-id detector is reset instead of run.
        detectMekdspError_->reset();
        return;
    }
    // The rest needs both kinds of record.
    if (!currentVerification_ || !currentCsrRequest_)
        return;
    // The DCU detectors judge the stored pair and also get this batch's abnormal record, which may
    // be absent.
    detectDcuCsrError_->detect(*currentVerification_, *currentCsrRequest_, abnormal);
    if (detectDcuCsrError_->isInterrupt())
        return;
    detectDcuIdtError_->detect(*currentVerification_, *currentCsrRequest_, abnormal);
    if (detectDcuIdtError_->isInterrupt())
        return;
    // Gets this batch's own verification, which may be absent, next to the stored request.
    detectIdtdspError_->detect(verification, *currentCsrRequest_);
    if (detectIdtdspError_->isInterrupt())
        return;
    // Checksum and counter fixing judge only the batch's own request, which may be absent.
    detectCheckSum_->detect(req);
    if (detectCheckSum_->isInterrupt())
        return;
    detectClearSonerCounterFixing_->detect(req);
    if (detectClearSonerCounterFixing_->isInterrupt())
        return;
    // Last in the chain: it runs only when every earlier detector passed.
    detectMekdspError_->detect(req);
}

} // namespace tolvane
