/*
 * Keeps a layer's look, its place in the layer tree and its animations, and tells the window when
 * any of these change. A view's layer hands frame, bounds and transform to its view. Setters end
 * in setNeedsDisplay, which counts the request and calls requestWindowUpdate. That call stamps
 * this layer and every one above it from one shared counter and asks the nearest view up the tree
 * for a frame. Animations are kept by key, each with a per-layer serial and, given a finite end, a
 * timer that finishes it.
 */
#include "ui/Layer.h"

#include "foundation/WhileAlive.h"
#include "ui/ShadowCache.h"

#include "foundation/RunLoop.h"
#include "ui/BasicAnimation.h"
#include "ui/View.h"

#include <algorithm>
#include <cmath>

namespace ui {

// startTime is on the main loop's clock and already includes the begin offset. serial tells a
// newer animation under the same key from the one a pending timer was set for.
struct Layer::RunningAnimation {
    BasicAnimation animation;
    double startTime;
    unsigned serial;
    foundation::TimerRef timer;
};

namespace {

// Called on the main loop, as every layer.
std::uint64_t lastChangeStamp = 0;

} // namespace

Layer::Layer() : shadowCache_(std::make_unique<ShadowCache>()) {}

double Layer::animationClockNow()
{
    return foundation::RunLoop::hasMain() ? foundation::RunLoop::main().clock().now() : 0.0;
}

Layer::~Layer()
{
    // Timers are stopped so that none fires for a destroyed layer; no didStop runs here.
    for (auto& [key, running] : animations_)
        if (running->timer)
            running->timer->invalidate();
    for (auto& sublayer : sublayers_)
        sublayer->superlayer_ = nullptr;
}

Rect Layer::frame() const
{
    return view_ ? view_->frame() : frame_;
}

void Layer::setFrame(const Rect& frame)
{
    // A view's layer hands geometry to the view; only a free layer keeps frame_ and asks for a
    // redraw itself.
    if (view_) {
        view_->setFrame(frame);
        return;
    }
    frame_ = frame;
    setNeedsDisplay();
}

Rect Layer::bounds() const
{
    if (view_)
        return view_->bounds();
    return {Point{}, frame_.size};
}

void Layer::setTransform(const AffineTransform& transform)
{
    if (view_) {
        view_->setTransform(transform);
        return;
    }
    transform_ = transform;
    setNeedsDisplay();
}

void Layer::setHidden(bool hidden)
{
    // Unlike the other setters, an unchanged value here stamps nothing.
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    setNeedsDisplay();
}

void Layer::setOpacity(double opacity)
{
    opacity_ = opacity;
    setNeedsDisplay();
}

void Layer::setBackgroundColor(const Color& color)
{
    backgroundColor_ = color;
    setNeedsDisplay();
}

void Layer::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    setNeedsDisplay();
}

void Layer::setMasksToBounds(bool masks)
{
    masksToBounds_ = masks;
    setNeedsDisplay();
}

void Layer::setBorderColor(const Color& color)
{
    borderColor_ = color;
    setNeedsDisplay();
}

void Layer::setBorderWidth(double width)
{
    borderWidth_ = width;
    setNeedsDisplay();
}

void Layer::setShadowColor(const Color& color)
{
    shadowColor_ = color;
    setNeedsDisplay();
}

void Layer::setShadowOpacity(double opacity)
{
    shadowOpacity_ = opacity;
    setNeedsDisplay();
}

void Layer::setShadowRadius(double radius)
{
    shadowRadius_ = radius;
    setNeedsDisplay();
}

void Layer::setShadowOffset(const Size& offset)
{
    shadowOffset_ = offset;
    setNeedsDisplay();
}

void Layer::setMask(std::shared_ptr<Layer> mask)
{
    mask_ = std::move(mask);
    setNeedsDisplay();
}

