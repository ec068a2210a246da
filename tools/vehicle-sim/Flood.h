#pragma once

#include "foundation/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace vehiclesim {

// A flood of the phone: a number of bytes, of the car's messages or of garbage, written as fast as
// the phone reads them, one piece at a time, so that each piece says what the car says when it is
// made. Frames the unit sends meanwhile go out behind the piece being written, never inside a frame.
class Flood {
public:
    enum class Kind { messages, garbage };

    // Makes a piece of about `length` bytes.
    using PieceMaker = std::function<foundation::Bytes(size_t length)>;

    static constexpr size_t kPieceBytes = 64 * 1024;

    Flood(Kind kind, size_t bytes) : kind_(kind), left_(bytes) {}

    Kind kind() const { return kind_; }
    // What is still to be written; once all was written, the next piece, until the flood is over,
    // when it is empty.
    std::span<const uint8_t> unwritten(const PieceMaker& makePiece);
    void wrote(size_t count) { written_ += count; }
    // A frame of the unit's own, written once what waits before it is.
    void queue(const foundation::Bytes& frame);

private:
    const Kind kind_;
    size_t left_;
    foundation::Bytes output_;
    size_t written_ = 0;
};

} // namespace vehiclesim
