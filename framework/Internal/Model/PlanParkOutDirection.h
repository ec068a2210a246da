#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>

namespace tolvane {

// A direction in which the car may leave its space, each with the name the application's views give
// its place round the car. The application names the cases and relies on their order.
#define TOLVANE_PLAN_PARK_OUT_DIRECTIONS(X) \
    X(FORWARD_LEFT, "left_front") \
    X(FORWARD, "front") \
    X(FORWARD_RIGHT, "right_front") \
    X(BACKWARD_LEFT, "left_back") \
    X(BACKWARD, "back") \
    X(BACKWARD_RIGHT, "right_back")

enum class PlanParkOutDirection : uint8_t {
    TOLVANE_PLAN_PARK_OUT_DIRECTIONS(FOUNDATION_ENUM_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::PlanParkOutDirection, TOLVANE_PLAN_PARK_OUT_DIRECTIONS)
