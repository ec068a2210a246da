#pragma once

#include "Internal/Model/MoveParkInDirection.h"
#include "Internal/Model/MoveParkOutDirection.h"
#include "Internal/Model/PlanForwardBackwardDirection.h"
#include "Internal/Model/PlanParkInDirection.h"
#include "Internal/Model/PlanParkOutDirection.h"

#include <string>

namespace tolvane::app {

// The names of the plan previews' animations, made of the names the directions' case lists give
// the views.
class PlanPreviewAnimationNames {
public:
    // "anim_left_front_parallel", "anim_front_vertical".
    static std::string parkOut(PlanParkOutDirection direction, MoveParkOutDirection movement);
    // "anim_front_vertical", "anim_back_parallel".
    static std::string forwardBackward(PlanForwardBackwardDirection direction, bool parallelSpace);
    // "anim_into_left_parallel", "anim_back_to_right_vertical".
    static std::string parkIn(PlanParkInDirection side, MoveParkInDirection movement);
};

} // namespace tolvane::app
