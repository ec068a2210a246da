/*
 * Declares the transition animator for pop-ups. It holds a duration and a state that chooses
 * between the appearing and the dismissing animation, and both can be changed after construction;
 * transitionDuration and animateTransition are the hooks the transition system calls.
 */
#pragma once

#include "foundation/EnumCases.h"
#include "ui/IViewControllerAnimatedTransitioning.h"

#include <cstdint>

namespace tolvane::app {

// Fades a pop-up in on presentation and out on dismissal.
class PopupAnimationController : public ui::IViewControllerAnimatedTransitioning {
public:
// X-macro that pairs each state with its raw value. It generates the enum cases below and, through
// FOUNDATION_ENUM_CASES after the namespace, the enum's case list, so a state added here reaches
// both.
#define TOLVANE_POPUP_ANIMATION_STATES(X) \
    X(appearMenu, 0) \
    X(dismissMenu, 1)

    enum class AnimationState : uint8_t {
        TOLVANE_POPUP_ANIMATION_STATES(FOUNDATION_ENUM_RAW_CASE)
    };

    PopupAnimationController(double duration, AnimationState state) : duration_(duration), state_(state) {}

    double duration() const { return duration_; }
    void setDuration(double duration) { duration_ = duration; }
    AnimationState state() const { return state_; }
    void setState(AnimationState state) { state_ = state; }

    double transitionDuration(const ui::TransitionContext* context) const override;
    void animateTransition(ui::TransitionContext& context) override;

private:
    double duration_;
    AnimationState state_;
};

} // namespace tolvane::app

FOUNDATION_ENUM_CASES(tolvane::app::PopupAnimationController::AnimationState, TOLVANE_POPUP_ANIMATION_STATES)
