#pragma once

#include "Internal/Model/ByteWord.h"
#include "foundation/Bytes.h"
#include "foundation/EnumCases.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace tolvane {

// Framing of messages on the accessory's byte stream (the byte values of RFC 1055).
class SLIP {
public:
#define TOLVANE_SLIP_CODES(X) \
    X(END, 0xC0) /* frame delimiter */ \
    X(ESC, 0xDB) /* escape introducer */ \
    X(ESC_END, 0xDC) /* after ESC: a data byte 0xC0 */ \
    X(ESC_ESC, 0xDD) /* after ESC: a data byte 0xDB */

    enum class CODE : uint8_t {
        TOLVANE_SLIP_CODES(FOUNDATION_ENUM_RAW_CASE)
    };

    // One message as a frame: END, the escaped bytes, END. An empty message gives no frame at all.
    static foundation::Bytes encode(std::span<const uint8_t> message);
    // The data of one received frame. Every END is skipped wherever it stands, so two frames passed
    // together merge; an ESC not followed by ESC_END or ESC_ESC is kept as a data byte. Neither the
    // delimiters nor the length are checked: the receive path checks the decoded length.
    static foundation::Bytes decode(const foundation::Bytes& frame);
    // The same into `out`: writes at most out.size() bytes and returns the length of the whole data,
    // which may be larger, so a caller can check a message's length without building it on the heap.
    static size_t decode(std::span<const uint8_t> frame, std::span<uint8_t> out);
    // The same for a message of N bytes, the size the caller expects: a frame of just its END, N
    // plain bytes and its END, as nearly every frame on the link is, is copied with no search.
    template <size_t N>
    static size_t decode(std::span<const uint8_t> frame, std::array<uint8_t, N>& out)
    {
        constexpr uint8_t end = foundation::rawValue(CODE::END);
        if constexpr (N >= ByteWord::kSize)
            if (frame.size() == N + 2 && frame.front() == end && frame.back() == end
                && !holdsFramingByte(frame.subspan<1, N>())) {
                std::memcpy(out.data(), &frame[1], N);
                return N;
            }
        return decode(frame, std::span<uint8_t>(out));
    }

private:
    // Whether `bytes` hold an END or an ESC: a word at a time, the last word overlapping the one
    // before it rather than read past the end.
    static bool holdsFramingByte(std::span<const uint8_t> bytes)
    {
        constexpr uint8_t end = foundation::rawValue(CODE::END);
        constexpr uint8_t esc = foundation::rawValue(CODE::ESC);
        if (bytes.size() < ByteWord::kSize)
            return std::any_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == end || byte == esc; });
        const auto framingMarks = [&bytes](size_t offset) {
            const ByteWord word = ByteWord::load(&bytes[offset]);
            return word.marksOf(end) | word.marksOf(esc);
        };
        uint64_t marks = framingMarks(bytes.size() - ByteWord::kSize);
        for (size_t offset = 0; offset + ByteWord::kSize < bytes.size(); offset += ByteWord::kSize)
            marks |= framingMarks(offset);
        return marks != 0;
    }
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::SLIP::CODE, TOLVANE_SLIP_CODES)
