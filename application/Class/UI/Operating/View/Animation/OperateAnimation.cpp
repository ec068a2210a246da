/*
 * Runs each pulse animation on its own repeating timer of one step (1/60 s). Each step the tick
 * advances that animation's time field and turns it into a look, an alpha and a ratio, which is
 * then posted to the view. The timer holds this object and the view only weakly. It invalidates
 * itself once this object is gone or the tick reports stop. Timers stay in their fields after
 * being invalidated, so a later start only resets the time and never schedules anew.
 */
#include "Class/UI/Operating/View/Animation/OperateAnimation.h"

#include "Class/UI/Operating/View/Animation/BeforeAnimationView.h"
#include "Class/Run/RunIndependent.h"
#include "Class/UI/Operating/View/Animation/HoldingAnimationView.h"

#include "foundation/FatalError.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {

void OperateAnimation::start(const std::shared_ptr<PulseAnimationView>& view, foundation::TimerRef& timer, double& time, Tick tick)
{
    if (!view)
        foundation::fatalError("OperateAnimation needs a view to animate");
    view->layoutIfNeeded();
    // Any timer already in the field, running or invalidated, is kept. A running one simply
    // continues from time 0.
    if (timer) {
        // A timer its owner invalidated stays stopped.
        time = 0;
        return;
    }
    std::weak_ptr<OperateAnimation> weakSelf = weak_from_this();
    std::weak_ptr<PulseAnimationView> weakView = view;
    // Draws only.
    timer = runIndependent::schedule(step, true, [weakSelf, weakView, tick](foundation::Timer& timer) {
        auto self = weakSelf.lock();
        if (!self) {
            timer.invalidate();
            return;
        }
        bool stop = false;
        // The tick is the member function the caller chose, beforeTick or holdingTick, so one loop
        // serves both animations.
        const auto look = ((*self).*tick)(stop);
        // Time starts at 0 and the ticks wrap it back to 0, so stop is reached only when the time
        // is below zero.
        if (stop) {
            timer.invalidate();
            return;
        }
        // A step without a look posts nothing to the view.
        if (!look)
            return;
        // The view follows after the step, as the time fields are already updated.
        runIndependent::post(foundation::whileAlive(weakView, [look](PulseAnimationView& view) {
            // An unchanged alpha would have the whole view drawn again.
            if (view.alpha() != look->alpha)
                view.setAlpha(look->alpha);
            // The ratio is set on every posted step; the view then places its circles for it.
            view.setRatio(look->ratio);
        }));
    });
    // A hidden view's steps show nothing: they wait for the other animation's, so the loop wakes
    // once for both. Their count, and so the look once shown, stays the same.
    const auto waitWhileHidden = [weakTimer = std::weak_ptr<foundation::Timer>(timer)](bool hidden) {
        // The handler holds the timer weakly, so the view does not keep an invalidated timer
        // alive. Tolerance is one step while hidden and none while shown.
        if (auto timer = weakTimer.lock())
            foundation::RunLoop::main().setTolerance(*timer, hidden ? step : 0);
    };
    if (view->isHidden())
        waitWhileHidden(true);
    // A view keeps one hidden-change handler, so this replaces any set by an earlier start.
    view->whenHiddenChanges(waitWhileHidden);
}

void OperateAnimation::startBeforeAnimation(const std::shared_ptr<BeforeAnimationView>& view)
{
    loopChecker_.check(typeid(*this));
    start(view, beforeAnimationTimer, beforeAnimationTime, &OperateAnimation::beforeTick);
}

void OperateAnimation::startHoldingAnimation(const std::shared_ptr<HoldingAnimationView>& view)
{
    loopChecker_.check(typeid(*this));
    start(view, holdingAnimationTimer, holdingAnimationTime, &OperateAnimation::holdingTick);
}

void OperateAnimation::invalidateTimers() const
{
    loopChecker_.check(typeid(*this));
    // Only invalidated; the fields keep the timers, which is why a later start does not revive
    // them.
    for (const auto& timer : {beforeAnimationTimer, holdingAnimationTimer})
        if (timer)
            timer->invalidate();
}

std::optional<OperateAnimation::Look> OperateAnimation::beforeTick(bool& stop)
{
    // With period 1.5 and expandingTime 1.0: t = 0.5 gives alpha 1 and ratio ≈ 0.33; t = 1.25
    // gives alpha 0.5 and ratio ≈ 0.83; t ≥ 1.5 wraps to 0 and shows alpha 0 and ratio 0.
    const double t = beforeAnimationTime + step;
    beforeAnimationTime = t;
    if (t >= 0.0 && t <= expandingTime)
        return Look{1.0, t / period};
    if (t > expandingTime && t < period)
        return Look{2 * (period - t), t / period};
    if (t >= period) {
        beforeAnimationTime = 0.0;
        return Look{0.0, 0.0};
    }
    stop = true;
    return std::nullopt;
}

std::optional<OperateAnimation::Look> OperateAnimation::holdingTick(bool& stop)
{
    // The ratio rises with t over the first second and falls back over the second: t = 1.5 gives
    // ratio 0.5. At t ≥ 2 the time wraps to 0 and that step shows nothing.
    const double t = holdingAnimationTime + step;
    holdingAnimationTime = t;
    if (t >= 0.0 && t <= 1.0)
        return Look{1.0, t};
    if (t > 1.0 && t < 2.0)
        return Look{1.0, 2.0 - t};
    if (t >= 2.0) {
        holdingAnimationTime = 0.0;
        return std::nullopt;
    }
    stop = true;
    return std::nullopt;
}

} // namespace tolvane::app
