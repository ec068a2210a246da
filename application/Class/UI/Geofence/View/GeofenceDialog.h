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
#define TOLVANE_CASE(name, raw, identifier) name = raw,
    TOLVANE_GEOFENCE_DIALOGS(TOLVANE_CASE)
#undef TOLVANE_CASE
};

} // namespace tolvane::app

template <>
struct foundation::EnumCases<tolvane::app::GeofenceDialog> {
    using E = tolvane::app::GeofenceDialog;
    static constexpr std::array all{
#define TOLVANE_CASE(name, raw, identifier) E::name,
        TOLVANE_GEOFENCE_DIALOGS(TOLVANE_CASE)
#undef TOLVANE_CASE
    };
};
