/*
 * Keeps at most one one-shot timer on the main loop and calls the given callback when it runs out;
 * every method checks it is on the main loop. start() replaces any earlier timer, release() drops
 * it with a log line, and invalidateIfPending() drops it silently and says whether it was still
 * pending.
 */
#include "Class/Model/Terminal/TerminalCloseTimer.h"

#include "Class/Model/Utility/LogManager.h"

#include "foundation/RunLoop.h"

namespace tolvane::app {

void TerminalCloseTimer::start(std::optional<foundation::Seconds> interval, std::function<void()> runOut)
{
    loopChecker_.check(typeid(*this));
    LogManager::print("closeTimerStart has been executed.", LogLevel::information,
                      {.function = "closeTimerStart(timerInterval:necessaryDelegate:)"});
    if (timer_)
        timer_->invalidate();
    timer_ = foundation::RunLoop::main().scheduleTimer(interval.value_or(DEFAULT_INTERVAL), false,
                                                       [runOut = std::move(runOut)](foundation::Timer&) { runOut(); });
}

void TerminalCloseTimer::release()
{
    loopChecker_.check(typeid(*this));
    LogManager::print("releaseCloseTimer has been executed.", LogLevel::information,
                      {.function = "releaseCloseTimer()"});
    if (timer_)
        timer_->invalidate();
    timer_.reset();
}

bool TerminalCloseTimer::invalidateIfPending()
{
    loopChecker_.check(typeid(*this));
    // A held timer that has already fired stays held, so exists() stays true while this returns
    // false.
    if (!isValid())
        return false;
    timer_->invalidate();
    timer_.reset();
    return true;
}

} // namespace tolvane::app
