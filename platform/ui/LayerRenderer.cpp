/*
 * Paints a layer tree with QPainter as it looks at one time on the animation clock, using
 * presentation values. render leads to renderPlaced, which places, culls and fades a layer.
 * renderContents then fills the background, draws view and layer content, recurses into sublayers
 * and strokes the border. Shadowed, masked or fading groups are drawn offscreen by renderGroup,
 * and a shadowed layer's drawing is kept in its ShadowCache under its change stamp. A renderer
 * made by between draws only one part of the tree, cut at a list of branch layers; mutable members
 * track that progress and whether anything drawn is still animating.
 */
#include "ui/LayerRenderer.h"

#include "foundation/RunLoop.h"
#include "ui/GraphicsContext.h"
#include "ui/GuiRuntime.h"
#include "ui/Layer.h"
#include "ui/Path.h"
#include "ui/QtColor.h"
#include "ui/ShadowCache.h"
#include "ui/View.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

QTransform toQt(const AffineTransform& t)
{
    return {t.a, t.b, t.c, t.d, t.tx, t.ty};
}

// Example: a uniform 2x scale has determinant 4, which gives 2; the floor of 0.01 keeps later
// divisions and image sizes sane.
double deviceScale(const QPainter& painter)
{
    const QTransform& t = painter.deviceTransform();
    return std::max(std::sqrt(std::abs(t.determinant())), 0.01);
}

// Draws `image` over `target`, in the painter's coordinates. When its pixels fall exactly on the
// device's, it is laid pixel for pixel: smooth scaling would give the same pixels at far more cost.
void drawImageOver(QPainter& painter, const QRectF& target, const QImage& image)
{
    const QTransform& toDevice = painter.deviceTransform();
    // Only a transform that scales and moves with positive factors, with no flip or rotation, can
    // map pixels one to one.
    if (toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0) {
        const QRectF onDevice = toDevice.mapRect(target);
        const QPoint corner = onDevice.topLeft().toPoint();
        // The target must land on whole device pixels and match the image's size in pixels, within
        // 1e-4.
        constexpr double tolerance = 1e-4;
        if (std::abs(onDevice.x() - corner.x()) < tolerance && std::abs(onDevice.y() - corner.y()) < tolerance &&
            std::abs(onDevice.width() - image.width()) < tolerance && std::abs(onDevice.height() - image.height()) < tolerance) {
            LayerRenderer::drawOnDevicePixels(painter, corner, image);
            return;
        }
    }
    painter.drawImage(target, image);
}

// `extent` grown to whole device pixels, when the painter only scales and moves.
QRectF onDevicePixels(const QPainter& painter, const QRectF& extent)
{
    const QTransform& toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0)
        return extent;
    // Example: at scale 2, x 0.3 and width 1 map to device 0.6..2.6, which widens to 0..3 and maps
    // back to 0..1.5.
    return toDevice.inverted().mapRect(QRectF(toDevice.mapRect(extent).toAlignedRect()));
}

} // namespace

LayerRenderer::LayerRenderer(double time) : time_(time) {}

// Part 0 draws from the start of the tree; part n draws from the nth branch met up to the next.
LayerRenderer::LayerRenderer(double time, std::vector<const Layer*> branches, size_t part)
    : time_(time), branches_(std::move(branches)), part_(part), drawing_(part == 0)
{
}

LayerRenderer LayerRenderer::between(double time, std::vector<const Layer*> branches, size_t part)
{
    return {time, std::move(branches), part};
}

// True when `layer` lies strictly above one of the branches, so that walking into it can reach
// one.
bool LayerRenderer::holdsBranch(const Layer& layer) const
{
    return std::any_of(branches_.begin(), branches_.end(), [&layer](const Layer* branch) {
        for (const Layer* above = branch->superlayer(); above; above = above->superlayer())
            if (above == &layer)
                return true;
        return false;
    });
}

