#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>

namespace tolvane {

// Recommended forward/backward direction in the low three bits of the target mode.
#define TOLVANE_BT_MEK_RCM_FOR_BACKS(X) \
    X(front, 2) \
    X(back, 5)

enum class BtMekRcmForBack : uint8_t {
    TOLVANE_BT_MEK_RCM_FOR_BACKS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::BtMekRcmForBack, TOLVANE_BT_MEK_RCM_FOR_BACKS)
