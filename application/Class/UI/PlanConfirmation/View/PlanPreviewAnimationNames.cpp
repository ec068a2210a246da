#include "Class/UI/PlanConfirmation/View/PlanPreviewAnimationNames.h"

#include <string_view>

namespace tolvane::app {
namespace {

std::string_view viewName(PlanParkOutDirection direction)
{
    switch (direction) {
#define TOLVANE_CASE(name, viewName) \
    case PlanParkOutDirection::name: \
        return viewName;
        TOLVANE_PLAN_PARK_OUT_DIRECTIONS(TOLVANE_CASE)
#undef TOLVANE_CASE
    }
    return "";
}

std::string_view viewName(PlanForwardBackwardDirection direction)
{
    switch (direction) {
#define TOLVANE_CASE(name, viewName) \
    case PlanForwardBackwardDirection::name: \
        return viewName;
        TOLVANE_PLAN_FORWARD_BACKWARD_DIRECTIONS(TOLVANE_CASE)
#undef TOLVANE_CASE
    }
    return "";
}

std::string_view viewName(PlanParkInDirection side)
{
    switch (side) {
#define TOLVANE_CASE(name, viewName) \
    case PlanParkInDirection::name: \
        return viewName;
        TOLVANE_PLAN_PARK_IN_DIRECTIONS(TOLVANE_CASE)
#undef TOLVANE_CASE
    }
    return "";
}

std::string_view wayInName(MoveParkInDirection movement)
{
    switch (movement) {
#define TOLVANE_CASE(name, wayIn) \
    case MoveParkInDirection::name: \
        return wayIn;
        TOLVANE_MOVE_PARK_IN_DIRECTIONS(TOLVANE_CASE)
#undef TOLVANE_CASE
    }
    return "";
}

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
    return animationName({viewName(direction), spaceName(movement == MoveParkOutDirection::PARALLEL || diagonalBackward)});
}

std::string PlanPreviewAnimationNames::forwardBackward(PlanForwardBackwardDirection direction, bool parallelSpace)
{
    return animationName({viewName(direction), spaceName(parallelSpace)});
}

std::string PlanPreviewAnimationNames::parkIn(PlanParkInDirection side, MoveParkInDirection movement)
{
    return animationName({wayInName(movement), viewName(side), spaceName(movement != MoveParkInDirection::VERTICAL)});
}

} // namespace tolvane::app
