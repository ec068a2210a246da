#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>

namespace tolvane {

// Reported distance of an obstacle, from none through nearest to farthest, each with the name the
// application's views give its band (none has none). The application names the cases and relies on
// their order.
#define TOLVANE_OBSTACLE_DISTANCES(X) \
    X(NONE, "") \
    X(MOST_SHORT, "Nearest") \
    X(SHORT, "Near") \
    X(MIDDLE, "Middle") \
    X(LONG, "Far") \
    X(MOST_LONG, "Farthest")

enum class ObstacleDistance : uint8_t {
    TOLVANE_OBSTACLE_DISTANCES(FOUNDATION_ENUM_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::ObstacleDistance, TOLVANE_OBSTACLE_DISTANCES)
