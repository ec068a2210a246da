/*
 * Runs the slider's hold. A long tap starts a repeating main-loop timer whose ticks send a point
 * on a circle through the TouchPointGate. The release stops the timer, sends no point and swaps
 * the operating vibration for the interruption one. The two squares the slider uses are centred at
 * the bottom of the screen above the safe area, and each is worked out on first read.
 */
#include "SlideViewModel.h"

#include "Internal/Model/IVibrateControl.h"
#include "foundation/RunLoop.h"
#include "ui/ScreenMetrics.h"

#include <cmath>

namespace tolvane {
namespace {

// The point travels round this circle, one radian per second.
constexpr double kCircleCentre = 501;
// With these values each coordinate of the sent point stays between 1 and 1001, so the gate never
// drops it as negative; at t = 0 the point is (501, 1001).
constexpr double kCircleRadius = 500;

} // namespace

SlideViewModel::SlideViewModel(std::shared_ptr<IInternalSendBTData> sendingData,
                               std::shared_ptr<IInternalSdkStateData> sdkStateData,
                               std::shared_ptr<IInternalDisplayData> displayData,
                               std::shared_ptr<IWillArbitrateData> willArbitrateData,
                               std::shared_ptr<IVibrateControl> vibrateControl)
    : gate(std::move(sendingData), std::move(sdkStateData), std::move(displayData), std::move(willArbitrateData)),
      vibrateControl(std::move(vibrateControl)), startDate(foundation::RunLoop::main().clock().now())
{
}

SlideViewModel::~SlideViewModel()
{
    // Stops a hold's timer when the view model goes mid-hold, so the run loop fires it no more.
    if (updateDataTimer)
        updateDataTimer->invalidate();
}

ui::Rect SlideViewModel::operateFrame() const
{
    loopChecker_.check(typeid(*this));
    if (!_operateFrame)
        _operateFrame = squareAbove(2 * frameSide);
    return *_operateFrame;
}

ui::Rect SlideViewModel::startFrame() const
{
    loopChecker_.check(typeid(*this));
    if (!_startFrame)
        _startFrame = squareAbove(frameSide);
    return *_startFrame;
}

std::optional<ui::EdgeInsets> SlideViewModel::safeareaInsets()
{
    return ui::ScreenMetrics::shared().firstWindowSafeAreaInsets();
}

ui::Rect SlideViewModel::squareAbove(double raise)
{
    const ui::Rect screen = ui::ScreenMetrics::shared().mainBounds();
    const double bottomInset = safeareaInsets().value_or(ui::EdgeInsets{}).bottom;
    // E.g. on a 390 by 844 screen with a 34-point bottom inset, the start square's origin is (135,
    // 690) and the operate square, raised 240, sits at (135, 570).
    return {(screen.width() - frameSide) / 2, screen.height() - raise - bottomInset, frameSide, frameSide};
}

void SlideViewModel::onTap(bool isLongTap)
{
    loopChecker_.check(typeid(*this));
    if (isLongTap) {
        // A second long tap during a hold keeps the running timer and does not start the vibration
        // again.
        if (updateDataTimer)
            return;
        std::weak_ptr<SlideViewModel> weakSelf = weak_from_this();
        updateDataTimer = foundation::RunLoop::main().scheduleTimer(timerInterval, true, [weakSelf](foundation::Timer& timer) {
            auto self = weakSelf.lock();
            if (!self) {
                timer.invalidate();
                return;
            }
            self->tick();
        });
        vibrateControl->startVibrate(VibrationKind::operating);
        return;
    }

    // A release with no hold running writes no point and leaves the vibration alone.
    if (!updateDataTimer)
        return;
    const bool wasValid = updateDataTimer->isValid();
    updateDataTimer->invalidate();
    updateDataTimer.reset();
    gate.setSendLocation(std::nullopt);
    vibrateControl->stopVibrate();
    if (wasValid)
        vibrateControl->startVibrate(VibrationKind::interruption);
}

void SlideViewModel::tick()
{
    const double t = foundation::RunLoop::main().clock().now() - startDate;
    gate.setSendLocation(ui::Point{kCircleCentre + kCircleRadius * std::sin(t), kCircleCentre + kCircleRadius * std::cos(t)});
}

} // namespace tolvane
