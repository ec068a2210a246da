#pragma once

#include "Class/Model/Utility/LogLevel.h"

#include "foundation/Bytes.h"
#include "foundation/Clock.h"

#include <atomic>
#include <optional>
#include <string>
#include <utility>

namespace accessory {
class OutputStream;
}

namespace tolvane::app {

// The bytes a terminal has still to write, and the watch for a unit that reads none of them.
// Pending bytes are at most the unsent rest of a partly written frame plus the newest frame: an
// older frame that never started is dropped, since a stale hold-to-move command must not reach the
// vehicle. Send thread, except that whether the link stalled is read on the receive thread.
class TerminalPendingOutput {
public:
    // A link whose frames have waited this long counts as stalled.
    explicit TerminalPendingOutput(foundation::Seconds stallInterval);

    // What one write did, for the lines logged once its bytes are out.
    struct Written {
        // Bytes of an older frame that never started, dropped for the new one.
        size_t droppedStaleBytes = 0;
        bool nothingToWrite = false;
        // The line for a stream that failed, or took nothing while it claimed space.
        std::optional<std::pair<std::string, LogLevel>> refusal;
    };

    // Appends a frame and writes what `stream` takes now; nothing is written without a stream.
    Written write(const foundation::Bytes& frame, accessory::OutputStream* stream);
    const foundation::Bytes& bytes() const { return bytes_; }

    // Follows how long bytes have waited; true once, when the link turns stalled at `now`.
    bool turnsStalled(foundation::Seconds now);
    bool isStalled() const { return stalled_.load(); }
    // A new session starts unstalled, with no wait under way.
    void restartWatch();

private:
    size_t add(const foundation::Bytes& frame);
    std::optional<std::pair<std::string, LogLevel>> writeInto(accessory::OutputStream& stream);
    void removeWritten(size_t count);

    const foundation::Seconds stallInterval_;
    foundation::Bytes bytes_;
    // How many bytes at the front of bytes_ are the rest of a frame already partly written.
    size_t unsentTailLength_ = 0;
    // Since when bytes have waited for a unit that reads nothing.
    std::optional<foundation::Seconds> backlogSince_;
    std::atomic<bool> stalled_{false};
};

} // namespace tolvane::app
