#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>

namespace tolvane {

// The framework's operating state. The value is the case index, under which it crosses to the
// application; the cases are listed once, here. TIMEOUT is final: only a reset of the framework's
// state leaves it.
#define TOLVANE_SDK_STATES(X) \
    X(NOT_OPERATING) \
    X(OPERATING) \
    X(TIMEOUT)

enum class SdkState : uint8_t {
    TOLVANE_SDK_STATES(FOUNDATION_ENUM_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::SdkState, TOLVANE_SDK_STATES)
