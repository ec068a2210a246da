/*
 * Drives a TerminalStore end to end through the LinkTest bench: a fake coding model, a listening
 * unit socket, recording delegate and link, and virtual time. Each test optionally connects, then
 * advances virtual time so the send cycle and the stream threads run, and checks encode counts,
 * logged lines and the bytes the unit reads. Covered behavior includes the 50 ms send cycle,
 * single sends, receive chunking, back-pressure from a stalled unit, hang-up and return, arrival
 * filtering, terminal-list notifications, Bluetooth power changes and mirroring of the SDK state.
 * Log assertions compare whole lines, so any change to the logged wording breaks them.
 */
#include "LinkTestBench.h"

#include "foundation/NotificationCenter.h"

#include <fstream>

namespace {

using link_testing::FakeDataCodingModel;
using link_testing::LinkTest;
using Strings = std::vector<std::string>;

class TerminalStoreLinkTest : public LinkTest {
protected:
    // Counts log lines that equal the message exactly; each bool comparison adds 0 or 1.
    int count(const std::string& message)
    {
        int n = 0;
        for (const auto& line : logs.messages())
            n += line == message;
        return n;
    }
    // The temporary stream is flushed and closed at the end of the statement, so the state is on
    // disk before the test next advances time.
    void writePowerFile(const char* state) { std::ofstream(folderPath() + "/bluetooth-power") << state; }
};

TEST_F(TerminalStoreLinkTest, CycleWritesTheEncodedFrameEveryFiftyMilliseconds)
{
    connect();
    // Drains whatever the unit has read so far, so each iteration compares only the frame of that
    // cycle.
    unit->receive();
    for (int cycle = 0; cycle < 4; ++cycle) {
        const int before = coding->encoded;
        time.advance(0.05);
        ASSERT_EQ(coding->encoded, before + 1);
        // The fake encodes frame n on its nth encode, so the newest frame carries the current
        // encode count.
        EXPECT_EQ(unit->receive(), FakeDataCodingModel::frame(static_cast<uint8_t>(coding->encoded)));
    }
    // The first frame is logged as hex with space separators.
    EXPECT_TRUE(logs.contains(foundation::hexString(FakeDataCodingModel::frame(1), " ")));
}

TEST_F(TerminalStoreLinkTest, StartingTheCycleTwiceKeepsTheFirst)
{
    connect();
    // The second start is only logged; exactly one extra encode per 50 ms below shows a single
    // cycle is running.
    store->startCycle();
    EXPECT_TRUE(logs.contains("PeriodicSendTask already exists. Method startCycle was skipped."));
    const int before = coding->encoded;
    time.advance(0.05);
    EXPECT_EQ(coding->encoded, before + 1);
}

TEST_F(TerminalStoreLinkTest, CycleWithoutATerminalEncodesNothing)
{
    store->startCycle();
    // Four cycle periods pass without a terminal, and none of them encodes.
    time.advance(0.2);
    EXPECT_EQ(coding->encoded, 0);
}

TEST_F(TerminalStoreLinkTest, SingleSendWritesOneFrameOnTheSendThreadAndNothingWithoutATerminal)
{
    // Before connect, a single send encodes nothing.
    store->enqueueSendTask();
    time.advance(0.001);
    EXPECT_EQ(coding->encoded, 0);
    connect();
    // Stopping the cycle leaves the single send as the only encoder, and the receive below drains
    // the frames written so far.
    store->stopCycle();
    unit->receive();
    store->enqueueSendTask();
    time.advance(0.001);
    EXPECT_EQ(coding->encoded, 1);
    EXPECT_EQ(unit->receive(), FakeDataCodingModel::frame(1));
}

TEST_F(TerminalStoreLinkTest, ReceivedChunksReachTheCodecOnTheReceiveThreadUnchanged)
{
    connect();
    // A 13-byte send arrives as one chunk.
    const foundation::Bytes small{0xC0, 0x00, 0x08, 0x08, 0x80, 0, 0, 0, 0, 0, 0, 0, 0xC0};
    unit->send(small);
    time.advance(0.01);
    unit->send(foundation::Bytes(3000, 0x55));
    time.advance(0.01);
    // The codec appends chunks on the receive thread, so they are read under its mutex.
    std::lock_guard lock(coding->mutex);
    // 3000 bytes split at 1024: 1024 + 1024 + 952, plus the small chunk makes four.
    ASSERT_EQ(coding->chunks.size(), 4u);
    EXPECT_EQ(coding->chunks[0], small);
    EXPECT_EQ(coding->chunks[1].size(), 1024u);
    EXPECT_EQ(coding->chunks[2].size(), 1024u);
    EXPECT_EQ(coding->chunks[3].size(), 952u);
    EXPECT_EQ(coding->chunkLoops, (Strings{"receive", "receive", "receive", "receive"}));
}

TEST_F(TerminalStoreLinkTest, StalledUnitNeverMakesThePendingOutputGrow)
{
    connect();
    unit->stopReading();
    // The unit stops reading: the socket fills, then every cycle keeps only the newest frame.
    int cycles = 0;
    // Cycles until bytes stay pending in the terminal, meaning the socket stopped taking them; the
    // cap keeps a failing build from looping forever.
    while (store->terminal()->writeData().empty() && cycles < 10000) {
        time.advance(0.05);
        ++cycles;
    }
    ASSERT_LT(cycles, 10000);
    for (int cycle = 0; cycle < 50; ++cycle)
        time.advance(0.05);
    // At most the rest of a started frame plus the newest frame stay pending, never a growing
    // queue.
    EXPECT_LE(store->terminal()->writeData().size(), 2 * FakeDataCodingModel::frame(0).size());
    EXPECT_TRUE(logs.contains("Dropped a stale frame that the terminal did not take."));

    // What the unit then reads is whole frames in order, ending with the newest.
    foundation::Bytes received = unit->receive();
    // One more cycle lets the terminal flush what it held once the unit reads again.
    time.advance(0.05);
    const foundation::Bytes rest = unit->receive();
    received.insert(received.end(), rest.begin(), rest.end());
    // Frames are 14 bytes, so whole frames give a multiple of 14.
    ASSERT_EQ(received.size() % 14, 0u);
    EXPECT_EQ(received.front(), 0xC0);
    EXPECT_EQ(foundation::Bytes(received.end() - 14, received.end()),
              FakeDataCodingModel::frame(static_cast<uint8_t>(coding->encoded)));
}

TEST_F(TerminalStoreLinkTest, UnitThatHangsUpIsADepartureAndEndsTheSession)
{
    connect();
    unit->hangUp();
    time.advance(0.05);
    EXPECT_FALSE(store->isConnected());
    EXPECT_EQ(delegate->calls, (Strings{"sessionDidEnd"}));
    EXPECT_EQ(link->calls.back(), "disconnected");
    EXPECT_FALSE(store->hasPeriodicSendTask());
    // The target udid is kept so a returning unit can be reopened.
    EXPECT_EQ(store->targetTerminalUdid(), kUnit); // kept: a returning unit is reopened
}

TEST_F(TerminalStoreLinkTest, ReturningUnitIsReopenedWhileTheApplicationIsActive)
{
    connect();
    unit->hangUp();
    time.advance(0.05);
    delegate->calls.clear();
    {
        // The unit comes back as a new socket.
        testing_support::ListeningUnitSocket replacement(folderPath(), "OTHER");
    }
    std::optional<testing_support::ListeningUnitSocket> back;
    unit->~ListeningUnitSocket();
    new (&unit) testing_support::ListeningUnitSocket(folderPath(), kUnit);
    time.advance(0.05);
    // The store reopens within one cycle, and the delegate reports the start and then three
    // successes.
    EXPECT_EQ(delegate->calls, (Strings{"willStart", "didSucceed", "didSucceed", "didSucceed"}));
    EXPECT_TRUE(unit->accept());
    EXPECT_TRUE(store->isConnected());
}

TEST_F(TerminalStoreLinkTest, ArrivalWhileInactiveIsSkipped)
{
    connect();
    unit->hangUp();
    time.advance(0.05);
    applicationState = 2;
    unit->~ListeningUnitSocket();
    new (&unit) testing_support::ListeningUnitSocket(folderPath(), kUnit);
    time.advance(0.05);
    // The arrival is logged as skipped, and no link is opened.
    EXPECT_TRUE(logs.contains("####Skipped(not active) EAAccessoryDidConnect."));
    EXPECT_FALSE(store->isConnected());
}

TEST_F(TerminalStoreLinkTest, ArrivalOfAUnitWithoutTheProtocolIsNotAuthenticated)
{
    // The descriptor lists only a protocol the store does not use, so the arrival is logged as not
    // authenticated.
    std::ofstream(folderPath() + "/ODD.json") << R"({"name": "odd", "protocolStrings": ["com.other"]})";
    testing_support::ListeningUnitSocket odd(folderPath(), "ODD");
    time.advance(0.01);
    EXPECT_TRUE(logs.contains("This accessory is not yet authenticated."));
}

TEST_F(TerminalStoreLinkTest, TerminalListPostsOnceForTheClearedListAndOncePerTerminal)
{
    int posts = 0;
    auto observation = foundation::NotificationCenter::defaultCenter().addObserver(
        tolvane::app::TerminalStore::eventTerminalListChangedKey, [&] { ++posts; });
    testing_support::ListeningUnitSocket second(folderPath(), "VIN0002");
    // Lets the second unit's arrival settle before the count is reset.
    time.runUntilIdle();
    posts = 0;
    store->refreshTerminalList();
    // Three posts: one for clearing the list and one for each of the two terminals, listed in
    // arrival order.
    EXPECT_EQ(posts, 3);
    ASSERT_EQ(store->terms().size(), 2u);
    EXPECT_EQ(store->terms()[0]->udid(), kUnit);
    EXPECT_EQ(store->terms()[1]->udid(), "VIN0002");
}

TEST_F(TerminalStoreLinkTest, BluetoothOffAndOnThroughTheBackendClosesAndReopensTheLink)
{
    connect();
    writePowerFile("poweredOff");
    time.advance(0.05);
    EXPECT_FALSE(store->isConnected());
    EXPECT_EQ(delegate->calls, (Strings{"sessionDidEnd"}));
    EXPECT_TRUE(logs.contains("Close terminal on notified EAAccessoryDidDisconnect."));

    writePowerFile("poweredOn");
    time.advance(0.05);
    EXPECT_TRUE(store->isConnected());
    EXPECT_TRUE(unit->accept());
    // The unit took a second connection after power returned.
    EXPECT_EQ(unit->accepted(), 2);
}

TEST_F(TerminalStoreLinkTest, PowerReturnSeenByTheCycleReopensTheLinkOnce)
{
    connect();
    // Setting the power object directly only logs the state; the link stays up until power
    // returns.
    power->setState(bt::PowerState::poweredOff);
    time.advance(0.1);
    EXPECT_TRUE(logs.contains("Bluetooth poweredOff"));
    EXPECT_TRUE(store->isConnected());
    power->setState(bt::PowerState::poweredOn);
    time.advance(0.2);
    // One reopen attempt, and one more second of cycles adds none.
    EXPECT_EQ(count("Try to reopen terminal."), 1);
    EXPECT_TRUE(store->isConnected());
    EXPECT_TRUE(unit->accept());
    EXPECT_EQ(unit->accepted(), 2);
    time.advance(1.0);
    EXPECT_EQ(count("Try to reopen terminal."), 1);
}

TEST_F(TerminalStoreLinkTest, OperatingStateOfTheFrameworkIsMirrored)
{
    // The subscription takes effect once the loop is idle; after that each state change is
    // mirrored at once, with no time advance.
    store->subscribeSdkState();
    time.runUntilIdle();
    sdkState->setSdkState(tolvane::SdkState::OPERATING);
    EXPECT_TRUE(store->isActOn());
    sdkState->setSdkState(tolvane::SdkState::TIMEOUT);
    EXPECT_FALSE(store->isActOn());
}

} // namespace
