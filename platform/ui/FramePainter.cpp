#include "ui/FramePainter.h"

#include "ui/Layer.h"
#include "ui/LayerRenderer.h"
#include "ui/View.h"

#include <QRegion>

#include <algorithm>
#include <iterator>
#include <utility>

namespace ui {
namespace {

using Tile = FramePainter::Tile;

using Layers = std::vector<std::weak_ptr<const Layer>>;

bool among(const Layers& layers, const Layer& layer)
{
    return std::any_of(layers.begin(), layers.end(), [&layer](const auto& weak) { return weak.lock().get() == &layer; });
}

// Whether `layer` shows a change since the stamp `since`: one that stayed hidden shows none.
bool showsChange(const Layer& layer, std::uint64_t since, const Layers& hiddenBefore)
{
    return layer.changeStamp() > since && !(layer.isHidden() && among(hiddenBefore, layer));
}

// The deepest layer that holds every change shown since the stamp `since`; null when nothing shows
// a change. Adds the hidden layers it passes by to `hiddenNow`.
const Layer* changedBranch(const Layer& root, std::uint64_t since, const Layers& hiddenBefore, Layers& hiddenNow)
{
    if (root.changeStamp() <= since)
        return nullptr;
    const Layer* branch = &root;
    while (true) {
        const Layer* changed = nullptr;
        bool several = false;
        for (const auto& sublayer : branch->sublayers()) {
            if (sublayer->isHidden())
                hiddenNow.push_back(sublayer);
            if (showsChange(*sublayer, since, hiddenBefore)) {
                several = several || changed;
                changed = sublayer.get();
            }
        }
        if (several || branch->ownChangeStamp() > since)
            return branch;
        if (!changed)
            return nullptr;
        branch = changed;
    }
}

void setRenderHints(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
}

void paintTree(QPainter& painter, const Layer& root, const LayerRenderer& renderer, bool onBlack)
{
    if (onBlack)
        painter.fillRect(LayerRenderer::qtRect(root.bounds()), Qt::black);
    setRenderHints(painter);
    renderer.renderContents(root, painter);
}

// Lays the `tiles` that meet `clip` (device pixels) on the device pixels they belong to.
void drawTiles(QPainter& painter, const std::vector<Tile>& tiles, const QRect& clip)
{
    const auto meets = [&clip](const Tile& tile) { return clip.intersects(QRect(tile.at, tile.pixels.size())); };
    if (std::none_of(tiles.begin(), tiles.end(), meets))
        return;
    LayerRenderer::paintOnDevicePixels(painter, [&] {
        for (const Tile& tile : tiles)
            if (meets(tile))
                painter.drawImage(tile.at, tile.pixels);
    });
}

// `region` (device pixels) in bands of whole rows, each a rectangle no taller than 64 rows. Qt's
// raster painter hands a fill of 96 rows or more to its pool of painting threads a piece at a time
// and waits for each piece, and through a clip of several rectangles it blends span by span where
// it would copy: on a busy machine the hand-overs cost more than the fill. Laid a band at a time,
// a frame is copied and filled on the painting thread alone, with the same pixels.
std::vector<QRect> bandsOf(const QRegion& region)
{
    constexpr int rows = 64;
    std::vector<QRect> bands;
    for (const QRect& rect : region)
        for (int top = rect.top(); top <= rect.bottom(); top += rows)
            bands.push_back(QRect(rect.left(), top, rect.width(), std::min(rows, rect.bottom() + 1 - top)));
    return bands;
}

// The part of `square` that `image` covers, and whether it covers all of it.
std::pair<QRect, bool> coveredPart(const QImage& image, const QRect& square)
{
    const auto shows = [](QRgb pixel) { return qAlpha(pixel) != 0; };
    QRect covered;
    bool opaque = true;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        const auto* begin = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + square.left();
        const auto* end = begin + square.width();
        const auto* first = std::find_if(begin, end, shows);
        const auto* last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), shows).base();
        opaque = opaque && first == begin && last == end && std::all_of(begin, end, [](QRgb pixel) { return qAlpha(pixel) == 255; });
        if (first != end)
            covered |= QRect(square.left() + static_cast<int>(first - begin), y, static_cast<int>(last - first), 1);
    }
    return {covered, opaque};
}

