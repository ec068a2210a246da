/*
 * Works out each frame which parts of the screen need redrawing. It walks the layer tree and keeps
 * a Record per layer pointer: a stamp, a look, areas in root coordinates and the list of
 * sublayers. Each layer is compared with its record from the last frame, and where something
 * differs both the old and the new area are damaged. Layers inside one whose shadow is drawn pass
 * their damage to that owner, whose whole area before and after is damaged at the end. Layers that
 * animate or expect new content are kept as live, so the next frame walks down to them even
 * through unchanged ancestors.
 */
#include "ui/DamageTracker.h"

#include "ui/Layer.h"
#include "ui/LayerRenderer.h"
#include "ui/View.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace ui {
namespace {

// Antialiased edges reach a little past the rectangle they outline.
constexpr double edgeMargin = 2;

// Mixes a value into the seed, so that the order of the values affects the result.
void combine(size_t& seed, size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void combine(size_t& seed, double value) { combine(seed, std::hash<double>{}(value)); }

void combine(size_t& seed, const Color& color)
{
    for (double channel : {color.red, color.green, color.blue, color.alpha})
        combine(seed, channel);
}

// Covers the drawn style that does not move the bounds. A different hash makes the look unequal
// and so damages the layer.
size_t styleHash(const Layer& layer)
{
    size_t seed = 0;
    combine(seed, layer.backgroundColor());
    combine(seed, layer.cornerRadius());
    combine(seed, static_cast<size_t>(layer.masksToBounds()));
    combine(seed, layer.borderColor());
    combine(seed, layer.borderWidth());
    combine(seed, layer.shadowColor());
    combine(seed, layer.shadowOpacity());
    combine(seed, layer.shadowRadius());
    combine(seed, layer.shadowOffset().width);
    combine(seed, layer.shadowOffset().height);
    return seed;
}

bool sameLayer(const std::weak_ptr<const Layer>& a, const std::weak_ptr<const Layer>& b)
{
    // Layers are compared by owner, not by address, so a new layer at a reused address never
    // matches an old record, and neither does an expired one.
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

// Whether the sublayers kept from one frame to the next are drawn in another order.
bool reordered(const std::vector<const Layer*>& before, const std::vector<const Layer*>& after)
{
    // The common case on every frame, answered without copying.
    if (before == after)
        return false;
    const auto kept = [](const std::vector<const Layer*>& from, const std::vector<const Layer*>& in) {
        std::vector<const Layer*> result;
        std::copy_if(from.begin(), from.end(), std::back_inserter(result),
                     [&in](const Layer* layer) { return std::find(in.begin(), in.end(), layer) != in.end(); });
        return result;
    };
    // For example, before A,B,C and after B,A,D keep A,B and B,A, so the result is reordered.
    // Adding or removing a layer alone, as in A,B to A,C,B, is not a reordering.
    return kept(before, after) != kept(after, before);
}

} // namespace

DamageTracker::Frame DamageTracker::advance(const Layer& root, double now)
{
    // The frame number marks the records visited this frame.
    ++frame_;
    damage_ = QRegion();
    nextChange_.reset();
    changedShadows_.clear();
    shadowAreasBefore_.clear();
    towardsLive_.clear();
    // Each live layer and all its ancestors are collected. The climb stops at an ancestor already
    // collected, so shared paths are walked once.
    for (const auto& weak : live_)
        if (const auto layer = weak.lock())
            for (const Layer* above = layer.get(); above && towardsLive_.insert(above).second; above = above->superlayer())
                continue;
    live_.clear();
    visit(root, QTransform(), QTransform(), nullptr, LayerRenderer(now));
    // A shadow is drawn from everything under its owner, so any change there damages the owner's
    // whole area before and after.
    for (const Layer* owner : changedShadows_) {
        if (const auto before = shadowAreasBefore_.find(owner); before != shadowAreasBefore_.end())
            add(before->second);
        if (const auto record = records_.find(owner); record != records_.end())
            add(record->second.area);
    }
    // Views are asked, on the next frame, what changed since this time.
    time_ = now;
    return {damage_, nextChange_};
}

QRectF DamageTracker::visitPlaced(const Layer& layer, const QTransform& aboveToRoot, const Layer* shadowOwner, const LayerRenderer& renderer)
{
    // A left-out layer and its subtree draw nothing and return a null rectangle.
    if (std::find(leftOut_.begin(), leftOut_.end(), &layer) != leftOut_.end())
        return {};
    const auto found = records_.find(&layer);
    if (found != records_.end()) {
        const Record& last = found->second;
        // Same layer, same stamp, same placement above it, same shadow owner and not on a live
        // path: the rectangle it placed last frame is reused without computing its geometry.
        if (sameLayer(last.layer, layer.weak_from_this()) && last.stamp == layer.changeStamp() && last.aboveToRoot == aboveToRoot &&
            last.shadowOwner == shadowOwner && !towardsLive_.contains(&layer))
            return last.placed;
    }
    return visit(layer, renderer.geometry(layer), aboveToRoot, shadowOwner, renderer);
}

QRectF DamageTracker::visit(const Layer& layer, const QTransform& geometry, const QTransform& aboveToRoot, const Layer* shadowOwner,
                            const LayerRenderer& renderer)
{
    // Maps this layer's extent through its own geometry into the parent's space; an empty extent
    // stays null.
    const auto placed = [&geometry](const QRectF& extent) { return extent.isEmpty() ? QRectF() : geometry.mapRect(extent); };
    const QTransform toRoot = geometry * aboveToRoot;
    const auto found = records_.find(&layer);
    Record* last = found != records_.end() && sameLayer(found->second.layer, layer.weak_from_this()) ? &found->second : nullptr;
    // On this path only the placement is refreshed; nothing is damaged.
    if (last && last->stamp == layer.changeStamp() && last->look.toRoot == toRoot && last->shadowOwner == shadowOwner &&
        !towardsLive_.contains(&layer)) {
        last->aboveToRoot = aboveToRoot;
        last->placed = placed(last->extent);
        return last->placed;
    }
    // Marked as visited, so that a former parent losing this layer neither damages nor forgets a
    // layer that merely moved here.
    if (last)
        last->frame = frame_;

    Record record;
    record.layer = layer.weak_from_this();
    record.aboveToRoot = aboveToRoot;
    record.shadowOwner = shadowOwner;
    record.stamp = layer.changeStamp();
    record.ownStamp = layer.ownChangeStamp();
    record.frame = frame_;
    // Looked at only for what changed below it: a layer untouched itself and standing still looks as
    // it did.
    const bool sameLook = last && last->ownStamp == record.ownStamp && !last->live;
    Look& look = record.look;
    const View* view = layer.view();
    if (sameLook) {
        look = last->look;
    } else {
        look.opacity = layer.presentationValue(AnimatedProperty::opacity, renderer.time());
        // A layer at zero opacity counts as hidden: it gets no extent, and its sublayers are not
        // visited.
        look.hidden = layer.isHidden() || look.opacity <= 0;
        look.bounds = LayerRenderer::qtRect(layer.presentationBounds(renderer.time()));
        // A display request changes the look and so damages the layer.
        look.displayRequests = layer.displayRequests() + (view ? view->displayRequests() : 0);
        look.mask = layer.mask().get();
        look.styleHash = styleHash(layer);
    }
    // Refreshed even when the look was copied, so a move changes the look and damages both the old
    // and the new place.
    look.toRoot = toRoot;

    // What was neither animated nor showing animated content at the last frame, and has not changed
    // since, is not now either. A layer its animation fades out for the moment shows again later.
    if (!sameLook && !layer.isHidden() && layer.isAnimating(renderer.time())) {
        record.animating = true;
        record.live = true;
        // An animating layer asks for the next frame at once.
        nextChange_ = renderer.time();
    }
    QRectF extent;
    bool contentChanged = false;
    if (!look.hidden) {
        if (view && !sameLook) {
            const auto content = view->nextContentChange(time_);
            // Content changes due between the last frame and now count. The first frame is left
            // out, since a new record is damaged anyway.
            contentChanged = frame_ > 1 && content && *content <= renderer.time();
            if (const auto next = view->nextContentChange(renderer.time())) {
                record.live = true;
                // The earliest next change among all the views is kept.
                nextChange_ = std::min(nextChange_.value_or(*next), *next);
            }
        }
        const bool shadow = LayerRenderer::hasShadow(layer);
        // The nearest shadowed layer at or above this one becomes the owner passed down.
        const Layer* ownerBelow = shadowOwner ? shadowOwner : (shadow ? &layer : nullptr);
        // The owner's previous area is kept so it can be damaged in advance().
        if (ownerBelow == &layer && last)
            shadowAreasBefore_[&layer] = last->area;
        extent = look.bounds;
        record.sublayers.reserve(layer.sublayers().size());
        for (const auto& sublayer : layer.sublayers()) {
            // What drew nothing is placed as a null rectangle, which adds nothing.
            const QRectF drawn = visitPlaced(*sublayer, toRoot, ownerBelow, renderer);
            // A layer that masks to its bounds clips its sublayers, so its extent stays its own
            // bounds.
            if (!layer.masksToBounds())
                extent = extent.united(drawn);
            record.sublayers.push_back(sublayer.get());
        }
        extent = LayerRenderer::withShadow(layer, extent);
        // In root coordinates with 2 added on each side: bounds (0, 0, 10, 10) become (−2, −2, 14,
        // 14).
        record.area = toRoot.mapRect(extent).adjusted(-edgeMargin, -edgeMargin, edgeMargin, edgeMargin);
    }
    record.extent = extent;
    record.placed = placed(extent);

    if (last)
        for (const Layer* sublayer : last->sublayers)
            if (std::find(record.sublayers.begin(), record.sublayers.end(), sublayer) == record.sublayers.end()) {
                // Gone from here (or hidden with this layer): what it drew goes, unless it was already
                // looked at where it went.
                if (const auto gone = records_.find(sublayer); gone != records_.end() && gone->second.frame != frame_)
                    damage(gone->second, gone->second.area);
                forget(sublayer);
            }
    // Animating last frame also damages, so the final animated value is drawn once more after the
    // animation stops.
    if (!last || record.animating || contentChanged || last->animating || !(record.look == last->look) ||
        reordered(last->sublayers, record.sublayers)) {
        if (last)
            damage(*last, last->area);
        damage(record, record.area);
    }
    // Remembered for the next frame's walk towards it.
    if (record.live)
        live_.push_back(layer.weak_from_this());
    // Copied before the record is moved into the map.
    const QRectF shown = record.placed;
    records_.insert_or_assign(&layer, std::move(record));
    return shown;
}

void DamageTracker::add(const QRectF& area)
{
    // The aligned rectangle rounds outward to whole pixels.
    if (!area.isEmpty())
        damage_ += area.toAlignedRect();
}

void DamageTracker::damage(const Record& record, const QRectF& area)
{
    // Damage inside a shadow owner is deferred to the owner's areas.
    if (record.shadowOwner)
        changedShadows_.insert(record.shadowOwner);
    else
        add(area);
}

void DamageTracker::forget(const Layer* layer)
{
    const auto found = records_.find(layer);
    // A record visited this frame belongs to a layer that moved elsewhere and is kept; otherwise
    // the record is dropped along with its whole subtree.
    if (found == records_.end() || found->second.frame == frame_)
        return;
    const std::vector<const Layer*> below = std::move(found->second.sublayers);
    records_.erase(found);
    for (const Layer* sublayer : below)
        forget(sublayer);
}

} // namespace ui
