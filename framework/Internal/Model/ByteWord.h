#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tolvane {

// Eight bytes of a received stream looked at as one word: the cutter and the SLIP decoder search
// every byte for a delimiter or an escape, and a comparison per byte costs them more than the rest
// of a frame's decoding.
class ByteWord {
public:
    static constexpr size_t kSize = 8;

    // The eight bytes from `bytes` on, the first of them in the lowest bits.
    static ByteWord load(const uint8_t* bytes)
    {
        uint64_t word;
        std::memcpy(&word, bytes, kSize);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        return ByteWord(word);
    }

    // One mark, bit 7 of a byte, on each byte equal to `value` and nowhere else. Each byte is
    // tested on its own: no carry crosses into the next, so a mark after the first is as exact.
    uint64_t marksOf(uint8_t value) const
    {
        constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
        const uint64_t differs = word_ ^ (0x0101010101010101ULL * value);
        return ~(((differs & kLow7) + kLow7) | differs | kLow7);
    }

    // The index of the first byte `marks` marks; `marks` must not be 0.
    static size_t firstMarked(uint64_t marks) { return static_cast<size_t>(std::countr_zero(marks)) / 8; }

private:
    explicit ByteWord(uint64_t word)
        : word_(word)
    {
    }

    uint64_t word_;
};

} // namespace tolvane
