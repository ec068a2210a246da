#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>

namespace tolvane {

// Whether the operation is active (the user holds the control).
#define TOLVANE_BT_SMP_ACTS(X) \
    X(off, 0) \
    X(on, 1)

enum class BtSmpAct : uint32_t {
    TOLVANE_BT_SMP_ACTS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::BtSmpAct, TOLVANE_BT_SMP_ACTS)
