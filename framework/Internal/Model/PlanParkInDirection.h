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
#define TOLVANE_CASE(name, viewName) name,
    TOLVANE_PLAN_PARK_IN_DIRECTIONS(TOLVANE_CASE)
#undef TOLVANE_CASE
};

} // namespace tolvane

template <>
struct foundation::EnumCases<tolvane::PlanParkInDirection> {
    using E = tolvane::PlanParkInDirection;
    static constexpr std::array all{
#define TOLVANE_CASE(name, viewName) E::name,
        TOLVANE_PLAN_PARK_IN_DIRECTIONS(TOLVANE_CASE)
#undef TOLVANE_CASE
    };
};
