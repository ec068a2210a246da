/*
 * Turns begin, move, end and cancel calls into window touch events, one event per call. The down
 * set holds every finger between its begin and its end or cancel. Each event carries that whole
 * set: the changed finger with its new phase and the others marked stationary. A touch that has
 * ended or been cancelled leaves the set, so any later call with it is ignored.
 */
#include "ui/TouchDriver.h"

#include "foundation/RunLoop.h"
#include "ui/Window.h"

#include <algorithm>

namespace ui {

TouchDriver::TouchDriver(Window& window) : window_(window) {}

double TouchDriver::now()
{
    // With no main run loop, for example in a plain test, every timestamp is 0.
    return foundation::RunLoop::hasMain() ? foundation::RunLoop::main().clock().now() : 0.0;
}

std::shared_ptr<Touch> TouchDriver::begin(Point location)
{
    auto touch = std::make_shared<Touch>(window_, location, now());
    down_.push_back(touch);
    send(touch, location, TouchPhase::began);
    return touch;
}

void TouchDriver::move(const std::shared_ptr<Touch>& touch, Point location)
{
    send(touch, location, TouchPhase::moved);
}

void TouchDriver::end(const std::shared_ptr<Touch>& touch)
{
    end(touch, touch->location(nullptr));
}

void TouchDriver::end(const std::shared_ptr<Touch>& touch, Point location)
{
    send(touch, location, TouchPhase::ended);
}

void TouchDriver::cancel(const std::shared_ptr<Touch>& touch)
{
    send(touch, touch->location(nullptr), TouchPhase::cancelled);
}

void TouchDriver::cancelAll()
{
    // Each cancel removes the front touch in send, so the loop shrinks the set by one each time
    // and stops.
    while (!down_.empty()) {
        const auto touch = down_.front();
        cancel(touch);
    }
}

void TouchDriver::tap(Point location)
{
    end(begin(location));
}

void TouchDriver::send(const std::shared_ptr<Touch>& changed, Point location, TouchPhase phase)
{
    // Touches already ended or cancelled, or never begun here, send nothing.
    if (std::find(down_.begin(), down_.end(), changed) == down_.end())
        return;
    const double timestamp = now();
    for (const auto& touch : down_) {
        if (touch == changed)
            touch->moveTo(location, phase, timestamp);
        else
            touch->moveTo(touch->location(nullptr), TouchPhase::stationary, touch->timestamp());
    }
    const Event event(EventType::touches, timestamp, down_);
    // The event is made while the set still holds the finger that just ended or was cancelled;
    // only then does that finger leave the set, before the window gets the event.
    std::erase_if(down_, [](const auto& touch) {
        return touch->phase() == TouchPhase::ended || touch->phase() == TouchPhase::cancelled;
    });
    window_.sendEvent(event);
}

} // namespace ui
