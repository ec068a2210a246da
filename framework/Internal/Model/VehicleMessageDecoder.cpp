/*
 * Reads one frame from the vehicle into a DecodedFrame. decodeReqestCode checks the raw size,
 * strips the SLIP framing into a fixed 11-byte buffer and dispatches on the id in the first two
 * bytes to one setData function per message kind. Each setData function makes the frame with its
 * own record type, cuts fields out of bytes 3 onward and rejects the frame when a range check
 * fails. Only the control-state request can come back carrying both a record and a cause.
 */
#include "Internal/Model/VehicleMessageDecoder.h"

#include "Internal/Model/BtId.h"
#include "Internal/Model/CheckSum.h"
#include "Internal/Model/CounterEncryption.h"
#include "Internal/Model/SLIP.h"

#include <array>
#include <utility>

namespace tolvane {

namespace {

using Message = std::array<uint8_t, VehicleMessageDecoder::kMessageSize>;

// A bit field of a byte: `width` bits starting at bit `low`.
int64_t bits(uint8_t byte, int low, int width)
{
    // Shifts the field down to bit 0 and masks off `width` bits: for byte 0xB4 (1011 0100), low 5
    // with width 3 gives 0b101 = 5, and low 0 with width 2 gives 0.
    return (byte >> low) & ((1 << width) - 1);
}

// A centre sensor reports 6 (most long) at most; the outer and side sensors 5.
bool validateObstacleDetectionPositionValue(int64_t value, bool forCenter)
{
    // Position fields are 3 bits wide (0 to 7). A centre value is rejected only at 7; an outer or
    // side value is rejected at 6 or 7.
    return forCenter ? value != 7 : value != 6 && value != 7;
}

// Moving-object states are 2-bit fields, so 2 and 3 are the values rejected.
bool validateMovingObjectDetectionPositionValue(int64_t value)
{
    return value == 0 || value == 1;
}

// Bytes 3 to 6 each hold two 3-bit positions (bits 7-5 and 4-2) and one 2-bit warning (bits 1-0);
// byte 7 holds four warnings. Warnings are taken without a check.
DecodedFrame setDataBT02(const Message& tmpBuf)
{
    DecodedFrame decoded(std::in_place_type<MekDetect>);
    MekDetect& detect = decoded.recordOf<MekDetect>();
    detect.FR_POS = bits(tmpBuf[3], 5, 3);
    detect.FL_POS = bits(tmpBuf[3], 2, 3);
    detect.FR_WRN = bits(tmpBuf[3], 0, 2);
    detect.FRC_POS = bits(tmpBuf[4], 5, 3);
    detect.FLC_POS = bits(tmpBuf[4], 2, 3);
    detect.FL_WRN = bits(tmpBuf[4], 0, 2);
    detect.RR_POS = bits(tmpBuf[5], 5, 3);
    detect.RL_POS = bits(tmpBuf[5], 2, 3);
    detect.FRC_WRN = bits(tmpBuf[5], 0, 2);
    detect.RRC_POS = bits(tmpBuf[6], 5, 3);
    detect.RLC_POS = bits(tmpBuf[6], 2, 3);
    detect.FLC_WRN = bits(tmpBuf[6], 0, 2);
    detect.RR_WRN = bits(tmpBuf[7], 6, 2);
    detect.RL_WRN = bits(tmpBuf[7], 4, 2);
    detect.RRC_WRN = bits(tmpBuf[7], 2, 2);
    detect.RLC_WRN = bits(tmpBuf[7], 0, 2);

    const bool centresValid = validateObstacleDetectionPositionValue(detect.FLC_POS, true)
        && validateObstacleDetectionPositionValue(detect.FRC_POS, true)
        && validateObstacleDetectionPositionValue(detect.RLC_POS, true)
        && validateObstacleDetectionPositionValue(detect.RRC_POS, true);
    const bool outersValid = validateObstacleDetectionPositionValue(detect.FL_POS, false)
        && validateObstacleDetectionPositionValue(detect.FR_POS, false)
        && validateObstacleDetectionPositionValue(detect.RL_POS, false)
        && validateObstacleDetectionPositionValue(detect.RR_POS, false);
    // One message covers any bad position, and the whole record is dropped, not just the bad
    // field.
    if (!centresValid || !outersValid)
        decoded.reject("Received BT_***_POS is invalid.");
    return decoded;
}

DecodedFrame setDataBT04(const Message& tmpBuf)
{
    DecodedFrame decoded(std::in_place_type<MekVerification>);
    MekVerification& verification = decoded.recordOf<MekVerification>();
    // The display id is checked before the request.
    const auto dspId = foundation::fromRaw<BtIdtDspId>(tmpBuf[4]);
    const auto request = foundation::fromRaw<BtIdtBtRq>(tmpBuf[3]);
    // When either read fails, reject drops the record, so the frame carries only the cause.
    if (!dspId)
        decoded.reject("Received BTID is verification, but cannot read BT_IDTDSPID.");
    else if (!request)
        decoded.reject("Received BTID is verification, but cannot read BT_IDTBTRQ.");
    else
        verification = {.IDTDSPID = *dspId, .IDTBTRQ = *request};
    return decoded;
}

// The reasons for rejecting one control-state request, each a bit with the field the failure text
// names, in the order it names them. Only the display id and the checksum are checked; the other
// fields are taken as received.
#define TOLVANE_CSR_REQUEST_ABNORMALITIES(X) \
    X(abnormalDSPID, 0, "DSPID") \
    X(abnormalMEKTGTMD, 1, "MEKTGTMD") \
    X(abnormalMEKLR, 2, "MEKLR") \
    X(abnormalMEKFB, 3, "MEKFB") \
    X(abnormalMEKSUM, 4, "MEKSUM")

// Built from the same list as kCsrCauseNames, so a cause's bit and its name stay paired; add a
// cause only to the list.
enum AbnormalCausesOnCsrRequest : unsigned {
#define TOLVANE_CASE(name, bit, field) name = 1u << bit,
    TOLVANE_CSR_REQUEST_ABNORMALITIES(TOLVANE_CASE)
#undef TOLVANE_CASE
};

constexpr auto kCsrCauseNames = std::to_array<std::pair<AbnormalCausesOnCsrRequest, const char*>>({
#define TOLVANE_CASE(name, bit, field) {name, field},
    TOLVANE_CSR_REQUEST_ABNORMALITIES(TOLVANE_CASE)
#undef TOLVANE_CASE
});

// Joins the names of the set bits in list order with commas: abnormalDSPID | abnormalMEKSUM gives
// "Received DSPID,MEKSUM is invalid." It is only called with at least one bit set.
std::string csrAbnormalCode(unsigned causes)
{
    std::string text = "Received ";
    bool first = true;
    for (const auto& [cause, name] : kCsrCauseNames) {
        if (!(causes & cause))
            continue;
        if (!first)
            text += ',';
        text += name;
        first = false;
    }
    text += " is invalid.";
    return text;
}

DecodedFrame setDataBT05(const Message& tmpBuf, bool doChecksum)
{
    DecodedFrame decoded(std::in_place_type<MekCsrReq>);
    MekCsrReq& req = decoded.recordOf<MekCsrReq>();
    unsigned causes = 0;

    if (const auto dspId = foundation::fromRaw<BtMekDspId>(tmpBuf[3]))
        req.MEKDSPID = *dspId;
    else
        causes |= abnormalDSPID;
    req.MEKCTRMD = tmpBuf[4];
    req.MEKTGTMD = tmpBuf[5];
    req.MEKDIST = tmpBuf[6];
    // Byte 7 splits into a 6-bit MEKLR (bits 7-2) and a 2-bit MEKFB (bits 1-0).
    req.MEKLR = bits(tmpBuf[7], 2, 6);
    req.MEKFB = bits(tmpBuf[7], 0, 2);

    // Field values, not bytes: the two direction fields enter on their own, and the counter as it
    // stands on the wire (still scrambled). Byte 8 plays no part.
    if (doChecksum) {
        // With doChecksum false no checksum cause can arise, so the frame can then fail only on
        // its display id.
        const uint32_t sum = checkSum(std::array<int64_t, 7>{tmpBuf[3], tmpBuf[4], tmpBuf[5], tmpBuf[6], req.MEKLR, req.MEKFB, tmpBuf[9]});
        if (tmpBuf[10] != sum)
            causes |= abnormalMEKSUM;
    }

    // Only the counter byte is scrambled.
    req.MEKFRLR = bits(tmpBuf[7], 0, 4);
    // The counter is decrypted only after the checksum, which uses the scrambled byte. SMPCNT gets
    // the same decrypted value, and encryptedMEKCNT keeps byte 9 as received.
    req.MEKCNT = CounterEncryption::decryptCounter(tmpBuf[CounterEncryption::BT_MEKCNT]);
    req.MEKSUM = tmpBuf[10];
    req.SMPCNT = req.MEKCNT;
    req.remainDist = tmpBuf[6];
    req.encryptedMEKCNT = tmpBuf[9];

    // With no cause, the record goes out unmarked. When the checksum failed, the record is kept
    // and marked whatever else failed, while a display-id failure alone drops it. Either way the
    // cause names every failure found.
    if (causes == 0)
        return decoded;
    if (causes & abnormalMEKSUM)
        req.checkSumAbnormal = true;
    else
        decoded.record.reset();
    decoded.abnormalCode = csrAbnormalCode(causes);
    return decoded;
}

// Bytes 3 and 4 hold four 2-bit moving-object states each, and byte 5 holds two in its low bits.
// Bytes 6 to 8 hold the side positions and warnings in the same 3-3-2 layout as detection, with
// only the high nibble of byte 8 used.
DecodedFrame setDataBT06(const Message& tmpBuf)
{
    DecodedFrame decoded(std::in_place_type<MekInfo>);
    MekInfo& info = decoded.recordOf<MekInfo>();
    info.MV_FL = bits(tmpBuf[3], 6, 2);
    info.MV_FR = bits(tmpBuf[3], 4, 2);
    info.MV_RL = bits(tmpBuf[3], 2, 2);
    info.MV_RR = bits(tmpBuf[3], 0, 2);
    info.MV_FLS = bits(tmpBuf[4], 6, 2);
    info.MV_FRS = bits(tmpBuf[4], 4, 2);
    info.MV_RLS = bits(tmpBuf[4], 2, 2);
    info.MV_RRS = bits(tmpBuf[4], 0, 2);
    info.MV_FC = bits(tmpBuf[5], 2, 2);
    info.MV_RC = bits(tmpBuf[5], 0, 2);
    info.FRS_POS = bits(tmpBuf[6], 5, 3);
    info.FLS_POS = bits(tmpBuf[6], 2, 3);
    info.FRS_WRN = bits(tmpBuf[6], 0, 2);
    info.RRS_POS = bits(tmpBuf[7], 5, 3);
    info.RLS_POS = bits(tmpBuf[7], 2, 3);
    info.FLS_WRN = bits(tmpBuf[7], 0, 2);
    info.RRS_WRN = bits(tmpBuf[8], 6, 2);
    info.RLS_WRN = bits(tmpBuf[8], 4, 2);

    const bool positionsValid = validateObstacleDetectionPositionValue(info.FLS_POS, false)
        && validateObstacleDetectionPositionValue(info.FRS_POS, false)
        && validateObstacleDetectionPositionValue(info.RLS_POS, false)
        && validateObstacleDetectionPositionValue(info.RRS_POS, false);
    const bool statesValid = validateMovingObjectDetectionPositionValue(info.MV_FL)
        && validateMovingObjectDetectionPositionValue(info.MV_FR) && validateMovingObjectDetectionPositionValue(info.MV_RL)
        && validateMovingObjectDetectionPositionValue(info.MV_RR) && validateMovingObjectDetectionPositionValue(info.MV_FLS)
        && validateMovingObjectDetectionPositionValue(info.MV_FRS) && validateMovingObjectDetectionPositionValue(info.MV_RLS)
        && validateMovingObjectDetectionPositionValue(info.MV_RRS) && validateMovingObjectDetectionPositionValue(info.MV_FC)
        && validateMovingObjectDetectionPositionValue(info.MV_RC);
    // The positions are named first when both are wrong.
    if (!positionsValid)
        decoded.reject("Received BT_***_POS is invalid.");
    else if (!statesValid)
        decoded.reject("Received BT_MV_*** is invalid.");
    return decoded;
}

DecodedFrame setDataBT08(const Message& tmpBuf)
{
    DecodedFrame decoded(std::in_place_type<MekAbnormal>);
    // Reads two 1-bit flags from bits 7 and 6 of byte 3. A 1-bit field has no out-of-range value,
    // so this frame is never rejected.
    decoded.recordOf<MekAbnormal>() = {.DCUIDTER = bits(tmpBuf[3], 7, 1), .DCUCSRER = bits(tmpBuf[3], 6, 1)};
    return decoded;
}

} // namespace

DecodedFrame VehicleMessageDecoder::decodeReqestCode(std::span<const uint8_t> frame, bool doChecksum)
{
    // The empty and one-byte cases differ only in their log message; both return a frame with no
    // record.
    if (frame.empty())
        return DecodedFrame("Received data is empty.");
    if (frame.size() < 2)
        return DecodedFrame("Received data bytes count is less than 2.");

    Message tmpBuf{};
    const size_t length = SLIP::decode(frame, tmpBuf);
    // The decoded message must be exactly kMessageSize bytes; short and long messages are rejected
    // with different causes.
    if (length < kMessageSize)
        return DecodedFrame("Received data bytes count is less than 11.");
    if (length > kMessageSize)
        return DecodedFrame("Received data bytes count is not equal 11.");

    // Every 16-bit id is a value of the enumeration; those it does not name fall through the switch.
    switch (static_cast<BtId>(tmpBuf[0] << 8 | tmpBuf[1])) {
    // The id is read high byte first, so bytes 0x12, 0x34 give 0x1234.
    case BtId::detection: return setDataBT02(tmpBuf);
    case BtId::verification: return setDataBT04(tmpBuf);
    case BtId::csr_request: return setDataBT05(tmpBuf, doChecksum);
    case BtId::information: return setDataBT06(tmpBuf);
    case BtId::abnormality: return setDataBT08(tmpBuf);
    // These two ids have no decoder and are rejected as unknown.
    case BtId::none:
    case BtId::operation: return DecodedFrame("Received BTID is unknown.");
    }
    // Reached by any 16-bit id that is not a BtId enumerator; the cause is logged as written.
    return DecodedFrame("Failed to convert received data head bytes to little endian.");
}

} // namespace tolvane
