#pragma once

#include "foundation/EnumCases.h"

#include <array>

namespace tolvane::app {

// How urgent an interruption alert is: a lower value is more urgent. A screen's alert stack holds at
// most one alert per value. Alerts of no listed kind carry the value 0, which is no case.
#define TOLVANE_DISPLAY_PRIORITIES(X) \
    X(checkBluetoothError, 1) \
    X(checkCommunicationDisruptedError, 2) \
    X(stopConfirmation, 3) \
    X(dcuCsrError, 4) \
    X(dcuIdtError, 5) \
    X(communicationDisrupted, 6) \
    X(checkSumError, 7) \
    X(fixedClearSonerCounterError, 8) \
    X(mekDisplayError, 9)

enum class DisplayPriority : int {
    TOLVANE_DISPLAY_PRIORITIES(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane::app

FOUNDATION_ENUM_CASES(tolvane::app::DisplayPriority, TOLVANE_DISPLAY_PRIORITIES)
