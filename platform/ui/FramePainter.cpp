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

constexpr int tileSide = 64;

// `area` (device pixels, inside `device`) grown to whole squares of the tile grid laid from the
// device's top left corner, and kept inside it.
QRect inWholeTiles(const QRect& area, const QRect& device)
{
    const QPoint from = area.topLeft() - device.topLeft();
    const QPoint to = area.bottomRight() - device.topLeft();
    const QPoint first(from.x() / tileSide * tileSide, from.y() / tileSide * tileSide);
    const QPoint last((to.x() / tileSide + 1) * tileSide - 1, (to.y() / tileSide + 1) * tileSide - 1);
    return QRect(first + device.topLeft(), last + device.topLeft()).intersected(device);
}

// The squares of `image` in `area` (its own pixels, whole tiles), each cut down to what it covers,
// without those that are fully transparent, placed with the image's top left corner on the device
// pixel `at`: most of what is drawn over a branch covers little of the screen. A square covered all
// over is kept opaque, to be copied rather than blended.
void cutTiles(const QImage& image, const QRect& area, const QPoint& at, std::vector<Tile>& tiles)
{
    for (int top = area.top(); top <= area.bottom(); top += tileSide)
        for (int left = area.left(); left <= area.right(); left += tileSide) {
            const auto [covered, opaque] = coveredPart(image, QRect(left, top, tileSide, tileSide).intersected(area));
            if (covered.isEmpty())
                continue;
            QImage pixels = image.copy(covered);
            if (opaque)
                pixels.reinterpretAsFormat(QImage::Format_RGB32);
            tiles.push_back({std::move(pixels), at + covered.topLeft()});
        }
}

// `image` at `size` and `format`, reused when it has them, without its former pixels otherwise.
void reuse(QImage& image, const QSize& size, QImage::Format format)
{
    if (image.size() != size || image.format() != format)
        image = QImage(size, format);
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

// Whether drawing the tree from `root` comes to `branch`: no layer between them is hidden or faded out.
bool reached(const Layer& branch, const Layer& root, double time)
{
    const Layer* above = branch.superlayer();
    for (; above && above != &root; above = above->superlayer())
        if (above->isHidden() || above->presentationValue(AnimatedProperty::opacity, time) <= 0)
            return false;
    return above == &root;
}

bool holds(const Layer& above, const Layer& layer)
{
    for (const Layer* at = layer.superlayer(); at; at = at->superlayer())
        if (at == &above)
            return true;
    return false;
}

// The hidden sublayers of `holders`.
Layers hiddenBeside(const Layers& holders)
{
    Layers hidden;
    for (const auto& holder : holders)
        for (const auto& sublayer : holder.lock()->sublayers())
            if (sublayer->isHidden())
                hidden.push_back(sublayer);
    return hidden;
}

// The layers `weak` still points to (null for those gone), in its order.
std::vector<const Layer*> lockedAll(const Layers& weak)
{
    std::vector<const Layer*> layers;
    for (const auto& layer : weak)
        layers.push_back(layer.lock().get());
    return layers;
}

// The same, sorted, to compare as sets.
std::vector<const Layer*> sorted(const Layers& weak)
{
    std::vector<const Layer*> layers = lockedAll(weak);
    std::sort(layers.begin(), layers.end());
    return layers;
}

} // namespace

