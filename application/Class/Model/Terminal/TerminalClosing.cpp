/*
 * Waits, on a repeating main-loop timer, for a terminal's streams to report their end, then closes
 * any that never did. waitForStreamsEnd keeps a shared tick count and the last sample between
 * ticks, so it hands over at most WAIT_STEPS ticks of WAIT_STEP after it starts. TerminalCloser
 * runs forceOpenStreamsClosed right after the hand-over.
 */
#include "Class/Model/Terminal/TerminalClosing.h"

#include "Class/Model/Terminal/Terminal.h"
#include "Class/Model/Utility/LogManager.h"

#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"

namespace tolvane::app {

void TerminalClosing::waitForStreamsEnd(std::weak_ptr<const void> owner, std::function<bool()> streamsOpen,
                                        std::function<void()> then)
{
    foundation::LoopChecker::mainLoop().check("TerminalClosing");
    // Streams already ended: `then` runs inside this call and no timer is made.
    if (!streamsOpen()) {
        then();
        return;
    }
    struct Wait {
        int sleeps = 0;
        bool lastSampleOver = false;
    };
    auto wait = std::make_shared<Wait>();
    // First sample taken now: if it already finds the streams ended, the first tick hands over.
    wait->lastSampleOver = !streamsOpen();
    foundation::RunLoop::main().scheduleTimer(
        WAIT_STEP, true,
        [owner = std::move(owner), wait, streamsOpen = std::move(streamsOpen), then = std::move(then)](foundation::Timer& timer) {
            // Owner gone: the timer stops and `then` is never called.
            if (owner.expired()) {
                timer.invalidate();
                return;
            }
            ++wait->sleeps;
            // A sample that ends at tick n hands over at tick n+1; with none, the 29th tick at
            // about 2.9 s hands over anyway.
            if (wait->lastSampleOver || wait->sleeps >= WAIT_STEPS) {
                timer.invalidate();
                then();
                return;
            }
            wait->lastSampleOver = !streamsOpen();
        });
}

void TerminalClosing::forceOpenStreamsClosed(const Terminal& terminal)
{
    foundation::LoopChecker::mainLoop().check("TerminalClosing");
    const auto session = terminal.session();
    // Nothing to do without a session, or once both streams reported their end.
    if (!session || (terminal.isInputStreamEndEncountered() && terminal.isOutputStreamEndEncountered()))
        return;
    auto force = [&](const std::shared_ptr<accessory::Stream>& stream, const char* message) {
        if (!stream)
            return;
        LogManager::print(message, LogLevel::warning,
                          {.values = {{"Name", terminal.name()}, {"UDID", terminal.udid()}}, .function = "close(completion:)"});
        // Detached first, so the stream has no delegate when it closes, and
        // TerminalLink::isConnected no longer counts it.
        stream->clearDelegate();
        // Closed on the thread that reads or writes it, never under it.
        stream->close();
    };
    force(session->inputStream(), "Forced termination terminal socket(Input).");
    force(session->outputStream(), "Forced termination terminal socket(Output).");
}

} // namespace tolvane::app
