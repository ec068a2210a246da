#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>

namespace tolvane::app {

// The pop-ups the geofence check ends in, each with its scene's identifier in the storyboard.
#define TOLVANE_GEOFENCE_DIALOGS(X) \
    X(warningArea, 0, "WarningAreaPop") \
    X(failedGPS, 1, "FailedGPSPop") \
    X(cautionArea, 2, "CautionAreaPop") \
    X(locationUsePermit, 3, "LocationUsePermitPop")

enum class GeofenceDialog : int {
    TOLVANE_GEOFENCE_DIALOGS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane::app

FOUNDATION_ENUM_CASES(tolvane::app::GeofenceDialog, TOLVANE_GEOFENCE_DIALOGS)
