/*
 * Stands in for the detection service in tests. Every command appends its own name to calls in the
 * order received, and count() tells how often one was made. The state queries return public flags
 * that a test sets. switchPauseDetect also updates detectPaused, so a later isDetectPause()
 * reflects the last switch. detectCommunication records the call and then runs
 * onDetectCommunication, if one was set, with the same three records, so a test can mimic the
 * detectors' effect on the causes.
 */
#pragma once

#include "Internal/Model/IDetectService.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Records which detection-service calls were made, in order. `onDetectCommunication` stands in for
// the detectors' effect on the causes.
class FakeDetectService final : public tolvane::IDetectService {
public:
    using DetectCommunication =
        std::function<void(const std::optional<tolvane::MekVerification>&, const std::optional<tolvane::MekCsrReq>&,
                           const std::optional<tolvane::MekAbnormal>&)>;

    bool doChecksum() const override { return checksumChecked; }
    bool isDetectPause() const override { return detectPaused; }
    bool isDetectFinished() const override { return detectFinished; }
    void startDetectForBluetoothConnect() override { calls.push_back("startDetectForBluetoothConnect"); }
    void startDetectForCommunication() override { calls.push_back("startDetectForCommunication"); }
    void startDetectForCounterUpdate() override { calls.push_back("startDetectForCounterUpdate"); }
    void startDetectForLastTenCounterUpdate() override { calls.push_back("startDetectForLastTenCounterUpdate"); }
    void startDetectForActOn() override { calls.push_back("startDetectForActOn"); }
    void startDetectForVehicleStops() override { calls.push_back("startDetectForVehicleStops"); }
    void stopDetectForRestart() override { calls.push_back("stopDetectForRestart"); }
    void stopDetectForComplete() override { calls.push_back("stopDetectForComplete"); }
    void stopDetectAll() override { calls.push_back("stopDetectAll"); }
    void switchPauseDetect(bool pause) override
    {
        // The pause argument is folded into the entry, so the two directions count separately.
        calls.push_back(pause ? "switchPauseDetect(true)" : "switchPauseDetect(false)");
        detectPaused = pause;
    }
    // Unlike switchPauseDetect, this entry does not show the direction, and no flag changes.
    void switchPauseDetectCommunication(bool) override { calls.push_back("switchPauseDetectCommunication"); }
    void detectBluetoothOff() override { calls.push_back("detectBluetoothOff"); }
    void detectCommunication(const std::optional<tolvane::MekVerification>& verification,
                             const std::optional<tolvane::MekCsrReq>& req,
                             const std::optional<tolvane::MekAbnormal>& abnormal) override
    {
        calls.push_back("detectCommunication");
        // An empty std::function is skipped, so tests that don't care about causes need not set
        // one.
        if (onDetectCommunication)
            onDetectCommunication(verification, req, abnormal);
    }

    // Counts exact matches only; for example "switchPauseDetect" never matches
    // "switchPauseDetect(true)".
    size_t count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    std::vector<std::string> calls;
    // Defaults to true, so doChecksum() reports a checksum check unless a test turns it off.
    bool checksumChecked = true;
    bool detectFinished = false;
    // Follows switchPauseDetect(); a test may set it.
    bool detectPaused = false;
    DetectCommunication onDetectCommunication;
};

} // namespace testing_support
