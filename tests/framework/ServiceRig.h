/*
 * Builds the fixture that service tests run against: real model stores shared by pointer, with
 * recording wrappers where a test must see each write. RecordingSendingData and
 * RecordingSdkStateData each own a real store and forward every call to it. They also append to
 * public vectors on the calls that change the store, so a test can read both the store's answers
 * and the history of what was asked. RecordingVibrateControl holds nothing but a list of call
 * names. ServiceRig makes all of them on one VirtualTime, and writeRunningOperation writes the
 * field values that runningOperation lists, then clears the write history so a test sees only its
 * own writes.
 */
#pragma once

#include "FakeDetectService.h"
#include "Internal/Model/CautionData.h"
#include "Internal/Model/ConnectionData.h"
#include "Internal/Model/DisplayData.h"
#include "Internal/Model/SdkStateData.h"
#include "Internal/Model/SendingData.h"
#include "Internal/Model/VehicleStateData.h"
#include "Internal/Model/VibrationKind.h"
#include "Internal/Model/IVibrateControl.h"
#include "Internal/Model/WillArbitrateData.h"
#include "foundation/VirtualTime.h"
#include "support/CapturingSystemLog.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The real operation record, keeping the whole record after each update.
class RecordingSendingData final : public tolvane::IInternalSendBTData {
public:
    tolvane::SmpOperation operation() const override { return real.operation(); }
    std::optional<foundation::Seconds> lastOperationTime() const override { return real.lastOperationTime(); }
    bool isActOn() const override { return real.isActOn(); }
    // The real store is updated first and then read back, so each entry in written is the record
    // as the store reports it after the update, not the update that was passed in.
    void updateOperationData(const tolvane::OperationDataUpdate& update) override
    {
        real.updateOperationData(update);
        written.push_back(real.operation());
    }
    void confirmHold(uint64_t sendCycle) override { real.confirmHold(sendCycle); }
    tolvane::SendCycle operationToSend(const foundation::Clock& sendClock) override
    {
        // Only the operation part of the cycle is recorded; the cycle itself goes back to the
        // caller unchanged.
        const tolvane::SendCycle cycle = real.operationToSend(sendClock);
        sent.push_back(cycle.operation);
        return cycle;
    }
    rx::Publisher<std::monostate> holdEndedByItself() const override { return real.holdEndedByItself(); }
    void initParam() override
    {
        real.initParam();
        // Counted after the real reset, so resets tells how many times initParam ran, whatever the
        // record held before.
        ++resets;
    }

    // One entry per updateOperationData call, in call order; writeRunningOperation empties it
    // after its own write.
    std::vector<tolvane::SmpOperation> written;
    // Each record the send thread took.
    std::vector<tolvane::SmpOperation> sent;
    int resets = 0;

private:
    // Private, so every change reaches the store through the overrides above and is recorded.
    tolvane::SendingData real;
};

// The real framework state, keeping every state asked for, also those the store ignores.
class RecordingSdkStateData final : public tolvane::IInternalSdkStateData {
public:
    rx::CurrentValueSubject<bool>& isBackground() override { return real.isBackground(); }
    std::optional<foundation::Seconds> toBackgroundDate() const override { return real.toBackgroundDate(); }
    void setToBackgroundDate(std::optional<foundation::Seconds> date) override { real.setToBackgroundDate(date); }
    void setSdkState(tolvane::SdkState sdkState) override
    {
        // Appended before the store sees the state, so requested keeps duplicates and states the
        // store leaves unapplied, in the order they were asked for.
        requested.push_back(sdkState);
        real.setSdkState(sdkState);
    }
    void initParam() override { real.initParam(); }

    std::vector<tolvane::SdkState> requested;
    // Public, so a test can set or read the store directly without adding an entry to requested.
    tolvane::SdkStateData real;
};

