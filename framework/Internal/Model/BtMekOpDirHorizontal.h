#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>

namespace tolvane {

// Left/right part of the vehicle's current moving direction; `canter` is the centre.
#define TOLVANE_BT_MEK_OP_DIR_HORIZONTALS(X) \
    X(canter, 0) \
    X(left, 1) \
    X(right, 2)

enum class BtMekOpDirHorizontal : uint8_t {
    TOLVANE_BT_MEK_OP_DIR_HORIZONTALS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::BtMekOpDirHorizontal, TOLVANE_BT_MEK_OP_DIR_HORIZONTALS)
