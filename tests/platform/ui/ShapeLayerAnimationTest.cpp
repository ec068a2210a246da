/*
 * Checks that a basic animation on a shape layer's fill colour follows its easing curve, stays at
 * the end colour when kept, and leaves the model colour untouched.
 */
#include "foundation/VirtualTime.h"
#include "ui/BasicAnimation.h"
#include "ui/ShapeLayer.h"

#include <gtest/gtest.h>

namespace {

TEST(ShapeLayerAnimationTest, FillColourAnimatesWithEasingAndStaysAfterTheEndWhenKept)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto dot = std::make_shared<ui::ShapeLayer>();
    dot->setFillColor({0, 0, 0, 1});
    ui::BasicAnimation focus("fillColor");
    focus.toColor = ui::Color{1, 0.5, 0, 1};
    focus.duration = 0.1;
    focus.timing = ui::TimingFunction::easeOut;
    focus.fillsForwards = true;
    focus.removedOnCompletion = false;
    dot->addAnimation(focus, "focus");
    const double begin = time.now();
    ASSERT_EQ(dot->animationBeginTime("focus"), begin);
    // No animation was added under this key, so no begin time is given.
    EXPECT_FALSE(dot->animationBeginTime("unfocus"));

    // Halfway through the 0.1 s animation, at linear progress 0.5.
    const ui::Color half = dot->presentationColor(ui::AnimatedProperty::fillColor, begin + 0.05);
    const double eased = ui::applyTiming(ui::TimingFunction::easeOut, 0.5);
    EXPECT_GT(eased, 0.5);
    EXPECT_NEAR(half.red, eased, 1e-9);
    // Red goes from 0 to 1 and green from 0 to 0.5, so each equals its span times the eased
    // progress.
    EXPECT_NEAR(half.green, 0.5 * eased, 1e-9);
    time.advance(1.0);
    // fillsForwards and keeping the animation after completion hold the end colour long after its
    // duration.
    EXPECT_EQ(dot->presentationColor(ui::AnimatedProperty::fillColor, time.now()), (ui::Color{1, 0.5, 0, 1}));
    // The model keeps its own colour.
    EXPECT_EQ(dot->fillColor(), (ui::Color{0, 0, 0, 1}));
}

} // namespace
