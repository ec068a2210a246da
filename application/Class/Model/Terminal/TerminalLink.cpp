/*
 * Holds the current terminal with its session and send cycle, the target serial and the screen
 * delegate, and answers whether the link is up or still opening. The terminal sits in a Guarded
 * holder because sendOnce reads it on the send thread while every other call runs on the main
 * loop. setTerminal and closeSession both stop the cycle before they close a session. A link
 * counts as connected only while both streams exist and each still has its delegate.
 */
#include "Class/Model/Terminal/TerminalLink.h"

#include "Class/Model/Terminal/TerminalSendCycle.h"
#include "Class/Model/Terminal/TerminalStoreServices.h"
#include "Class/Model/Utility/LogManager.h"

#include "Internal/Model/IDataCodingModel.h"
#include "foundation/ClassName.h"

namespace tolvane::app {

TerminalLink::TerminalLink(const TerminalStoreServices& services)
    : services_(services),
      sendCycle_(std::make_unique<TerminalSendCycle>())
{
}

TerminalLink::~TerminalLink() = default;

void TerminalLink::setDelegate(const std::shared_ptr<TerminalProtocol>& delegate)
{
    loopChecker_.check(typeid(*this));
    delegate_ = delegate;
    if (!delegate) {
        LogManager::print("TerminalStore event is not mounted.", LogLevel::debug, {.function = "delegate"});
        return;
    }
    // Bound to a reference so that typeid names the dynamic type of the mounted object.
    const TerminalProtocol& mounted = *delegate;
    LogManager::print("TerminalStore event is mounted on " + foundation::className(typeid(mounted)) + ".",
                      LogLevel::debug, {.function = "delegate"});
}

void TerminalLink::setTerminal(std::shared_ptr<Terminal> terminal)
{
    loopChecker_.check(typeid(*this));
    const auto current = this->terminal();
    // Setting the same terminal again closes nothing, even when it has a session.
    if (current == terminal)
        return;
    // The send cycle and the session belong to the terminal they were opened for: a terminal that
    // is let go takes both with it, so that the next open starts its own.
    if (current) {
        stopCycle();
        if (current->session()) {
            closeSession(*current);
            // The disconnect is reported only when a session was actually closed here.
            services_.notifyDisconnected();
        }
    }
    terminal_.set(std::move(terminal));
}

void TerminalLink::closeSession(FinalFrame finalFrame)
{
    loopChecker_.check(typeid(*this));
    const auto terminal = this->terminal();
    if (!terminal)
        return;
    stopCycle();
    Terminal::LastFrame record;
    // A record frame only when one is asked for and a coding model exists; the lambda encodes when
    // it is called, not now.
    if (const auto coding = services_.dataCodingModel(); coding && finalFrame == FinalFrame::record)
        record = [coding] { return coding->encode(); };
    closeSession(*terminal, std::move(record));
}

void TerminalLink::closeSession(Terminal& terminal, Terminal::LastFrame lastFrame)
{
    terminal.close(std::move(lastFrame));
    terminal.setSession(nullptr);
}

bool TerminalLink::isConnected() const
{
    loopChecker_.check(typeid(*this));
    const auto terminal = this->terminal();
    const auto session = terminal ? terminal->session() : nullptr;
    // A stream whose delegate was cleared, as forceOpenStreamsClosed does, makes the link count as
    // not connected.
    return session && session->inputStream() && session->outputStream() && session->inputStream()->hasDelegate() &&
           session->outputStream()->hasDelegate();
}

bool TerminalLink::isConnected(const std::string& udid) const
{
    // The serial is compared only once isConnected() holds, so terminal() is not null here.
    return isConnected() && terminal()->udid() == udid;
}

bool TerminalLink::isOpening() const
{
    loopChecker_.check(typeid(*this));
    const auto terminal = this->terminal();
    const auto session = terminal ? terminal->session() : nullptr;
    // No session, or already connected: nothing is opening.
    if (!session || isConnected())
        return false;
    // A stream that failed or ended is no open under way: it must not hold off the next one.
    auto stillOpening = [](const accessory::Stream* stream) {
        // Only the not-open and open statuses count as still opening, and both streams must have
        // one of them.
        return stream && (stream->status() == accessory::StreamStatus::notOpen || stream->status() == accessory::StreamStatus::open);
    };
    return stillOpening(session->inputStream().get()) && stillOpening(session->outputStream().get());
}

void TerminalLink::startCycle(const std::shared_ptr<TerminalStorePeriodicSendTaskDataSource>& dataSource)
{
    loopChecker_.check(typeid(*this));
    sendCycle_->start(services_.dataCodingModel(), dataSource);
}

void TerminalLink::stopCycle()
{
    loopChecker_.check(typeid(*this));
    sendCycle_->stop();
}

bool TerminalLink::isCycleRunning() const
{
    loopChecker_.check(typeid(*this));
    return sendCycle_->isRunning();
}

void TerminalLink::sendOnce() const
{
    // A copy of the reference keeps the terminal alive through the write.
    auto terminal = this->terminal();
    // Runs on the send thread, so there is no main-loop check. With no terminal or no coding model
    // nothing is written.
    auto dataCodingModel = services_.dataCodingModel();
    if (terminal && dataCodingModel)
        terminal->_sendOperationData(dataCodingModel->encode());
}

} // namespace tolvane::app
