#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>

namespace tolvane {

// Forward/backward part of the vehicle's current moving direction.
#define TOLVANE_BT_MEK_OP_DIR_VERTICALS(X) \
    X(front, 1) \
    X(back, 2)

enum class BtMekOpDirVertical : uint8_t {
    TOLVANE_BT_MEK_OP_DIR_VERTICALS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::BtMekOpDirVertical, TOLVANE_BT_MEK_OP_DIR_VERTICALS)
