/*
 * Maps key paths to animated properties and computes an animation's timing. activeDuration
 * multiplies out repeats and reversals; progress folds elapsed time into one cycle.
 */
#include "ui/BasicAnimation.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace ui {

AnimatedProperty animatedProperty(std::string_view keyPath)
{
// Each property expands to a loop over its key paths. none has no paths, so it never matches here
// and is only returned at the end.
#define UI_CASE(name, ...) \
    for (const std::string_view path : std::initializer_list<std::string_view>{__VA_ARGS__}) \
        if (path == keyPath) \
            return AnimatedProperty::name;
    UI_ANIMATED_PROPERTIES(UI_CASE)
#undef UI_CASE
    return AnimatedProperty::none;
}

double BasicAnimation::activeDuration() const
{
    if (std::isinf(repeatCount))
        return std::numeric_limits<double>::infinity();
    // For example, duration 0.5, repeatCount 2 and autoreverses give 0.5 × 2 × 2 = 2 seconds.
    return duration * repeatCount * (autoreverses ? 2 : 1);
}

double BasicAnimation::progress(double elapsed) const
{
    // A zero or negative duration means the animation is already at its end.
    if (duration <= 0)
        return 1.0;
    if (elapsed >= activeDuration())
        return autoreverses ? 0.0 : 1.0;
    const double cycle = duration * (autoreverses ? 2 : 1);
    const double within = std::fmod(std::max(elapsed, 0.0), cycle);
    if (within <= duration)
        return within / duration;
    // On the way back, for example with duration 1, autoreverses and elapsed 1.5: the cycle is 2,
    // within is 1.5, and the result is 1 − 0.5 = 0.5.
    return 1.0 - (within - duration) / duration;
}

} // namespace ui
