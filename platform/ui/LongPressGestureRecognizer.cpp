/*
 * Recognizes a press held nearly still. The first touch records its location, then either begins
 * at once when the minimum duration is zero or less, or starts a one-shot main-loop timer that
 * begins the gesture. Moving too far, lifting or cancelling before then fails it. After it has
 * begun, moves, lifts and cancels become changed, ended and cancelled.
 */
#include "ui/LongPressGestureRecognizer.h"

#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"
#include "ui/Touch.h"

namespace ui {

LongPressGestureRecognizer::~LongPressGestureRecognizer()
{
    if (timer_)
        timer_->invalidate();
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet&, const Event&)
{
    // A further touch while a press is being timed or is under way keeps the first press's start
    // point and timer.
    if (hasBegun() || timer_)
        return;
    start_ = location(nullptr);
    if (minimumPressDuration_ <= 0) {
        setState(State::began);
        return;
    }
    timer_ = foundation::RunLoop::main().scheduleTimer(
        minimumPressDuration_, false, foundation::whileAlive(this, [](LongPressGestureRecognizer& self) {
            self.timer_.reset();
            // Only a recognizer still possible begins, so one in any other state when the timer
            // fires is left as it is.
            if (self.state() == State::possible)
                self.setState(State::began);
        }));
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet&, const Event&)
{
    if (hasBegun())
        setState(State::changed);
    else if (location(nullptr).distanceTo(start_) > allowableMovement_)
        fail();
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&)
{
    if (hasBegun())
        setState(State::ended);
    else
        fail();
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet&, const Event&)
{
    if (hasBegun())
        setState(State::cancelled);
    else
        fail();
}

void LongPressGestureRecognizer::fail()
{
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    setState(State::failed);
}

void LongPressGestureRecognizer::reset()
{
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

} // namespace ui
