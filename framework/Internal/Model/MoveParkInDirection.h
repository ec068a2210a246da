#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>

namespace tolvane {

// Kind of park-in manoeuvre: parallel driving in forwards or backwards, or perpendicular, each with
// the name the application's views give its way in. The application names the cases and relies on
// their order.
#define TOLVANE_MOVE_PARK_IN_DIRECTIONS(X) \
    X(PARALLEL_FORWARD, "into") \
    X(PARALLEL_BACKWARD, "back_to") \
    X(VERTICAL, "back_to")

enum class MoveParkInDirection : uint8_t {
    TOLVANE_MOVE_PARK_IN_DIRECTIONS(FOUNDATION_ENUM_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::MoveParkInDirection, TOLVANE_MOVE_PARK_IN_DIRECTIONS)
