/*
 * Ends the link in steps. closeTerminal stops the retries, closes the session and reports the
 * disconnect while keeping the terminal current. shutdown and closeSequence also drop the target
 * and the close timer, then wait for the streams of the terminal captured at that moment to end
 * before dropping it. The wait runs through TerminalClosing, and its clean-up is posted back to
 * the main loop through whileAlive, so it is dropped once the owner is gone. A close timer that
 * runs out, or a session that ends while a timer is pending, leads into closeSequence.
 */
#include "Class/Model/Terminal/TerminalCloser.h"

#include "Class/Model/Terminal/TerminalClosing.h"
#include "Class/Model/Terminal/TerminalLink.h"
#include "Class/Model/Terminal/TerminalOpening.h"
#include "Class/Model/Terminal/TerminalStoreServices.h"
#include "Class/Model/Utility/LogManager.h"

#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

#include <utility>

namespace tolvane::app {

TerminalCloser::TerminalCloser(TerminalLink& link, TerminalOpening& opening, const TerminalStoreServices& services)
    : link_(link),
      opening_(opening),
      services_(services)
{
}

void TerminalCloser::closeTerminal(TerminalLink::FinalFrame finalFrame)
{
    loopChecker_.check(typeid(*this));
    // Cancelling the retry first clears its timer, so a try already queued by a tick finds the
    // retry no longer running and is not made; it cannot reopen a session just closed here.
    opening_.cancelRetry();
    link_.closeSession(finalFrame);
    // The disconnect is reported even when there was no terminal and closeSession returned early.
    services_.notifyDisconnected();
}

void TerminalCloser::cancelOpen()
{
    loopChecker_.check(typeid(*this));
    // cancelOpen always closes without a final frame.
    closeTerminal();
    link_.forgetTarget();
    LogManager::print("Terminal opening cancelled.", LogLevel::information, {.function = "cancelOpen()"});
}

void TerminalCloser::shutdown(const std::weak_ptr<const void>& owner, std::function<void()> completion,
                              TerminalLink::FinalFrame finalFrame)
{
    loopChecker_.check(typeid(*this));
    closeTerminal(finalFrame);
    link_.forgetTarget();
    releaseCloseTimer();
    // Read after closeTerminal, which leaves the terminal current, so this is still the terminal
    // that was just closed.
    auto closing = link_.terminal();
    // With no terminal the completion runs at once, inside this call, rather than on a later pass.
    if (!closing) {
        completion();
        return;
    }
    // The terminal closed now is the one waited for, whatever an open in between makes current.
    foundation::RunLoop::main().post(
        foundation::whileAlive(owner, this, [owner, closing = std::move(closing), completion](TerminalCloser& self) {
            // If the owner is gone by this pass, whileAlive drops the call and the completion is
            // never run.
            self.closeWhenStreamsEnd(owner, closing, completion);
        }));
}

void TerminalCloser::closeSequence(const std::weak_ptr<const void>& owner)
{
    loopChecker_.check(typeid(*this));
    closeTerminal();
    link_.forgetTarget();
    releaseCloseTimer();
    // Unlike shutdown, the wait starts inside this call, and its completion does nothing.
    if (auto closing = link_.terminal())
        closeWhenStreamsEnd(owner, std::move(closing), [] {});
}

void TerminalCloser::close(const std::weak_ptr<const void>& owner, std::function<void()> completion)
{
    loopChecker_.check(typeid(*this));
    // Neither the session nor the target is touched here. With no current terminal the wait hands
    // over at once and the clean-up just calls the completion.
    closeWhenStreamsEnd(owner, link_.terminal(), std::move(completion));
}

void TerminalCloser::closeWhenStreamsEnd(const std::weak_ptr<const void>& owner, std::shared_ptr<Terminal> closing,
                                         std::function<void()> completion)
{
    LogManager::print("closeWaitTask start.", LogLevel::debug, {.function = "close(completion:)"});
    // True while either stream has not reported its end. A null terminal counts as closed, so the
    // wait ends at once.
    auto streamsOpen = [closing] {
        return closing && !(closing->isInputStreamEndEncountered() && closing->isOutputStreamEndEncountered());
    };
    // `then` may run inside waitForStreamsEnd, when the streams have already ended, or from a
    // later timer tick; the clean-up is posted to the main loop in both cases.
    TerminalClosing::waitForStreamsEnd(owner, streamsOpen, [this, owner, closing, completion] {
        foundation::RunLoop::main().post(foundation::whileAlive(
            owner, this, [closing, completion](TerminalCloser& self) { self.closeWaitCleanUp(closing, completion); }));
    });
}

void TerminalCloser::closeWaitCleanUp(const std::shared_ptr<Terminal>& closing, const std::function<void()>& completion)
{
    // A close begun with no terminal only reports back.
    if (!closing) {
        completion();
        return;
    }
    // Must come before setSession(nullptr): forceOpenStreamsClosed reads the terminal's session
    // and returns early once it is gone.
    TerminalClosing::forceOpenStreamsClosed(*closing);
    LogManager::print("closeWaitTask end.", LogLevel::debug, {.function = "close(completion:)"});
    closing->setSession(nullptr);
    // A terminal opened since is the store's now and stays open.
    if (link_.terminal() == closing)
        link_.setTerminal(nullptr);
    completion();
}

void TerminalCloser::startCloseTimer(const std::weak_ptr<const void>& owner, std::optional<foundation::Seconds> interval,
                                     bool necessaryDelegate, std::weak_ptr<const void> run)
{
    loopChecker_.check(typeid(*this));
    // The run is held weakly and read only when the timer fires, so the screen is told only if
    // that run is still alive then, and only if it asked.
    closeTimer_.start(interval, foundation::whileAlive(owner, this, [owner, necessaryDelegate, run = std::move(run)](TerminalCloser& self) {
        self.closeTimerRanOut(owner, necessaryDelegate && !run.expired());
    }));
}

void TerminalCloser::releaseCloseTimer()
{
    loopChecker_.check(typeid(*this));
    closeTimer_.release();
}

void TerminalCloser::closeTimerRanOut(const std::weak_ptr<const void>& owner, bool necessaryDelegate)
{
    if (necessaryDelegate) {
        if (auto delegate = link_.delegate()) {
            const auto terminal = link_.terminal();
            const auto& accessory = terminal ? terminal->accessory() : nullptr;
            // The unit is still attached and linked, so the close timed out; otherwise the session
            // is reported as ended.
            if (accessory && accessory->isConnected() && link_.isConnected())
                delegate->terminalCloseDidTimeOut();
            else
                delegate->terminalSessionDidEnd();
        }
    }
    // The close sequence runs whether or not the screen was told.
    closeSequence(owner);
}

void TerminalCloser::sessionDidEnd(const std::weak_ptr<const void>& owner)
{
    loopChecker_.check(typeid(*this));
    // The close sequence runs only when a pending close timer was invalidated here; the screen
    // hears of the end either way.
    if (closeTimer_.invalidateIfPending())
        closeSequence(owner);
    if (auto delegate = link_.delegate())
        delegate->terminalSessionDidEnd();
}

} // namespace tolvane::app
