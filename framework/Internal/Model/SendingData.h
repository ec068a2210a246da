#pragma once

#include "Internal/Model/IInternalSendBTData.h"

#include "foundation/Guarded.h"
#include "foundation/LoopChecker.h"
#include "rx/Subject.h"

#include <atomic>
#include <deque>

namespace tolvane {

// Owns the operation record. The display id echoed to the vehicle and the phone's counter can be
// pinned so that ordinary updates do not overwrite them. The record is written on the main loop
// alone and guarded so that the send thread never reads a half-written one.
class SendingData final : public IInternalSendBTData {
public:
    using MountActionOfTransmissionValue = tolvane::MountActionOfTransmissionValue;

    SendingData() = default;

    SmpOperation operation() const override;
    std::optional<foundation::Seconds> lastOperationTime() const override;
    bool isActOn() const override;
    void updateOperationData(const OperationDataUpdate& update) override;
    void confirmHold(uint64_t sendCycle) override;
    SendCycle operationToSend(const foundation::Clock& sendClock) override;
    rx::Publisher<std::monostate> holdEndedByItself() const override { return holdEndedByItself_.publisher(); }
    void initParam() override;

private:
    struct UnconfirmedCycle {
        uint64_t number;
        // The on-time sending that had passed when it was sent.
        foundation::Seconds onTimeSending;
    };

    struct Record {
        SmpOperation _operation;
        std::optional<foundation::Seconds> _lastOperationTime;
        // Both start pinned (not absent): until the first mount or unmount, every update writes def and 0.
        std::optional<BtMekDspId> mountedSendDisp = BtMekDspId::def;
        std::optional<uint32_t> mountedSendSmpcnt = 0;
        // The send thread's time spent on time: every gap between two send cycles but the late ones.
        foundation::Seconds onTimeSending = 0;
        // The send cycles the main loop has not confirmed yet, oldest first.
        std::deque<UnconfirmedCycle> unconfirmedCycles;
        // When the last send cycle ran, on the send thread's clock.
        std::optional<foundation::Seconds> lastSendCycle;
        // The send thread ended a hold that went unconfirmed; points stay at (0, 0) until one is
        // written there, as a lifting touch does.
        bool holdEnded = false;
        // That end is still to be reported on the main loop.
        bool holdEndUnreported = false;
    };

    // A main loop stuck while nothing is held leaves its cycles unconfirmed without harm; past this
    // many the newer ones are not kept, and the oldest still tell how long the loop has been stuck.
    static constexpr size_t kMaxUnconfirmedCycles = 4096;

    foundation::Guarded<Record> record_;
    // Numbers the send cycles across resets, so a confirmation still on its way from before one never
    // confirms a cycle after it.
    std::atomic<uint64_t> nextSendCycle_ = 1;
    rx::PassthroughSubject<std::monostate> holdEndedByItself_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane
