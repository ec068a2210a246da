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
#define TOLVANE_CASE(name, viewName) name,
    TOLVANE_PLAN_PARK_OUT_DIRECTIONS(TOLVANE_CASE)
#undef TOLVANE_CASE
};

} // namespace tolvane

template <>
struct foundation::EnumCases<tolvane::PlanParkOutDirection> {
    using E = tolvane::PlanParkOutDirection;
    static constexpr std::array all{
#define TOLVANE_CASE(name, viewName) E::name,
        TOLVANE_PLAN_PARK_OUT_DIRECTIONS(TOLVANE_CASE)
#undef TOLVANE_CASE
    };
};
