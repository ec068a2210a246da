/*
 * Installs a long-press recogniser on the ring's view and turns each of its events into a touch
 * point for the TouchPointGate. While the finger is down and within the view's bounds it sends the
 * point; otherwise it sends no point. Both methods check that they run on the main loop.
 */
#include "RingViewModel.h"

#include "foundation/WhileAlive.h"
#include "ui/LongPressGestureRecognizer.h"
#include "ui/View.h"

namespace tolvane {

RingViewModel::RingViewModel(std::shared_ptr<IInternalSendBTData> sendingData,
                             std::shared_ptr<IInternalSdkStateData> sdkStateData,
                             std::shared_ptr<IInternalDisplayData> displayData,
                             std::shared_ptr<IWillArbitrateData> willArbitrateData)
    : gate(std::move(sendingData), std::move(sdkStateData), std::move(displayData), std::move(willArbitrateData))
{
}

void RingViewModel::setOnTouchListenerOperate(ui::View& view)
{
    loopChecker_.check(typeid(*this));
    view.setUserInteractionEnabled(true);
    std::weak_ptr<RingViewModel> weakSelf = weak_from_this();
    auto recognizer = std::make_shared<ui::LongPressGestureRecognizer>(
        foundation::whileAlive(this, [](RingViewModel& self, ui::GestureRecognizer& gesture) {
            self.onLongTap(static_cast<ui::LongPressGestureRecognizer&>(gesture));
        }));
    recognizer->setDelegate(weakSelf);
    // A minimum duration of zero makes the recogniser begin as soon as a finger lands, so a plain
    // touch already counts as a hold.
    recognizer->setMinimumPressDuration(0);
    view.addGestureRecognizer(recognizer);
}

void RingViewModel::onLongTap(ui::LongPressGestureRecognizer& gesture)
{
    loopChecker_.check(typeid(*this));
    const ui::View* view = gesture.view();
    if (!view)
        return;
    // The location is taken in the view's own coordinates, so it is compared only with the frame's
    // size, measured from (0, 0). On a 100 by 100 view, (100, 50) is sent while the finger is held
    // and (100.5, 50) is not.
    const ui::Point p = gesture.location(view);
    const ui::Size size = view->frame().size;
    // Both edges count as inside.
    const bool inside = p.x >= 0 && p.x <= size.width && p.y >= 0 && p.y <= size.height;
    const bool held = gesture.state() == ui::GestureRecognizerState::began ||
                      gesture.state() == ui::GestureRecognizerState::changed;
    gate.setSendLocation(inside && held ? std::optional(p) : std::nullopt);
}

} // namespace tolvane
