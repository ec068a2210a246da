#include "Class/UI/Operating/View/Animation/GradientLayer.h"

#include "ui/GraphicsContext.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tolvane::app {

GradientLayer::GradientLayer(double largestRadius)
    : uiColors{ui::Color{0.403921568627451, 0.4196078431372549, 0.7607843137254902, 0.2},
               ui::Color{0.25882352941176473, 0.5058823529411764, 1.0, 0.2}},
      largestRadius_(largestRadius)
{
    setType(ui::GradientType::radial);
    setColors(uiColors);
    setLocations({0.0, 1.0});
    setStartPoint({0.5, 0.5});
    setEndPoint({1.0, 1.0});
}

void GradientLayer::drawContent(ui::GraphicsContext& context) const
{
    const ui::Rect area = bounds();
    if (area.isEmpty())
        return;
    QPainter& painter = context.painter();
    const double pixelsPerPoint = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    const int side = static_cast<int>(std::ceil(std::max({area.width(), area.height(), 2 * largestRadius_}) * pixelsPerPoint));
    // A clear pixel around the disc: the square's edges, drawn without antialiasing, then fall on
    // clear pixels, and the painter fills whole spans rather than working out each one's cover.
    constexpr int margin = 1;
    if (blend_.width() < side + 2 * margin) {
        blend_ = QImage(side + 2 * margin, side + 2 * margin, QImage::Format_ARGB32_Premultiplied);
        blend_.fill(Qt::transparent);
        QPainter blend(&blend_);
        blend.setRenderHints(painter.renderHints());
        blend.translate(margin, margin);
        // The owners make it a circle: the kept blend is cut to a disc, so no clip is set each step.
        QPainterPath disc;
        disc.addEllipse(QRectF(0, 0, side, side));
        blend.setClipPath(disc);
        blend.scale(side / area.width(), side / area.height());
        blend.translate(-area.x(), -area.y());
        ui::GraphicsContext blendContext(blend);
        ui::GradientLayer::drawContent(blendContext);
    }
    const double disc = blend_.width() - 2 * margin;
    const double marginX = area.width() / disc * margin;
    const double marginY = area.height() / disc * margin;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(QRectF(area.x() - marginX, area.y() - marginY, area.width() + 2 * marginX, area.height() + 2 * marginY), blend_);
}

} // namespace tolvane::app
