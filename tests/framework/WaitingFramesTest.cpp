#include "Internal/Model/WaitingFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Bytes;
using tolvane::FrameCutter;
using tolvane::WaitingFrames;

// A cut of `count` frames of four bytes numbered from `first`: C0, the hundreds, the rest, C0.
FrameCutter::Frames cutOfFrames(int first, int count)
{
    Bytes chunk;
    for (int number = first; number < first + count; ++number)
        chunk.insert(chunk.end(), {0xC0, static_cast<uint8_t>(number / 100), static_cast<uint8_t>(number % 100), 0xC0});
    Bytes pending;
    return FrameCutter::appendAndCut(pending, chunk).frames;
}

// The numbers of the frames taken, oldest first, and how many were said to be dropped.
struct Taken {
    std::vector<int> numbers;
    size_t dropped = 0;
};

Taken takeAll(WaitingFrames& waiting)
{
    Taken taken;
    for (bool more = true; more;) {
        WaitingFrames::Oldest oldest = waiting.takeOldest();
        taken.dropped += oldest.droppedFrames;
        for (const std::span<const uint8_t> frame : oldest.frames)
            taken.numbers.push_back(frame[1] * 100 + frame[2]);
        more = oldest.more;
    }
    return taken;
}

// A cut of ten four-byte frames holds 41 bytes of them, with the END before the first, and ten
// bounds of 16 bytes: 201 bytes.
TEST(WaitingFramesTest, AFloodKeepsWithinTheBoundAndTheNewestFramesWin)
{
    struct Case {
        const char* name;
        int cuts;
        int framesPerCut;
        int firstTaken;
        size_t dropped;
    };
    const Case cases[] = {
        {"cuts as the link reads them", 100, 10, 950, 950},
        {"one cut larger than the bound", 1, 1000, 950, 950},
        {"within the bound", 5, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitingFrames waiting(1005);
        size_t heldMost = 0;
        for (int cut = 0; cut < c.cuts; ++cut) {
            EXPECT_EQ(waiting.push(cutOfFrames(cut * c.framesPerCut, c.framesPerCut)), cut == 0) << "none waited before the first";
            heldMost = std::max(heldMost, waiting.heldBytes());
        }
        EXPECT_LE(heldMost, 1005u);
        const Taken taken = takeAll(waiting);
        const int last = c.cuts * c.framesPerCut - 1;
        ASSERT_FALSE(taken.numbers.empty());
        EXPECT_EQ(taken.numbers.front(), c.firstTaken);
        EXPECT_EQ(taken.numbers.back(), last) << "the newest frame is kept";
        EXPECT_EQ(taken.numbers.size(), static_cast<size_t>(last - c.firstTaken + 1)) << "in order, none left out between";
        EXPECT_EQ(taken.dropped, c.dropped);
        EXPECT_EQ(waiting.heldBytes(), 0u);
    }
}

} // namespace
