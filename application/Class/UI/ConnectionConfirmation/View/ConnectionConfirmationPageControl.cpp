/*
 * Keeps a page indicator's state and draws it. Each setter clamps its value and asks for a redraw.
 * draw places one mark per page using pagePositions, then paints the check image on the current
 * page and the blank image on the others. Every setter and draw first checks that it runs on the
 * main loop.
 */
#include "Class/UI/ConnectionConfirmation/View/ConnectionConfirmationPageControl.h"

#include "R.h"

#include "ui/GraphicsContext.h"

#include <algorithm>

namespace tolvane::app {
namespace {

constexpr double MARK_WIDTH = 30;
constexpr double MARK_HEIGHT = 2;

} // namespace

void ConnectionConfirmationPageControl::setPageNum(int pageNum)
{
    loopChecker_.check(typeid(*this));
    // A count of zero or less becomes 1. The current page is then pulled below the new count, so a
    // count of 3 with current page 5 leaves current page 2.
    pageNumValue = std::max(pageNum, 1);
    currentPageNumValue = std::min(currentPageNumValue, pageNumValue - 1);
    setHidden(pageNum < 2);
    setNeedsDisplay();
}

void ConnectionConfirmationPageControl::setCurrentPageNum(int currentPageNum)
{
    loopChecker_.check(typeid(*this));
    // The current page is limited to 0 through pageNumValue - 1, so with one page every value
    // becomes 0.
    currentPageNumValue = std::clamp(currentPageNum, 0, pageNumValue - 1);
    setNeedsDisplay();
}

void ConnectionConfirmationPageControl::setCheckPrevious(bool checkPrevious)
{
    loopChecker_.check(typeid(*this));
    checkPreviousValue = checkPrevious;
    setNeedsDisplay();
}

void ConnectionConfirmationPageControl::setLineWidth(double lineWidth)
{
    loopChecker_.check(typeid(*this));
    lineWidthValue = lineWidth;
    setNeedsDisplay();
}

std::vector<ui::Point> ConnectionConfirmationPageControl::pagePositions(const ui::Rect& rect, int pages, double lineWidth)
{
    // One page or fewer gives a single position at the centre, which also avoids the division by
    // pages - 1 below.
    if (pages <= 1)
        return {rect.center()};
    // Worked example: a rect 70 wide and 20 high, 2 pages, line width 5. The diameter is min(20,
    // 35) = 20, the radius 7.5 and the gap (70 - 5 - 30) / 1 = 35, so the centres fall at minX +
    // 10 and minX + 60.
    const double diameter = std::min(rect.size.height, rect.size.width / pages);
    const double radius = diameter / 2 - lineWidth / 2;
    const double gap = (rect.size.width - lineWidth - 2 * radius * pages) / (pages - 1);
    std::vector<ui::Point> positions;
    for (int i = 0; i < pages; ++i)
        positions.push_back({rect.minX() + lineWidth / 2 + radius + i * (2 * radius + gap), rect.midY()});
    return positions;
}

void ConnectionConfirmationPageControl::draw(ui::GraphicsContext& context, const ui::Rect& rect) const
{
    loopChecker_.check(typeid(*this));
    // Images load once, on the first draw. The members are mutable so that the const draw can fill
    // the cache.
    if (!cachedCheckImage)
        cachedCheckImage = R::image::FirstStepIndicatorCheck();
    if (!cachedblankImage)
        cachedblankImage = R::image::FirstStepIndicatorBlank();
    context.setStrokeColor(ui::Color::rgb255(232, 232, 232));
    const auto positions = pagePositions(rect, pageNumValue, lineWidthValue);
    for (size_t i = 0; i < positions.size(); ++i) {
        // The mark is 30 wide and 2 high, centred horizontally on the position, with its top edge
        // at the position's y.
        const ui::Rect mark{positions[i].x - MARK_WIDTH / 2, positions[i].y, MARK_WIDTH, MARK_HEIGHT};
        context.beginPath();
        context.addRect(mark);
        context.strokePath();
        const auto& image = static_cast<int>(i) == currentPageNumValue ? cachedCheckImage : cachedblankImage;
        // When an image is missing, only the stroked outline is drawn.
        if (image)
            context.drawImage(*image, mark);
    }
}

} // namespace tolvane::app
