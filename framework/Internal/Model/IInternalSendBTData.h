#pragma once

#include "Internal/Model/MountActionOfTransmissionValue.h"
#include "Internal/Model/SmpOperation.h"
#include "foundation/Clock.h"
#include "rx/Publisher.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace tolvane {

// The arguments of one operation-data update, named at the call site:
//   sendingData.updateOperationData({.act = BtSmpAct::on, .x = 5, .y = 5});
// An absent value leaves its field as it is. Callers that pin nothing leave the mount actions at keep.
struct OperationDataUpdate {
    std::optional<BtSmpAct> act = std::nullopt;
    std::optional<uint32_t> x = std::nullopt;
    std::optional<uint32_t> y = std::nullopt;
    std::optional<BtSmpBtn> btn = std::nullopt;
    std::optional<BtSmpSelMd> sel = std::nullopt;
    std::optional<BtMekDspId> disp = std::nullopt;
    MountActionOfTransmissionValue dispMountAction = MountActionOfTransmissionValue::keep;
    std::optional<uint32_t> smpcnt = std::nullopt;
    MountActionOfTransmissionValue smpcntMountAction = MountActionOfTransmissionValue::keep;
};

// What one send cycle sends, and its number, which the main loop confirms.
struct SendCycle {
    SmpOperation operation;
    uint64_t number = 0;
};

// The operation record the next message is built from. Written on the main loop, read by the
// encoder on the send thread.
class IInternalSendBTData {
public:
    // Send cycles come every 50 ms. One that comes longer than this after the one before ran late
    // itself: the whole process was held up, which says nothing about the main loop, so the gap
    // counts for neither side.
    static constexpr foundation::Seconds LATE_SEND_CYCLE_GAP = 0.1;
    // How long the send thread may run on time while the main loop leaves a send cycle unconfirmed
    // before a held point is taken for stale: three send periods.
    static constexpr foundation::Seconds HOLD_CONFIRMATION_ALLOWANCE = 0.15;

    virtual ~IInternalSendBTData() = default;

    // A copy of the whole current record.
    virtual SmpOperation operation() const = 0;
    // When the touch point last left (0, 0), on the main loop's clock; absent until then.
    virtual std::optional<foundation::Seconds> lastOperationTime() const = 0;
    virtual bool isActOn() const = 0;
    virtual void updateOperationData(const OperationDataUpdate& update) = 0;
    // Main loop, once for every send cycle, with its number: the thread that owns the touches ran
    // after that cycle, so a held point in the record is current. Reports a hold the send thread
    // ended since.
    virtual void confirmHold(uint64_t sendCycle) = 0;
    // Send thread: the record the next message is built from. A held point is over once the oldest
    // unconfirmed send cycle has waited HOLD_CONFIRMATION_ALLOWANCE of on-time sending: the record
    // goes back to (0, 0) and stays there until the touch lifts, so a stuck main loop never keeps
    // the car moving. The cycles are timed on `sendClock`, the send thread's.
    virtual SendCycle operationToSend(const foundation::Clock& sendClock) = 0;
    // Main loop: a hold that operationToSend() ended, once the main loop confirms again.
    virtual rx::Publisher<std::monostate> holdEndedByItself() const = 0;
    // Back to the state at creation.
    virtual void initParam() = 0;
};

} // namespace tolvane
