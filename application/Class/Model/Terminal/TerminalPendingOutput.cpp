/*
 * Keeps the bytes still owed to the output stream and writes them as fast as the stream takes
 * them. write first calls add, which appends the frame and drops any older frame that never
 * started. It then calls writeInto, which pushes bytes until the stream is full or refuses them.
 * removeWritten trims what went out and keeps unsentTailLength_ on the part of a frame already
 * begun. turnsStalled and restartWatch time how long bytes have waited, using backlogSince_ and
 * the atomic stalled_ flag that the receive thread reads.
 */
#include "Class/Model/Terminal/TerminalPendingOutput.h"

#include "accessory/OutputStream.h"

#include <utility>

namespace tolvane::app {

TerminalPendingOutput::TerminalPendingOutput(foundation::Seconds stallInterval)
    : stallInterval_(stallInterval)
{
}

TerminalPendingOutput::Written TerminalPendingOutput::write(const foundation::Bytes& frame, accessory::OutputStream* stream)
{
    Written written;
    written.droppedStaleBytes = add(frame);
    // This is taken after the append, so it is true only when both the new frame and the backlog
    // were empty.
    written.nothingToWrite = bytes_.empty();
    if (stream)
        written.refusal = writeInto(*stream);
    return written;
}

size_t TerminalPendingOutput::add(const foundation::Bytes& frame)
{
    // Bytes past the unsent tail belong to frames that have not started. For example, 10 pending
    // bytes with a tail of 4 gives 6 stale bytes; a non-empty frame erases them and 6 is returned.
    // An empty frame leaves them in place.
    const size_t staleLength = bytes_.size() - unsentTailLength_;
    const bool dropsStale = !frame.empty() && staleLength > 0;
    if (dropsStale)
        bytes_.erase(bytes_.begin() + static_cast<long>(unsentTailLength_), bytes_.end());
    bytes_.insert(bytes_.end(), frame.begin(), frame.end());
    return dropsStale ? staleLength : 0;
}

std::optional<std::pair<std::string, LogLevel>> TerminalPendingOutput::writeInto(accessory::OutputStream& stream)
{
    // The loop stops once the stream reports no space, and the rest waits for the next write.
    while (!bytes_.empty() && stream.hasSpaceAvailable()) {
        const long count = stream.write(bytes_.data(), bytes_.size());
        if (count < 0)
            return std::pair{stream.streamError().value_or("Error! Failed to write data to the terminal."), LogLevel::error};
        // A stream that takes nothing while it claims space would spin this thread; the next send
        // tries again.
        if (count == 0)
            return std::pair{std::string("fixed-length stream and has reached its capacity."), LogLevel::warning};
        removeWritten(static_cast<size_t>(count));
    }
    return std::nullopt;
}

void TerminalPendingOutput::removeWritten(size_t count)
{
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<long>(count));
    // A write that ends inside the tail only shortens it. One that reaches past the tail has
    // started the next frame, so everything left becomes the tail and can no longer be dropped as
    // stale. For example, with a tail of 4, 10 pending and 7 written, 3 bytes remain and the tail
    // becomes 3.
    if (count <= unsentTailLength_)
        unsentTailLength_ -= count;
    else
        unsentTailLength_ = bytes_.size(); // what is left belongs to the frame now started
}

bool TerminalPendingOutput::turnsStalled(foundation::Seconds now)
{
    if (bytes_.empty()) {
        backlogSince_.reset();
        return false;
    }
    if (!backlogSince_)
        backlogSince_ = now;
    // This returns true only on the first check once the wait reaches stallInterval_. An empty
    // backlog restarts the timing but leaves stalled_ set until restartWatch.
    if (stalled_.load() || now - *backlogSince_ < stallInterval_)
        return false;
    stalled_.store(true);
    return true;
}

void TerminalPendingOutput::restartWatch()
{
    backlogSince_.reset();
    stalled_.store(false);
}

} // namespace tolvane::app
