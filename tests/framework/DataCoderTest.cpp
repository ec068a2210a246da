/*
 * Tests the data coder against a shared rig. On the send side, the stored operation record becomes
 * a framed message, and the per-cycle checks run on the main loop. On the receive side, incoming
 * byte chunks are cut into frames and decoded into records, or logged with the reason they were
 * dropped. The fixture subscribes to the five record streams and collects their records in one
 * list, so each test feeds bytes, drains the main loop and compares the collected records and drop
 * messages. Several tests also pin the bounds on bytes buffered without an END and on frames
 * queued for decoding.
 */
#include "DataCoderRig.h"
#include "VehicleFrames.h"
#include "Internal/Model/FrameCutter.h"
#include "Internal/Model/OperationMessageEncoder.h"
#include "Internal/Model/VehicleMessageDecoder.h"
#include "rx/Cancellable.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <thread>

namespace {

using namespace tolvane;
using foundation::Bytes;
using testing_support::hexBytes;
using Record = DecodedFrame::Record;

// Must equal the coder's text byte for byte, because every expected drop message is built from it
// and compared whole.
constexpr const char* kAbnormalPrefix = "Error! Recived abnormal data. Skip and redelivery preview data. Cause:";

// The message of a dropped frame's log line, as the receive path must write it.
std::string abnormalMessage(const std::string& cause, const char* frameHex)
{
    // The frame is parsed from hex and printed back with single spaces, so the expected text uses
    // the same spacing whatever the case table wrote; the size counts the raw bytes, so a
    // thirteen-byte frame ends in " Size: 13".
    const Bytes frame = hexBytes(frameHex);
    return kAbnormalPrefix + cause + " Date:" + foundation::hexString(frame, " ") + " Size: "
        + std::to_string(frame.size());
}

// The rig supplies the coder, the stores, the fake clock and the log capture; the fixture adds the
// list of collected records and the subscriptions that fill it.
class DataCoderTest : public ::testing::Test, protected testing_support::DataCoderRig {
protected:
    DataCoderTest()
    {
        // All five streams append to the same list, so it keeps the order in which records of
        // every kind were published, which the case tables compare against directly.
        subscriptions.insert(willArbitrateData->detect().sink([this](const MekDetect& r) { received.push_back(r); }));
        subscriptions.insert(
            willArbitrateData->verification().sink([this](const MekVerification& r) { received.push_back(r); }));
        subscriptions.insert(willArbitrateData->req().sink([this](const MekCsrReq& r) { received.push_back(r); }));
        subscriptions.insert(willArbitrateData->info().sink([this](const MekInfo& r) { received.push_back(r); }));
        subscriptions.insert(willArbitrateData->abnormal().sink([this](const MekAbnormal& r) { received.push_back(r); }));
    }

    // Every chunk is handed to the coder before the main loop is drained, and decoded records are
    // delivered only while it drains; a test that skips runUntilIdle sees no records.
    void feed(const std::vector<Bytes>& chunks)
    {
        for (const Bytes& chunk : chunks)
            coder->decode(chunk);
        time.runUntilIdle();
    }

    // The messages of the lines logged for dropped frames, without the file, line and function.
    std::vector<std::string> abnormalMessages() const
    {
        // Only drop lines from this logger match, and the capture group keeps the text after the
        // function name, which is exactly what abnormalMessage builds; lines of any other form are
        // skipped here.
        static const std::regex line(R"(^\[Warning\] DataCoder\.cpp #\d+ logAbnomalCodeResponse\(recept:causeForLogging:\): (.*)$)");
        std::vector<std::string> messages;
        for (const auto& record : logCapture->records) {
            std::smatch match;
            // The line text says warning while its log type must be error; both conditions are
            // required.
            if (std::regex_match(record.line, match, line) && record.type == foundation::SystemLogType::error)
                messages.push_back(match[1]);
        }
        return messages;
    }