QRectF LayerRenderer::qtRect(const Rect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

LayerRenderer::LayerRenderer() : LayerRenderer(Layer::animationClockNow()) {}

// Maps a layer's bounds into its superlayer's space: the bounds' centre goes to the origin, is
// transformed, then goes to the presented position. An animated scale or rotation replaces the
// whole transform only when it differs from the model value, so an unanimated skew is kept.
QTransform LayerRenderer::geometry(const Layer& layer) const
{
    using enum AnimatedProperty;
    const Rect bounds = layer.presentationBounds(time_);
    AffineTransform transform = layer.view() ? layer.view()->transform() : layer.transform();
    if (layer.hasAnimations()) {
        const double scale = layer.presentationValue(transformScale, time_);
        const double rotation = layer.presentationValue(transformRotation, time_);
        if (scale != layer.modelValue(transformScale) || rotation != layer.modelValue(transformRotation))
            transform = AffineTransform::scale(scale, scale).concatenated(AffineTransform::rotation(rotation));
    }
    const Point center{layer.presentationValue(positionX, time_), layer.presentationValue(positionY, time_)};
    return QTransform::fromTranslate(-bounds.midX(), -bounds.midY()) * toQt(transform) * QTransform::fromTranslate(center.x, center.y);
}

QRectF LayerRenderer::contentExtent(const Layer& layer) const
{
    // Takes the bounds and unites them with each visible sublayer's extent, mapped into this
    // layer's space; a clipping layer stops at its bounds.
    QRectF extent = qtRect(layer.presentationBounds(time_));
    if (layer.masksToBounds())
        return extent;
    for (const auto& sublayer : layer.sublayers())
        if (!sublayer->isHidden())
            extent = extent.united(geometry(*sublayer).mapRect(contentExtent(*sublayer)));
    return extent;
}

void LayerRenderer::render(const Layer& layer, QPainter& painter) const
{
    if (finished_)
        return;
    // A layer that is not a branch is drawn while the current part draws, or walked through when a
    // branch lies below it.
    if (branches_.empty() || std::find(branches_.begin(), branches_.end(), &layer) == branches_.end()) {
        if (const bool holder = holdsBranch(layer); drawing_ || holder)
            renderPlaced(layer, painter, holder);
        return;
    }
    // Example: for part 1, the first branch met turns drawing on and the second finishes; for part
    // 0, the first branch finishes. Branches themselves are never drawn.
    met_.push_back(&layer);
    // A branch ends one part and starts the next.
    drawing_ = met_.size() == part_;
    finished_ = met_.size() > part_;
}

void LayerRenderer::renderPlaced(const Layer& layer, QPainter& painter, bool aboveBranch) const
{
    if (layer.isHidden())
        return;
    const double opacity = layer.presentationValue(AnimatedProperty::opacity, time_);
    if (opacity <= 0)
        return;
    painter.save();
    painter.setWorldTransform(geometry(layer), true);
    const bool shadow = hasShadow(layer);
    // A layer above a branch is walked through whatever it covers: its extent would cost more than it saves.
    if (!aboveBranch && painter.hasClipping() && !painter.clipBoundingRect().intersects(withShadow(layer, contentExtent(layer)))) {
        painter.restore();
        return;
    }
    // Shadow, mask or a fading layer with sublayers need a group drawn offscreen: fading each
    // piece alone would let overlapping sublayers show through. A lone layer only multiplies the
    // painter's opacity.
    if (shadow || layer.mask() || (opacity < 1 && !layer.sublayers().empty()))
        renderGroup(layer, painter, opacity);
    else {
        painter.setOpacity(painter.opacity() * opacity);
        renderContents(layer, painter);
    }
    painter.restore();
}

void LayerRenderer::drawOnDevicePixels(QPainter& painter, const QPoint& at, const QImage& image)
{
    paintOnDevicePixels(painter, [&] { painter.drawImage(at, image); });
}

void LayerRenderer::paintOnDevicePixels(QPainter& painter, const std::function<void()>& draw)
{
    painter.save();
    // Undoing the device transform leaves world coordinates in device pixels, so `draw` paints
    // whole pixels.
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
    // Laid pixel for pixel, smoothing changes nothing, but would keep the painter from copying or
    // blending the pixels straight.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    draw();
    painter.restore();
}

bool LayerRenderer::hasShadow(const Layer& layer)
{
    return layer.shadowOpacity() > 0 && !layer.shadowColor().isClear();
}

QRectF LayerRenderer::withShadow(const Layer& layer, const QRectF& extent)
{
    if (!hasShadow(layer))
        return extent;
    // The blur reaches twice the radius on each side; the result is united with its copy moved by
    // the shadow offset.
    const double blur = 2 * std::max(layer.shadowRadius(), 0.0);
    const QRectF blurred = extent.adjusted(-blur, -blur, blur, blur);
    return blurred.united(blurred.translated(layer.shadowOffset().width, layer.shadowOffset().height));
}

void LayerRenderer::renderGroup(const Layer& layer, QPainter& painter, double opacity) const
{
    const double scale = deviceScale(painter);
    const bool shadow = hasShadow(layer);
    ShadowCache& kept = layer.shadowCache();
    // A shadowed layer with nothing changed in it since the last frame shows its kept drawing.
    const QImage* content = shadow && !layer.mask() ? kept.content(layer.changeStamp(), scale) : nullptr;
    if (!content) {
        const double blur = shadow ? std::max(layer.shadowRadius(), 0.0) : 0.0;
        QRectF extent = contentExtent(layer).adjusted(-2 * blur, -2 * blur, 2 * blur, 2 * blur);
        // A group that only fades is drawn on the device's pixel grid, to be laid pixel for pixel,
        // and only where the painter's clip lets it show.
        if (!shadow && !layer.mask())
            extent = onDevicePixels(painter, painter.hasClipping() ? extent.intersected(painter.clipBoundingRect()) : extent);
        // live_ is cleared around the offscreen drawing to learn whether this group alone
        // animates. If it does, the kept drawing is stored with stamp 0 rather than the change
        // stamp. The outer value is then restored, so the frame stays live if anything animated.
        const bool liveAround = live_;
        live_ = false;
        QImage drawn = renderOffscreen(layer, painter.renderHints(), extent, scale);
        const std::uint64_t stamp = live_ ? 0 : layer.changeStamp();
        live_ = live_ || liveAround;
        // Without a shadow nothing is kept: the group is drawn once, faded, over its extent.
        if (!shadow) {
            painter.setOpacity(painter.opacity() * opacity);
            drawImageOver(painter, extent, drawn);
            return;
        }
        content = &kept.keep(std::move(drawn), extent, stamp, scale);
    }
    const QRectF& extent = kept.extent();
    painter.setOpacity(painter.opacity() * opacity);
    QColor color = toQColor(layer.shadowColor());
    // Shadow alpha is the colour's alpha times the shadow opacity, clamped to 0..1; 0.5 and 0.6
    // give 0.3.
    color.setAlphaF(static_cast<float>(std::clamp(layer.shadowColor().alpha * layer.shadowOpacity(), 0.0, 1.0)));
    const QImage& shadowImage = kept.shadow(color, std::max(layer.shadowRadius(), 0.0) * scale);
    // The shadow goes first, at its offset, so the content covers it.
    drawImageOver(painter, extent.translated(layer.shadowOffset().width, layer.shadowOffset().height), shadowImage);
    drawImageOver(painter, extent, *content);
}

QImage LayerRenderer::renderOffscreen(const Layer& layer, QPainter::RenderHints hints, const QRectF& extent, double scale) const
{
    // The image is at least 1×1 and rounds the scaled extent up; the extent's corner maps to pixel
    // (0,0).
    QImage content(std::max(1, static_cast<int>(std::ceil(extent.width() * scale))), std::max(1, static_cast<int>(std::ceil(extent.height() * scale))),
                   QImage::Format_ARGB32_Premultiplied);
    content.fill(Qt::transparent);
    QPainter offscreen(&content);
    offscreen.setRenderHints(hints);
    offscreen.scale(scale, scale);
    offscreen.translate(-extent.x(), -extent.y());
    renderContents(layer, offscreen);
    if (const auto& mask = layer.mask()) {
        QImage maskImage(content.size(), QImage::Format_ARGB32_Premultiplied);
        maskImage.fill(Qt::transparent);
        QPainter maskPainter(&maskImage);
        maskPainter.setRenderHints(hints);
        maskPainter.scale(scale, scale);
        maskPainter.translate(-extent.x(), -extent.y());
        // The mask is drawn by this same renderer at the same time, in the layer's own
        // coordinates.
        render(*mask, maskPainter);
        maskPainter.end();
        offscreen.resetTransform();
        // DestinationIn keeps the content only as far as the mask's alpha covers it.
        offscreen.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        offscreen.drawImage(0, 0, maskImage);
    }
    return content;
}

void LayerRenderer::renderContents(const Layer& layer, QPainter& painter) const
{
    const View* view = layer.view();
    if (layer.isAnimating(time_) || (view && view->nextContentChange(time_)))
        live_ = true;
    const Rect bounds = layer.presentationBounds(time_);
    // Only a part that draws fills; a layer passed through on the way to a branch gives nothing
    // but its sublayers.
    const bool filled = drawing_ && !layer.backgroundColor().isClear();
    const bool clipped = layer.masksToBounds();
    // Only what fills or clips needs the outline, and only a clip needs the painter's state kept.
    const Path outline = filled || clipped ? Path::roundedRect(bounds, layer.cornerRadius()) : Path();
    if (filled)
        painter.fillPath(outline.qt(), toQColor(layer.backgroundColor()));
    if (clipped) {
        painter.save();
        painter.setClipPath(outline.qt(), Qt::IntersectClip);
    }
    if (drawing_) {
        painter.save();
        GraphicsContext context(painter);
        context.setTime(time_);
        if (view)
            view->draw(context, bounds);
        layer.drawContent(context);
        painter.restore();
    }
    for (const auto& sublayer : layer.sublayers())
        render(*sublayer, painter);
    if (clipped)
        painter.restore();
    // The border is stroked last, over the sublayers and outside the clip. It is centred half a
    // width inside the bounds, and its radius shrinks by that half width: width 2 and radius 10
    // stroke the bounds inset by 1 with radius 9.
    const double border = layer.borderWidth();
    if (drawing_ && !finished_ && border > 0 && !layer.borderColor().isClear()) {
        QPen pen(toQColor(layer.borderColor()));
        pen.setWidthF(border);
        pen.setJoinStyle(Qt::MiterJoin);
        const Path edge = Path::roundedRect(bounds.insetBy(border * 0.5, border * 0.5), std::max(0.0, layer.cornerRadius() - border * 0.5));
        painter.strokePath(edge.qt(), pen);
    }
}

// Draws one branch placed as in the whole tree: the layers between root and branch are gathered
// bottom up, then applied top down.
void LayerRenderer::renderBranch(const Layer& branch, const Layer& root, QPainter& painter) const
{
    std::vector<const Layer*> above;
    for (const Layer* layer = branch.superlayer(); layer && layer != &root; layer = layer->superlayer())
        above.push_back(layer);
    const auto clipToBounds = [&](const Layer& layer) {
        if (layer.masksToBounds())
            painter.setClipPath(Path::roundedRect(layer.presentationBounds(time_), layer.cornerRadius()).qt(), Qt::IntersectClip);
    };
    painter.save();
    clipToBounds(root);
    // Each layer above places and clips the branch as drawing the whole tree would.
    bool shown = true;
    for (auto layer = above.rbegin(); layer != above.rend() && shown; ++layer) {
        const double opacity = (*layer)->presentationValue(AnimatedProperty::opacity, time_);
        // A hidden or fully transparent layer above hides the branch; the loop stops after it.
        shown = !(*layer)->isHidden() && opacity > 0;
        painter.setWorldTransform(geometry(**layer), true);
        painter.setOpacity(painter.opacity() * opacity);
        clipToBounds(**layer);
    }
    if (shown)
        render(branch, painter);
    painter.restore();
}

QImage LayerRenderer::renderView(const View& view, double scale) const
{
    GuiRuntime::ensure();
    const Rect bounds = view.bounds();
    QImage image(std::max(1, static_cast<int>(std::ceil(bounds.width() * scale))), std::max(1, static_cast<int>(std::ceil(bounds.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(-bounds.x(), -bounds.y());
    if (!view.isHidden()) {
        // The view's alpha fades the whole image; its frame and transform are not applied, so the
        // image shows its bounds.
        painter.setOpacity(view.alpha());
        renderContents(view.layer(), painter);
    }
    return image;
}

bool LayerRenderer::writePng(const View& view, const std::string& path, double scale) const
{
    // False when the file cannot be written.
    return renderView(view, scale).save(QString::fromStdString(path), "PNG");
}

} // namespace ui
