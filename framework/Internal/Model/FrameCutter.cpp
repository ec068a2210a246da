#include "Internal/Model/FrameCutter.h"

#include "Internal/Model/ByteWord.h"
#include "Internal/Model/SLIP.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace tolvane {

namespace {

constexpr uint8_t FRAME_END = foundation::rawValue(SLIP::CODE::END);

} // namespace

FrameCutter::Cut FrameCutter::appendAndCut(foundation::Bytes& pending, std::span<const uint8_t> chunk)
{
    Cut cut;
    const auto lastEnd = std::find(chunk.rbegin(), chunk.rend(), FRAME_END);
    if (lastEnd == chunk.rend()) {
        pending.insert(pending.end(), chunk.begin(), chunk.end());
    } else {
        const auto tail = lastEnd.base();
        foundation::Bytes& bytes = cut.frames.bytes_;
        bytes.reserve(1 + pending.size() + static_cast<size_t>(tail - chunk.begin()));
        bytes.push_back(FRAME_END);
        bytes.insert(bytes.end(), pending.data(), pending.data() + pending.size());
        bytes.insert(bytes.end(), chunk.data(), std::to_address(tail));
        pending.assign(tail, chunk.end());
        // A message takes at least 13 bytes with its ENDs; shorter pieces are rare noise.
        cut.frames.bounds_.reserve(bytes.size() / 13 + 1);
        size_t opening = 0;
        const auto closeAt = [&](size_t closing) {
            // Empty pieces between two ENDs are no frames.
            if (closing > opening + 1)
                cut.frames.bounds_.push_back({opening, closing});
            opening = closing;
        };
        // The ENDs are found a word at a time, then in the last few bytes one at a time. The opening
        // END is the first byte and the last byte is an END, so every frame is closed. The bytes are
        // read through a local pointer, which writing a frame's bounds cannot be taken to change.
        const uint8_t* const data = bytes.data();
        const size_t size = bytes.size();
        size_t next = 1;
        for (; next + ByteWord::kSize <= size; next += ByteWord::kSize)
            for (uint64_t ends = ByteWord::load(data + next).marksOf(FRAME_END); ends != 0; ends &= ends - 1)
                closeAt(next + ByteWord::firstMarked(ends));
        for (; next < size; ++next)
            if (data[next] == FRAME_END)
                closeAt(next);
    }
    if (pending.size() >= kMaxPendingBytes) {
        cut.droppedBytes = pending.size();
        pending.clear();
    }
    return cut;
}

size_t FrameCutter::Frames::keepNewestWithin(size_t maxBytes)
{
    // What the cut would hold from frame `first` on: the bytes from its opening END.
    const auto heldFrom = [this](size_t first) {
        return bytes_.size() - bounds_[first].openingEnd + (bounds_.size() - first) * sizeof(Bounds);
    };
    size_t first = 0;
    while (first < bounds_.size() && heldFrom(first) > maxBytes)
        ++first;
    if (first == 0)
        return 0;
    const size_t start = first < bounds_.size() ? bounds_[first].openingEnd : bytes_.size();
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(start));
    bounds_.erase(bounds_.begin(), bounds_.begin() + static_cast<std::ptrdiff_t>(first));
    for (Bounds& bounds : bounds_) {
        bounds.openingEnd -= start;
        bounds.closingEnd -= start;
    }
    bytes_.shrink_to_fit();
    bounds_.shrink_to_fit();
    return first;
}

} // namespace tolvane