// `image`, whose top left corner lies on the device pixel `at`, cut in squares, each cut down to
// what it covers, without those that are fully transparent: most of what is drawn over a branch
// covers little of the screen. A square covered all over is kept opaque, to be copied rather than
// blended.
std::vector<Tile> coveredTiles(const QImage& image, const QPoint& at)
{
    constexpr int side = 64;
    std::vector<Tile> tiles;
    for (int top = 0; top < image.height(); top += side)
        for (int left = 0; left < image.width(); left += side) {
            const auto [covered, opaque] = coveredPart(image, QRect(left, top, side, side).intersected(image.rect()));
            if (covered.isEmpty())
                continue;
            QImage pixels = image.copy(covered);
            if (opaque)
                pixels.reinterpretAsFormat(QImage::Format_RGB32);
            tiles.push_back({std::move(pixels), at + covered.topLeft()});
        }
    return tiles;
}

bool isLive(const Layer& layer, double time)
{
    return layer.isAnimating(time) || (layer.view() && layer.view()->nextContentChange(time));
}

// Whether the layers above `branch` draw straight onto the screen, with no off-screen group that
// the branch would be drawn into.
bool drawnStraightAbove(const Layer& branch, const Layer& root, double time)
{
    for (const Layer* above = branch.superlayer(); above; above = above->superlayer()) {
        if (above == &root)
            return true;
        if (LayerRenderer::hasShadow(*above) || above->mask() || above->presentationValue(AnimatedProperty::opacity, time) < 1)
            return false;
    }
    return false;
}

// The animated layers below `layer`, outside `changed`, that no other animated layer holds.
void collectLive(const Layer& layer, const Layer& changed, double time, std::vector<const Layer*>& live)
{
    for (const auto& sublayer : layer.sublayers()) {
        if (sublayer.get() == &changed)
            continue;
        if (isLive(*sublayer, time))
            live.push_back(sublayer.get());
        else
            collectLive(*sublayer, changed, time, live);
    }
}

bool holds(const Layer& above, const Layer& layer)
{
    for (const Layer* at = layer.superlayer(); at; at = at->superlayer())
        if (at == &above)
            return true;
    return false;
}

} // namespace

void FramePainter::paint(QPainter& painter, const Layer& root, double time)
{
    const QTransform toDevice = painter.deviceTransform();
    Layers hiddenNow;
    const Layer* changed = changedBranch(root, paintedAt_, hiddenBefore_, hiddenNow);
    paintedAt_ = Layer::newestChangeStamp();
    hiddenBefore_ = std::move(hiddenNow);
    if (pictures_ && !showsTheSame(*pictures_, root, toDevice))
        pictures_.reset();
    // Pictures made while a wider part changed (a screen coming in) would keep all of it drawn on every
    // frame: once the changes keep to a narrower branch inside, they are made around that one.
    if (pictures_ && changed && changed == lastChanged_.lock().get() && insideABranch(*pictures_, *changed))
        pictures_.reset();
    // A branch that held every change twice running is likely to go on changing alone.
    if (!pictures_ && changed && changed != &root && changed == lastChanged_.lock().get()) {
        pictures_ = make(*changed, root, toDevice, time);
        picturesMade_ += pictures_->live ? 0 : 1;
    }
    if (changed)
        lastChanged_ = changed->weak_from_this();
    if (!pictures_ || pictures_->live) {
        paintTree(painter, root, LayerRenderer(time), true);
        return;
    }
    const QRegion clip = painter.hasClipping() ? toDevice.map(painter.clipRegion()) : QRegion(pictures_->device);
    setRenderHints(painter);
    const LayerRenderer renderer(time);
    for (const QRect& band : bandsOf(clip)) {
        painter.save();
        const QTransform world = painter.worldTransform();
        painter.setWorldTransform(toDevice.inverted() * world);
        painter.setClipRect(band);
        painter.setWorldTransform(world);
        const std::vector<std::vector<Tile>>& between = pictures_->between;
        drawTiles(painter, between.front(), band);
        for (size_t index = 0; index < pictures_->branches.size(); ++index) {
            if (const auto branch = pictures_->branches[index].lock())
                renderer.renderBranch(*branch, root, painter);
            drawTiles(painter, between[index + 1], band);
        }
        painter.restore();
    }
}

