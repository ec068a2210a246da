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
#define TOLVANE_CASE(name, viewName) name,
    TOLVANE_PLAN_FORWARD_BACKWARD_DIRECTIONS(TOLVANE_CASE)
#undef TOLVANE_CASE
};

} // namespace tolvane

template <>
struct foundation::EnumCases<tolvane::PlanForwardBackwardDirection> {
    using E = tolvane::PlanForwardBackwardDirection;
    static constexpr std::array all{
#define TOLVANE_CASE(name, viewName) E::name,
        TOLVANE_PLAN_FORWARD_BACKWARD_DIRECTIONS(TOLVANE_CASE)
#undef TOLVANE_CASE
    };
};
