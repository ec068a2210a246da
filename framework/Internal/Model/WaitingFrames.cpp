#include "Internal/Model/WaitingFrames.h"

#include <utility>

namespace tolvane {

size_t WaitingFrames::push(FrameCutter::Frames frames)
{
    if (frames.heldBytes() > maxBytes_)
        droppedFrames_ += frames.keepNewestWithin(maxBytes_);
    heldBytes_ += frames.heldBytes();
    cuts_.push_back(std::move(frames));
    size_t madeWay = 0;
    for (; heldBytes_ > maxBytes_; ++madeWay) {
        heldBytes_ -= cuts_.front().heldBytes();
        droppedFrames_ += cuts_.front().size();
        cuts_.pop_front();
    }
    return madeWay;
}

std::optional<WaitingFrames::Oldest> WaitingFrames::takeOldest()
{
    if (cuts_.empty())
        return std::nullopt;
    Oldest oldest{.frames = std::move(cuts_.front()), .droppedFrames = std::exchange(droppedFrames_, 0)};
    cuts_.pop_front();
    heldBytes_ -= oldest.frames.heldBytes();
    return oldest;
}

} // namespace tolvane
