#include "vehicle-sim/Flood.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using foundation::Bytes;
using vehiclesim::Flood;

// Writes what the flood has, `count` bytes at a time, until it is over; the bytes in order.
Bytes writeAll(Flood& flood, const Flood::PieceMaker& makePiece, size_t count)
{
    Bytes written;
    for (auto unwritten = flood.unwritten(makePiece); !unwritten.empty(); unwritten = flood.unwritten(makePiece)) {
        const size_t now = std::min(count, unwritten.size());
        written.insert(written.end(), unwritten.begin(), unwritten.begin() + static_cast<std::ptrdiff_t>(now));
        flood.wrote(now);
    }
    return written;
}

TEST(FloodTest, PiecesAreMadeOneAtATimeUntilTheBytesAreSent)
{
    Flood flood(Flood::Kind::messages, 150 * 1024);
    std::vector<size_t> asked;
    const auto makePiece = [&asked](size_t length) {
        asked.push_back(length);
        return Bytes(length, static_cast<uint8_t>(asked.size()));
    };
    const Bytes written = writeAll(flood, makePiece, 10000);
    EXPECT_EQ(asked, (std::vector<size_t>{65536, 65536, 22528}));
    ASSERT_EQ(written.size(), 153600u);
    EXPECT_EQ(written[65535], 1);
    EXPECT_EQ(written[65536], 2);
    EXPECT_EQ(written.back(), 3);
}

// A piece may end in the middle of a frame; what the unit sends meanwhile waits for that piece.
TEST(FloodTest, AFrameSentMeanwhileGoesOutBehindThePieceBeingWritten)
{
    Flood flood(Flood::Kind::garbage, 10);
    const auto makePiece = [](size_t length) { return Bytes(length, 0x41); };
    flood.wrote(flood.unwritten(makePiece).size() - 4);
    flood.queue({0xC0, 0x01, 0xC0});
    EXPECT_EQ(writeAll(flood, makePiece, 3), (Bytes{0x41, 0x41, 0x41, 0x41, 0xC0, 0x01, 0xC0}));
}

// A piece of messages ends with a whole frame and may run over the bytes asked for; the flood ends
// once what it sent reached them.
TEST(FloodTest, APieceLongerThanAskedCountsInFull)
{
    Flood flood(Flood::Kind::messages, 100);
    int pieces = 0;
    const auto makePiece = [&pieces](size_t) {
        ++pieces;
        return Bytes(104, 0xC0);
    };
    EXPECT_EQ(writeAll(flood, makePiece, 1000).size(), 104u);
    EXPECT_EQ(pieces, 1);
}

} // namespace
