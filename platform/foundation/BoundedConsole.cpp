/*
 * Shares one State between the console and its note timer, so a write on any thread and a timer
 * firing elsewhere both work under its mutex. Each write first opens a new window if the current
 * one has run out. It then passes the text while the window's byte budget lasts, or else counts
 * the text as left out. The first text left out in a window schedules a timer for the window's end
 * on the current run loop. Opening a window, whether from a write or from that timer, writes the
 * pending note, and the destructor writes any note still pending.
 */
#include "foundation/BoundedConsole.h"

#include "foundation/RunLoop.h"
#include "foundation/Timer.h"

#include <mutex>
#include <utility>

namespace foundation {

struct BoundedConsole::State {
    const Clock& clock;
    const Seconds window;
    const uint64_t windowBytes;
    const Writer writer;
    const std::string leftOutNote;
    std::mutex mutex;
    Seconds windowStart = 0;
    bool started = false;
    uint64_t windowUsed = 0;
    uint64_t leftOut = 0;
    TimerRef noteTimer;

    // The members below run under the mutex.
    void writeNote()
    {
        if (leftOut > 0)
            writer(std::to_string(std::exchange(leftOut, 0)) + leftOutNote);
    }

    // A window opens on the first write and after that only once `window` seconds have passed
    // since it opened; e.g. window 10 opened at 100: a write at 109.9 stays in it, one at 110
    // opens a new window and reports what was left out since 100.
    void startWindowIfDue()
    {
        const Seconds now = clock.now();
        if (started && now < windowStart + window)
            return;
        started = true;
        windowStart = now;
        windowUsed = 0;
        writeNote();
    }

    // With no run loop on this thread no timer is set, and the note waits for the next write that
    // opens a window, or for the destructor.
    void scheduleNote(const std::shared_ptr<State>& self)
    {
        RunLoop* loop = RunLoop::current();
        if (!loop)
            return;
        noteTimer = loop->scheduleTimer(windowStart + window - clock.now(), false,
                                        [weak = std::weak_ptr<State>(self)](Timer&) {
                                            // Held weakly, so a timer firing after the console has
                                            // gone finds nothing and writes nothing.
                                            if (const auto state = weak.lock()) {
                                                std::lock_guard lock(state->mutex);
                                                state->startWindowIfDue();
                                            }
                                        });
    }
};

BoundedConsole::BoundedConsole(const Clock& clock, Seconds window, uint64_t windowBytes, Writer writer,
                               std::string leftOutNote)
    : state_(std::make_shared<State>(clock, window, windowBytes, std::move(writer), std::move(leftOutNote)))
{
}

BoundedConsole::~BoundedConsole()
{
    std::lock_guard lock(state_->mutex);
    if (state_->noteTimer)
        state_->noteTimer->invalidate();
    // Cancels the timer first, so the note is written here exactly once and not again by a late
    // firing.
    state_->writeNote();
}

void BoundedConsole::write(std::string_view text)
{
    if (text.empty())
        return;
    State& state = *state_;
    std::lock_guard lock(state.mutex);
    state.startWindowIfDue();
    // Text passes whole or not at all; e.g. budget 100 with 90 used: a 20-byte text is left out
    // entirely, and leftOut becomes 20.
    if (state.windowUsed + text.size() <= state.windowBytes) {
        state.windowUsed += text.size();
        state.writer(text);
        return;
    }
    // Only the first text left out in a window schedules the timer; later ones only add to the
    // count.
    if (state.leftOut == 0)
        state.scheduleNote(state_);
    state.leftOut += text.size();
}

} // namespace foundation
