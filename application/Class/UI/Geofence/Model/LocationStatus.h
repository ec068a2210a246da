#pragma once

#include "foundation/EnumCases.h"

#include <array>

namespace tolvane::app {

// Where a position lies against the radio towers, worst first.
#define TOLVANE_LOCATION_STATUSES(X) \
    /* Inside the inner zone of at least one tower. */ \
    X(warningArea, 0) \
    /* Inside the ring zone of at least one tower, the inner zone of none. */ \
    X(cautionArea, 1) \
    X(safetyArea, 2) \
    /* No zone could be given: the tower list is empty. */ \
    X(failedGPSArea, 3)

enum class LocationStatus : int {
    TOLVANE_LOCATION_STATUSES(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane::app

FOUNDATION_ENUM_CASES(tolvane::app::LocationStatus, TOLVANE_LOCATION_STATUSES)
