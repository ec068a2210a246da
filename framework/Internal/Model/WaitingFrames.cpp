/*
 * Keeps received frame cuts in arrival order, holding their byte total within maxBytes_ by
 * dropping the oldest frames and counting each drop for the next takeOldest.
 */
#include "Internal/Model/WaitingFrames.h"

#include <utility>

namespace tolvane {

bool WaitingFrames::push(FrameCutter::Frames frames)
{
    const bool noneWaited = cuts_.empty();
    // A single cut over the bound is first trimmed to its newest frames; the loop then evicts
    // older cuts.
    if (frames.heldBytes() > maxBytes_)
        droppedFrames_ += frames.keepNewestWithin(maxBytes_);
    heldBytes_ += frames.heldBytes();
    cuts_.push_back(std::move(frames));
    while (heldBytes_ > maxBytes_) {
        heldBytes_ -= cuts_.front().heldBytes();
        droppedFrames_ += cuts_.front().size();
        cuts_.pop_front();
    }
    return noneWaited;
}

WaitingFrames::Oldest WaitingFrames::takeOldest()
{
    Oldest oldest{.frames = std::move(cuts_.front()), .droppedFrames = std::exchange(droppedFrames_, 0), .more = false};
    cuts_.pop_front();
    heldBytes_ -= oldest.frames.heldBytes();
    oldest.more = !cuts_.empty();
    return oldest;
}

} // namespace tolvane
