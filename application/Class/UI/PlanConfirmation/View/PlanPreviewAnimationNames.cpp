/*
 * Builds preview animation names as "anim" followed by each part, joined with underscores, so
 * parts {"a", "b"} give "anim_a_b". The macros below define viewName for each direction type and
 * wayInName for each park-in movement; the last part names the space, either parallel or vertical.
 */
#include "Class/UI/PlanConfirmation/View/PlanPreviewAnimationNames.h"

#include "Class/UI/Base/View/ViewNames.h"

#include <initializer_list>
#include <string_view>

namespace tolvane::app {
namespace {

TOLVANE_DEFINE_VIEW_NAMES(viewName, PlanParkOutDirection, TOLVANE_PLAN_PARK_OUT_DIRECTIONS)
TOLVANE_DEFINE_VIEW_NAMES(viewName, PlanForwardBackwardDirection, TOLVANE_PLAN_FORWARD_BACKWARD_DIRECTIONS)
TOLVANE_DEFINE_VIEW_NAMES(viewName, PlanParkInDirection, TOLVANE_PLAN_PARK_IN_DIRECTIONS)
TOLVANE_DEFINE_VIEW_NAMES(wayInName, MoveParkInDirection, TOLVANE_MOVE_PARK_IN_DIRECTIONS)

std::string_view spaceName(bool parallel)
{
    return parallel ? "parallel" : "vertical";
}

std::string animationName(std::initializer_list<std::string_view> parts)
{
    std::string name = "anim";
    for (const std::string_view part : parts)
        name.append("_").append(part);
    return name;
}

} // namespace

std::string PlanPreviewAnimationNames::parkOut(PlanParkOutDirection direction, MoveParkOutDirection movement)
{
    // The two diagonal backward movements out of a perpendicular space look the same as out of a
    // parallel one.
    const bool diagonalBackward = direction == PlanParkOutDirection::BACKWARD_LEFT || direction == PlanParkOutDirection::BACKWARD_RIGHT;
    // Example: BACKWARD_LEFT out of a perpendicular space gives anim_<its view name>_parallel.
    return animationName({viewName(direction), spaceName(movement == MoveParkOutDirection::PARALLEL || diagonalBackward)});
}

std::string PlanPreviewAnimationNames::forwardBackward(PlanForwardBackwardDirection direction, bool parallelSpace)
{
    return animationName({viewName(direction), spaceName(parallelSpace)});
}

std::string PlanPreviewAnimationNames::parkIn(PlanParkInDirection side, MoveParkInDirection movement)
{
    // Only a VERTICAL movement gives "vertical"; every other park-in movement counts as parallel.
    return animationName({wayInName(movement), viewName(side), spaceName(movement != MoveParkInDirection::VERTICAL)});
}

} // namespace tolvane::app
