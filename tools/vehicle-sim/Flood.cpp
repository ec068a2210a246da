/*
 * Keeps the current piece followed by any queued frames in one buffer, and makes a new piece only
 * once all of it is written.
 */
#include "vehicle-sim/Flood.h"

#include <algorithm>

namespace vehiclesim {

std::span<const uint8_t> Flood::unwritten(const PieceMaker& makePiece)
{
    if (written_ == output_.size() && left_ > 0) {
        // The remaining count drops by the piece's actual size, capped so that it cannot go below
        // zero.
        output_ = makePiece(std::min(left_, kPieceBytes));
        written_ = 0;
        left_ -= std::min(left_, output_.size());
    }
    return std::span<const uint8_t>(output_).subspan(written_);
}

void Flood::queue(const foundation::Bytes& frame)
{
    output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(written_));
    written_ = 0;
    output_.insert(output_.end(), frame.begin(), frame.end());
}

} // namespace vehiclesim
