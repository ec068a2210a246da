#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>

namespace tolvane {

// The public reason for a halt or a stop. The value is the case index, under which it crosses to the
// application, so the order of the cases is part of the public interface. The cases are listed once, here,
// each with what the application's screens make of it, so that a new cause states all of it in its row:
// the family of screens (`ViewCategory`) that a HALT, a STOP and a system display (DEF, START_PARK_IN,
// START_PARK_OUT) with it lead to, and the priority (`DisplayPriority`) of the alert its HALT raises.
#define TOLVANE_CAUSE_IDS(X) \
    X(DEF,                           none,         none,          none,        noAlert) \
    X(BT_LOSS,                       interruption, endFirstGroup, none,        checkCommunicationDisruptedError) \
    X(OUT_AREA,                      interruption, none,          none,        mekDisplayError) \
    X(OPEN_DOOR,                     interruption, none,          none,        mekDisplayError) \
    X(ACT_PKSB,                      interruption, none,          none,        mekDisplayError) \
    X(BY_DRIVE,                      interruption, none,          none,        mekDisplayError) \
    X(SMART_OPE,                     interruption, none,          none,        mekDisplayError) \
    X(CAN_LOSS,                      none,         none,          none,        mekDisplayError) \
    X(LOW_BATTERY,                   none,         endInVehicle,  systemCause, noAlert) \
    X(KEY_IN_CAR,                    interruption, none,          systemCause, mekDisplayError) \
    X(BELT_ON,                       interruption, none,          none,        mekDisplayError) \
    X(PLUG_CONNECT,                  interruption, none,          none,        mekDisplayError) \
    X(OBSTACLE,                      interruption, none,          none,        mekDisplayError) \
    X(DOOR_UNLOCK,                   interruption, none,          none,        mekDisplayError) \
    X(ROUTE_LOST,                    interruption, none,          none,        mekDisplayError) \
    X(USER_SELF,                     none,         endFirstGroup, none,        noAlert) \
    X(USER_DRIVE,                    none,         endInVehicle,  none,        noAlert) \
    X(TIMEOUT_CONTROL,               none,         endInVehicle,  none,        noAlert) \
    X(LOSE_PATH,                     none,         endInVehicle,  none,        noAlert) \
    X(VEHICLE_FAIL_OUT,              none,         endFirstGroup, none,        noAlert) \
    X(USAGE_PROHIBITED,              none,         endFirstGroup, none,        noAlert) \
    X(CAMERA_DART,                   none,         endFirstGroup, none,        noAlert) \
    X(VERIFY_FAIL_OUT,               none,         endFirstGroup, none,        noAlert) \
    X(NO_SPACE,                      none,         endInVehicle,  none,        noAlert) \
    X(APSW_PUSH,                     none,         endInVehicle,  none,        noAlert) \
    X(PVM_CANCEL,                    none,         endInVehicle,  none,        noAlert) \
    X(SONAR_DART,                    none,         endInVehicle,  none,        noAlert) \
    X(STEEP_SLOPE,                   none,         endInVehicle,  none,        noAlert) \
    X(TEMPERATURE_LOW,               none,         endInVehicle,  none,        noAlert) \
    X(OVER_SPEED,                    none,         endInVehicle,  none,        noAlert) \
    X(FAIL_FLAG,                     none,         endInVehicle,  none,        noAlert) \
    X(FAIL_MIRROR,                   none,         endInVehicle,  none,        noAlert) \
    X(SMART_CANCEL,                  none,         endInVehicle,  none,        noAlert) \
    X(BREAK_COMPLETE,                none,         endInVehicle,  none,        noAlert) \
    X(BREAK_TIMEOUT,                 none,         endInVehicle,  none,        noAlert) \
    X(CANNOT_START_VEHICLE_FAIL_OUT, none,         endFirstGroup, none,        noAlert) \
    X(CANNOT_START_USAGE_PROHIBITED, none,         endFirstGroup, none,        noAlert) \
    X(WRONG_WAY,                     interruption, none,          none,        mekDisplayError) \
    X(CANNOT_START_SMART_CANCEL,     none,         endInVehicle,  none,        noAlert) \
    X(COUNTER_ANOMALY,               none,         endFirstGroup, none,        fixedClearSonerCounterError) \
    X(CHECKSUM_ANOMALY,              interruption, endFirstGroup, none,        checkSumError) \
    X(ABNORMAL_END,                  none,         none,          systemCause, noAlert) \
    X(SYS_INSPECT,                   none,         none,          systemCause, noAlert) \
    X(SYS_CONFIRM,                   none,         none,          systemCause, noAlert) \
    X(KEYS_NO_DETECT,                none,         none,          systemCause, communicationDisrupted) \
    X(ABNORMAL_BUTTERY_STATUS,       none,         none,          none,        noAlert) \
    X(ABNORMAL_CONNECT_BATTERY,      none,         none,          systemCause, communicationDisrupted) \
    X(ABNORMAL_KEY_IN_CAR,           none,         none,          none,        communicationDisrupted) \
    X(BT_OFF,                        interruption, none,          none,        checkBluetoothError) \
    X(DCUCSRER_INTERRUPT,            none,         none,          none,        dcuCsrError) \
    X(DCUIDTER_INTERRUPT,            none,         none,          none,        dcuIdtError) \
    X(DEAD_LOCK,                     none,         none,          none,        noAlert)

enum class CauseId : uint8_t {
#define TOLVANE_CASE(name, ...) name,
    TOLVANE_CAUSE_IDS(TOLVANE_CASE)
#undef TOLVANE_CASE
};

} // namespace tolvane

template <>
struct foundation::EnumCases<tolvane::CauseId> {
    using E = tolvane::CauseId;
    static constexpr std::array all{
#define TOLVANE_CASE(name, ...) E::name,
        TOLVANE_CAUSE_IDS(TOLVANE_CASE)
#undef TOLVANE_CASE
    };
};
