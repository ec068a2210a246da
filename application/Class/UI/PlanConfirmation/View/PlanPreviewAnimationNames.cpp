#include "Class/UI/PlanConfirmation/View/PlanPreviewAnimationNames.h"

#include <initializer_list>
#include <string_view>

namespace tolvane::app {
namespace {

// Each direction's case list gives the name of the case in the views as its second column.
#define TOLVANE_VIEW_NAME(name, viewName) \
    case name: \
        return viewName;

std::string_view viewName(PlanParkOutDirection direction)
{
    using enum PlanParkOutDirection;
    switch (direction) {
        TOLVANE_PLAN_PARK_OUT_DIRECTIONS(TOLVANE_VIEW_NAME)
    }
    return "";
}

std::string_view viewName(PlanForwardBackwardDirection direction)
{
    using enum PlanForwardBackwardDirection;
    switch (direction) {
        TOLVANE_PLAN_FORWARD_BACKWARD_DIRECTIONS(TOLVANE_VIEW_NAME)
    }
    return "";
}

std::string_view viewName(PlanParkInDirection side)
{
    using enum PlanParkInDirection;
    switch (side) {
        TOLVANE_PLAN_PARK_IN_DIRECTIONS(TOLVANE_VIEW_NAME)
    }
    return "";
}

std::string_view wayInName(MoveParkInDirection movement)
{
    using enum MoveParkInDirection;
    switch (movement) {
        TOLVANE_MOVE_PARK_IN_DIRECTIONS(TOLVANE_VIEW_NAME)
    }
    return "";
}

#undef TOLVANE_VIEW_NAME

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