    // The Record variant lets one vector hold records of every kind and compare against a mixed
    // expected list.
    std::vector<Record> received;
    // Holds the five subscriptions made in the constructor for as long as the fixture lives.
    rx::CancellableSet subscriptions;
};

// --- Send side ---

TEST_F(DataCoderTest, EncodeFramesTheCurrentRecord)
{
    // Both mount actions are set to unmount; the expected bytes below are the frame for exactly
    // this record, so changing any field changes the frame.
    sendingData->updateOperationData({.act = BtSmpAct::on, .x = 500, .y = 1001, .sel = BtSmpSelMd::parkplan2,
                                      .disp = BtMekDspId::controlling_inpark,
                                      .dispMountAction = MountActionOfTransmissionValue::unmount,
                                      .smpcnt = 25, .smpcntMountAction = MountActionOfTransmissionValue::unmount});
    // encode returns the framed bytes directly, without the main loop having to run.
    EXPECT_EQ(foundation::hexString(coder->encode(), " "), "C0 00 01 08 05 F5 03 EA 40 02 F3 15 C0");
}

// The detectors and the stores belong to the main loop: the check of every cycle runs there, once.
TEST_F(DataCoderTest, EncodeRunsTheBluetoothCheckOnTheMainLoopOncePerCycle)
{
    // Each cycle posts one check to the main loop; none has run until the loop drains, so the
    // count goes from 0 to 2.
    coder->encode();
    coder->encode();
    EXPECT_EQ(detectService->count("detectBluetoothOff"), 0u);
    time.runUntilIdle();
    EXPECT_EQ(detectService->count("detectBluetoothOff"), 2u);
}

// Each case sets a screen and at most one cause, runs one encode cycle and checks the screen
// afterwards and the causes published in that cycle. With no cause the screen stays; the finished
// park-out keeps its screen against outArea but gives way to haltBtOff.
TEST_F(DataCoderTest, EncodeShowsTheTopCauseScreenUnlessTheFinishedParkOutOutranksIt)
{
    struct Case {
        const char* name;
        RequiredDisplayId screen;
        std::optional<InternalCause> cause;
        RequiredDisplayId screenAfter;
        std::vector<CauseId> published;
    };
    const std::vector<Case> cases = {
        {"halt cause over a selection", RequiredDisplayId::SEL_PARK_IN, InternalCause::outArea, RequiredDisplayId::HALT,
         {CauseId::OUT_AREA}},
        {"no cause", RequiredDisplayId::SEL_PARK_IN, std::nullopt, RequiredDisplayId::SEL_PARK_IN, {}},
        {"finished park-out outranks a less urgent cause", RequiredDisplayId::COMPLETE_PARK_OUT,
         InternalCause::outArea, RequiredDisplayId::COMPLETE_PARK_OUT, {}},
        {"an urgent cause replaces the finished park-out", RequiredDisplayId::COMPLETE_PARK_OUT,
         InternalCause::haltBtOff, RequiredDisplayId::HALT, {CauseId::BT_OFF}},
    };
    for (const Case& c : cases) {
        // Clears the cause left by the previous case, so each case starts with only the cause it
        // adds.
        cautionData->initParam();
        displayData->updateDisplayId(c.screen);
        if (c.cause)
            cautionData->addCause(*c.cause);
        std::vector<CauseId> published;
        // Subscribed after the cause is added, so only publications from this cycle are collected;
        // the finished park-out case with outArea expects none, so subscribing alone publishes
        // nothing.
        auto subscription = cautionData->cause().sink([&published](CauseId id) { published.push_back(id); });

        coder->encode();
        // The screen and causes are settled on the main loop, so they are read only after it
        // drains.
        time.runUntilIdle();
        EXPECT_EQ(displayData->currentDispId(), c.screenAfter) << c.name;
        EXPECT_EQ(published, c.published) << c.name;
    }
}

// --- Receive side ---

MekCsrReq csrRequest(BtMekDspId dspId, int64_t sum, bool checkSumAbnormal = false)
{
    // Field values shared by the control-state request frames in the table below; between them
    // only the display id, the checksum byte and its abnormal mark vary.
    return {.MEKDSPID = dspId, .MEKCTRMD = 0xFC, .MEKTGTMD = 1, .MEKDIST = 0x50, .MEKLR = 1, .MEKFB = 1,
            .MEKFRLR = 5, .MEKCNT = 25, .MEKSUM = sum, .SMPCNT = 25, .remainDist = 0x50, .encryptedMEKCNT = 0xBF,
            .checkSumAbnormal = checkSumAbnormal};
}

// Each case lists the chunks fed in order, the records expected and the drop lines expected, each
// line given as a cause and the frame as logged.
TEST_F(DataCoderTest, ReceivedChunksBecomeRecordsOrLoggedDrops)
{
    struct Logged {
        std::string cause;
        const char* frame;
    };
    struct Case {
        const char* name;
        std::vector<const char*> chunks;
        std::vector<Record> records;
        std::vector<Logged> logged;
        // Only the case that sets this to false shows a wrong checksum passing with no mark and no
        // log line.
        bool checksumChecked = true;
    };
    // Rules the table pins down: empty chunks and bare ENDs produce nothing; a frame split across
    // chunks is joined, and a chunk ending mid-frame keeps its tail. Exactly eleven message bytes
    // are needed, and an escape pair DB DC counts as one, so twelve bytes between ENDs with one
    // escape decode. A wrong checksum alone still delivers the record, marked and logged, while an
    // unknown display id alone drops it. Bytes before the first END become a frame of their own,
    // logged between two ENDs as "C0 55 66 C0".
    const std::vector<Case> cases = {
        {"empty chunk", {""}, {}, {}},
        {"ends only", {"C0 C0 C0"}, {}, {}},
        {"abnormality", {"C0 00 08 08 80 00 00 00 00 00 00 00 C0"}, {MekAbnormal{.DCUIDTER = 1}}, {}},
        {"abnormality split after its sixth byte", {"C0 00 08 08 80 00", "00 00 00 00 00 00 C0"},
         {MekAbnormal{.DCUIDTER = 1}}, {}},
        {"two abnormalities in one chunk, first first",
         {"C0 00 08 00 40 00 00 00 00 00 00 00 C0 C0 00 08 00 3F 00 00 00 00 00 00 00 C0"},
         {MekAbnormal{.DCUCSRER = 1}, MekAbnormal{}}, {}},
        {"a chunk ending inside the second frame", {"C0 00 08 00 40 00 00 00 00 00 00 00 C0 C0 00 08"},
         {MekAbnormal{.DCUCSRER = 1}}, {}},
        {"detection fields", {"C0 00 02 FF A5 00 00 00 1B 00 00 00 C0"},
         {MekDetect{.FR_POS = 5, .FL_POS = 1, .FR_WRN = 1, .RL_WRN = 1, .RRC_WRN = 2, .RLC_WRN = 3}}, {}},
        {"detection centre position 6, escaped", {"C0 00 02 00 00 DB DC 00 00 00 00 00 00 C0"},
         {MekDetect{.FRC_POS = 6}}, {}},
        {"detection centre position 7", {"C0 00 02 00 00 E0 00 00 00 00 00 00 C0"}, {},
         {{"Received BT_***_POS is invalid.", "C0 00 02 00 00 E0 00 00 00 00 00 00 C0"}}},
        {"detection outer position 6", {"C0 00 02 00 DB DC 00 00 00 00 00 00 00 C0"}, {},
         {{"Received BT_***_POS is invalid.", "C0 00 02 00 DB DC 00 00 00 00 00 00 00 C0"}}},
        {"verification", {"C0 00 04 00 01 03 00 00 00 00 00 00 C0"},
         {MekVerification{.IDTDSPID = BtIdtDspId::ab_sys_confirm, .IDTBTRQ = BtIdtBtRq::parkOut}}, {}},
        {"verification display id is checked first", {"C0 00 04 00 05 08 00 00 00 00 00 00 C0"}, {},
         {{"Received BTID is verification, but cannot read BT_IDTDSPID.", "C0 00 04 00 05 08 00 00 00 00 00 00 C0"}}},
        {"verification request", {"C0 00 04 00 02 00 00 00 00 00 00 00 C0"}, {},
         {{"Received BTID is verification, but cannot read BT_IDTBTRQ.", "C0 00 04 00 02 00 00 00 00 00 00 00 C0"}}},
        {"control-state request", {"C0 00 05 00 40 FC 01 50 05 00 BF 4E C0"},
         {csrRequest(BtMekDspId::controlling_inpark, 0x4E)}, {}},
        {"control-state request direction fields", {"C0 00 05 00 20 FC 01 50 B6 00 BF 5B C0"},
         {MekCsrReq{.MEKDSPID = BtMekDspId::sel_parkin_vertical, .MEKCTRMD = 0xFC, .MEKTGTMD = 1, .MEKDIST = 0x50,
                    .MEKLR = 45, .MEKFB = 2, .MEKFRLR = 6, .MEKCNT = 25, .MEKSUM = 0x5B, .SMPCNT = 25,
                    .remainDist = 0x50, .encryptedMEKCNT = 0xBF}},
         {}},
        // Delivered, marked, and logged.
        {"wrong checksum", {"C0 00 05 00 40 FC 01 50 05 00 BF 4F C0"},
         {csrRequest(BtMekDspId::controlling_inpark, 0x4F, true)},
         {{"Received MEKSUM is invalid.", "C0 00 05 00 40 FC 01 50 05 00 BF 4F C0"}}},
        {"wrong checksum while checksums are not checked", {"C0 00 05 00 40 FC 01 50 05 00 BF 4F C0"},
         {csrRequest(BtMekDspId::controlling_inpark, 0x4F)}, {}, false},
        {"unknown display id", {"C0 00 05 00 05 FC 01 50 05 00 BF 13 C0"}, {},
         {{"Received DSPID is invalid.", "C0 00 05 00 05 FC 01 50 05 00 BF 13 C0"}}},
        {"unknown display id and wrong checksum", {"C0 00 05 00 05 FC 01 50 05 00 BF 14 C0"},
         {csrRequest(BtMekDspId::def, 0x14, true)},
         {{"Received DSPID,MEKSUM is invalid.", "C0 00 05 00 05 FC 01 50 05 00 BF 14 C0"}}},
        {"information", {"C0 00 06 00 40 00 04 0D 00 00 00 00 C0"},
         {MekInfo{.MV_FL = 1, .MV_FC = 1, .FLS_POS = 3, .FRS_WRN = 1}}, {}},
        {"information side position before moving state", {"C0 00 06 00 80 00 00 18 00 00 00 00 C0"}, {},
         {{"Received BT_***_POS is invalid.", "C0 00 06 00 80 00 00 18 00 00 00 00 C0"}}},
        {"information moving state 2", {"C0 00 06 00 00 00 08 00 00 00 00 00 C0"}, {},
         {{"Received BT_MV_*** is invalid.", "C0 00 06 00 00 00 08 00 00 00 00 00 C0"}}},
        {"ten message bytes", {"C0 00 08 00 00 00 00 00 00 00 00 C0"}, {},
         {{"Received data bytes count is less than 11.", "C0 00 08 00 00 00 00 00 00 00 00 C0"}}},
        {"twelve message bytes", {"C0 00 08 00 00 00 00 00 00 00 00 00 00 C0"}, {},
         {{"Received data bytes count is not equal 11.", "C0 00 08 00 00 00 00 00 00 00 00 00 00 C0"}}},
        {"an escape counts as one message byte", {"C0 00 08 00 00 00 00 00 00 00 00 DB DC C0"}, {MekAbnormal{}}, {}},
        {"the phone's own message id", {"C0 00 01 08 00 00 00 00 00 00 00 00 C0"}, {},
         {{"Received BTID is unknown.", "C0 00 01 08 00 00 00 00 00 00 00 00 C0"}}},
        {"message id 0", {"C0 00 00 00 00 00 00 00 00 00 00 00 C0"}, {},
         {{"Received BTID is unknown.", "C0 00 00 00 00 00 00 00 00 00 00 00 C0"}}},
        {"message id 3", {"C0 00 03 00 00 00 00 00 00 00 00 00 C0"}, {},
         {{"Failed to convert received data head bytes to little endian.", "C0 00 03 00 00 00 00 00 00 00 00 00 C0"}}},
        {"message id 0x0102", {"C0 01 02 00 00 00 00 00 00 00 00 00 C0"}, {},
         {{"Failed to convert received data head bytes to little endian.", "C0 01 02 00 00 00 00 00 00 00 00 00 C0"}}},
        {"stray bytes before the first end", {"55 66 C0 00 08 00 80 00 00 00 00 00 00 00 C0"},
         {MekAbnormal{.DCUIDTER = 1}}, {{"Received data bytes count is less than 11.", "C0 55 66 C0"}}},
    };
    for (const Case& c : cases) {
        // Resets the store, including pending receive bytes, so a case that ends mid-frame cannot
        // leave bytes that join the next case's first frame.
        willArbitrateData->initParam();
        received.clear();
        logCapture->records.clear();
        // Set before feeding, because the flag decides whether a wrong checksum is marked and
        // logged while the frames decode.
        detectService->checksumChecked = c.checksumChecked;

        std::vector<Bytes> chunks;
        for (const char* chunk : c.chunks)
            chunks.push_back(hexBytes(chunk));
        feed(chunks);

        // Records are compared in order and by value, so a missing, extra or reordered record
        // fails the case.
        EXPECT_EQ(received, c.records) << c.name;
        std::vector<std::string> expectedMessages;
        for (const Logged& logged : c.logged)
            expectedMessages.push_back(abnormalMessage(logged.cause, logged.frame));
        EXPECT_EQ(abnormalMessages(), expectedMessages) << c.name;
        // Comparing the total as well ensures nothing else was logged beyond the expected drop
        // lines.
        EXPECT_EQ(logCapture->records.size(), expectedMessages.size()) << c.name;
    }
}

// Checks one drop line in full: warning text under the error type, the "Standard" category, the
// cause, and the frame bytes exactly as received with their count.
TEST_F(DataCoderTest, ADroppedFrameIsLoggedAtWarningWithItsBytesAsReceived)
{
    feed({hexBytes("C0 00 01 08 00 00 00 00 00 00 00 00 C0")});
    ASSERT_EQ(logCapture->records.size(), 1u);
    const auto& record = logCapture->records[0];
    EXPECT_EQ(record.type, foundation::SystemLogType::error);
    EXPECT_EQ(record.category, "Standard");
    EXPECT_TRUE(std::regex_match(
        record.line,
        std::regex(R"(\[Warning\] DataCoder\.cpp #\d+ logAbnomalCodeResponse\(recept:causeForLogging:\): )"
                   R"(Error! Recived abnormal data\. Skip and redelivery preview data\. Cause:Received BTID is unknown\. )"
                   R"(Date:C0 00 01 08 00 00 00 00 00 00 00 00 C0 Size: 13)")))
        << record.line;
}

// Causes that the cutter never produces, for frames handed over whole.
TEST(VehicleMessageDecoderTest, RejectsFramesTooShortToHoldAnId)
{
    // An empty input and a one-byte input are each rejected with their own length cause, and both
    // calls pass true.
    EXPECT_EQ(VehicleMessageDecoder::decodeReqestCode({}, true).abnormalCode, "Received data is empty.");
    const Bytes oneByte{0x00};
    EXPECT_EQ(VehicleMessageDecoder::decodeReqestCode(oneByte, true).abnormalCode,
              "Received data bytes count is less than 2.");
}

// Pins the frame builders to literal frames from the case table, so the tests that build frames
// with them feed the bytes the table already checks; bytes the arguments leave out come from the
// builders' defaults.
TEST_F(DataCoderTest, TheTestFramesMatchTheWireTables)
{
    namespace vehicle = testing_support::vehicle;
    EXPECT_EQ(vehicle::csrRequestFrame({.dspId = BtMekDspId::controlling_inpark, .ctrmd = 0xFC, .tgtmd = 1,
                                        .dist = 0x50, .lr = 1, .fb = 1}),
              hexBytes("C0 00 05 00 40 FC 01 50 05 00 BF 4E C0"));
    EXPECT_EQ(vehicle::detectionFrame({.FR_POS = 5, .FL_POS = 1, .FR_WRN = 1, .RL_WRN = 1, .RRC_WRN = 2, .RLC_WRN = 3}),
              hexBytes("C0 00 02 00 A5 00 00 00 1B 00 00 00 C0"));
    EXPECT_EQ(vehicle::informationFrame({.MV_FL = 1, .MV_FC = 1, .FLS_POS = 3, .FRS_WRN = 1}),
              hexBytes("C0 00 06 00 40 00 04 0D 00 00 00 00 C0"));
    EXPECT_EQ(vehicle::verificationFrame(BtIdtBtRq::parkOut, BtIdtDspId::ab_sys_confirm),
              hexBytes("C0 00 04 00 01 03 00 00 00 00 00 00 C0"));
    EXPECT_EQ(vehicle::abnormalityFrame(true, false), hexBytes("C0 00 08 00 80 00 00 00 00 00 00 00 C0"));
}

// The same stream, cut anywhere, gives the same records and the same log lines.
TEST_F(DataCoderTest, RecordsDoNotDependOnWhereTheStreamIsCut)
{
    namespace vehicle = testing_support::vehicle;
    // The fixed seed gives the same stream and the same cuts on every run, so a failing round can
    // be reproduced.
    std::mt19937 random(4711);
    // Valid frames are mixed with malformed pieces: an unknown id, a frame too short, stray bytes
    // starting with the escape byte, and a lone END. Joined at random, they also form frames that
    // straddle the borders between pieces.
    const std::vector<Bytes> pieces = {
        vehicle::csrRequestFrame({.dspId = BtMekDspId::sel_parkin_vertical, .counter = 0xD5}),
        vehicle::csrRequestFrame({.dspId = BtMekDspId::controlling_inpark, .lr = 1, .fb = 1, .wrongChecksum = true}),
        vehicle::detectionFrame({.FRC_POS = 6, .RL_POS = 2}),
        vehicle::informationFrame({.MV_RC = 1, .RRS_POS = 5}),
        vehicle::verificationFrame(BtIdtBtRq::parkInOrFowaback, BtIdtDspId::none),
        vehicle::abnormalityFrame(false, true),
        hexBytes("C0 00 03 00 00 00 00 00 00 00 00 00 C0"),
        hexBytes("C0 00 08 00 C0"),
        hexBytes("DB 00 41"),
        hexBytes("C0"),
    };
    Bytes stream;
    for (int i = 0; i < 400; ++i) {
        const Bytes& piece = pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
        stream.insert(stream.end(), piece.begin(), piece.end());
    }
    // A final END closes whatever the last piece left open, so the reference run leaves no pending
    // bytes that a cut run could treat differently.
    stream.push_back(0xC0);

    feed({stream});
    const auto wholeRecords = received;
    const auto wholeMessages = abnormalMessages();
    // Lower bounds on the reference run make sure there are many records and many drops to
    // compare; an empty reference would let every round pass.
    ASSERT_GT(wholeRecords.size(), 100u);
    ASSERT_GT(wholeMessages.size(), 50u);

    for (int round = 0; round < 20; ++round) {
        // Each round starts, like the reference run, from an empty store and no collected records
        // or log lines.
        willArbitrateData->initParam();
        received.clear();
        logCapture->records.clear();
        std::vector<Bytes> chunks;
        for (size_t begin = 0; begin < stream.size();) {
            // Cuts of 1 to 40 bytes come from the same generator, so each round cuts differently;
            // the last cut is shortened to end at the stream's end.
            const size_t length = std::uniform_int_distribution<size_t>(1, 40)(random);
            const size_t end = std::min(stream.size(), begin + length);
            chunks.emplace_back(stream.begin() + static_cast<ptrdiff_t>(begin), stream.begin() + static_cast<ptrdiff_t>(end));
            begin = end;
        }
        feed(chunks);
        EXPECT_EQ(received, wholeRecords) << "round " << round;
        EXPECT_EQ(abnormalMessages(), wholeMessages) << "round " << round;
    }
}

// A peer that never sends an END cannot make the buffer grow; the stream recovers at the next END.
TEST_F(DataCoderTest, BytesWithoutAFrameEndAreDroppedAtTheCap)
{
    // Thirteen chunks of 100 bytes with no END. After the eleventh chunk, 1100 bytes exceed the
    // 1024-byte cap named in the log line and are dropped in one go, leaving the last 200 bytes
    // pending.
    const Bytes noise(100, 0x41);
    for (int i = 0; i < 13; ++i) {
        coder->decode(noise);
        EXPECT_LT(willArbitrateData->recivedDataBuffer().copy().size(), FrameCutter::kMaxPendingBytes);
    }
    // The END opening this frame closes the 200 pending bytes into one frame, logged with an END
    // on each side as 202 bytes; the frame itself then decodes normally.
    feed({hexBytes("C0 00 08 00 80 00 00 00 00 00 00 00 C0")});

    EXPECT_EQ(received, std::vector<Record>{MekAbnormal{.DCUIDTER = 1}});
    // Exactly two lines are expected: the cap drop, then the rejected 202-byte frame.
    const auto lines = logCapture->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with("decode(data:): Dropped 1100 received bytes: no frame end within 1024 bytes."))
        << lines[0];
    EXPECT_TRUE(lines[1].ends_with(" Size: 202")) << "the rest up to the END is one rejected frame";
    EXPECT_TRUE(lines[1].find("Cause:Received data bytes count is not equal 11.") != std::string::npos);
}

