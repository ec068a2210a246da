#pragma once

#include "Internal/Model/CauseId.h"
#include "Internal/Model/RequiredDisplayId.h"
#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tolvane {

struct MekCsrReq;
struct MekVerification;

// A reason, known only inside the framework, to interrupt (HALT) or end (STOP) the operation, each
// with its raw value, its priority (1 the most urgent, 16 the least), its public cause id and
// whether it halts, stops or neither. The halt and stop twins of one reason share one public cause id.
#define TOLVANE_INTERNAL_CAUSES(X) \
    X(def, 0, 16, DEF, none) \
    X(haltReqBtLoss, 1, 2, BT_LOSS, HALT) \
    X(stopReqBtLoss, 2, 2, BT_LOSS, STOP) \
    X(haltVerificationBtLoss, 3, 2, BT_LOSS, HALT) \
    X(stopVerificationBtLoss, 4, 2, BT_LOSS, STOP) \
    X(outArea, 5, 15, OUT_AREA, HALT) \
    X(openDoor, 6, 14, OPEN_DOOR, HALT) \
    X(actPksb, 7, 15, ACT_PKSB, HALT) \
    X(byDrive, 8, 14, BY_DRIVE, HALT) \
    X(smartOpe, 9, 14, SMART_OPE, HALT) \
    X(canLoss, 10, 16, CAN_LOSS, HALT) \
    X(lowBattery, 11, 11, LOW_BATTERY, STOP) \
    X(keyInCar, 12, 15, KEY_IN_CAR, HALT) \
    X(beltOn, 13, 14, BELT_ON, HALT) \
    X(plugConnect, 14, 14, PLUG_CONNECT, HALT) \
    X(obstacle, 15, 14, OBSTACLE, HALT) \
    X(doorUnlock, 16, 14, DOOR_UNLOCK, HALT) \
    X(routeLost, 17, 14, ROUTE_LOST, HALT) \
    X(userSelf, 18, 13, USER_SELF, STOP) \
    X(userDrive, 19, 13, USER_DRIVE, STOP) \
    X(timeoutControl, 20, 13, TIMEOUT_CONTROL, STOP) \
    X(losePath, 21, 12, LOSE_PATH, STOP) \
    X(vehicleFailOut, 22, 12, VEHICLE_FAIL_OUT, STOP) \
    X(usageProhibited, 23, 12, USAGE_PROHIBITED, STOP) \
    X(cameraDart, 24, 12, CAMERA_DART, STOP) \
    X(verifyFailOut, 25, 12, VERIFY_FAIL_OUT, STOP) \
    X(noSpace, 26, 12, NO_SPACE, STOP) \
    X(apswPush, 27, 13, APSW_PUSH, STOP) \
    X(pvmCancel, 28, 11, PVM_CANCEL, STOP) \
    X(sonarDart, 29, 12, SONAR_DART, STOP) \
    X(steepSlope, 30, 12, STEEP_SLOPE, STOP) \
    X(temperatureLow, 31, 12, TEMPERATURE_LOW, STOP) \
    X(overSpeed, 32, 12, OVER_SPEED, STOP) \
    X(failFlag, 33, 13, FAIL_FLAG, STOP) \
    X(failMirror, 34, 12, FAIL_MIRROR, STOP) \
    X(smartCancel, 35, 13, SMART_CANCEL, STOP) \
    X(brekeComplete, 36, 12, BREAK_COMPLETE, STOP) \
    X(breakTimeout, 37, 9, BREAK_TIMEOUT, STOP) \
    X(cannotStartVehicleFailOut, 38, 12, CANNOT_START_VEHICLE_FAIL_OUT, STOP) \
    X(cannotStartUsageProhibited, 39, 12, CANNOT_START_USAGE_PROHIBITED, STOP) \
    X(wrongWay, 40, 14, WRONG_WAY, HALT) \
    X(cannotStartSmartCancel, 41, 13, CANNOT_START_SMART_CANCEL, STOP) \
    X(haltCounterAnomaly, 42, 8, COUNTER_ANOMALY, HALT) \
    X(stopCounterAnomaly, 43, 8, COUNTER_ANOMALY, STOP) \
    X(haltChecksumAnomaly, 44, 7, CHECKSUM_ANOMALY, HALT) \
    X(stopChecksumAnomaly, 45, 7, CHECKSUM_ANOMALY, STOP) \
    X(abnormalEnd, 46, 5, ABNORMAL_END, STOP) \
    X(sysInspect, 47, 5, SYS_INSPECT, STOP) \
    X(sysConfirm, 48, 5, SYS_CONFIRM, STOP) \
    X(keysNoDetect, 49, 6, KEYS_NO_DETECT, HALT) \
    X(abnormalButteryStatus, 50, 5, ABNORMAL_BUTTERY_STATUS, STOP) \
    X(abnormalConnectBattery, 51, 6, ABNORMAL_CONNECT_BATTERY, HALT) \
    X(abnormalKeyInCar, 52, 6, ABNORMAL_KEY_IN_CAR, HALT) \
    X(haltBtOff, 53, 1, BT_OFF, HALT) \
    X(stopBtOff, 54, 1, BT_OFF, STOP) \
    X(haltDcucsrerInterrupt, 55, 3, DCUCSRER_INTERRUPT, HALT) \
    X(stopDcucsrerInterrupt, 56, 3, DCUCSRER_INTERRUPT, STOP) \
    X(haltDcuidterInterrupt, 57, 4, DCUIDTER_INTERRUPT, HALT) \
    X(stopDcuidterInterrupt, 58, 4, DCUIDTER_INTERRUPT, STOP) \
    X(deadLock, 59, 10, DEAD_LOCK, STOP)

enum class InternalCause : uint8_t {
#define TOLVANE_CASE(name, raw, priority, causeId, displayId) name = raw,
    TOLVANE_INTERNAL_CAUSES(TOLVANE_CASE)
#undef TOLVANE_CASE
};

// 1 is the most urgent, 16 the least.
int64_t priority(InternalCause cause);
CauseId causeId(InternalCause cause);
// HALT (the cause can be withdrawn again), STOP (it stays until the causes are reset), or none.
std::optional<RequiredDisplayId> displayId(InternalCause cause);
// Priority 1-8: Bluetooth off, link losses, the vehicle unit's errors, verification abnormalities,
// checksum and counter anomalies.
bool isHigherPriorityParkOut(InternalCause cause);
// Priority 1-12: adding such a cause ends the break-timeout stop.
bool isHigherPriorityBreakTimeout(InternalCause cause);

// The abnormality named by the verification display id.
std::optional<InternalCause> parseInternalCause(const MekVerification& verification);
// The halt or stop cause named by the vehicle display id of a control-state request.
std::optional<InternalCause> parseInternalCause(const MekCsrReq& req);

} // namespace tolvane

template <>
struct foundation::EnumCases<tolvane::InternalCause> {
    using E = tolvane::InternalCause;
    static constexpr std::array all{
#define TOLVANE_CASE(name, raw, priority, causeId, displayId) E::name,
        TOLVANE_INTERNAL_CAUSES(TOLVANE_CASE)
#undef TOLVANE_CASE
    };
};
