/*
 * Each touch override checks that it runs on the main loop, then hands its phase, touches and
 * event to publish(), which sends them as one TouchEvent through touchEvent; none of them calls
 * the base view's handler.
 */
#include "Class/UI/Operating/View/TouchDetectorView.h"

namespace tolvane::app {

TouchDetectorView::TouchDetectorView(const ui::Rect& frame) : ui::View(frame) {}

// None of the callbacks passes the touches on: the control under the detector must not see them.
void TouchDetectorView::touchesBegan(const ui::TouchSet& touches, const ui::Event& event)
{
    loopChecker_.check(typeid(*this));
    publish(TouchEventType::began, touches, event);
}

void TouchDetectorView::touchesMoved(const ui::TouchSet& touches, const ui::Event& event)
{
    loopChecker_.check(typeid(*this));
    publish(TouchEventType::moved, touches, event);
}

void TouchDetectorView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event)
{
    loopChecker_.check(typeid(*this));
    publish(TouchEventType::ended, touches, event);
}

void TouchDetectorView::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event)
{
    loopChecker_.check(typeid(*this));
    publish(TouchEventType::cancelled, touches, event);
}

void TouchDetectorView::publish(TouchEventType type, const ui::TouchSet& touches, const ui::Event& event)
{
    // touchEvent starts as nullopt, so its subscribers see no event until the first touch arrives.
    touchEvent.send(TouchEvent{.type = type, .touches = touches, .event = event});
}

} // namespace tolvane::app
