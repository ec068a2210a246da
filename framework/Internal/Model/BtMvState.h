/*
 * Declares the moving-object detector states once, so the enum and its case list come from one
 * source.
 */
#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>

namespace tolvane {

// State of a moving-object detector.
#define TOLVANE_BT_MV_STATES(X) \
    X(off, 0) \
    X(on, 1) \
    X(flash, 2) \
    X(undefined, 3)

enum class BtMvState : uint8_t {
    TOLVANE_BT_MV_STATES(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::BtMvState, TOLVANE_BT_MV_STATES)