void Layer::addSublayer(std::shared_ptr<Layer> layer)
{
    insertSublayer(std::move(layer), sublayers_.size());
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, size_t index)
{
    if (!layer || layer.get() == this)
        return;
    // When a layer moves within this one, erasing it shifts later positions down by one, so the
    // target index is lowered to match. Example: in [A,B,C], moving A to index 2 erases it to give
    // [B,C]; the index becomes 1, which gives [B,A,C].
    if (layer->superlayer_ == this) {
        auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
        const auto oldIndex = static_cast<size_t>(it - sublayers_.begin());
        sublayers_.erase(it);
        if (oldIndex < index)
            --index;
    } else {
        // A layer from elsewhere first leaves its old parent, which then asks for its own update.
        layer->removeFromSuperlayer();
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->superlayer_ = this;
    layer->markChanged();
    requestWindowUpdate();
}

void Layer::removeFromSuperlayer()
{
    Layer* parent = superlayer_;
    if (!parent)
        return;
    // The extra owner keeps this layer alive while the parent's list drops it; the layer must
    // already be held by a shared_ptr.
    auto keepAlive = shared_from_this();
    std::erase(parent->sublayers_, keepAlive);
    superlayer_ = nullptr;
    parent->requestWindowUpdate();
}

void Layer::addAnimation(const BasicAnimation& animation, const std::string& key)
{
    removeAnimation(key);
    auto running = std::make_shared<RunningAnimation>(RunningAnimation{animation, animationClockNow() + animation.beginOffset, ++animationSerial_, {}});
    // end counts from now. An animation with no finite end gets no timer and stays until it is
    // removed.
    const double end = animation.beginOffset + animation.activeDuration();
    if (std::isfinite(end) && foundation::RunLoop::hasMain()) {
        const unsigned serial = running->serial;
        running->timer = foundation::RunLoop::main().scheduleTimer(end, false,
            foundation::whileAlive(
                this, [key, serial](Layer& self, foundation::Timer&) { self.finishAnimation(key, serial, true); }));
    }
    animations_[key] = std::move(running);
    setNeedsDisplay();
}

void Layer::finishAnimation(const std::string& key, unsigned serial, bool finished)
{
    auto it = animations_.find(key);
    // A stale timer, whose key now holds a newer animation or none, does nothing.
    if (it == animations_.end() || it->second->serial != serial)
        return;
    auto running = it->second;
    if (running->timer)
        running->timer->invalidate();
    // An animation that ended by itself and is not removed on completion stays in the map;
    // shownAnimation decides whether it still shows.
    if (!finished || running->animation.removedOnCompletion)
        animations_.erase(it);
    setNeedsDisplay();
    // didStop runs last, so it sees the map already updated.
    if (running->animation.didStop)
        running->animation.didStop(finished);
}

void Layer::removeAnimation(const std::string& key)
{
    auto it = animations_.find(key);
    if (it != animations_.end())
        finishAnimation(key, it->second->serial, false);
}

void Layer::removeAllAnimations()
{
    while (!animations_.empty())
        removeAnimation(animations_.begin()->first);
}

std::vector<std::string> Layer::animationKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, running] : animations_)
        keys.push_back(key);
    return keys;
}

bool Layer::isAnimating(double now) const
{
    return std::any_of(animations_.begin(), animations_.end(), [now](const auto& entry) {
        const RunningAnimation& running = *entry.second;
        // An animation with infinite duration counts as animating at every time.
        return now < running.startTime + running.animation.activeDuration();
    });
}

const BasicAnimation* Layer::animation(const std::string& key) const
{
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : &it->second->animation;
}

Rect Layer::presentationBounds(double now) const
{
    const Rect model = bounds();
    if (animations_.empty())
        return model;
    return {model.origin, {presentationValue(AnimatedProperty::boundsWidth, now), presentationValue(AnimatedProperty::boundsHeight, now)}};
}

std::optional<double> Layer::animationBeginTime(const std::string& key) const
{
    auto it = animations_.find(key);
    if (it == animations_.end())
        return std::nullopt;
    return it->second->startTime;
}

