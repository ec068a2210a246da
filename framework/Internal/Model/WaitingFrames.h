#pragma once

#include "Internal/Model/FrameCutter.h"

#include <cstddef>
#include <deque>

namespace tolvane {

// The cuts of received frames that wait for the main loop, within a bound on the bytes they hold:
// what would go over it drops the oldest frames, as the unit repeats its state every cycle and the
// newest frames are the truth. Not guarded: its owner shares it between threads.
class WaitingFrames {
public:
    explicit WaitingFrames(size_t maxBytes) : maxBytes_(maxBytes) {}

    // Queues `frames` behind the waiting cuts; true when none waited before them.
    bool push(FrameCutter::Frames frames);

    struct Oldest {
        FrameCutter::Frames frames;
        // Dropped since the last cut was taken.
        size_t droppedFrames;
        // More cuts wait behind it.
        bool more;
    };
    // Takes the oldest cut; call only while one waits.
    Oldest takeOldest();

    size_t heldBytes() const { return heldBytes_; }

private:
    const size_t maxBytes_;
    std::deque<FrameCutter::Frames> cuts_;
    size_t heldBytes_ = 0;
    size_t droppedFrames_ = 0;
};

} // namespace tolvane
