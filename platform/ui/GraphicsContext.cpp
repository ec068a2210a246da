/*
 * Turns a drawing vocabulary of a current path, fill and stroke colours, line settings, clip,
 * gradients, images and text into calls on one borrowed QPainter. Path-building calls collect into
 * path_, and fillPath, strokePath and clip hand it to the painter and then start an empty path.
 * Colours and line settings stay in the context and reach the painter only when a fill or stroke
 * uses them, so saveState and restoreState, which save only the painter, do not restore them.
 */
#include "ui/GraphicsContext.h"

#include "ui/Font.h"
#include "ui/Image.h"
#include "ui/PlacedImageCache.h"
#include "ui/QtColor.h"
#include "ui/TextLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace ui {
namespace {

Qt::PenCapStyle qtCap(LineCap cap)
{
    switch (cap) {
    case LineCap::butt: return Qt::FlatCap;
    case LineCap::round: return Qt::RoundCap;
    case LineCap::square: return Qt::SquareCap;
    }
    // Reached only for a value outside the three enumerators; qtJoin falls back to miter the same
    // way.
    return Qt::FlatCap;
}

Qt::PenJoinStyle qtJoin(LineJoin join)
{
    switch (join) {
    case LineJoin::miter: return Qt::MiterJoin;
    case LineJoin::round: return Qt::RoundJoin;
    case LineJoin::bevel: return Qt::BevelJoin;
    }
    return Qt::MiterJoin;
}

} // namespace

GraphicsContext::GraphicsContext(QPainter& painter) : painter_(painter) {}

void GraphicsContext::saveState()
{
    painter_.save();
}

void GraphicsContext::restoreState()
{
    painter_.restore();
}

void GraphicsContext::translate(double dx, double dy)
{
    painter_.translate(dx, dy);
}

void GraphicsContext::scale(double sx, double sy)
{
    painter_.scale(sx, sy);
}

void GraphicsContext::rotate(double radians)
{
    // QPainter turns by degrees: π/2 radians becomes 90.
    painter_.rotate(radians * 180.0 / std::numbers::pi);
}

void GraphicsContext::setAlpha(double alpha)
{
    painter_.setOpacity(alpha);
}

void GraphicsContext::applyPen()
{
    // The pen is rebuilt from the stored settings before each stroke and stays on the painter
    // afterwards.
    QPen pen(toQColor(strokeColor_));
    pen.setWidthF(lineWidth_);
    pen.setCapStyle(qtCap(lineCap_));
    pen.setJoinStyle(qtJoin(lineJoin_));
    painter_.setPen(pen);
}

void GraphicsContext::fillPath()
{
    QPainterPath path = path_.qt();
    // Winding fill, so overlapping subpaths drawn in the same direction fill solid instead of
    // leaving holes.
    path.setFillRule(Qt::WindingFill);
    painter_.fillPath(path, toQColor(fillColor_));
    beginPath();
}

void GraphicsContext::strokePath()
{
    applyPen();
    // Without clearing the brush, drawPath would also fill the shape with whatever brush the
    // painter last held.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path_.qt());
    beginPath();
}

void GraphicsContext::replacePathWithStrokedPath()
{
    QPainterPathStroker stroker;
    stroker.setWidth(lineWidth_);
    stroker.setCapStyle(qtCap(lineCap_));
    stroker.setJoinStyle(qtJoin(lineJoin_));
    // simplified merges the overlapping pieces of the stroker's outline into one shape; the path
    // is kept, not consumed, so it can be filled or clipped next.
    path_ = Path::fromQt(stroker.createStroke(path_.qt()).simplified());
}

void GraphicsContext::clip()
{
    // IntersectClip only narrows the clip; the way back to a wider one is restoreState.
    painter_.setClipPath(path_.qt(), Qt::IntersectClip);
    beginPath();
}

void GraphicsContext::fill(const Rect& rect)
{
    painter_.fillRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height()), toQColor(fillColor_));
}

void GraphicsContext::stroke(const Rect& rect)
{
    applyPen();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
}

void GraphicsContext::fill(const Path& path, const Color& color)
{
    // Uses the given colour and does not set winding fill as fillPath does.
    painter_.fillPath(path.qt(), toQColor(color));
}

void GraphicsContext::stroke(const Path& path, const Color& color, double width)
{
    // This pen takes only colour and width; the context's cap and join do not apply.
    QPen pen(toQColor(color));
    pen.setWidthF(width);
    painter_.strokePath(path.qt(), pen);
}

void GraphicsContext::drawLinearGradient(const std::vector<Color>& colors, const std::vector<double>& locations,
                                         const Point& start, const Point& end)
{
    if (colors.empty())
        return;
    QLinearGradient gradient(start.x, start.y, end.x, end.y);
    gradient.setStops(gradientStops(colors, locations));
    // The platform paints the whole clip, extending the end colours beyond the two points.
    gradient.setSpread(QGradient::PadSpread);
    // With no clip the bounding rect is empty, so a 200000-unit square centred on the origin is
    // filled instead.
    const QRectF area = painter_.clipBoundingRect().isEmpty() ? QRectF(-1e5, -1e5, 2e5, 2e5) : painter_.clipBoundingRect();
    painter_.fillRect(area, gradient);
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect, const Color& tint)
{
    const QRectF target(rect.x(), rect.y(), rect.width(), rect.height());
    const bool templated = image.renderingMode() == ImageRenderingMode::alwaysTemplate;
    // Only alwaysTemplate images take the tint; the others draw their own colours, and an animated
    // image shows its frame for the context's time.
    drawPlacedImage(painter_, image.frameAt(time_), templated ? std::optional(tint) : std::nullopt, target);
}

void GraphicsContext::drawText(const std::string& text, const Rect& rect, const Font& font, const Color& color,
                               TextAlignment alignment, int numberOfLines)
{
    drawText(TextLayout(text, font, rect.width(), numberOfLines), rect, color, alignment);
}

void GraphicsContext::drawText(const TextLayout& layout, const Rect& rect, const Color& color, TextAlignment alignment)
{
    // The text colour goes in as the painter's pen, which stays set after the call.
    painter_.setPen(toQColor(color));
    layout.draw(painter_, rect, alignment);
}

} // namespace ui
