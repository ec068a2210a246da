#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>

namespace tolvane {

// A sonar sensor: four corners, the four centre sensors between them and the four side sensors,
// each with the name the application's views give it. The application names the cases and relies
// on their order.
#define TOLVANE_OBSTACLE_POSITIONS(X) \
    X(FRONT_LEFT, "frontLeft") \
    X(FRONT_RIGHT, "frontRight") \
    X(REAR_LEFT, "rearLeft") \
    X(REAR_RIGHT, "rearRight") \
    X(FRONT_LEFT_CENTER, "frontLeftCenter") \
    X(FRONT_RIGHT_CENTER, "frontRightCenter") \
    X(REAR_LEFT_CENTER, "rearLeftCenter") \
    X(REAR_RIGHT_CENTER, "rearRightCenter") \
    X(FRONT_LEFT_SIDE, "frontLeftSide") \
    X(FRONT_RIGHT_SIDE, "frontRightSide") \
    X(REAR_LEFT_SIDE, "rearLeftSide") \
    X(REAR_RIGHT_SIDE, "rearRightSide")

enum class ObstaclePosition : uint8_t {
    TOLVANE_OBSTACLE_POSITIONS(FOUNDATION_ENUM_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::ObstaclePosition, TOLVANE_OBSTACLE_POSITIONS)
