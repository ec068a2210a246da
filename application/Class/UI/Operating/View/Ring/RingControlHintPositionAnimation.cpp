/*
 * Moves the ring's hint position around a circle trajectory on timers. `make` picks a behaviour:
 * looping without pause, or, when `delayTimeUntilLooping` is positive, pausing after each loop.
 * The behaviour holds the animation weakly, and it reports each position to the animation's weakly
 * held delegate. `start` reports position 0, then schedules a repeating timer at duration / 30.
 * Each tick measures the elapsed time from the main run loop's clock rather than counting ticks.
 * The pausing behaviour ends its loop once a full duration has passed, reports the loop's end and
 * schedules a single timer that calls `start` again.
 */
#include "Class/UI/Operating/View/Ring/RingControlHintPositionAnimation.h"

#include "Class/Run/RunIndependent.h"

#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {
namespace {

// For a 3-second duration, ticks come every 0.1 seconds.
constexpr int stepsPerDuration = 30;

foundation::Seconds animationClockNow()
{
    return foundation::RunLoop::main().clock().now();
}

void stopTimer(foundation::TimerRef& timer)
{
    if (timer)
        timer->invalidate();
    timer.reset();
}

} // namespace

std::shared_ptr<RingControlHintPositionAnimation> RingControlHintPositionAnimation::make(const CircleTrajectory& trajectory, double duration,
                                                                                         double delayTimeUntilLooping)
{
    foundation::LoopChecker::mainLoop().check(typeid(RingControlHintPositionAnimation));
    std::shared_ptr<RingControlHintPositionAnimationBehavior> behavior;
    // A delay of zero or less gives the loop with no pause.
    if (delayTimeUntilLooping > 0.0)
        behavior = std::make_shared<LoopAnimationWithDelayBetweenAnimations>(trajectory, duration, delayTimeUntilLooping);
    else
        behavior = std::make_shared<LoopAnimationWithNoDelay>(trajectory, duration);
    // Built with `new` because the constructor is private. The context is set only after the
    // shared pointer exists, so the behaviour's weak reference can lock.
    std::shared_ptr<RingControlHintPositionAnimation> animation(new RingControlHintPositionAnimation(behavior));
    behavior->setContext(animation);
    return animation;
}

RingControlHintPositionAnimation::RingControlHintPositionAnimation(std::shared_ptr<RingControlHintPositionAnimationBehavior> behavior)
    : behavior_(std::move(behavior))
{
}

LoopAnimation::~LoopAnimation()
{
    // Invalidates any running repeat timer when the behaviour is destroyed.
    stopTimer(repeatTimer);
}

std::shared_ptr<RingControlHintPositionAnimationDelegate> LoopAnimation::delegate() const
{
    auto animation = context();
    return animation ? animation->delegate.lock() : nullptr;
}

void LoopAnimation::start()
{
    loopChecker_.check(typeid(*this));
    // Restarting cancels the previous repeating timer first, so only one runs at a time.
    stopTimer(repeatTimer);
    if (auto target = delegate())
        target->hintPositionDidChange(trajectory.position(0, duration));
    // Elapsed time is measured from this instant on the clock, so late ticks do not make the
    // position drift.
    const double startTime = animationClockNow();
    std::weak_ptr<LoopAnimation> weak = weak_from_this();
    // The hint draws only.
    repeatTimer = runIndependent::schedule(duration / stepsPerDuration, true, [weak, startTime](foundation::Timer& timer) {
        // The timer holds the behaviour only weakly, and it invalidates itself once the behaviour
        // is gone.
        auto self = weak.lock();
        if (!self) {
            timer.invalidate();
            return;
        }
        self->step(animationClockNow() - startTime, timer);
    });
}

void LoopAnimation::stop()
{
    loopChecker_.check(typeid(*this));
    stopTimer(repeatTimer);
}

void LoopAnimationWithNoDelay::step(double elapsed, foundation::Timer&)
{
    if (auto target = delegate())
        target->hintPositionDidChange(trajectory.position(elapsed, duration));
}

LoopAnimationWithDelayBetweenAnimations::~LoopAnimationWithDelayBetweenAnimations()
{
    stopTimer(delayTimer_);
}

void LoopAnimationWithDelayBetweenAnimations::step(double elapsed, foundation::Timer& timer)
{
    auto target = delegate();
    // With duration 3, a tick at elapsed 2.95 still moves the hint; a tick at 3.05 ends the loop.
    if (elapsed < duration) {
        if (target)
            target->hintPositionDidChange(trajectory.position(elapsed, duration));
        return;
    }
    // The repeating timer is invalidated before the loop's end is reported. The pause timer then
    // calls `start`, which restarts from position 0.
    timer.invalidate();
    if (target)
        target->hintLoopDidEnd();
    delayTimer_ = runIndependent::schedule(delayTimeUntilLooping, false,
        foundation::whileAlive(
            this, [](LoopAnimationWithDelayBetweenAnimations& self, foundation::Timer&) { self.start(); }));
}

void LoopAnimationWithDelayBetweenAnimations::stop()
{
    LoopAnimation::stop();
    // A stop during the pause must not come back at its end.
    stopTimer(delayTimer_);
}

} // namespace tolvane::app
