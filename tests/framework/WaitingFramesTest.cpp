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
    while (auto oldest = waiting.takeOldest()) {
        taken.dropped += oldest->droppedFrames;
        for (const std::span<const uint8_t> frame : oldest->frames)
            taken.numbers.push_back(frame[1] * 100 + frame[2]);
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
        size_t cutsMadeWay;
    };
    const Case cases[] = {
        {"cuts as the link reads them", 100, 10, 950, 950, 95},
        {"one cut larger than the bound", 1, 1000, 950, 950, 0},
        {"within the bound", 5, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitingFrames waiting(1005);
        size_t heldMost = 0;
        size_t cutsMadeWay = 0;
        for (int cut = 0; cut < c.cuts; ++cut) {
            cutsMadeWay += waiting.push(cutOfFrames(cut * c.framesPerCut, c.framesPerCut));
            heldMost = std::max(heldMost, waiting.heldBytes());
        }
        EXPECT_LE(heldMost, 1005u);
        EXPECT_EQ(cutsMadeWay, c.cutsMadeWay);
        const Taken taken = takeAll(waiting);
        const int last = c.cuts * c.framesPerCut - 1;
        ASSERT_FALSE(taken.numbers.empty());
        EXPECT_EQ(taken.numbers.front(), c.firstTaken);
        EXPECT_EQ(taken.numbers.back(), last) << "the newest frame is kept";
        EXPECT_EQ(taken.numbers.size(), static_cast<size_t>(last - c.firstTaken + 1)) << "in order, none left out between";
        EXPECT_EQ(taken.dropped, c.dropped);
        EXPECT_EQ(waiting.heldBytes(), 0u);
        EXPECT_FALSE(waiting.takeOldest()) << "none is left";
    }
}

} // namespace
