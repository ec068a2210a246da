/*
 * A circular hold control loaded from `RingControlNib`. `make` builds it and then calls `setup`.
 * `setup` adds the nib's content, resolves the ring and operating view models, attaches a
 * long-press recognizer that fires on touch-down, and subscribes to the operating view model's
 * control actions and to the ring view model's hold-ended stream. A touch tracks one view: its
 * movement drags the stick within a circular range and leaves a fading trail, and lifting resets
 * both. The hint animation runs only while the control is in a superview, visible, set active and
 * untouched, and it is started through the view model's show-hint timer.
 */
#include "Class/UI/Operating/View/Ring/RingControlView.h"

#include "Class/UI/Operating/View/CircularProgressBarView.h"
#include "Class/UI/Operating/View/ResolveOrStop.h"
#include "Class/UI/Operating/View/Ring/FadeOutLineView.h"
#include "Class/UI/Operating/View/Ring/Ring.h"
#include "Class/UI/Operating/View/Ring/RingControlNib.h"

#include "IRingViewModel.h"
#include "foundation/WhileAlive.h"
#include "ui/ImageView.h"
#include "ui/LongPressGestureRecognizer.h"
#include "ui/NibRegistry.h"

#include <algorithm>
#include <cmath>

namespace tolvane::app {

// `setup` calls `shared_from_this`, which needs an owning shared pointer, so it cannot run from
// the constructor.
std::shared_ptr<RingControlView> RingControlView::make(const ui::Rect& frame)
{
    auto view = std::make_shared<RingControlView>(frame);
    view->setup();
    return view;
}

RingControlView::RingControlView(const ui::Rect& frame) : ui::View(frame) {}

void RingControlView::setup()
{
    auto content = ui::NibRegistry::shared().instantiate(RingControlNib::name);
    auto* nib = dynamic_cast<RingControlNib*>(content.get());
    // For a view that is not a ring nib, the control stays empty: no outlets, view models,
    // recognizer or subscriptions.
    if (!nib)
        return;
    content->setBounds(bounds());
    // The content keeps the nib's size, with its origin moved to this view's bounds origin.
    content->setFrame({bounds().origin, content->frame().size});
    addSubview(content);
    outlets_ = nib->outlets;
    ringViewModel_ = resolveOrStop<IRingViewModel>();
    viewModel_ = resolveOrStop<IOperatingViewModel>();
    ringViewModel_->setOnTouchListenerOperate(*this);

    auto self = std::static_pointer_cast<RingControlView>(shared_from_this());
    auto recognizer =
        std::make_shared<ui::LongPressGestureRecognizer>(foundation::whileAlive(this, &RingControlView::onLongTap));
    // A zero minimum press duration makes the recognizer report `began` as soon as the finger
    // lands.
    recognizer->setMinimumPressDuration(0.0);
    recognizer->setDelegate(std::weak_ptr<ui::IGestureRecognizerDelegate>(self));
    addGestureRecognizer(recognizer);
    // Both subscriptions live in `cancellables_`.
    cancellables_.insert(
        viewModel_->controlAction().sink(foundation::whileAlive(this, &RingControlView::handleControlAction)));
    cancellables_.insert(ringViewModel_->holdEndedByItself().sink(
        foundation::whileAlive(this, [](RingControlView& self, const std::monostate&) { self.letGoOfTheHold(); })));
}

void RingControlView::layoutSubviews()
{
    loopChecker_.check(typeid(*this));
    if (ring_)
        ring_->removeFromSuperlayer();
    // No waves: the ring holds no points in this control.
    ring_ = Ring::make({});
    // The ring is rebuilt on every layout pass. The old layer is removed first, so only one is
    // ever attached. It sits at the centre with zero size: for a 260×260 control, at (130, 130).
    ring_->setFrame({frame().width() * 0.5, frame().height() * 0.5, 0, 0});
    layer().addSublayer(ring_);
}

void RingControlView::setHidden(bool hidden)
{
    loopChecker_.check(typeid(*this));
    ui::View::setHidden(hidden);
    // Before the first layout there is no ring, and the hint is left alone.
    if (ring_)
        updateHintAnimation();
}

void RingControlView::onLongTap(ui::GestureRecognizer& gesture)
{
    loopChecker_.check(typeid(*this));
    switch (gesture.state()) {
    case ui::GestureRecognizerState::began:
        // A second press while one is tracked is ignored, so only one touch drives the stick.
        if (touchingView_ || !gesture.view())
            return;
        touchingView_ = gesture.view();
        updateTouch(gesture.location(touchingView_), touchingView_->bounds());
        break;
    case ui::GestureRecognizerState::changed: {
        if (!touchingView_)
            return;
        const ui::Point location = gesture.location(touchingView_);
        updateTouch(location, bounds());
        // Only `changed` drags the stick; `began` records the touch without moving it.
        moveStick(location);
        break;
    }
    case ui::GestureRecognizerState::ended:
    case ui::GestureRecognizerState::cancelled:
        touchingView_ = nullptr;
        resetStick();
        break;
    case ui::GestureRecognizerState::possible:
    case ui::GestureRecognizerState::failed:
        break;
    }
}

void RingControlView::updateTouch(const ui::Point& location, const ui::Rect& area)
{
    // Set even when the control is inactive, so an inactive touch still counts as focusing the
    // points.
    isPointsFocused_ = true;
    if (!playHintAnimationAutomatically_)
        return;
    // Inclusive on every edge, as the framework's own test of the same touch is.
    if (location.x < area.minX() || location.x > area.maxX() || location.y < area.minY() || location.y > area.maxY()) {
        resetStick();
        return;
    }
    // Squared distances are compared so no square root is needed. If `distanceToNextShake` were
    // 20, the limit would be 400, and a move from (0, 0) to (12, 16), at squared distance 144 +
    // 256 = 400, would start the shake timer again.
    const double limit = distanceToNextShake * distanceToNextShake;
    if (!lastShakeFocusLocation_ || std::pow(location.x - lastShakeFocusLocation_->x, 2) + std::pow(location.y - lastShakeFocusLocation_->y, 2) >= limit) {
        lastShakeFocusLocation_ = location;
        viewModel_->startReleaseShakeGeneratorTimer();
    }
    // Any touch inside the area stops the hint.
    stopHint();
}

void RingControlView::moveStick(const ui::Point& location)
{
    loopChecker_.check(typeid(*this));
    // Everything in the control's own coordinates, so the control may sit anywhere.
    if (!superview() || !superview()->bounds().contains(convert(location, superview())))
        return;
    // The stick's radius is half the width of the movable range.
    const double radius = outlets_.ringControlStickMovableRange->bounds().width() * 0.5;
    const ui::Point centre = bounds().center();
    const double dx = location.x - centre.x;
    const double dy = location.y - centre.y;
    const double length = std::hypot(dx, dy);
    auto& stick = *outlets_.ringControlStick;
    // Beyond the radius, the stick is clamped onto the circle. With radius 50 and an offset of
    // (60, 80), the length is 100, so the stick goes to the centre plus (30, 40). A zero radius
    // skips clamping.
    if (radius > 0 && length / radius > 1.0)
        stick.setCenter({centre.x + radius * dx / length, centre.y + radius * dy / length});
    else
        stick.setCenter({centre.x + dx, centre.y + dy});
    // The trail takes the stick's position after clamping.
    outlets_.fadeOutLineView->addPoint(stick.center());
}

void RingControlView::resetStick()
{
    loopChecker_.check(typeid(*this));
    isPointsFocused_ = false;
    lastShakeFocusLocation_.reset();
    // The stick returns to the centre of its movable range, and the trail is cleared and redrawn.
    outlets_.ringControlStick->setCenter(outlets_.ringControlStickMovableRange->center());
    outlets_.fadeOutLineView->points.reset();
    outlets_.fadeOutLineView->setNeedsDisplay();
    // Restarts the show-hint timer after a lift, but only while the control is shown and active.
    if (superview() && !isHidden() && playHintAnimationAutomatically_ && !isPointsFocused_)
        viewModel_->startShowHintTimer();
}

void RingControlView::updateHintAnimation()
{
    loopChecker_.check(typeid(*this));
    // The same four conditions gate the hint in every case; when any one of them fails, the hint
    // is stopped instead.
    if (superview() && !isHidden() && playHintAnimationAutomatically_ && !isPointsFocused_) {
        viewModel_->startShowHintTimer();
        return;
    }
    stopHint();
}

void RingControlView::stopHint()
{
    // Invalidates and clears the view model's show-hint timer, then stops the ring's animation and
    // unfocuses its points.
    if (auto timer = viewModel_->showHintTimer())
        timer->invalidate();
    viewModel_->setShowHintTimer(nullptr);
    if (ring_) {
        ring_->hintPositionAnimation->behavior()->stop();
        ring_->unfocusAllPoints();
    }
}

void RingControlView::handleControlAction(const IOperatingViewModel::ControlAction& action)
{
    loopChecker_.check(typeid(*this));
    using A = IOperatingViewModel::ControlAction;
    if (auto* active = std::get_if<A::setActive>(&action.value)) {
        // Deactivation also cancels any hold in progress.
        playHintAnimationAutomatically_ = active->isActive;
        updateHintAnimation();
        if (!active->isActive)
            letGoOfTheHold();
    } else if (auto* progress = std::get_if<A::setProgress>(&action.value)) {
        auto& bar = *outlets_.circularProgressBarView;
        bar.maxValue = progress->maxValue;
        // The shown value is capped at the maximum: 12 with a maximum of 10 shows 10.
        bar.value = std::min(progress->value, progress->maxValue);
        bar.setNeedsDisplay();
    } else if (std::holds_alternative<A::playHintAnimation>(action.value)) {
        // Ignored until the first layout has created the ring.
        if (ring_)
            ring_->hintPositionAnimation->behavior()->start();
    }
}

void RingControlView::letGoOfTheHold()
{
    // Cancelled as a lift would end it; a finger still down holds again only after a new press.
    for (const auto& recognizer : gestureRecognizers()) {
        // Disabling and re-enabling each recognizer cancels its current gesture, and that
        // cancellation resets the stick through `onLongTap`.
        recognizer->setEnabled(false);
        recognizer->setEnabled(true);
    }
}

} // namespace tolvane::app
