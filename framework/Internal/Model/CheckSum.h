#pragma once

#include <cstdint>
#include <span>

namespace tolvane {

// A message's checksum: the low 8 bits of the sum of a fixed list of its field values, each field
// taken on its own (a 2-bit field adds 0-3, not the byte it shares). It is not the sum of the
// message's bytes. Inline, so that the seven fields of a message are summed without a loop.
inline uint32_t checkSum(std::span<const int64_t> fieldValues)
{
    // Summed modulo 2^64, which keeps the low 8 bits of the true sum and cannot overflow.
    uint64_t sum = 0;
#pragma GCC unroll 8
    for (int64_t value : fieldValues)
        sum += static_cast<uint64_t>(value);
    return static_cast<uint32_t>(sum & 0xFF);
}

} // namespace tolvane