bool FramePainter::insideABranch(const Pictures& pictures, const Layer& layer)
{
    return std::any_of(pictures.branches.begin(), pictures.branches.end(), [&layer](const auto& weak) {
        const auto branch = weak.lock();
        return branch && holds(*branch, layer);
    });
}

bool FramePainter::showsTheSame(const Pictures& pictures, const Layer& root, const QTransform& toDevice)
{
    if (toDevice != pictures.toDevice)
        return false;
    std::vector<const Layer*> kept;
    for (const auto& weak : pictures.branches)
        if (const auto branch = weak.lock())
            kept.push_back(branch.get());
        else
            return false;
    std::vector<std::shared_ptr<const Layer>> holders;
    for (const auto& weak : pictures.holders)
        if (auto holder = weak.lock())
            holders.push_back(std::move(holder));
        else
            return false;
    const auto isKept = [&](const Layer* layer) {
        return std::find(kept.begin(), kept.end(), layer) != kept.end() ||
               std::any_of(holders.begin(), holders.end(), [layer](const auto& holder) { return holder.get() == layer; });
    };
    for (const auto& holder : holders) {
        if (holder->ownChangeStamp() > pictures.madeAt)
            return false;
        for (const auto& sublayer : holder->sublayers())
            if (showsChange(*sublayer, pictures.madeAt, pictures.hidden) && !isKept(sublayer.get()))
                return false;
    }
    return !holders.empty() && holders.front().get() == &root;
}

std::vector<const Layer*> FramePainter::branchesAround(const Layer& changed, const Layer& root, double time)
{
    std::vector<const Layer*> branches{&changed};
    if (isLive(root, time))
        return {};
    collectLive(root, changed, time, branches);
    const bool drawable = std::all_of(branches.begin(), branches.end(), [&](const Layer* branch) {
        return drawnStraightAbove(*branch, root, time) && !holds(*branch, changed);
    });
    return drawable ? branches : std::vector<const Layer*>{};
}

FramePainter::Pictures FramePainter::make(const Layer& changed, const Layer& root, const QTransform& toDevice, double time)
{
    Pictures pictures;
    pictures.madeAt = Layer::newestChangeStamp();
    pictures.toDevice = toDevice;
    std::vector<const Layer*> branches = branchesAround(changed, root, time);
    pictures.live = branches.empty();
    if (pictures.live)
        branches = {&changed};
    pictures.holders.push_back(root.weak_from_this());
    for (const Layer* branch : branches) {
        pictures.branches.push_back(branch->weak_from_this());
        for (const Layer* above = branch->superlayer(); above && above != &root; above = above->superlayer())
            pictures.holders.push_back(above->weak_from_this());
    }
    for (const auto& holder : pictures.holders)
        for (const auto& sublayer : holder.lock()->sublayers())
            if (sublayer->isHidden())
                pictures.hidden.push_back(sublayer);
    if (pictures.live)
        return pictures;

    const QRect device = toDevice.mapRect(LayerRenderer::qtRect(root.bounds())).toAlignedRect();
    pictures.device = device;
    pictures.branches.clear();
    for (size_t part = 0; part <= branches.size(); ++part) {
        QImage image(device.size(), part == 0 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        if (part > 0)
            image.fill(Qt::transparent);
        QPainter painter(&image);
        // Drawn as a frame would draw them, moved by whole device pixels.
        painter.setTransform(toDevice * QTransform::fromTranslate(-device.x(), -device.y()));
        const LayerRenderer renderer = LayerRenderer::between(time, branches, part);
        paintTree(painter, root, renderer, part == 0);
        painter.end();
        pictures.live = pictures.live || renderer.drewLiveContent();
        if (part == 0) {
            pictures.between.push_back({Tile{std::move(image), device.topLeft()}});
            continue;
        }
        pictures.between.push_back(coveredTiles(image, device.topLeft()));
        if (part == branches.size())
            for (const Layer* met : renderer.branchesMet())
                pictures.branches.push_back(met->weak_from_this());
    }
    if (pictures.live)
        pictures.between.clear();
    return pictures;
}

} // namespace ui
