#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>

namespace tolvane {

// Button event of the operation message; every value fits the 6-bit field it travels in. The
// declaration order is not the order of the raw values.
#define TOLVANE_BT_SMP_BTNS(X) \
    X(def, 0) \
    X(start, 0x3C) \
    X(longpress, 0x3E) \
    X(directionChange, 0x38) \
    X(endHalfway, 0x39) \
    X(end, 0x3F) \
    X(restart, 0x3B)

enum class BtSmpBtn : uint32_t {
    TOLVANE_BT_SMP_BTNS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::BtSmpBtn, TOLVANE_BT_SMP_BTNS)
