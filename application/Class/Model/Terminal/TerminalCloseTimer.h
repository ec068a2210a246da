#pragma once

#include "foundation/Clock.h"
#include "foundation/LoopChecker.h"
#include "foundation/Timer.h"

#include <functional>
#include <optional>

namespace tolvane::app {

// The one-shot close timer a screen starts while it waits for the link to end. Called on the main loop.
class TerminalCloseTimer {
public:
    static constexpr foundation::Seconds DEFAULT_INTERVAL = 10.0;

    // Replaces a running timer; no interval means the default one.
    void start(std::optional<foundation::Seconds> interval, std::function<void()> runOut);
    // Invalidates and drops the timer, logging that it was released.
    void release();
    // Invalidates and drops a timer that has not run out yet; says whether there was one.
    bool invalidateIfPending();
    bool exists() const { return timer_ != nullptr; }
    // A timer is held and has not run out or been invalidated.
    bool isValid() const { return timer_ && timer_->isValid(); }

private:
    foundation::TimerRef timer_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
