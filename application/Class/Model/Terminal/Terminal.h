#pragma once

#include "Class/Model/Terminal/TerminalDelegate.h"
#include "TolvaneIntegrationAppExport.h"

#include "accessory/Accessory.h"
#include "accessory/Session.h"
#include "accessory/Stream.h"
#include "foundation/Bytes.h"
#include "foundation/Clock.h"
#include "foundation/Guarded.h"
#include "foundation/LoopChecker.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace accessory {
class AccessoryManager;
class InputStream;
} // namespace accessory

namespace tolvane::app {

class TerminalPendingOutput;

// One accessory session with the in-car unit: its input stream is opened on the receive thread and
// its output stream on the send thread. Every chunk read is handed on at once; operation messages
// are written through a bounded buffer of pending bytes. The store owns every terminal and alone
// decides when to open and close; the terminal serves one session. The send-thread and the
// receive-thread calls each check that they stay on the thread that made the first of them.
class TOLVANE_APP_EXPORT Terminal final : public accessory::StreamDelegate, public std::enable_shared_from_this<Terminal> {
public:
    static constexpr size_t READ_CAPACITY = 1024;
    // A unit that has read nothing for this long, while frames wait for it, counts as a stalled link,
    // as long as one that sends nothing. A stalled link is a lost one: what the unit still sends is
    // not handed on, so the watchdogs see the silence of a lost link and end the run as they would.
    static constexpr foundation::Seconds STALLED_LINK_INTERVAL = 3.0;

    // Only the store's look-ups make terminals.
    static std::shared_ptr<Terminal> make(std::shared_ptr<accessory::AccessoryManager> manager,
                                          accessory::AccessoryRef accessory, std::string accessoryProtocol);
    ~Terminal() override;

    // The accessory's name and serial number when the terminal was made.
    const std::string& name() const { return name_; }
    const std::string& udid() const { return udid_; }
    const accessory::AccessoryRef& accessory() const { return accessory_; }
    const std::string& accessoryProtocol() const { return accessoryProtocol_; }

    std::shared_ptr<TerminalDelegate> delegate() const { return delegate_.copy().lock(); }
    void setDelegate(const std::shared_ptr<TerminalDelegate>& delegate) { delegate_.set(delegate); }

    // Set by open(); the store clears it once the terminal is closed.
    accessory::SessionRef session() const { return session_.copy(); }
    void setSession(accessory::SessionRef session) { session_.set(std::move(session)); }

    // True once the close task of that stream ran.
    bool isInputStreamEndEncountered() const { return inputStreamEnd_.load(); }
    bool isOutputStreamEndEncountered() const { return outputStreamEnd_.load(); }

    // Main loop: makes a session and queues the opening of its streams on their threads.
    bool open();
    // Builds the last frame on the send thread, where the frames are built.
    using LastFrame = std::function<foundation::Bytes()>;

    // Main loop: queues the closing of both streams on their threads. A `lastFrame` is written
    // right before the output stream closes, so the unit reads it before it sees the link end.
    void close(LastFrame lastFrame = {});

    // Called on the send thread: writes an operation message, then logs the caller's own line about it, if any,
    // and the write's lines. No line is made before the frame is out: making one costs this thread
    // more than the write.
    void _sendOperationData(const foundation::Bytes& data, const std::function<void()>& lineBefore = {});
    // Called on the send thread: appends to the pending bytes and writes what the stream takes now. Pending bytes
    // are at most the unsent rest of a partly written frame plus the newest frame: an older frame
    // that never started is dropped, since a stale hold-to-move command must not reach the vehicle.
    void write(const foundation::Bytes& data);
    // The bytes not written yet. The send thread's own, so not checked: read elsewhere only while the
    // send thread is idle, as tests do to look at the backlog.
    const foundation::Bytes& writeData() const;

    // Called on the receive thread.
    void openSocketForReceive(const accessory::SessionRef& session);
    void closeSocketForReceive(const accessory::SessionRef& session);
    void readAvailableBytes(accessory::InputStream& stream, size_t capacity);
    void receivedMessage(const foundation::Bytes& message);

    // Called on the send thread.
    void openSocketForSend(const accessory::SessionRef& session);
    void closeSocketForSend(const accessory::SessionRef& session);

    // Called on the thread of the loop the stream is scheduled on: the receive thread for the input
    // stream, the send thread for the output stream.
    void stream(accessory::Stream& stream, accessory::StreamEvent event) override;

private:
    struct WriteOutcome;

    Terminal(std::shared_ptr<accessory::AccessoryManager> manager, accessory::AccessoryRef accessory,
             std::string accessoryProtocol);

    void openSocket(const std::shared_ptr<accessory::Stream>& stream, const accessory::SessionRef& session);
    void closeSocket(const std::shared_ptr<accessory::Stream>& stream, const accessory::SessionRef& session);
    void logPeerLine(bool input, const accessory::SessionRef& session) const;
    void reportOnMain(accessory::Stream::Direction direction, accessory::StreamEvent event);
    // The two halves of write(): the bytes out, then the lines about them and the backlog's watch.
    WriteOutcome writeBytes(const foundation::Bytes& data);
    void finishWrite(const WriteOutcome& outcome);
    // Send thread: a last frame on a session that is closing.
    void writeBeforeClosing(const foundation::Bytes& data, const accessory::SessionRef& session);
    void watchBacklog();

    const std::shared_ptr<accessory::AccessoryManager> manager_;
    const accessory::AccessoryRef accessory_;
    const std::string accessoryProtocol_;
    const std::string name_;
    const std::string udid_;
    foundation::Guarded<std::weak_ptr<TerminalDelegate>> delegate_;
    foundation::Guarded<accessory::SessionRef> session_;
    std::atomic<bool> inputStreamEnd_{false};
    std::atomic<bool> outputStreamEnd_{false};
    const std::unique_ptr<TerminalPendingOutput> pendingOutput_;
    const foundation::LoopChecker sendLoopChecker_ = foundation::LoopChecker::firstCaller();
    const foundation::LoopChecker receiveLoopChecker_ = foundation::LoopChecker::firstCaller();
};

} // namespace tolvane::app