// A peer sending frames faster than the main loop decodes them cannot fill the memory with them,
// however many a chunk holds: the frames waiting hold at most 256 KiB, and the unit repeats its state
// every cycle, so the oldest frames make way for the newest. A halt sent last is taken.
TEST_F(DataCoderTest, AFloodWaitsWithinABoundInBytesThatDropsTheOldestFrames)
{
    // Each case floods 12000 control-state requests whose distance is index / 100, and only the
    // very last one is a halt. The received count and the first record's distance show how many of
    // the oldest frames were dropped.
    struct Case {
        const char* name;
        int chunks;
        int framesPerChunk;
        size_t received;
        int firstDistance;
        const char* dropLine;
    };
    // A chunk of a hundred thirteen-byte frames is held as 1301 bytes and a hundred bounds of 16:
    // ninety such wait within 256 KiB.
    const Case cases[] = {
        {"chunks of a hundred frames", 120, 100, 9000, 30, "Dropped 3000 received frames: they came faster than they could be decoded."},
        {"one chunk of twelve thousand frames", 1, 12000, 9039, 29, "Dropped 2961 received frames: they came faster than they could be decoded."},
    };
    // With chunks of 100 frames, 90 chunks fit the bound (90 × 2901 = 261090 ≤ 262144 bytes) and
    // 91 would not, so 3000 frames drop and the first taken is index 3000, distance 30. One chunk
    // of 12000 drops 2961, so the first taken is index 2961, distance 29.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        logCapture->records.clear();
        const int frames = c.chunks * c.framesPerChunk;
        for (int chunk = 0; chunk < c.chunks; ++chunk) {
            Bytes bytes;
            for (int index = chunk * c.framesPerChunk; index < (chunk + 1) * c.framesPerChunk; ++index) {
                const bool last = index == frames - 1;
                const Bytes frame = testing_support::vehicle::csrRequestFrame(
                    {.dspId = last ? BtMekDspId::halt_btloss : BtMekDspId::controlling_inpark,
                     .dist = static_cast<uint8_t>(index / 100)});
                bytes.insert(bytes.end(), frame.begin(), frame.end());
            }
            // Every chunk is decoded before the loop runs, so the whole flood waits at the same
            // time.
            coder->decode(bytes);
        }
        time.runUntilIdle();

        ASSERT_EQ(received.size(), c.received);
        EXPECT_EQ(std::get<MekCsrReq>(received.front()).MEKDIST, c.firstDistance);
        // The halt is the flood's last frame, so finding it last shows that the newest frames are
        // the ones kept.
        EXPECT_EQ(std::get<MekCsrReq>(received.back()).MEKDSPID, BtMekDspId::halt_btloss) << "the newest frame is taken";
        const auto lines = logCapture->lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].ends_with(std::string("decode(data:): ") + c.dropLine)) << lines[0];

        // A single frame after the drain is taken, and no second drop line appears, so the bound
        // acts only while frames are waiting.
        feed({testing_support::vehicle::csrRequestFrame({.dist = 7})});
        EXPECT_EQ(received.size(), c.received + 1) << "frames are taken again once the main loop caught up";
        EXPECT_EQ(logCapture->lines().size(), 1u);
    }
}

