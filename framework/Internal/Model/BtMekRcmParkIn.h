#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>

namespace tolvane {

// Recommended park-in side in the low three bits of the target mode.
#define TOLVANE_BT_MEK_RCM_PARK_INS(X) \
    X(left, 1) \
    X(right, 2)

enum class BtMekRcmParkIn : uint8_t {
    TOLVANE_BT_MEK_RCM_PARK_INS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::BtMekRcmParkIn, TOLVANE_BT_MEK_RCM_PARK_INS)
