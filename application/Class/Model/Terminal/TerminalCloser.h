#pragma once

#include "Class/Model/Terminal/TerminalCloseTimer.h"
#include "Class/Model/Terminal/TerminalLink.h"

#include "foundation/Clock.h"
#include "foundation/LoopChecker.h"

#include <functional>
#include <memory>
#include <optional>

namespace tolvane::app {

class Terminal;
class TerminalOpening;
class TerminalStoreServices;

// How the link store ends the link: closing the session now, waiting for the streams to end and
// dropping the terminal, the close timer a screen starts, and the end of a session the streams or
// the accessory report. Called on the main loop. Work it queues holds the store (`owner`) weakly
// and is dropped once the store is gone.
class TerminalCloser {
public:
    TerminalCloser(TerminalLink& link, TerminalOpening& opening, const TerminalStoreServices& services);

    // Stops the retries and the send cycle, closes the session and tells the framework the link is
    // down; the terminal stays the current one.
    void closeTerminal(TerminalLink::FinalFrame finalFrame = TerminalLink::FinalFrame::none);
    // closeTerminal() and no target.
    void cancelOpen();
    // closeTerminal(), no target and no close timer; then, on a later pass of the main loop, the
    // close of the terminal closed now.
    void shutdown(const std::weak_ptr<const void>& owner, std::function<void()> completion,
                  TerminalLink::FinalFrame finalFrame = TerminalLink::FinalFrame::none);
    // closeTerminal(), no target, no close timer, and the close of the terminal when there is one.
    void closeSequence(const std::weak_ptr<const void>& owner);
    // Waits for both streams of the current terminal to end, forces them closed after about 2.9 s,
    // drops that terminal, then calls the completion.
    void close(const std::weak_ptr<const void>& owner, std::function<void()> completion);

    // See TerminalStore::closeTimerStart.
    void startCloseTimer(const std::weak_ptr<const void>& owner, std::optional<foundation::Seconds> interval,
                         bool necessaryDelegate, std::weak_ptr<const void> run);
    void releaseCloseTimer();
    bool hasCloseTimer() const { return closeTimer_.exists(); }
    bool isCloseTimerValid() const { return closeTimer_.isValid(); }

    // A stream ended or failed, or the unit in session left: a pending close timer gives way to the
    // close sequence at once, and the screen hears that the session ended.
    void sessionDidEnd(const std::weak_ptr<const void>& owner);

private:
    void closeWhenStreamsEnd(const std::weak_ptr<const void>& owner, std::shared_ptr<Terminal> closing,
                             std::function<void()> completion);
    void closeWaitCleanUp(const std::shared_ptr<Terminal>& closing, const std::function<void()>& completion);
    void closeTimerRanOut(const std::weak_ptr<const void>& owner, bool necessaryDelegate);

    TerminalLink& link_;
    TerminalOpening& opening_;
    const TerminalStoreServices& services_;
    TerminalCloseTimer closeTimer_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
