/*
 * Implements the state machine all detectors share. startDetect moves only a stopped detector to
 * normal, and stopDetect always returns it to none. Every change goes through setState, which
 * calls the subclass's stateWillChange before storing the value. Timers are one-shot on the main
 * run loop and reach their action only while the detector still exists.
 */
#include "Internal/Model/DetectAbnormal/BaseDetectAbnormal.h"

#include "Logger.h"
#include "foundation/FatalError.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace tolvane {

BaseDetectAbnormal::BaseDetectAbnormal(std::shared_ptr<IInternalCautionData> cautionData)
    : cautionData_(std::move(cautionData))
{
    if (!cautionData_)
        foundation::fatalError("A detector needs the cause store");
}

void BaseDetectAbnormal::startDetect()
{
    loopChecker_.check(typeid(*this));
    // Starting a detector that is already running keeps its current state, so a second start does
    // not clear an interrupt or a suspension.
    if (state_ == DetectState::none)
        setState(DetectState::normal);
}

void BaseDetectAbnormal::stopDetect()
{
    loopChecker_.check(typeid(*this));
    setState(DetectState::none);
}

bool BaseDetectAbnormal::isInterrupt() const
{
    // Both abnormal states count as interrupted, so a caller's chain stops on a stop cause as well
    // as on a halt.
    return state_ == DetectState::interrupt || state_ == DetectState::suspension;
}

void BaseDetectAbnormal::setState(DetectState newValue)
{
    loopChecker_.check(typeid(*this));
    stateWillChange(newValue);
    state_ = newValue;
}

foundation::TimerRef BaseDetectAbnormal::scheduleTimer(foundation::Seconds interval, std::function<void()> action)
{
    std::weak_ptr<BaseDetectAbnormal> weakSelf = weak_from_this();
    // weak_from_this is empty when the object is not owned by a shared_ptr, and then the timer
    // could never reach it.
    if (weakSelf.expired())
        foundation::fatalError("A detector with timers must be owned by a shared_ptr");
    return foundation::RunLoop::main().scheduleTimer(interval, false,
        foundation::whileAlive(weakSelf, [action = std::move(action)](BaseDetectAbnormal&, foundation::Timer& timer) {
            timer.invalidate();
            action();
        }));
}

void BaseDetectAbnormal::release(foundation::TimerRef& timer)
{
    if (timer)
        timer->invalidate();
    timer.reset();
}

foundation::Seconds BaseDetectAbnormal::now()
{
    return foundation::RunLoop::main().clock().now();
}

void BaseDetectAbnormal::logStateChange(std::string_view message, std::source_location origin)
{
    log(LogLevel::info, message, "state", origin);
}

} // namespace tolvane
