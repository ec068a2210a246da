/*
 * Maps each CauseId, in one constexpr table, to the screen categories its HALT, STOP and system
 * display lead to, and to the priority of the alert its HALT raises. A compile-time check requires
 * every enumerated cause to appear exactly once, EPS_UNLEARNED to appear once, and the table to
 * hold exactly one row more than the enumeration lists. causeRow finds a cause's row by linear
 * search and falls back to an all-none row for a value that has none. haltPriority reads the alert
 * column of that row.
 */
#pragma once

#include "Class/Model/AppCauseId.h"
#include "Class/Model/DisplayPriority.h"
#include "Class/Model/ViewCategory.h"

#include "Internal/Model/CauseId.h"
#include "foundation/EnumCases.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace tolvane::app {

// What the screens make of a cause: the family of screens (`ViewCategory`) that a HALT, a STOP and a
// system display (DEF, START_PARK_IN, START_PARK_OUT) with it lead to, and the priority of the alert
// its HALT raises, if it raises one.
struct CauseRow {
    CauseId cause;
    // Holds one of the ViewCategory namespace's values, such as none or interruption, as the two
    // columns after it do.
    int halt;
    int stop;
    int system;
    // Empty when the HALT raises no alert. The alert does not depend on the halt column: CAN_LOSS
    // raises mekDisplayError though its HALT leads to no screen.
    std::optional<DisplayPriority> haltAlert;
};

