/*
 * Opens and closes one accessory session's two streams on two worker threads, hands every chunk
 * read to the delegate, and writes frames through the pending-output buffer. open() and close()
 * run on the main loop and only queue tasks on the receive centre and the send centre, each
 * holding the terminal through whileAlive. Stream events arrive on the thread whose loop the
 * stream is scheduled on. Reads are handled there, while open, error and end events are posted
 * back to the main loop for the delegate. A write is split into writeBytes() and finishWrite(), so
 * the log lines follow the bytes, and a backlog that turns stalled is reported as an output-stream
 * error.
 */
#include "Class/Model/Terminal/Terminal.h"

#include "Class/Model/Terminal/DataReceiveCenter.h"
#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Terminal/TerminalPendingOutput.h"
#include "Class/Model/Utility/LogManager.h"

#include "accessory/AccessoryManager.h"
#include "accessory/InputStream.h"
#include "accessory/OutputStream.h"
#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

#include <source_location>
#include <string>
#include <utility>
#include <vector>

namespace tolvane::app {
namespace {

using accessory::StreamEvent;

const char* label(accessory::Stream::Direction direction)
{
    return direction == accessory::Stream::Direction::input ? "Socket(Input)" : "Socket(Output)";
}

// Takes its caller's place in the source, so that each line names the call that wrote it.
void log(LogMessage message, LogLevel level, std::vector<LabelledValue> values, std::string_view function,
         std::source_location location = std::source_location::current())
{
    LogManager::print(std::move(message), level, {.values = std::move(values), .function = function}, location);
}

} // namespace

// Built with new rather than std::make_shared, because the constructor is private and make_shared
// cannot reach it.
std::shared_ptr<Terminal> Terminal::make(std::shared_ptr<accessory::AccessoryManager> manager,
                                         accessory::AccessoryRef accessory, std::string accessoryProtocol)
{
    return std::shared_ptr<Terminal>(new Terminal(std::move(manager), std::move(accessory), std::move(accessoryProtocol)));
}

Terminal::Terminal(std::shared_ptr<accessory::AccessoryManager> manager, accessory::AccessoryRef accessory,
                   std::string accessoryProtocol)
    : manager_(std::move(manager)),
      accessory_(std::move(accessory)),
      accessoryProtocol_(std::move(accessoryProtocol)),
      name_(accessory_ ? accessory_->name() : ""),
      udid_(accessory_ ? accessory_->serialNumber() : ""),
      pendingOutput_(std::make_unique<TerminalPendingOutput>(STALLED_LINK_INTERVAL))
{
}

Terminal::~Terminal() = default;

bool Terminal::open()
{
    foundation::LoopChecker::mainLoop().check(typeid(*this));
    // Closing first queues the close tasks of any earlier session ahead of the open tasks below.
    // Each centre runs its tasks oldest first, so on both threads the old streams close before the
    // new ones open.
    close();
    if (!accessory_) {
        log("Failed to open terminal.", LogLevel::warning, {{"Cause", "Accessory is nil."}, {"Name", name_}}, "open()");
        return false;
    }
    // A missing manager is treated like a session that could not be made.
    auto session = manager_ ? manager_->openSession(accessory_, accessoryProtocol_) : nullptr;
    if (!session) {
        log("Failed to open terminal.", LogLevel::warning,
            {{"Cause", "Failed to create EASession."}, {"Name", name_}, {"UDID", udid_}}, "open()");
        return false;
    }
    // The session is stored before any stream task is queued, so the stream threads and
    // reportOnMain() see it once events start.
    setSession(session);
    log("Successfully open terminal.", LogLevel::information,
        {{"Name", name_}, {"UDID", udid_}, {"connectionID", std::to_string(accessory_->connectionID())}}, "open()");
    // Each task captures the session by value, so it opens the streams of this session even if
    // session_ is replaced before the task runs.
    DataReceiveCenter::shared()->enqueueSingleTask(
        foundation::whileAlive(this, [session](Terminal& self) { self.openSocketForReceive(session); }));
    DataTransmissionCenter::shared()->enqueueSingleTask(
        foundation::whileAlive(this, [session](Terminal& self) { self.openSocketForSend(session); }));
    return true;
}

void Terminal::close(LastFrame lastFrame)
{
    foundation::LoopChecker::mainLoop().check(typeid(*this));
    auto session = this->session();
    // With no session there is nothing to close, and a given lastFrame is never built.
    if (!session)
        return;
    log("Close terminal.", LogLevel::information, {{"Name", name_}, {"UDID", udid_}}, "close()");
    DataReceiveCenter::shared()->enqueueSingleTask(foundation::whileAlive(this, [session](Terminal& terminal) {
        terminal.closeSocketForReceive(session);
        // Set only after the stream has been closed, so the flag tells the store that the close
        // task has actually run.
        terminal.inputStreamEnd_.store(true);
    }));
    DataTransmissionCenter::shared()->enqueueSingleTask(
        foundation::whileAlive(this, [session, lastFrame = std::move(lastFrame)](Terminal& terminal) {
            // The frame is built here on the send thread, at close time, and goes to the captured
            // session even if the terminal already holds another one.
            if (lastFrame)
                terminal.writeBeforeClosing(lastFrame(), session);
            terminal.closeSocketForSend(session);
            terminal.outputStreamEnd_.store(true);
        }));
}

void Terminal::logPeerLine(bool input, const accessory::SessionRef& session) const
{
    // A null session or accessory gives empty name and serial text rather than skipping the line.
    const auto& accessory = session ? session->accessory() : nullptr;
    const std::string name = accessory ? accessory->name() : "";
    const std::string serial = accessory ? accessory->serialNumber() : "";
    LogManager::print(input ? "受信先名" + name + "、受信先シリアルナンバー" + serial
                            : "送信先名" + name + "、送信先シリアルナンバー" + serial,
                      LogLevel::information, {.function = input ? "readAvailableBytes(_:capacity:)" : "write(_:)"});
}

void Terminal::openSocketForReceive(const accessory::SessionRef& session)
{
    receiveLoopChecker_.check(typeid(*this));
    openSocket(session->inputStream(), session);
}

void Terminal::openSocketForSend(const accessory::SessionRef& session)
{
    sendLoopChecker_.check(typeid(*this));
    // The pending output's watch is restarted for the new session before its output stream opens.
    pendingOutput_->restartWatch();
    openSocket(session->outputStream(), session);
}

void Terminal::closeSocketForReceive(const accessory::SessionRef& session)
{
    receiveLoopChecker_.check(typeid(*this));
    closeSocket(session->inputStream(), session);
}

void Terminal::closeSocketForSend(const accessory::SessionRef& session)
{
    sendLoopChecker_.check(typeid(*this));
    closeSocket(session->outputStream(), session);
}

void Terminal::openSocket(const std::shared_ptr<accessory::Stream>& stream, const accessory::SessionRef& session)
{
    if (!stream)
        return;
    const bool input = stream->direction() == accessory::Stream::Direction::input;
    log(input ? "Start open terminal socket(Input)." : "Start open terminal socket(Output).", LogLevel::information,
        {{"Name", name_}, {"UDID", udid_}}, input ? "openSocketForReceive(for:)" : "openSocketForSend(for:)");
    logPeerLine(input, session);
    // The delegate is set and the stream scheduled on this thread's loop before open(). That loop
    // is the receive or send centre's, so the stream's events reach stream() on that same thread.
    stream->setDelegate(shared_from_this());
    stream->schedule(*foundation::RunLoop::current());
    stream->open();
}

void Terminal::closeSocket(const std::shared_ptr<accessory::Stream>& stream, const accessory::SessionRef& session)
{
    if (!stream)
        return;
    const bool input = stream->direction() == accessory::Stream::Direction::input;
    log(input ? "Close terminal socket(Input)." : "Close terminal socket(Output).", LogLevel::information,
        {{"Name", name_}, {"UDID", udid_}}, input ? "closeSocketForReceive(for:)" : "closeSocketForSend(for:)");
    logPeerLine(input, session);
    // The steps of openSocket() undone in reverse. The close task runs on the same centre as the
    // open task, so the current loop is the one the stream was scheduled on.
    stream->clearDelegate();
    stream->close();
    stream->removeFromRunLoop(*foundation::RunLoop::current());
}

void Terminal::stream(accessory::Stream& stream, StreamEvent event)
{
    const bool input = stream.direction() == accessory::Stream::Direction::input;
    (input ? receiveLoopChecker_ : sendLoopChecker_).check(typeid(*this));
    switch (event) {
    case StreamEvent::hasBytesAvailable:
        // Only input streams are read; each event drains them in chunks of READ_CAPACITY (1024)
        // bytes.
        readAvailableBytes(static_cast<accessory::InputStream&>(stream), READ_CAPACITY);
        break;
    case StreamEvent::openCompleted:
    case StreamEvent::errorOccurred:
    case StreamEvent::endEncountered:
        reportOnMain(stream.direction(), event);
        break;
    // Frames are written when they are sent, not when space frees up, so this event needs no work.
    case StreamEvent::hasSpaceAvailable:
        break;
    }
}

void Terminal::reportOnMain(accessory::Stream::Direction direction, StreamEvent event)
{
    // The delegate is called only on the main loop. The task holds the terminal through whileAlive
    // and carries only the direction and the event, not the stream.
    foundation::RunLoop::postToMain(foundation::whileAlive(this, [direction, event](Terminal& terminal) {
        auto delegate = terminal.delegate();
        // Once the store let the session go, what its streams still report is stale.
        if (!delegate || !terminal.session())
            return;
        const std::string streamLabel = label(direction);
        switch (event) {
        case StreamEvent::openCompleted:
            log(streamLabel + " open completed.", LogLevel::information, {}, "stream(_:handle:)");
            delegate->streamOpenCompleted();
            break;
        case StreamEvent::errorOccurred:
            log(streamLabel + " error occurred.", LogLevel::warning, {}, "stream(_:handle:)");
            delegate->streamErrorOccurred();
            break;
        case StreamEvent::endEncountered:
            log(streamLabel + " end encountered.", LogLevel::information, {}, "stream(_:handle:)");
            delegate->streamEndEncountered();
            break;
        case StreamEvent::hasBytesAvailable:
        case StreamEvent::hasSpaceAvailable:
            break;
        }
    }));
}

void Terminal::readAvailableBytes(accessory::InputStream& stream, size_t capacity)
{
    receiveLoopChecker_.check(typeid(*this));
    constexpr std::string_view function = "readAvailableBytes(_:capacity:)";
    log("Data Communication Log... Start pop receive data", LogLevel::debug, {}, function);
    const auto session = this->session();
    if (!session) {
        log("Skip readAvailableBytes method.", LogLevel::debug, {}, function);
        return;
    }
    // One buffer of `capacity` bytes is reused for every read of this event.
    std::vector<uint8_t> buffer(capacity);
    // Every read becomes its own message. For example, if 1500 bytes arrive and the stream fills
    // the buffer, the delegate gets 1024 bytes and then 476.
    while (stream.hasBytesAvailable()) {
        const long count = stream.read(buffer.data(), capacity);
        // A negative count logs the stream's error, or a fixed text when it has none, and ends the
        // drain. What was already read has been handed on.
        if (count < 0) {
            log(stream.streamError().value_or("Error occured"), LogLevel::error, {}, function);
            break;
        }
        // A count of 0 yields an empty message, which receivedMessage() drops.
        receivedMessage(foundation::Bytes(buffer.begin(), buffer.begin() + count));
    }
    // The peer line is logged once per event, after all reads.
    logPeerLine(true, session);
    log("Data Communication Log... End pop receive data", LogLevel::debug, {}, function);
}

void Terminal::receivedMessage(const foundation::Bytes& message)
{
    receiveLoopChecker_.check(typeid(*this));
    log("Received Message Log: Message=" + std::to_string(message.size()) + " bytes", LogLevel::debug, {},
        "receivedMessage(message:)");
    // While the backlog counts as stalled, incoming bytes are not handed on. The watchdogs then
    // see the silence of a lost link.
    if (message.empty() || pendingOutput_->isStalled())
        return;
    if (auto delegate = this->delegate())
        delegate->receivedMessage(message);
}

// What a write did, for the lines it logs once its bytes are out.
struct Terminal::WriteOutcome {
    TerminalPendingOutput::Written written;
    accessory::SessionRef session;
};

// Order matters: the bytes go out first, then the caller's line, then the write's own lines, so no
// logging delays the frame.
void Terminal::_sendOperationData(const foundation::Bytes& data, const std::function<void()>& lineBefore)
{
    sendLoopChecker_.check(typeid(*this));
    const WriteOutcome outcome = writeBytes(data);
    if (lineBefore)
        lineBefore();
    finishWrite(outcome);
    // The hex dump is handed to the logger as a callable instead of a finished string.
    log([data] { return foundation::hexString(data, " "); }, LogLevel::information, {}, "_sendOperationData(_:)");
}

void Terminal::writeBeforeClosing(const foundation::Bytes& data, const accessory::SessionRef& session)
{
    sendLoopChecker_.check(typeid(*this));
    // The session is no longer the terminal's by now: the frame goes to the one closing.
    const auto stream = session->outputStream();
    // The closing session's stream is written directly, because session() may already be cleared
    // or replaced.
    finishWrite({pendingOutput_->write(data, stream.get()), session});
}

const foundation::Bytes& Terminal::writeData() const
{
    return pendingOutput_->bytes();
}

void Terminal::write(const foundation::Bytes& data)
{
    sendLoopChecker_.check(typeid(*this));
    finishWrite(writeBytes(data));
}

Terminal::WriteOutcome Terminal::writeBytes(const foundation::Bytes& data)
{
    auto session = this->session();
    // With no session the pending output gets a null stream; finishWrite() still logs the outcome
    // and then stops before the backlog watch.
    const auto stream = session ? session->outputStream() : nullptr;
    return {pendingOutput_->write(data, stream.get()), std::move(session)};
}

void Terminal::finishWrite(const WriteOutcome& outcome)
{
    constexpr std::string_view function = "write(_:)";
    const auto& written = outcome.written;
    if (written.droppedStaleBytes > 0)
        log("Dropped a stale frame that the terminal did not take.", LogLevel::warning,
            {{"Count", written.droppedStaleBytes}, {"Name", name_}, {"UDID", udid_}}, function);
    logPeerLine(false, outcome.session);
    if (written.nothingToWrite)
        log("writeData is empty.", LogLevel::warning, {}, function);
    // Without a session there is no link whose backlog could stall, so the watch is skipped.
    if (!outcome.session)
        return;
    if (written.refusal) {
        // A refusal carries its own message and log level, and the backlog is not watched for that
        // write.
        log(written.refusal->first, written.refusal->second, {}, function);
        return;
    }
    watchBacklog();
}

void Terminal::watchBacklog()
{
    // The stall is judged on the main loop's clock, the same clock the rest of the link timing is
    // read from.
    if (!pendingOutput_->turnsStalled(foundation::RunLoop::main().clock().now()))
        return;
    log("The terminal reads nothing; the link counts as stalled.", LogLevel::warning,
        {{"Name", name_}, {"UDID", udid_}}, "write(_:)");
    // A stall is reported as an output-stream error, so the delegate handles it like a lost link.
    // reportOnMain() drops it if the session is gone.
    reportOnMain(accessory::Stream::Direction::output, StreamEvent::errorOccurred);
}

} // namespace tolvane::app
