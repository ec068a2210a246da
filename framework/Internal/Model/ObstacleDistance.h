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
#define TOLVANE_CASE(name, viewName) name,
    TOLVANE_OBSTACLE_DISTANCES(TOLVANE_CASE)
#undef TOLVANE_CASE
};

} // namespace tolvane

template <>
struct foundation::EnumCases<tolvane::ObstacleDistance> {
    using E = tolvane::ObstacleDistance;
    static constexpr std::array all{
#define TOLVANE_CASE(name, viewName) E::name,
        TOLVANE_OBSTACLE_DISTANCES(TOLVANE_CASE)
#undef TOLVANE_CASE
    };
};
