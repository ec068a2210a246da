/*
 * Sends success pulses on the main loop, dropping any call that comes too soon after the last
 * pulse.
 */
#include "Class/Model/VibrationGenerator.h"

#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"

namespace tolvane::app {

VibrationGenerator::VibrationGenerator()
{
    generator.prepare();
}

void VibrationGenerator::vibrate()
{
    loopChecker_.check(typeid(*this));
    const foundation::Seconds now = foundation::RunLoop::main().clock().now();
    // With no stamp yet, the call always pulses. A call 0.05 s after a pulse returns here and
    // leaves the stamp where it was.
    if (lastVibrateTime && now - *lastVibrateTime < MINIMUM_INTERVAL)
        return;
    lastVibrateTime = now;
    generator.notifySuccess();
}

} // namespace tolvane::app
