#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>

namespace tolvane {

// Straight forward or backward movement, each with the name the application's views give it.
// The application names the cases and relies on their order.
#define TOLVANE_PLAN_FORWARD_BACKWARD_DIRECTIONS(X) \
    X(FORWARD, "front") \
    X(BACKWARD, "back")

enum class PlanForwardBackwardDirection : uint8_t {
    TOLVANE_PLAN_FORWARD_BACKWARD_DIRECTIONS(FOUNDATION_ENUM_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::PlanForwardBackwardDirection, TOLVANE_PLAN_FORWARD_BACKWARD_DIRECTIONS)
