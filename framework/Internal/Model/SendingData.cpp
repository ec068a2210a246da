#include "Internal/Model/SendingData.h"

#include "Logger.h"
#include "foundation/RunLoop.h"

#include <utility>

namespace tolvane {

namespace {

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
        const bool wasAtOrigin = operation.x == 0 && operation.y == 0;
        const bool toOrigin = update.x == 0u && update.y == 0u;
        if (toOrigin)
            record.holdEnded = false;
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

void SendingData::confirmHold()
{
    const bool endedByItself = record_.withLock([](Record& record) {
        record.unconfirmedCycles = 0;
        return std::exchange(record.holdEndUnreported, false);
    });
    if (endedByItself)
        holdEndedByItself_.send({});
}

SmpOperation SendingData::operationToSend(const foundation::Clock& sendClock)
{
    const foundation::Seconds now = sendClock.now();
    bool ended = false;
    const SmpOperation operation = record_.withLock([&ended, now](Record& record) {
        auto& operation = record._operation;
        const bool onTime = !record.lastSendCycle || now - *record.lastSendCycle <= LATE_SEND_CYCLE_GAP;
        record.lastSendCycle = now;
        // Only a main loop that misses cycles the send thread ran on time is stuck.
        record.unconfirmedCycles = onTime ? record.unconfirmedCycles + 1 : 0;
        if (record.unconfirmedCycles >= HOLD_CONFIRMATION_CYCLES && (operation.x != 0 || operation.y != 0)) {
            operation.x = 0;
            operation.y = 0;
            record.holdEnded = true;
            record.holdEndUnreported = true;
            ended = true;
        }
        return operation;
    });
    if (ended)
        log(LogLevel::warning, "The touches went unconfirmed for three send cycles; the hold is over until the touch lifts.",
            "operationToSend()");
    return operation;
}

void SendingData::initParam()
{
    loopChecker_.check(typeid(*this));
    record_.set(Record{});
}

} // namespace tolvane
