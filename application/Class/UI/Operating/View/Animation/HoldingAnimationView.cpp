/*
 * One gradient circle whose radius follows the pulse's ratio between minRadius and maxRadius.
 * maxRadius is fixed when the view is made: for a main screen 800 high it is 100.
 */
#include "Class/UI/Operating/View/Animation/HoldingAnimationView.h"

#include "Class/UI/Operating/View/Animation/CircleFrame.h"
#include "Class/UI/Operating/View/Animation/GradientLayer.h"

#include "ui/ScreenMetrics.h"

#include <cmath>
#include <numbers>

namespace tolvane::app {

HoldingAnimationView::HoldingAnimationView(const ui::Rect& frame)
    : PulseAnimationView(frame), maxRadius(ui::ScreenMetrics::shared().mainBounds().height() * 0.125),
      circleShapeLayer(std::make_shared<GradientLayer>(maxRadius))
{
}

std::shared_ptr<HoldingAnimationView> HoldingAnimationView::fromInterfaceFile(const ui::Rect& frame)
{
    auto view = std::make_shared<HoldingAnimationView>(frame);
    view->setBackgroundColor(ui::Color::clear());
    view->layer().insertSublayer(view->circleShapeLayer, 0);
    return view;
}

void HoldingAnimationView::placeCircles()
{
    // A half cosine: ratio 0 gives minRadius, ratio 1 gives maxRadius and ratio 0.5 the midpoint,
    // e.g. 70 for 40 and 100. On a screen under 320 high, maxRadius is below 40, so the circle
    // shrinks as the ratio rises.
    const double radius = (maxRadius + minRadius) * 0.5 - std::cos(std::numbers::pi * ratio()) * (maxRadius - minRadius) * 0.5;
    tolvane::app::placeCircle(*circleShapeLayer, bounds(), radius);
}

} // namespace tolvane::app
