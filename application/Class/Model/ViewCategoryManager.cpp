/*
 * Maps a required display and a cause to the screen category it shows, and decides from that
 * category whether the display ends the run. Fixed displays map straight to their category. HALT,
 * STOP and the system displays take the matching column of the cause's row. endsTheRun asks the
 * shared instance, so both answers follow the same table.
 */
#include "Class/Model/ViewCategoryManager.h"

#include "Class/Model/CauseTable.h"
#include "Class/Model/ViewCategory.h"

#include "foundation/IsOneOf.h"

namespace tolvane::app {

using foundation::isOneOf;

const IViewCategoryManager& ViewCategoryManager::shared()
{
    // Built once, on first use, and shared by every caller through the interface.
    static const ViewCategoryManager instance;
    return instance;
}

int ViewCategoryManager::getViewCategory(RequiredDisplayId reqDisplayId, CauseId causeId) const
{
    using enum RequiredDisplayId;
    switch (reqDisplayId) {
    case VALID_VEHICLE:
        return ViewCategory::vehicleCheck;
    case VALID_VEHICLE_BLINKER:
        return ViewCategory::vehicleCheckWithBlinker;
    case SENSING:
        return ViewCategory::none;
    case SEL_PARK_IN:
    case SEL_PARK_OUT:
    case SEL_FORWARD_BACKWARD:
        return ViewCategory::planSelection;
    case OPERATE:
        return ViewCategory::operating;
    case REACH_POINT:
        return ViewCategory::arrival;
    case COMPLETE_PARK_OUT:
        return ViewCategory::parkOutCompleted;
    case COMPLETE_PARK_IN:
        return ViewCategory::parkInCompleted;
    case COMPLETE_PARK_IN_FORGET_HAZARD:
        return ViewCategory::parkInCompletedForgetHazard;
    case RESUME:
        return ViewCategory::resume;
    case HALT:
        return causeRow(causeId).halt;
    case STOP:
        return causeRow(causeId).stop;
    case DEF:
    case START_PARK_IN:
    case START_PARK_OUT:
        return causeRow(causeId).system;
    }
    // Reached for any display value not listed in the cases above.
    return ViewCategory::none;
}

bool ViewCategoryManager::endsTheRun(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    using enum CauseId;
    switch (shared().getViewCategory(reqDisplayId, causeId)) {
    case ViewCategory::parkOutCompleted:
    case ViewCategory::parkInCompleted:
    case ViewCategory::parkInCompletedForgetHazard:
    case ViewCategory::endFirstGroup:
    case ViewCategory::endInVehicle:
        // A completion category ends the run only when the display is itself a completion, or when
        // the cause is one of those listed. For example, HALT with a cause whose halt column is
        // endInVehicle ends the run only if that cause is listed.
        return isOneOf(reqDisplayId, {RequiredDisplayId::COMPLETE_PARK_IN, RequiredDisplayId::COMPLETE_PARK_IN_FORGET_HAZARD,
                                      RequiredDisplayId::COMPLETE_PARK_OUT}) ||
               isOneOf(causeId, {USER_SELF, VEHICLE_FAIL_OUT, USAGE_PROHIBITED, CAMERA_DART, VERIFY_FAIL_OUT, BREAK_TIMEOUT,
                                 CANNOT_START_VEHICLE_FAIL_OUT, CANNOT_START_USAGE_PROHIBITED});
    case ViewCategory::systemCause:
        // ABNORMAL_BUTTERY_STATUS is no system cause, so it never reaches this branch; kept as the rule reads.
        return isOneOf(causeId, {ABNORMAL_END, SYS_INSPECT, SYS_CONFIRM, ABNORMAL_BUTTERY_STATUS});
    // Every other category, such as planSelection or operating, leaves the run going.
    default:
        return false;
    }
}

} // namespace tolvane::app
