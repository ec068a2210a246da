/*
 * Keeps the operation record behind one lock, shared by the main loop, which writes the user's
 * updates, and the send thread, which reads each cycle's operation. updateOperationData merges a
 * partial update and routes disp and smpcnt through their pins. operationToSend numbers each cycle
 * and adds up the send thread's on-time running. When the oldest unconfirmed cycle lies the hold
 * allowance behind, it puts the point at the origin and marks the hold ended. confirmHold drops
 * cycles up to a confirmed number and reports a self-ended hold once. initParam resets the record,
 * but the cycle numbers keep rising.
 */
#include "Internal/Model/SendingData.h"

#include "Logger.h"
#include "foundation/RunLoop.h"

#include <utility>

namespace tolvane {

namespace {

// keep returns the pinned value if there is one, else the update's. Example: with def pinned, keep
// with connect gives def. mount pins the update's value and returns it; an absent value clears the
// pin. unmount drops the pin and passes the value through. The last return covers action values
// outside the three cases.
template <typename T>
std::optional<T> runTransmissionValueMountAction(std::optional<T> value, MountActionOfTransmissionValue action,
                                                 std::optional<T>& mountedValueReference)
{
    switch (action) {
    case MountActionOfTransmissionValue::keep:
        return mountedValueReference ? mountedValueReference : value;
    case MountActionOfTransmissionValue::mount:
        mountedValueReference = value;
        return value;
    case MountActionOfTransmissionValue::unmount:
        mountedValueReference.reset();
        return value;
    }
    return value;
}

// An absent field leaves the record's field untouched; this is what makes every update partial.
template <typename T>
void assignIfPresent(T& field, const std::optional<T>& value)
{
    if (value)
        field = *value;
}

} // namespace

SmpOperation SendingData::operation() const
{
    return record_.withLock([](const Record& record) { return record._operation; });
}

std::optional<foundation::Seconds> SendingData::lastOperationTime() const
{
    return record_.withLock([](const Record& record) { return record._lastOperationTime; });
}

bool SendingData::isActOn() const
{
    return record_.withLock([](const Record& record) { return record._operation.act == BtSmpAct::on; });
}

void SendingData::updateOperationData(const OperationDataUpdate& update)
{
    loopChecker_.check(typeid(*this));
    record_.withLock([&](Record& record) {
        auto& operation = record._operation;
        const auto disp = runTransmissionValueMountAction(update.disp, update.dispMountAction, record.mountedSendDisp);
        const auto smpcnt = runTransmissionValueMountAction(update.smpcnt, update.smpcntMountAction, record.mountedSendSmpcnt);
        // This is read before any write, so it describes the point as it was before this update.
        const bool wasAtOrigin = operation.x == 0 && operation.y == 0;
        // This holds only when both x and y are given and both are 0; an absent coordinate never
        // compares equal.
        const bool toOrigin = update.x == 0u && update.y == 0u;
        if (toOrigin)
            record.holdEnded = false;
        // After the send thread ends a hold, points off the origin are dropped until (0, 0)
        // arrives. Example: ended, (5, 7) is ignored; (0, 0) clears holdEnded; the next (5, 7) is
        // taken.
        const bool takesPoint = !record.holdEnded || toOrigin;

        assignIfPresent(operation.act, update.act);
        if (takesPoint) {
            assignIfPresent(operation.x, update.x);
            assignIfPresent(operation.y, update.y);
        }
        assignIfPresent(operation.btn, update.btn);
        assignIfPresent(operation.sel, update.sel);
        assignIfPresent(operation.disp, disp);
        assignIfPresent(operation.smpcnt, smpcnt);

        // A touch begins when a full point leaves the origin; going back to (0, 0) keeps the stamp.
        if (takesPoint && update.x && update.y && wasAtOrigin && (*update.x != 0 || *update.y != 0))
            record._lastOperationTime = foundation::RunLoop::main().clock().now();
    });
}

// Cycle numbers only rise, so popping from the front while the number is at most sendCycle keeps
// the queue ordered. The exchange reads and clears the flag under the same lock, so each end is
// reported once, and the report is sent outside the lock.
void SendingData::confirmHold(uint64_t sendCycle)
{
    const bool endedByItself = record_.withLock([sendCycle](Record& record) {
        auto& unconfirmed = record.unconfirmedCycles;
        while (!unconfirmed.empty() && unconfirmed.front().number <= sendCycle)
            unconfirmed.pop_front();
        return std::exchange(record.holdEndUnreported, false);
    });
    if (endedByItself)
        holdEndedByItself_.send({});
}

SendCycle SendingData::operationToSend(const foundation::Clock& sendClock)
{
    const foundation::Seconds now = sendClock.now();
    // The atomic increment gives each call a distinct number outside the lock.
    const uint64_t number = nextSendCycle_++;
    bool ended = false;
    const SmpOperation operation = record_.withLock([&ended, now, number](Record& record) {
        auto& operation = record._operation;
        // Gaps longer than LATE_SEND_CYCLE_GAP are left out, so a stalled send thread does not
        // count toward the allowance. The first cycle after a reset has no previous time and adds
        // nothing.
        if (record.lastSendCycle && now - *record.lastSendCycle <= LATE_SEND_CYCLE_GAP)
            record.onTimeSending += now - *record.lastSendCycle;
        record.lastSendCycle = now;
        // The queue is never empty after this line: either the cycle was pushed, or the queue
        // already holds the maximum.
        if (record.unconfirmedCycles.size() < kMaxUnconfirmedCycles)
            record.unconfirmedCycles.push_back({number, record.onTimeSending});
        // A whisker below the allowance still counts, so that sums of 50 ms gaps end where they should.
        const bool stuck = record.onTimeSending - record.unconfirmedCycles.front().onTimeSending
            >= HOLD_CONFIRMATION_ALLOWANCE - 1e-6;
        // A point already at the origin is left alone, and no end is flagged for it.
        if (stuck && (operation.x != 0 || operation.y != 0)) {
            operation.x = 0;
            operation.y = 0;
            record.holdEnded = true;
            record.holdEndUnreported = true;
            ended = true;
        }
        return operation;
    });
    // The warning is logged after the lock is released.
    if (ended)
        log(LogLevel::warning,
            "The touches went unconfirmed for 150 ms while the send thread ran on time; the hold is over until "
            "the touch lifts.",
            "operationToSend()");
    return {operation, number};
}

// Record{} pins disp to def and smpcnt to 0 again, drops the unconfirmed cycles and clears both
// hold flags.
void SendingData::initParam()
{
    loopChecker_.check(typeid(*this));
    record_.set(Record{});
}

} // namespace tolvane
