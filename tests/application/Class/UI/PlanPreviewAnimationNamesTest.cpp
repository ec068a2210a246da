/*
 * Checks the pure lookup that turns a park-out or forward/backward direction plus the kind of
 * space into an animation asset name, with no view involved.
 */
#include "Class/UI/PlanConfirmation/View/PlanPreviewAnimationNames.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using tolvane::app::PlanPreviewAnimationNames;
using Out = tolvane::PlanParkOutDirection;
using FB = tolvane::PlanForwardBackwardDirection;

// The diagonal backward movements out of a perpendicular space show the parallel space's animation.
TEST(PlanPreviewAnimationNamesTest, EveryParkOutDirectionNamesItsAnimationOutOfEitherSpace)
{
    // Each row gives a direction, its name out of a parallel space, and its name out of a
    // perpendicular one. BACKWARD_LEFT and BACKWARD_RIGHT repeat the parallel name in both
    // columns.
    const std::vector<std::tuple<Out, std::string, std::string>> table = {
        {Out::FORWARD_LEFT, "anim_left_front_parallel", "anim_left_front_vertical"},
        {Out::FORWARD, "anim_front_parallel", "anim_front_vertical"},
        {Out::FORWARD_RIGHT, "anim_right_front_parallel", "anim_right_front_vertical"},
        {Out::BACKWARD_LEFT, "anim_left_back_parallel", "anim_left_back_parallel"},
        {Out::BACKWARD, "anim_back_parallel", "anim_back_vertical"},
        {Out::BACKWARD_RIGHT, "anim_right_back_parallel", "anim_right_back_parallel"},
    };
    // Every row is checked against both movements, so each of the six directions is covered for
    // PARALLEL and for VERTICAL.
    for (const auto& [direction, outOfParallel, outOfPerpendicular] : table) {
        EXPECT_EQ(PlanPreviewAnimationNames::parkOut(direction, tolvane::MoveParkOutDirection::PARALLEL), outOfParallel);
        EXPECT_EQ(PlanPreviewAnimationNames::parkOut(direction, tolvane::MoveParkOutDirection::VERTICAL), outOfPerpendicular);
    }
}

// The bool argument picks the parallel name when true. For example, FORWARD with true gives
// "anim_front_parallel", the same name as parkOut(FORWARD, PARALLEL).
TEST(PlanPreviewAnimationNamesTest, ForwardAndBackwardNameTheirAnimationsLikeTheStraightParkOutOnes)
{
    EXPECT_EQ(PlanPreviewAnimationNames::forwardBackward(FB::FORWARD, true), "anim_front_parallel");
    EXPECT_EQ(PlanPreviewAnimationNames::forwardBackward(FB::FORWARD, false), "anim_front_vertical");
    EXPECT_EQ(PlanPreviewAnimationNames::forwardBackward(FB::BACKWARD, true), "anim_back_parallel");
    EXPECT_EQ(PlanPreviewAnimationNames::forwardBackward(FB::BACKWARD, false), "anim_back_vertical");
}

} // namespace
