/*
 * Three concentric gradient circles, large, medium and small, grow together as the pulse's ratio
 * goes from 0 to 1. Each circle's gradient is made for its own largest radius, and one eased
 * factor scales all three radii.
 */
#include "Class/UI/Operating/View/Animation/BeforeAnimationView.h"

#include "Class/UI/Operating/View/Animation/CircleFrame.h"
#include "Class/UI/Operating/View/Animation/GradientLayer.h"

#include <cmath>
#include <numbers>

namespace tolvane::app {

BeforeAnimationView::BeforeAnimationView(const ui::Rect& frame)
    : PulseAnimationView(frame), largeCircleShapeLayer(std::make_shared<GradientLayer>(maxRadiusL)),
      mediumCircleShapeLayer(std::make_shared<GradientLayer>(maxRadiusM)), smallCircleShapeLayer(std::make_shared<GradientLayer>(maxRadiusS))
{
}

std::shared_ptr<BeforeAnimationView> BeforeAnimationView::fromInterfaceFile(const ui::Rect& frame)
{
    auto view = std::make_shared<BeforeAnimationView>(frame);
    view->setBackgroundColor(ui::Color::clear());
    // Sublayer indexes 0 to 2 put the small circle last, so it is drawn over the larger ones.
    view->layer().insertSublayer(view->largeCircleShapeLayer, 0);
    view->layer().insertSublayer(view->mediumCircleShapeLayer, 1);
    view->layer().insertSublayer(view->smallCircleShapeLayer, 2);
    return view;
}

void BeforeAnimationView::placeCircles()
{
    // Eased twice, so the circles start slowly, rush, and settle at their full size.
    constexpr double halfPi = std::numbers::pi / 2;
    // Worked through: ratio 0.5 gives inner = sin(π/4) ≈ 0.707, so inner² = 0.5, outer ≈ 0.707 and
    // easing = 0.5. Ratio 0 gives 0 and ratio 1 gives 1, so each circle runs from zero to its
    // largest radius.
    const double inner = std::sin(halfPi * ratio());
    const double outer = std::sin(halfPi * inner * inner);
    const double easing = outer * outer;
    placeCircle(*largeCircleShapeLayer, bounds(), maxRadiusL * easing);
    placeCircle(*mediumCircleShapeLayer, bounds(), maxRadiusM * easing);
    placeCircle(*smallCircleShapeLayer, bounds(), maxRadiusS * easing);
}

} // namespace tolvane::app