namespace cause_table {
using namespace ViewCategory;
using enum CauseId;
using enum DisplayPriority;
// A named empty optional, so that rows without an alert read as noAlert in the last column.
inline constexpr std::optional<DisplayPriority> noAlert;

// One row per cause, the framework's in their order and the application's own among them.
inline constexpr CauseRow kRows[] = {
    {DEF,                           none,         none,          none,        noAlert},
    {BT_LOSS,                       interruption, endFirstGroup, none,        checkCommunicationDisruptedError},
    {OUT_AREA,                      interruption, none,          none,        mekDisplayError},
    {OPEN_DOOR,                     interruption, none,          none,        mekDisplayError},
    {ACT_PKSB,                      interruption, none,          none,        mekDisplayError},
    {BY_DRIVE,                      interruption, none,          none,        mekDisplayError},
    {SMART_OPE,                     interruption, none,          none,        mekDisplayError},
    {CAN_LOSS,                      none,         none,          none,        mekDisplayError},
    {LOW_BATTERY,                   none,         endInVehicle,  systemCause, noAlert},
    {KEY_IN_CAR,                    interruption, none,          systemCause, mekDisplayError},
    {BELT_ON,                       interruption, none,          none,        mekDisplayError},
    {PLUG_CONNECT,                  interruption, none,          none,        mekDisplayError},
    {OBSTACLE,                      interruption, none,          none,        mekDisplayError},
    {DOOR_UNLOCK,                   interruption, none,          none,        mekDisplayError},
    {ROUTE_LOST,                    interruption, none,          none,        mekDisplayError},
    {USER_SELF,                     none,         endFirstGroup, none,        noAlert},
    {USER_DRIVE,                    none,         endInVehicle,  none,        noAlert},
    {TIMEOUT_CONTROL,               none,         endInVehicle,  none,        noAlert},
    {LOSE_PATH,                     none,         endInVehicle,  none,        noAlert},
    {EPS_UNLEARNED,                 none,         endInVehicle,  none,        noAlert},
    {VEHICLE_FAIL_OUT,              none,         endFirstGroup, none,        noAlert},
    {USAGE_PROHIBITED,              none,         endFirstGroup, none,        noAlert},
    {CAMERA_DART,                   none,         endFirstGroup, none,        noAlert},
    {VERIFY_FAIL_OUT,               none,         endFirstGroup, none,        noAlert},
    {NO_SPACE,                      none,         endInVehicle,  none,        noAlert},
    {APSW_PUSH,                     none,         endInVehicle,  none,        noAlert},
    {PVM_CANCEL,                    none,         endInVehicle,  none,        noAlert},
    {SONAR_DART,                    none,         endInVehicle,  none,        noAlert},
    {STEEP_SLOPE,                   none,         endInVehicle,  none,        noAlert},
    {TEMPERATURE_LOW,               none,         endInVehicle,  none,        noAlert},
    {OVER_SPEED,                    none,         endInVehicle,  none,        noAlert},
    {FAIL_FLAG,                     none,         endInVehicle,  none,        noAlert},
    {FAIL_MIRROR,                   none,         endInVehicle,  none,        noAlert},
    {SMART_CANCEL,                  none,         endInVehicle,  none,        noAlert},
    {BREAK_COMPLETE,                none,         endInVehicle,  none,        noAlert},
    {BREAK_TIMEOUT,                 none,         endInVehicle,  none,        noAlert},
    {CANNOT_START_VEHICLE_FAIL_OUT, none,         endFirstGroup, none,        noAlert},
    {CANNOT_START_USAGE_PROHIBITED, none,         endFirstGroup, none,        noAlert},
    {WRONG_WAY,                     interruption, none,          none,        mekDisplayError},
    {CANNOT_START_SMART_CANCEL,     none,         endInVehicle,  none,        noAlert},
    {COUNTER_ANOMALY,               none,         endFirstGroup, none,        fixedClearSonerCounterError},
    {CHECKSUM_ANOMALY,              interruption, endFirstGroup, none,        checkSumError},
    {ABNORMAL_END,                  none,         none,          systemCause, noAlert},
    {SYS_INSPECT,                   none,         none,          systemCause, noAlert},
    {SYS_CONFIRM,                   none,         none,          systemCause, noAlert},
    {KEYS_NO_DETECT,                none,         none,          systemCause, communicationDisrupted},
    {ABNORMAL_BUTTERY_STATUS,       none,         none,          none,        noAlert},
    {ABNORMAL_CONNECT_BATTERY,      none,         none,          systemCause, communicationDisrupted},
    {ABNORMAL_KEY_IN_CAR,           none,         none,          none,        communicationDisrupted},
    {BT_OFF,                        interruption, none,          none,        checkBluetoothError},
    {DCUCSRER_INTERRUPT,            none,         none,          none,        dcuCsrError},
    {DCUIDTER_INTERRUPT,            none,         none,          none,        dcuIdtError},
    {DEAD_LOCK,                     none,         none,          none,        noAlert},
};

// Runs at compile time. Any enumerated cause that is missing or repeated returns false inside the
// loop, before the size is compared.
constexpr bool everyCauseHasOneRow()
{
    for (CauseId cause : foundation::allCases<CauseId>())
        if (std::ranges::count(kRows, cause, &CauseRow::cause) != 1)
            return false;
    // The table has 53 rows, so this passes only when allCases lists 52 causes, leaving exactly
    // one row beyond the enumeration.
    return std::ranges::count(kRows, EPS_UNLEARNED, &CauseRow::cause) == 1
        && std::size(kRows) == foundation::allCases<CauseId>().size() + 1;
}
// A missing, repeated or extra row stops the build here instead of falling to the default row at
// run time.
static_assert(everyCauseHasOneRow(), "every cause has one row here");
} // namespace cause_table

// The row of the cause; a value that is no cause leads to no screen and raises no alert.
constexpr CauseRow causeRow(CauseId cause)
{
    using namespace ViewCategory;
    // A linear search over the rows; being constexpr, it can be evaluated at compile time for a
    // constant cause.
    const auto row = std::ranges::find(cause_table::kRows, cause, &CauseRow::cause);
    // Returns a copy. A value with no row, such as an integer cast to CauseId that the table
    // lacks, gets none in all three columns and no alert.
    return row == std::end(cause_table::kRows) ? CauseRow{cause, none, none, none, std::nullopt} : *row;
}

// The priority of the alert a HALT with the cause raises; none for a cause whose HALT raises none.
constexpr std::optional<DisplayPriority> haltPriority(CauseId cause)
{
    // For BT_LOSS this gives checkCommunicationDisruptedError; for LOW_BATTERY it gives none.
    return causeRow(cause).haltAlert;
}

} // namespace tolvane::app