void FramePainter::paint(QPainter& painter, const Layer& root, double time)
{
    const QTransform toDevice = painter.deviceTransform();
    Layers hiddenNow;
    const Layer* changed = changedBranch(root, paintedAt_, hiddenBefore_, hiddenNow);
    paintedAt_ = Layer::newestChangeStamp();
    hiddenBefore_ = std::move(hiddenNow);
    if (pictures_ && !showsTheSame(*pictures_, root, toDevice) && !redrawChanges(*pictures_, root, toDevice, time))
        drop();
    // Pictures made while a wider part changed (a screen coming in) would keep all of it drawn on every
    // frame: once the changes keep to a narrower branch inside, they are made around that one.
    if (pictures_ && changed && changed == lastChanged_.lock().get() && insideABranch(*pictures_, *changed))
        drop();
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
        if (band.intersects(pictures_->device))
            LayerRenderer::drawOnDevicePixels(painter, pictures_->device.topLeft(), pictures_->under);
        for (size_t index = 0; index < pictures_->branches.size(); ++index) {
            if (const auto branch = pictures_->branches[index].lock())
                renderer.renderBranch(*branch, root, painter);
            drawTiles(painter, pictures_->over[index], band);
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

bool FramePainter::keepsItsBranches(const Pictures& pictures, const Layer& root, double time)
{
    const auto changed = pictures.changed.lock();
    if (!changed)
        return false;
    std::vector<const Layer*> now = branchesAround(*changed, root, time);
    std::sort(now.begin(), now.end());
    if (sorted(pictures.around) != now)
        return false;
    // The frames still come to the same of them.
    std::vector<const Layer*> drawn;
    std::copy_if(now.begin(), now.end(), std::back_inserter(drawn), [&](const Layer* branch) { return reached(*branch, root, time); });
    if (sorted(pictures.branches) != drawn)
        return false;
    // Each still where it was, under the same layers.
    std::vector<const Layer*> holders{&root};
    for (const Layer* branch : now) {
        const Layer* above = branch->superlayer();
        for (; above && above != &root; above = above->superlayer())
            holders.push_back(above);
        if (!above)
            return false;
    }
    std::sort(holders.begin(), holders.end());
    return sorted(pictures.holders) == holders;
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
    pictures.changed = changed.weak_from_this();
    std::vector<const Layer*> branches = branchesAround(changed, root, time);
    pictures.live = branches.empty();
    if (pictures.live)
        branches = {&changed};
    pictures.holders.push_back(root.weak_from_this());
    for (const Layer* branch : branches) {
        pictures.branches.push_back(branch->weak_from_this());
        pictures.around.push_back(branch->weak_from_this());
        for (const Layer* above = branch->superlayer(); above && above != &root; above = above->superlayer())
            pictures.holders.push_back(above->weak_from_this());
    }
    pictures.hidden = hiddenBeside(pictures.holders);
    if (pictures.live)
        return pictures;

    pictures.device = toDevice.mapRect(LayerRenderer::qtRect(root.bounds())).toAlignedRect();
    pictures.under = std::move(spareUnder_);
    reuse(pictures.under, pictures.device.size(), QImage::Format_RGB32);
    pictures.over.resize(branches.size());
    pictures.live = !draw(pictures, root, pictures.device, time);
    if (!pictures.live) {
        pictures.outside = std::make_unique<DamageTracker>(branches);
        pictures.outside->advance(root, time);
    }
    return pictures;
}

bool FramePainter::redrawChanges(Pictures& pictures, const Layer& root, const QTransform& toDevice, double time)
{
    if (pictures.live || !pictures.outside || toDevice != pictures.toDevice || !keepsItsBranches(pictures, root, time))
        return false;
    const QRegion damage = pictures.outside->advance(root, time).damage;
    pictures.madeAt = Layer::newestChangeStamp();
    pictures.hidden = hiddenBeside(pictures.holders);
    QRegion tiles;
    for (const QRect& rect : damage)
        if (const QRect area = pictures.toDevice.mapRect(QRectF(rect)).toAlignedRect().intersected(pictures.device);
            !area.isEmpty())
            tiles += inWholeTiles(area, pictures.device);
    for (const QRect& area : tiles) {
        if (!draw(pictures, root, area, time))
            return false;
        pixelsRedrawn_ += static_cast<std::uint64_t>(area.width()) * static_cast<std::uint64_t>(area.height());
    }
    return true;
}

bool FramePainter::draw(Pictures& pictures, const Layer& root, const QRect& area, double time)
{
    const std::vector<const Layer*> branches = lockedAll(pictures.branches);
    const QRect local = area.translated(-pictures.device.topLeft());
    // Drawn as a frame would draw them, moved by whole device pixels.
    const QTransform placed = pictures.toDevice * QTransform::fromTranslate(-pictures.device.x(), -pictures.device.y());
    bool live = false;
    for (size_t part = 0; part <= branches.size(); ++part) {
        QImage& image = part == 0 ? pictures.under : overScratch_;
        if (part == 1)
            reuse(overScratch_, pictures.device.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        if (part > 0) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(local, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        painter.setClipRect(local);
        painter.setTransform(placed);
        const LayerRenderer renderer = LayerRenderer::between(time, branches, part);
        paintTree(painter, root, renderer, part == 0);
        painter.end();
        live = live || renderer.drewLiveContent();
        if (part == 0)
            continue;
        // In the order the whole tree draws them, as the frames lay them.
        if (part == branches.size()) {
            pictures.branches.clear();
            for (const Layer* met : renderer.branchesMet())
                pictures.branches.push_back(met->weak_from_this());
        }
        std::vector<Tile>& tiles = pictures.over[part - 1];
        std::erase_if(tiles, [&area](const Tile& tile) { return area.intersects(QRect(tile.at, tile.pixels.size())); });
        cutTiles(image, local, pictures.device.topLeft(), tiles);
    }
    return !live;
}

void FramePainter::drop()
{
    if (!pictures_->under.isNull())
        spareUnder_ = std::move(pictures_->under);
    pictures_.reset();
}

} // namespace ui
