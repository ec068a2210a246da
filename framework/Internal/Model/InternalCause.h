#pragma once

#include "Internal/Model/BtMekDspId.h"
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
// with its priority (1 the most urgent, 16 the least), its public cause id, whether it halts, stops
// or neither, and its display id on the wire, from which both directions are made:
//   sent(id)      the vehicle's control-state request names the cause with `id`, and the phone's
//                 request echoes `id` while the cause is the top one;
//   verified(id)  the vehicle's verification message names it with `id`; the echo is `def`;
//   echoed(id)    the vehicle never names it (the phone's own detectors find it, or the vehicle's
//                 `id` names another cause); the echo is `id`.
// The halt and stop twins of one reason share one public cause id.
#define TOLVANE_INTERNAL_CAUSES(X) \
    X(def,                        16, DEF,                           neither, echoed(def)) \
    X(haltReqBtLoss,              2,  BT_LOSS,                       HALT,    sent(halt_btloss)) \
    X(stopReqBtLoss,              2,  BT_LOSS,                       STOP,    echoed(csr_communication_blackout)) \
    X(haltVerificationBtLoss,     2,  BT_LOSS,                       HALT,    echoed(halt_btloss)) \
    X(stopVerificationBtLoss,     2,  BT_LOSS,                       STOP,    echoed(csr_communication_blackout)) \
    X(outArea,                    15, OUT_AREA,                      HALT,    sent(halt_outarea)) \
    X(openDoor,                   14, OPEN_DOOR,                     HALT,    sent(halt_opendoor)) \
    X(actPksb,                    15, ACT_PKSB,                      HALT,    sent(halt_actpksb)) \
    X(byDrive,                    14, BY_DRIVE,                      HALT,    sent(halt_bydrive)) \
    X(smartOpe,                   14, SMART_OPE,                     HALT,    sent(halt_smart_ope)) \
    X(canLoss,                    16, CAN_LOSS,                      HALT,    sent(halt_canloss)) \
    X(lowBattery,                 11, LOW_BATTERY,                   STOP,    sent(stop_lowbattery)) \
    X(keyInCar,                   15, KEY_IN_CAR,                    HALT,    sent(halt_smartkey_on_vehicle)) \
    X(beltOn,                     14, BELT_ON,                       HALT,    sent(halt_seat_belt_on)) \
    X(plugConnect,                14, PLUG_CONNECT,                  HALT,    sent(halt_charging_plug)) \
    X(obstacle,                   14, OBSTACLE,                      HALT,    sent(halt_obstacle)) \
    X(doorUnlock,                 14, DOOR_UNLOCK,                   HALT,    sent(halt_door_unlock)) \
    X(routeLost,                  14, ROUTE_LOST,                    HALT,    sent(halt_route_lost)) \
    X(userSelf,                   13, USER_SELF,                     STOP,    sent(stop_user_self)) \
    X(userDrive,                  13, USER_DRIVE,                    STOP,    sent(stop_user_drive)) \
    X(timeoutControl,             13, TIMEOUT_CONTROL,               STOP,    sent(stop_timeout_control)) \
    X(losePath,                   12, LOSE_PATH,                     STOP,    sent(stop_lose_path)) \
    X(vehicleFailOut,             12, VEHICLE_FAIL_OUT,              STOP,    sent(stop_vehicle_failout)) \
    X(usageProhibited,            12, USAGE_PROHIBITED,              STOP,    sent(stop_brk_failout)) \
    X(cameraDart,                 12, CAMERA_DART,                   STOP,    sent(stop_camera_dirt)) \
    X(verifyFailOut,              12, VERIFY_FAIL_OUT,               STOP,    sent(stop_verify_failout)) \
    X(noSpace,                    12, NO_SPACE,                      STOP,    sent(stop_noselectable_plan)) \
    X(apswPush,                   13, APSW_PUSH,                     STOP,    sent(stop_apsw)) \
    X(pvmCancel,                  11, PVM_CANCEL,                    STOP,    sent(stop_pvm_sw)) \
    X(sonarDart,                  12, SONAR_DART,                    STOP,    sent(stop_sonar_dirt)) \
    X(steepSlope,                 12, STEEP_SLOPE,                   STOP,    sent(stop_steep_slope)) \
    X(temperatureLow,             12, TEMPERATURE_LOW,               STOP,    sent(stop_outside_temperature)) \
    X(overSpeed,                  12, OVER_SPEED,                    STOP,    sent(stop_overspeed)) \
    X(failFlag,                   13, FAIL_FLAG,                     STOP,    sent(stop_non_start_ig_on)) \
    X(failMirror,                 12, FAIL_MIRROR,                   STOP,    sent(stop_mirror_deployment)) \
    X(smartCancel,                13, SMART_CANCEL,                  STOP,    sent(stop_smart_cancel)) \
    X(brekeComplete,              12, BREAK_COMPLETE,                STOP,    sent(stop_brake_on)) \
    X(breakTimeout,               9,  BREAK_TIMEOUT,                 STOP,    sent(stop_brake_on_timeout)) \
    X(cannotStartVehicleFailOut,  12, CANNOT_START_VEHICLE_FAIL_OUT, STOP,    sent(cannot_start_system_fail)) \
    X(cannotStartUsageProhibited, 12, CANNOT_START_USAGE_PROHIBITED, STOP,    sent(cannot_start_currently_unavailable)) \
    X(wrongWay,                   14, WRONG_WAY,                     HALT,    sent(cannot_start_illegal_start)) \
    X(cannotStartSmartCancel,     13, CANNOT_START_SMART_CANCEL,     STOP,    sent(cannot_start_smart_cancel)) \
    X(haltCounterAnomaly,         8,  COUNTER_ANOMALY,               HALT,    echoed(csr_counter_error)) \
    X(stopCounterAnomaly,         8,  COUNTER_ANOMALY,               STOP,    sent(csr_counter_error)) \
    X(haltChecksumAnomaly,        7,  CHECKSUM_ANOMALY,              HALT,    sent(csr_checksum_error)) \
    X(stopChecksumAnomaly,        7,  CHECKSUM_ANOMALY,              STOP,    sent(csr_checksum_error_confirmation)) \
    X(abnormalEnd,                5,  ABNORMAL_END,                  STOP,    verified(ab_end)) \
    X(sysInspect,                 5,  SYS_INSPECT,                   STOP,    verified(ab_sys_inspect)) \
    X(sysConfirm,                 5,  SYS_CONFIRM,                   STOP,    verified(ab_sys_confirm)) \
    X(keysNoDetect,               6,  KEYS_NO_DETECT,                HALT,    verified(ab_keys_nodetect)) \
    X(abnormalButteryStatus,      5,  ABNORMAL_BUTTERY_STATUS,       STOP,    verified(ab_battstatus)) \
    X(abnormalConnectBattery,     6,  ABNORMAL_CONNECT_BATTERY,      HALT,    verified(ab_conn_batt)) \
    X(abnormalKeyInCar,           6,  ABNORMAL_KEY_IN_CAR,           HALT,    verified(ab_keys_incar)) \
    X(haltBtOff,                  1,  BT_OFF,                        HALT,    echoed(bluetooth_error)) \
    X(stopBtOff,                  1,  BT_OFF,                        STOP,    sent(csr_communication_blackout)) \
    X(haltDcucsrerInterrupt,      3,  DCUCSRER_INTERRUPT,            HALT,    echoed(halt_canloss)) \
    X(stopDcucsrerInterrupt,      3,  DCUCSRER_INTERRUPT,            STOP,    echoed(csr_counter_error)) \
    X(haltDcuidterInterrupt,      4,  DCUIDTER_INTERRUPT,            HALT,    echoed(halt_canloss)) \
    X(stopDcuidterInterrupt,      4,  DCUIDTER_INTERRUPT,            STOP,    echoed(csr_counter_error)) \
    X(deadLock,                   10, DEAD_LOCK,                     STOP,    echoed(def))

enum class InternalCause : uint8_t {
    TOLVANE_INTERNAL_CAUSES(FOUNDATION_ENUM_CASE)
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

// The vehicle display id the phone's request echoes while the cause is the top one.
BtMekDspId echoedDisplayId(InternalCause cause);

// The abnormality named by the verification display id.
std::optional<InternalCause> parseInternalCause(const MekVerification& verification);
// The halt or stop cause named by the vehicle display id of a control-state request.
std::optional<InternalCause> parseInternalCause(const MekCsrReq& req);

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::InternalCause, TOLVANE_INTERNAL_CAUSES)
