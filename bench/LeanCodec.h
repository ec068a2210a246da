/*
 * Turns a received chunk into records and an operation record into a frame, with no state kept
 * between calls. decode splits the chunk at END bytes, undoes the ESC escapes and passes each
 * 11-byte message to decodeMessage. decodeMessage picks the record by the second byte, checks its
 * ranges, known enumeration values or checksum, and hands the record to the sink or drops the
 * message. A message split across two chunks is not joined. encode packs the fields, adds the
 * checksum and escapes the bytes between two END bytes.
 */
#pragma once

// A lean, hand-written codec of the same frames, written straight from the wire layout with no
// layers between: the baseline the project's codec is measured against. Same checks, same results;
// nothing here is used by the product.

#include "Internal/Model/BtIdtBtRq.h"
#include "Internal/Model/BtIdtDspId.h"
#include "Internal/Model/BtMekDspId.h"
#include "Internal/Model/MekAbnormal.h"
#include "Internal/Model/MekCsrReq.h"
#include "Internal/Model/MekDetect.h"
#include "Internal/Model/MekInfo.h"
#include "Internal/Model/MekVerification.h"
#include "Internal/Model/SmpOperation.h"
#include "foundation/Bytes.h"

#include <array>
#include <cstdint>
#include <span>

namespace lean {

// END marks each message boundary; inside a message, ESC followed by 0xDC stands for END and ESC
// followed by 0xDD stands for ESC.
constexpr uint8_t END = 0xC0;
constexpr uint8_t ESC = 0xDB;

// Which byte values name a case of a one-byte enumeration.
template <typename E>
constexpr std::array<bool, 256> knownValues()
{
    // Zero-initialised, so every byte value that is not a case stays false; the raw value must fit
    // in 0..255.
    std::array<bool, 256> known{};
    for (E value : foundation::allCases<E>())
        known[foundation::rawValue(value)] = true;
    return known;
}

inline constexpr auto kMekDspIds = knownValues<tolvane::BtMekDspId>();
inline constexpr auto kIdtDspIds = knownValues<tolvane::BtIdtDspId>();
inline constexpr auto kIdtBtRqs = knownValues<tolvane::BtIdtBtRq>();

inline uint8_t unscrambledCounter(uint8_t wire)
{
    // XOR with 0x2E, then swap the nibbles: wire 0x3E gives x = 0x10, which becomes 0x01.
    const uint8_t x = wire ^ 0x2E;
    return static_cast<uint8_t>(x << 4 | x >> 4);
}

// The counter's bits reversed and masked, looked up as the product looks them up.
inline constexpr auto kScrambledCounters = [] {
    std::array<uint8_t, 256> scrambled{};
    for (int counter = 0; counter < 256; ++counter) {
        // Counter 1 reverses to 0x80, and 0x80 ^ 0x6B stores 0xEB.
        uint8_t reversed = 0;
        for (int bit = 0; bit < 8; ++bit)
            reversed |= static_cast<uint8_t>(((counter >> bit) & 1) << (7 - bit));
        scrambled[counter] = reversed ^ 0x6B;
    }
    return scrambled;
}();

inline uint8_t scrambledCounter(uint8_t counter)
{
    return kScrambledCounters[counter];
}

// Hands each decoded record to `sink`; a rejected frame gives nothing.
template <class Sink>
void decodeMessage(const uint8_t* m, Sink& sink)
{
    // Takes `width` bits starting at bit `low`: bits(0xA0, 5, 3) is 0xA0 >> 5 & 7 = 5.
    const auto bits = [](uint8_t byte, int low, int width) -> int64_t { return (byte >> low) & ((1 << width) - 1); };
    // Only messages whose first byte is zero are read; any kind not listed falls to default and
    // gives nothing.
    if (m[0] != 0)
        return;
    switch (m[1]) {
    case 0x02: {
        tolvane::MekDetect d;
        d.FR_POS = bits(m[3], 5, 3), d.FL_POS = bits(m[3], 2, 3), d.FR_WRN = bits(m[3], 0, 2);
        d.FRC_POS = bits(m[4], 5, 3), d.FLC_POS = bits(m[4], 2, 3), d.FL_WRN = bits(m[4], 0, 2);
        d.RR_POS = bits(m[5], 5, 3), d.RL_POS = bits(m[5], 2, 3), d.FRC_WRN = bits(m[5], 0, 2);
        d.RRC_POS = bits(m[6], 5, 3), d.RLC_POS = bits(m[6], 2, 3), d.FLC_WRN = bits(m[6], 0, 2);
        d.RR_WRN = bits(m[7], 6, 2), d.RL_WRN = bits(m[7], 4, 2), d.RRC_WRN = bits(m[7], 2, 2),
        d.RLC_WRN = bits(m[7], 0, 2);
        // A corner position of 7, or a side position of 6 or 7, rejects the whole message.
        if (d.FLC_POS == 7 || d.FRC_POS == 7 || d.RLC_POS == 7 || d.RRC_POS == 7 || d.FL_POS >= 6 || d.FR_POS >= 6
            || d.RL_POS >= 6 || d.RR_POS >= 6)
            return;
        sink(d);
        return;
    }
    case 0x04: {
        // Both bytes must name a known case before they are cast to the enumerations.
        if (!kIdtDspIds[m[4]] || !kIdtBtRqs[m[3]])
            return;
        sink(tolvane::MekVerification{.IDTDSPID = static_cast<tolvane::BtIdtDspId>(m[4]),
                                      .IDTBTRQ = static_cast<tolvane::BtIdtBtRq>(m[3])});
        return;
    }
    case 0x05: {
        tolvane::MekCsrReq r;
        if (!kMekDspIds[m[3]])
            return;
        r.MEKDSPID = static_cast<tolvane::BtMekDspId>(m[3]);
        r.MEKCTRMD = m[4], r.MEKTGTMD = m[5], r.MEKDIST = m[6], r.MEKLR = m[7] >> 2, r.MEKFB = m[7] & 3;
        // The checksum is the 8-bit sum of bytes 3 to 6, both parts of byte 7 and byte 9; byte 8
        // is not included.
        if (static_cast<uint8_t>(m[3] + m[4] + m[5] + m[6] + (m[7] >> 2) + (m[7] & 3) + m[9]) != m[10])
            return;
        // MEKFRLR is the low nibble of byte 7, covering MEKFB and the low two bits of MEKLR.
        r.MEKFRLR = m[7] & 0x0F, r.MEKCNT = unscrambledCounter(m[9]), r.MEKSUM = m[10], r.SMPCNT = r.MEKCNT;
        r.remainDist = m[6], r.encryptedMEKCNT = m[9];
        sink(r);
        return;
    }
    case 0x06: {
        tolvane::MekInfo i;
        i.MV_FL = bits(m[3], 6, 2), i.MV_FR = bits(m[3], 4, 2), i.MV_RL = bits(m[3], 2, 2), i.MV_RR = bits(m[3], 0, 2);
        i.MV_FLS = bits(m[4], 6, 2), i.MV_FRS = bits(m[4], 4, 2), i.MV_RLS = bits(m[4], 2, 2),
        i.MV_RRS = bits(m[4], 0, 2);
        i.MV_FC = bits(m[5], 2, 2), i.MV_RC = bits(m[5], 0, 2);
        i.FRS_POS = bits(m[6], 5, 3), i.FLS_POS = bits(m[6], 2, 3), i.FRS_WRN = bits(m[6], 0, 2);
        i.RRS_POS = bits(m[7], 5, 3), i.RLS_POS = bits(m[7], 2, 3), i.FLS_WRN = bits(m[7], 0, 2);
        i.RRS_WRN = bits(m[8], 6, 2), i.RLS_WRN = bits(m[8], 4, 2);
        // Every moving-object state is 0 or 1: no bit 1 set in any of the ten pairs.
        if ((m[3] & 0xAA) || (m[4] & 0xAA) || (m[5] & 0x0A) || i.FLS_POS >= 6 || i.FRS_POS >= 6 || i.RLS_POS >= 6
            || i.RRS_POS >= 6)
            return;
        sink(i);
        return;
    }
    // DCUIDTER is bit 7 of byte 3, and DCUCSRER is bit 6.
    case 0x08: sink(tolvane::MekAbnormal{.DCUIDTER = m[3] >> 7, .DCUCSRER = (m[3] >> 6) & 1}); return;
    default: return;
    }
}

// Cuts a chunk at its END bytes, removes the escapes and decodes every 11-byte message.
template <class Sink>
void decode(std::span<const uint8_t> chunk, Sink& sink)
{
    uint8_t message[11];
    size_t length = 0;
    bool escaped = false;
    for (uint8_t byte : chunk) {
        // Only exactly 11 bytes between END bytes are decoded. Bytes before the first END also
        // count, and `escaped` is cleared so a trailing ESC does not carry over.
        if (byte == END) {
            if (length == 11)
                decodeMessage(message, sink);
            length = 0;
            escaped = false;
            continue;
        }
        if (escaped) {
            // An escape followed by any other byte keeps that byte as it is.
            byte = byte == 0xDC ? END : byte == 0xDD ? ESC : byte;
            escaped = false;
        } else if (byte == ESC) {
            escaped = true;
            continue;
        }
        if (length < 11)
            message[length] = byte;
        // length stops at 12, so a run longer than 11 bytes stays too long and is dropped at its
        // END.
        length += length <= 11;
    }
}

// One operation message as its frame.
inline foundation::Bytes encode(const tolvane::SmpOperation& o)
{
    // Zero stays zero and any other value maps into 1..1023 so it fits in 10 bits: 5 gives 6 and
    // 1023 gives 1.
    const auto fold = [](uint32_t value) -> uint32_t { return value == 0 ? 0 : value % 1023 + 1; };
    const uint32_t act = static_cast<uint32_t>(o.act), x = fold(o.x), btn = static_cast<uint32_t>(o.btn),
                   y = fold(o.y), disp = static_cast<uint32_t>(o.disp), sel = static_cast<uint32_t>(o.sel);
    const auto id = static_cast<uint16_t>(o.btid);
    // btid is big-endian in bytes 0 and 1. act's low bit is bit 2 of byte 3, and the top two bits
    // of x and y go in the low bits of bytes 3 and 5. Byte 10 starts at zero.
    uint8_t m[11] = {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id),
                     0x08, static_cast<uint8_t>(((act << 2) & 0x04) | ((x >> 8) & 0x03)),
                     static_cast<uint8_t>(x), static_cast<uint8_t>(((btn << 2) & 0xFC) | ((y >> 8) & 0x03)),
                     static_cast<uint8_t>(y), static_cast<uint8_t>(disp),
                     static_cast<uint8_t>(sel), static_cast<uint8_t>(o.smpcnt)};
    // Only btid 1 sends the counter scrambled.
    if (id == 1)
        m[9] = scrambledCounter(m[9]);
    // The sum uses the full act and btn values and the counter as sent, truncated to 8 bits.
    m[10] = static_cast<uint8_t>(act + x + btn + y + disp + sel + m[9]);
    foundation::Bytes frame;
    // The worst case escapes all 11 bytes and adds two END bytes: 24 bytes.
    frame.reserve(2 * sizeof m + 2);
    frame.push_back(END);
    for (uint8_t byte : m) {
        if (byte == END || byte == ESC) {
            frame.push_back(ESC);
            frame.push_back(byte == END ? 0xDC : 0xDD);
        } else {
            frame.push_back(byte);
        }
    }
    frame.push_back(END);
    return frame;
}

} // namespace lean