std::optional<Layer::Shown> Layer::shownAnimation(AnimatedProperty property, double now) const
{
    // Of the animations on one property, the one added last, with the highest serial, wins
    // whatever its key.
    const RunningAnimation* latest = nullptr;
    for (const auto& [key, running] : animations_)
        if (running->animation.property() == property && (!latest || running->serial > latest->serial))
            latest = running.get();
    if (!latest)
        return std::nullopt;
    const BasicAnimation& animation = latest->animation;
    const double elapsed = now - latest->startTime;
    // Before its start, only an animation that fills backwards shows, and then only its from
    // value.
    if (elapsed < 0)
        return animation.fillsBackwards ? std::optional<Shown>(Shown{&animation, 0, true}) : std::nullopt;
    if (elapsed >= animation.activeDuration() && !animation.fillsForwards)
        return std::nullopt;
    return Shown{&animation, applyTiming(animation.timing, animation.progress(elapsed)), false};
}

double Layer::presentationValue(AnimatedProperty property, double now) const
{
    const double model = modelValue(property);
    if (animations_.empty())
        return model;
    const auto shown = shownAnimation(property, now);
    if (!shown)
        return model;
    // A missing from or to value stands for the model value. Example: from 0, no to, model 1, and
    // fraction 0.25 give 0.25.
    const double from = shown->animation->fromValue.value_or(model);
    if (shown->beforeStart)
        return from;
    const double to = shown->animation->toValue.value_or(model);
    return from + (to - from) * shown->fraction;
}

Color Layer::presentationColor(AnimatedProperty property, double now) const
{
    const Color model = modelColor(property);
    if (animations_.empty())
        return model;
    const auto shown = shownAnimation(property, now);
    if (!shown)
        return model;
    const Color from = shown->animation->fromColor.value_or(model);
    if (shown->beforeStart)
        return from;
    const Color to = shown->animation->toColor.value_or(model);
    const double f = shown->fraction;
    auto blend = [f](double a, double b) { return a + (b - a) * f; };
    // Each channel, alpha included, is blended linearly on its own.
    return {blend(from.red, to.red), blend(from.green, to.green), blend(from.blue, to.blue), blend(from.alpha, to.alpha)};
}

void Layer::drawContent(GraphicsContext&) const {}

Color Layer::modelColor(AnimatedProperty property) const
{
    // Only the background animates as a colour; any other property reads clear.
    if (property == AnimatedProperty::backgroundColor)
        return backgroundColor();
    return Color::clear();
}

double Layer::modelValue(AnimatedProperty property) const
{
    const AffineTransform& t = view_ ? view_->transform() : transform_;
    switch (property) {
    case AnimatedProperty::opacity: return opacity();
    case AnimatedProperty::positionX: return view_ ? view_->center().x : frame_.midX();
    case AnimatedProperty::positionY: return view_ ? view_->center().y : frame_.midY();
    case AnimatedProperty::boundsWidth: return bounds().width();
    case AnimatedProperty::boundsHeight: return bounds().height();
    // Scale is the length of the transform's first column and rotation its angle: a=0, b=2 give
    // scale 2 and rotation π/2.
    case AnimatedProperty::transformScale: return std::hypot(t.a, t.b);
    case AnimatedProperty::transformRotation: return std::atan2(t.b, t.a);
    default: return 0;
    }
}

void Layer::setNeedsDisplay()
{
    ++displayRequests_;
    requestWindowUpdate();
}

std::uint64_t Layer::newestChangeStamp()
{
    return lastChangeStamp;
}

void Layer::markChanged()
{
    // Stamps come from one counter shared by all layers, so they only grow. This layer takes the
    // stamp as its own change, and it and each ancestor take it as a change in their tree.
    const std::uint64_t stamp = ++lastChangeStamp;
    ownChangeStamp_ = stamp;
    for (Layer* layer = this; layer; layer = layer->superlayer_)
        layer->changeStamp_ = stamp;
}

void Layer::requestWindowUpdate()
{
    // The request climbs to the nearest layer that belongs to a view. A tree with no view above it
    // still gets stamped but asks no window.
    markChanged();
    for (const Layer* layer = this; layer; layer = layer->superlayer_)
        if (layer->view_) {
            layer->view_->requestWindowUpdate();
            return;
        }
}

} // namespace ui