// Turns each call into a short phrase, so a test compares the whole sequence of starts and stops
// as one vector of strings.
class RecordingVibrateControl final : public tolvane::IVibrateControl {
public:
    void startVibrate(tolvane::VibrationKind kind) override
    {
        // Any kind other than operating and interruption is written as start turnback.
        calls.push_back(kind == tolvane::VibrationKind::operating      ? "start operating"
                        : kind == tolvane::VibrationKind::interruption ? "start interruption"
                                                                       : "start turnback");
    }
    void stopVibrate() override { calls.push_back("stop"); }

    std::vector<std::string> calls;
};

// The stores the services write, real, with recording stand-ins for the operation record, the
// framework state and the detection service, on virtual time.
struct ServiceRig {
    foundation::VirtualTime time;
    // Bound to the loop owned by time; time is declared first, and members are initialized in
    // declaration order, so the reference names an object that already exists.
    foundation::RunLoop& mainLoop = time.mainLoop();
    ScopedSystemLogCapture log;
    // Held as the concrete recording types, so tests reach written, sent and requested while the
    // services receive the same objects through their interfaces.
    std::shared_ptr<RecordingSendingData> sendingData = std::make_shared<RecordingSendingData>();
    std::shared_ptr<RecordingSdkStateData> sdkStateData = std::make_shared<RecordingSdkStateData>();
    std::shared_ptr<tolvane::DisplayData> displayData = std::make_shared<tolvane::DisplayData>();
    std::shared_ptr<tolvane::WillArbitrateData> willArbitrateData = std::make_shared<tolvane::WillArbitrateData>();
    std::shared_ptr<tolvane::VehicleStateData> vehicleStateData = std::make_shared<tolvane::VehicleStateData>();
    std::shared_ptr<tolvane::CautionData> cautionData = std::make_shared<tolvane::CautionData>();
    std::shared_ptr<tolvane::ConnectionData> connectionData = std::make_shared<tolvane::ConnectionData>();
    std::shared_ptr<FakeDetectService> detectService = std::make_shared<FakeDetectService>();
    std::shared_ptr<RecordingVibrateControl> vibrateControl = std::make_shared<RecordingVibrateControl>();

    // A record in the middle of a run: operation on, a touch point, a plan, the display id resume
    // pinned and the counter 7 free.
    void writeRunningOperation()
    {
        using tolvane::MountActionOfTransmissionValue;
        // The display id is written with the mount action and the counter with unmount, matching
        // the state the comment above describes.
        sendingData->updateOperationData({.act = tolvane::BtSmpAct::on,
                                          .x = 300,
                                          .y = 400,
                                          .btn = tolvane::BtSmpBtn::longpress,
                                          .sel = tolvane::BtSmpSelMd::parkplan3,
                                          .disp = tolvane::BtMekDspId::resume,
                                          .dispMountAction = MountActionOfTransmissionValue::mount,
                                          .smpcnt = 7,
                                          .smpcntMountAction = MountActionOfTransmissionValue::unmount});
        // Cleared so the setup write does not show in written; sent and resets keep whatever they
        // held.
        sendingData->written.clear();
    }
};

// The same field values that writeRunningOperation writes, without the mount actions; tests
// compare records read from the store against it or against runningWith.
inline const tolvane::SmpOperation runningOperation{.act = tolvane::BtSmpAct::on,
                                                    .x = 300,
                                                    .y = 400,
                                                    .btn = tolvane::BtSmpBtn::longpress,
                                                    .sel = tolvane::BtSmpSelMd::parkplan3,
                                                    .disp = tolvane::BtMekDspId::resume,
                                                    .smpcnt = 7};

// The record with only the given changes from the running one.
template <class Change>
tolvane::SmpOperation runningWith(Change change)
{
    // A copy of the shared constant, so the change edits only this record; for example
    // runningWith([](auto& r) { r.x = 0; }) gives the running record with x at 0 and every other
    // field as listed above.
    tolvane::SmpOperation record = runningOperation;
    change(record);
    return record;
}

} // namespace testing_support
