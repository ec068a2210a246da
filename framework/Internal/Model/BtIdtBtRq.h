#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>

namespace tolvane {

// Request of the verification message.
#define TOLVANE_BT_IDT_BT_RQS(X) \
    X(parkInOrFowaback, 0) \
    X(parkOut, 1)

enum class BtIdtBtRq : uint8_t {
    TOLVANE_BT_IDT_BT_RQS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::BtIdtBtRq, TOLVANE_BT_IDT_BT_RQS)
