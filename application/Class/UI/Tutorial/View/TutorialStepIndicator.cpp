/*
 * Draws one marker per page of a tutorial flow, each a 30 by 2 stroked bar with a done or open
 * picture drawn into it. The setters keep pageNum at least 1 and the current page within 0 to
 * pageNum - 1, and each asks for a redraw. draw takes the positions from markerCenters and the
 * pictures from markerImages, which decodes them on first use. Each member function checks that it
 * runs on the main loop.
 */
#include "Class/UI/Tutorial/View/TutorialStepIndicator.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "ui/GraphicsContext.h"

#include <algorithm>

namespace tolvane::app {
namespace {

// The asset ships with the library: without it the indicator cannot draw at all.
ui::Image requiredImage(std::optional<ui::Image> image, const char* name)
{
    // A missing asset stops the program, naming the asset, rather than drawing without it.
    if (!image)
        foundation::fatalError(std::string("missing image asset ") + name);
    return *image;
}

} // namespace

void TutorialStepIndicator::setPageNum(int value)
{
    loopChecker_.check(typeid(*this));
    pageNumValue_ = std::max(value, 1);
    // For example, current 5 with a new count of 3 leaves current at 2.
    currentPageNumValue_ = std::min(currentPageNumValue_, pageNumValue_ - 1);
    // Hidden by the requested value, so 0 or 1 hides it even though the count is kept at 1.
    setHidden(value < 2);
    setNeedsDisplay();
}

void TutorialStepIndicator::setCurrentPageNum(int value)
{
    loopChecker_.check(typeid(*this));
    currentPageNumValue_ = std::clamp(value, 0, pageNumValue_ - 1);
    setNeedsDisplay();
}

void TutorialStepIndicator::setCheckPrevious(bool value)
{
    loopChecker_.check(typeid(*this));
    checkPreviousValue_ = value;
    setNeedsDisplay();
}

void TutorialStepIndicator::setLineWidth(double value)
{
    loopChecker_.check(typeid(*this));
    lineWidthValue_ = value;
    setNeedsDisplay();
}

std::vector<ui::Point> TutorialStepIndicator::markerCenters(const ui::Rect& rect) const
{
    loopChecker_.check(typeid(*this));
    const double W = rect.width();
    const double H = rect.height();
    const double Ym = rect.midY();
    const int n = pageNumValue_;
    const double w = lineWidthValue_;
    // A single marker sits in the middle; this also keeps n - 1 from being a zero divisor.
    if (n == 1)
        return {{rect.midX(), Ym}};
    const double r = std::min(H, W / n) * 0.5 - w * 0.5;
    const double step = (W - w - 2 * r) / (n - 1);
    std::vector<ui::Point> centers;
    centers.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        centers.push_back({rect.x() + w / 2 + r + k * step, Ym});
    return centers;
}

std::pair<ui::Image, ui::Image> TutorialStepIndicator::markerImages() const
{
    loopChecker_.check(typeid(*this));
    if (!cachedCheckImage_)
        cachedCheckImage_ = requiredImage(R::image::FirstStepIndicatorCheck(), "FirstStepIndicatorCheck");
    if (!cachedblankImage_)
        cachedblankImage_ = requiredImage(R::image::FirstStepIndicatorBlank(), "FirstStepIndicatorBlank");
    return {*cachedCheckImage_, *cachedblankImage_};
}

void TutorialStepIndicator::draw(ui::GraphicsContext& context, const ui::Rect& rect) const
{
    loopChecker_.check(typeid(*this));
    ui::View::draw(context, rect);
    context.setStrokeColor(tintColor());
    const auto [check, blank] = markerImages();
    const std::vector<ui::Point> centers = markerCenters(rect);
    for (int k = 0; k < static_cast<int>(centers.size()); ++k) {
        // The bar's top edge is at the centre's y, and it reaches 15 either side of its x.
        const ui::Rect marker{centers[static_cast<size_t>(k)].x - 15, centers[static_cast<size_t>(k)].y, 30, 2};
        context.beginPath();
        context.addRect(marker);
        context.strokePath();
        // The current page is always done; earlier pages count as done only when checkPrevious is
        // set.
        const bool done = k == currentPageNumValue_ || (k < currentPageNumValue_ && checkPreviousValue_);
        context.drawImage(done ? check : blank, marker);
    }
}

} // namespace tolvane::app
