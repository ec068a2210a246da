/*
 * Tests the layer tree behind views. View properties read through to the view's layer, and layers
 * added directly share one ordered list with the layers of subviews. Animation key paths map to
 * AnimatedProperty values. BasicAnimation timing is driven by a VirtualTime clock: an animation
 * changes only the presentation value sampled at a given time, and didStop reports whether it ran
 * to its end.
 */
#include "foundation/VirtualTime.h"
#include "ui/BasicAnimation.h"
#include "ui/Layer.h"
#include "ui/View.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using ui::Layer;
using ui::Rect;
using ui::View;

TEST(LayerTest, ViewPropertiesAreItsLayers)
{
    View view(Rect{0, 0, 10, 10});
    view.setAlpha(0.3);
    view.setClipsToBounds(true);
    view.setHidden(true);
    view.setBackgroundColor(ui::Color::black());
    EXPECT_DOUBLE_EQ(view.layer().opacity(), 0.3);
    EXPECT_TRUE(view.layer().masksToBounds());
    EXPECT_TRUE(view.layer().isHidden());
    EXPECT_EQ(view.layer().backgroundColor(), ui::Color::black());
    // The layer's frame follows the view's frame rather than being set separately.
    EXPECT_EQ(view.layer().frame(), view.frame());
    EXPECT_EQ(view.layer().view(), &view);
}

TEST(LayerTest, SublayersAndSubviewLayersShareOneOrder)
{
    auto view = std::make_shared<View>();
    auto first = std::make_shared<View>();
    auto second = std::make_shared<View>();
    auto gradient = std::make_shared<Layer>();
    auto ring = std::make_shared<Layer>();
    view->addSubview(first);
    view->addSubview(second);
    // Index 0 puts the gradient below the subview layers that are already there, and addSublayer
    // puts the ring on top.
    view->layer().insertSublayer(gradient, 0);
    view->layer().addSublayer(ring);
    auto middle = std::make_shared<View>();
    // The index counts subviews only: 1 puts middle between first and second, not before first in
    // the layer list, where gradient takes slot 0.
    view->insertSubview(middle, 1);

    const std::vector<const Layer*> expected{gradient.get(), &first->layer(), &middle->layer(), &second->layer(), ring.get()};
    std::vector<const Layer*> actual;
    for (const auto& layer : view->layer().sublayers())
        actual.push_back(layer.get());
    EXPECT_EQ(actual, expected);

    // Bringing a subview to the front moves its layer above the directly added ring as well.
    view->bringSubviewToFront(first.get());
    EXPECT_EQ(view->layer().sublayers().back().get(), &first->layer());
    first->removeFromSuperview();
    EXPECT_EQ(first->layer().superlayer(), nullptr);
    // Removing first leaves four of the five layers.
    EXPECT_EQ(view->layer().sublayers().size(), 4u);
}

TEST(LayerTest, AnAnimationKnowsTheValueItsKeyPathNames)
{
    using enum ui::AnimatedProperty;
    // Matching is exact and case-sensitive: "Opacity", "transform.rotation.x" and the empty path
    // map to none, while "transform.rotation" and "transform.rotation.z" both map to rotation.
    const std::vector<std::pair<std::string, ui::AnimatedProperty>> table = {
        {"opacity", opacity},
        {"position.x", positionX},
        {"position.y", positionY},
        {"bounds.size.width", boundsWidth},
        {"bounds.size.height", boundsHeight},
        {"transform.scale", transformScale},
        {"transform.rotation.z", transformRotation},
        {"transform.rotation", transformRotation},
        {"strokeStart", strokeStart},
        {"strokeEnd", strokeEnd},
        {"backgroundColor", backgroundColor},
        {"fillColor", fillColor},
        {"transform.rotation.x", none},
        {"Opacity", none},
        {"", none},
    };
    for (const auto& [keyPath, property] : table)
        EXPECT_EQ(ui::BasicAnimation(keyPath).property(), property) << keyPath;
}

TEST(LayerTest, BasicAnimationRunsOnTheClockAndLeavesTheModelValue)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto layer = std::make_shared<Layer>();
    std::vector<bool> stops;
    ui::BasicAnimation fade("opacity");
    fade.fromValue = 0.0;
    fade.toValue = 1.0;
    fade.duration = 0.5;
    fade.didStop = [&](bool finished) { stops.push_back(finished); };
    layer->addAnimation(fade, "fade");

    const double start = time.now();
    EXPECT_DOUBLE_EQ(layer->presentationValue(ui::AnimatedProperty::opacity, start), 0.0);
    // A quarter second into a half-second fade from 0 to 1 gives 0.5.
    EXPECT_DOUBLE_EQ(layer->presentationValue(ui::AnimatedProperty::opacity, start + 0.25), 0.5);
    // Adding the animation leaves the model opacity at its value of 1.0; only the presentation
    // value moves.
    EXPECT_DOUBLE_EQ(layer->opacity(), 1.0);
    // Reaching the full duration calls didStop(true) and removes the animation, leaving no keys.
    time.advance(0.5);
    EXPECT_EQ(stops, (std::vector<bool>{true}));
    EXPECT_TRUE(layer->animationKeys().empty());

    ui::BasicAnimation endless("transform.rotation.z");
    endless.toValue = 6.0;
    // With an infinite repeat count the animation is still present after 100 s, and removing it
    // calls didStop(false).
    endless.repeatCount = std::numeric_limits<double>::infinity();
    endless.didStop = [&](bool finished) { stops.push_back(finished); };
    layer->addAnimation(endless, "spin");
    time.advance(100);
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"spin"}));
    layer->removeAllAnimations();
    EXPECT_EQ(stops, (std::vector<bool>{true, false}));
}

TEST(LayerTest, AutoreversingAnimationComesBackAndFillsForwardsWhenKept)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto layer = std::make_shared<Layer>();
    ui::BasicAnimation blink("opacity");
    blink.fromValue = 1.0;
    blink.toValue = 0.0;
    blink.duration = 1.0;
    blink.autoreverses = true;
    layer->addAnimation(blink, "blink");
    const double start = time.now();
    // 1.5 s is halfway through the reversed second, going from 0 back to 1, so the value is 0.5.
    EXPECT_DOUBLE_EQ(layer->presentationValue(ui::AnimatedProperty::opacity, start + 1.5), 0.5);

    ui::BasicAnimation hold("strokeEnd");
    hold.toValue = 0.25;
    // Together with removedOnCompletion false, this holds 0.25 five seconds after a one-second
    // animation.
    hold.fillsForwards = true;
    hold.removedOnCompletion = false;
    hold.duration = 1.0;
    layer->addAnimation(hold, "hold");
    time.advance(5);
    EXPECT_DOUBLE_EQ(layer->presentationValue(ui::AnimatedProperty::strokeEnd, time.now()), 0.25);
}

} // namespace