// Frames decoded in a flood are decoded a cut at a time, each behind what else the main loop was
// given meanwhile: a flood of cuts of every length holds up the rest by one cut at most.
TEST_F(DataCoderTest, OtherMainLoopWorkWaitsBehindOneCutOfAFloodAtMost)
{
    // Each call gets the chunk grown by one more frame, so the calls carry 1, 2, …, 60 frames: 60
    // × 61 / 2 = 1830 frames in all, the count expected below.
    Bytes chunk;
    for (int frames = 1; frames <= 60; ++frames) {
        const Bytes frame = testing_support::vehicle::csrRequestFrame({.dist = static_cast<uint8_t>(frames)});
        chunk.insert(chunk.end(), frame.begin(), frame.end());
        coder->decode(chunk);
    }
    std::optional<size_t> receivedBefore;
    // Posted after all sixty decode calls, this task runs once the first cut has been decoded and
    // sees one record, the single frame of the first call.
    foundation::RunLoop::postToMain([this, &receivedBefore] { receivedBefore = received.size(); });
    time.runUntilIdle();
    EXPECT_EQ(receivedBefore, 1u) << "the work given after the flood waits for its first cut alone";
    EXPECT_EQ(received.size(), 1830u);
    // The last record is the final frame of the sixtieth call, distance 60, so order is kept
    // across cuts.
    EXPECT_EQ(std::get<MekCsrReq>(received.back()).MEKDIST, 60);
}

// The send cycles are timed on the send thread's own loop: without one there is no clock to time them.
TEST_F(DataCoderTest, EncodeOnAThreadWithoutARunLoopStopsWithTheReason)
{
    // The thread gets no run loop of its own, so encode must end the process with this message;
    // each dot in the pattern matches any one character.
    EXPECT_DEATH(
        {
            std::thread([this] { coder->encode(); }).join();
        },
        "DataCoder::encode.. runs on a thread without a run loop");
}

TEST_F(DataCoderTest, FramesStillQueuedWhenTheCoderGoesAwayAreDropped)
{
    // One whole frame and one short frame are queued, then the coder is destroyed before the loop
    // runs; afterwards neither the record nor the drop line may appear.
    coder->decode(hexBytes("C0 00 08 00 80 00 00 00 00 00 00 00 C0 C0 00 01 C0"));
    coder.reset();
    time.runUntilIdle();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(logCapture->records.empty());
}

} // namespace
