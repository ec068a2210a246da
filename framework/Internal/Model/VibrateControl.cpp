/*
 * Drives the haptic engine. startVibrate filters out the times no vibration may start, then plays
 * a pattern once or starts a repetition. A repetition replays the pattern on a repeating main-loop
 * timer until stopVibrate or a failed play ends it. The engine is fetched once and shared by the
 * first play and every timer tick.
 */
#include "Internal/Model/VibrateControl.h"

#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"
#include "haptics/HapticsSystem.h"

namespace tolvane {
namespace {

// Starts the engine and plays the kind's pattern once, at once.
bool playPattern(haptics::IHapticEngine& engine, VibrationKind kind)
{
    // Any failed step returns false, which a repetition takes as its end.
    if (!engine.start())
        return false;
    const auto pattern = haptics::HapticPattern::make(hapticEvents(kind));
    if (!pattern)
        return false;
    const auto player = engine.makePlayer(*pattern);
    return player && player->start(0.0);
}

} // namespace

VibrateControl::VibrateControl(std::shared_ptr<IInternalDisplayData> displayData,
                               std::shared_ptr<IInternalSdkStateData> sdkStateData)
    : displayData(std::move(displayData)), sdkStateData(std::move(sdkStateData))
{
}

void VibrateControl::startVibrate(VibrationKind kind)
{
    loopChecker_.check(typeid(*this));
    if (sdkStateData->isBackground().value() || displayData->isDisplayOutsideSdkControl().value()
        || displayData->isDisplayPopup().value())
        return;
    if (isRepeat(kind))
        vibrateRepeat(kind);
    else
        vibrateOnlyOnce(kind);
}

void VibrateControl::stopVibrate()
{
    loopChecker_.check(typeid(*this));
    isRepeatPlaying = false;
    if (vibrationTimer) {
        vibrationTimer->invalidate();
        vibrationTimer = nullptr;
    }
}

void VibrateControl::vibrateOnlyOnce(VibrationKind kind)
{
    if (const auto engine = hapticEngine())
        (void)playPattern(*engine, kind);
}

void VibrateControl::vibrateRepeat(VibrationKind kind)
{
    // While a repetition of any kind runs, a new request does nothing until stopVibrate clears the
    // flag.
    if (isRepeatPlaying)
        return;
    const auto engine = hapticEngine();
    if (!engine)
        return;
    // Set before the first play and cleared if that play fails, so a failed start leaves no
    // repetition marked.
    isRepeatPlaying = true;
    if (!playPattern(*engine, kind)) {
        isRepeatPlaying = false;
        return;
    }
    if (vibrationTimer)
        vibrationTimer->invalidate();
    std::weak_ptr<VibrateControl> weakSelf = weak_from_this();
    // The timer holds only a weak reference and does not keep the control alive; once the control
    // is gone, the next tick stops the timer.
    vibrationTimer = foundation::RunLoop::main().scheduleTimer(
        period(kind), true, [weakSelf, engine, kind](foundation::Timer& timer) {
            const auto self = weakSelf.lock();
            if (!self) {
                timer.invalidate();
                return;
            }
            if (!playPattern(*engine, kind)) {
                self->isRepeatPlaying = false;
                timer.invalidate();
            }
        });
}

std::shared_ptr<haptics::IHapticEngine> VibrateControl::hapticEngine()
{
    if (!_hapticEngine) {
        const auto system = haptics::hapticsSystem();
        // A device without haptics stores a null engine, so the capability check runs once and
        // later calls return null.
        _hapticEngine = system->capabilitiesForHardware().supportsHaptics ? system->makeEngine() : nullptr;
    }
    return *_hapticEngine;
}

} // namespace tolvane
