#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>

namespace tolvane {

// Side of the recommended parking space, each with the name the application's views give it.
// The application names the cases and relies on their order.
#define TOLVANE_PLAN_PARK_IN_DIRECTIONS(X) \
    X(LEFT, "left") \
    X(RIGHT, "right")

enum class PlanParkInDirection : uint8_t {
    TOLVANE_PLAN_PARK_IN_DIRECTIONS(FOUNDATION_ENUM_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::PlanParkInDirection, TOLVANE_PLAN_PARK_IN_DIRECTIONS)
