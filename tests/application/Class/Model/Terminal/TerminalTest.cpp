/*
 * Exercises Terminal directly over scripted input and output streams: write buffering and partial
 * writes, stale-frame dropping, the order in which lines are logged, reads, closing, loop-affinity
 * checks and open failures. The fixture builds a Terminal for one accessory, gives it a session
 * around the scripted streams, and starts the send and receive centres on two virtual loops; the
 * destructor ends them. Each test scripts what the streams take or return and checks what was
 * offered, what stays pending in writeData and which lines were logged. A final test checks
 * TerminalStoreBase look-ups over a backend whose accessory list the test sets.
 */
#include "application/support/ScopedLogCapture.h"
#include "application/support/SharedLink.h"

#include "Class/Model/Terminal/Terminal.h"
#include "Class/Model/Terminal/TerminalStoreBase.h"

#include "accessory/AccessoryManager.h"
#include "accessory/InputStream.h"
#include "accessory/OutputStream.h"
#include "foundation/LoopChecker.h"
#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using foundation::Bytes;
using tolvane::app::Terminal;

// An output stream whose every write result the test scripts; it records what it was offered.
class ScriptedOutputStream final : public accessory::OutputStream {
public:
    // Tests set this to false to stand for a full stream.
    bool hasSpaceAvailable() const override { return space; }
    // Runs onWrite before recording anything, records the offered bytes, then returns the next
    // scripted result; once the script is empty it takes the whole buffer.
    long write(const uint8_t* buffer, size_t length) override
    {
        if (onWrite)
            onWrite();
        offered.emplace_back(buffer, buffer + length);
        if (results.empty())
            return static_cast<long>(length);
        const long result = results.front();
        results.pop_front();
        return result;
    }
    bool space = true;
    std::deque<long> results;
    std::vector<Bytes> offered;
    std::function<void()> onWrite;
};

// An input stream that hands out scripted reads, a 0 included.
class ScriptedInputStream final : public accessory::InputStream {
public:
    // Reports bytes while scripted reads remain; an empty entry makes read return 0.
    bool hasBytesAvailable() const override { return !reads.empty(); }
    long read(uint8_t* buffer, size_t maxLength) override
    {
        Bytes next = reads.front();
        reads.pop_front();
        const size_t count = std::min(next.size(), maxLength);
        std::copy(next.begin(), next.begin() + static_cast<long>(count), buffer);
        return static_cast<long>(count);
    }
    std::deque<Bytes> reads;
};

// Records received messages and ignores the stream events.
class RecordingTerminalDelegate final : public tolvane::app::TerminalDelegate {
public:
    void receivedMessage(const Bytes& message) override { messages.push_back(message); }
    void streamOpenCompleted() override {}
    void streamErrorOccurred() override {}
    void streamEndEncountered() override {}
    std::vector<Bytes> messages;
};

class TerminalTest : public ::testing::Test {
protected:
    // The accessory "Unit"/"VIN1" offers protocol "p"; the Terminal is made with no manager, so it
    // never opens a session of its own.
    TerminalTest()
        : accessory(std::make_shared<accessory::Accessory>("Unit", "VIN1", std::vector<std::string>{"p"}, 7)),
          terminal(Terminal::make(nullptr, accessory, "p"))
    {
        terminal->setDelegate(delegate);
        terminal->setSession(std::make_shared<accessory::Session>(accessory, "p", input, output));
        testing_support::startCentres(*sendLoop, *receiveLoop);
        // Lets both centres start on their loops before any test runs.
        time.runUntilIdle();
    }
    ~TerminalTest() override { testing_support::endCentres(time); }

    testing_support::ScopedLogCapture logs;
    foundation::VirtualTime time;
    std::shared_ptr<foundation::RunLoop> sendLoop = time.makeLoop("send");
    std::shared_ptr<foundation::RunLoop> receiveLoop = time.makeLoop("receive");
    accessory::AccessoryRef accessory;
    std::shared_ptr<ScriptedInputStream> input = std::make_shared<ScriptedInputStream>();
    std::shared_ptr<ScriptedOutputStream> output = std::make_shared<ScriptedOutputStream>();
    std::shared_ptr<RecordingTerminalDelegate> delegate = std::make_shared<RecordingTerminalDelegate>();
    std::shared_ptr<Terminal> terminal;
};

TEST_F(TerminalTest, PartialWriteRemovesExactlyTheWrittenBytesAndOffersTheRestAtOnce)
{
    // The script {3} makes the first write take 3 of 7 bytes; the remaining 4 are offered straight
    // away and taken whole.
    output->results = {3};
    terminal->write({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(output->offered, (std::vector<Bytes>{{1, 2, 3, 4, 5, 6, 7}, {4, 5, 6, 7}}));
    EXPECT_TRUE(terminal->writeData().empty());
}

TEST_F(TerminalTest, AnOperationFrameIsWrittenBeforeAnyLineAboutItIsMade)
{
    const std::vector<std::string> before = logs.messages();
    std::vector<std::string> loggedAtWrite;
    // Snapshots the log at the moment of the write; equality with the earlier snapshot shows that
    // nothing was logged before the bytes went out.
    output->onWrite = [&] { loggedAtWrite = logs.messages(); };
    terminal->_sendOperationData({0xC0, 0x01, 0xC0}, [] {
        tolvane::app::LogManager::print("The caller's line.", tolvane::app::LogLevel::information);
    });
    EXPECT_EQ(loggedAtWrite, before);
    const std::vector<std::string> after = logs.messages();
    EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(before.size()), after.end()),
              (std::vector<std::string>{"The caller's line.", "送信先名Unit、送信先シリアルナンバーVIN1", "C0 01 C0"}));
}

TEST_F(TerminalTest, StreamWithoutSpaceKeepsTheNewestFrameAndDropsAnOlderOneThatNeverStarted)
{
    // With no space nothing is offered; the second frame replaces the first, which never started,
    // and a later write drops {2,2} the same way.
    output->space = false;
    terminal->write({1, 1});
    terminal->write({2, 2});
    EXPECT_TRUE(output->offered.empty());
    EXPECT_EQ(terminal->writeData(), (Bytes{2, 2}));
    EXPECT_TRUE(logs.contains("Dropped a stale frame that the terminal did not take."));

    output->space = true;
    terminal->write({3, 3});
    EXPECT_EQ(output->offered, (std::vector<Bytes>{{3, 3}}));
}

TEST_F(TerminalTest, EachLineNamesThePlaceInTheSourceThatWroteIt)
{
    terminal->write({});
    output->space = false;
    terminal->write({1, 1});
    terminal->write({2, 2});
    const auto messages = logs.messages();
    // Holds the source position of each logged line, index for index with the messages; a missing
    // line maps to an empty string, which fails starts_with.
    const auto positions = logs.positions();
    auto positionOf = [&](const std::string& message) {
        const auto found = std::find(messages.begin(), messages.end(), message);
        return found == messages.end() ? std::string() : positions[static_cast<size_t>(found - messages.begin())];
    };
    const std::string empty = positionOf("writeData is empty.");
    const std::string dropped = positionOf("Dropped a stale frame that the terminal did not take.");
    EXPECT_TRUE(empty.starts_with("Terminal.cpp(")) << empty;
    EXPECT_TRUE(dropped.starts_with("Terminal.cpp(")) << dropped;
    EXPECT_NE(empty, dropped);
}

TEST_F(TerminalTest, UnsentRestOfAStartedFrameGoesOutAheadOfTheNewFrameInOneWrite)
{
    // The first write takes 2 of 4 bytes and the second returns 0, so {1,1} stays pending and is
    // sent ahead of the next frame in one offer: 1,1,2,2,2,2.
    output->results = {2, 0};
    terminal->write({1, 1, 1, 1});
    EXPECT_EQ(terminal->writeData(), (Bytes{1, 1}));
    output->results = {};
    terminal->write({2, 2, 2, 2});
    EXPECT_EQ(output->offered.back(), (Bytes{1, 1, 2, 2, 2, 2}));
    EXPECT_TRUE(terminal->writeData().empty());
}

TEST_F(TerminalTest, WriteThatTakesNothingEndsTheSendInsteadOfSpinning)
{
    // The first 0 ends the send, so only one offer is made and both bytes stay pending.
    output->results = {0, 0, 0};
    terminal->write({1, 2});
    EXPECT_EQ(output->offered.size(), 1u);
    EXPECT_TRUE(logs.contains("fixed-length stream and has reached its capacity."));
    EXPECT_EQ(terminal->writeData(), (Bytes{1, 2}));
}

TEST_F(TerminalTest, WriteErrorKeepsTheBytesForTheNextSend)
{
    // A -1 result logs an error and leaves the frame pending.
    output->results = {-1};
    terminal->write({9, 9});
    EXPECT_TRUE(logs.contains("Error! Failed to write data to the terminal."));
    EXPECT_EQ(terminal->writeData(), (Bytes{9, 9}));
}

TEST_F(TerminalTest, EmptyWriteWithNothingPendingOnlyWarns)
{
    terminal->write({});
    EXPECT_TRUE(logs.contains("writeData is empty."));
    EXPECT_TRUE(output->offered.empty());
}

TEST_F(TerminalTest, WriteWithoutASessionKeepsTheBytes)
{
    terminal->setSession(nullptr);
    terminal->write({5});
    EXPECT_EQ(terminal->writeData(), (Bytes{5}));
}

TEST_F(TerminalTest, ReadsAreHandedOnChunkByChunkAndAnEmptyReadReachesNobody)
{
    // The empty read is logged as 0 bytes but never handed to the delegate.
    input->reads = {{1, 2}, {}, {3}};
    terminal->readAvailableBytes(*input, Terminal::READ_CAPACITY);
    EXPECT_EQ(delegate->messages, (std::vector<Bytes>{{1, 2}, {3}}));
    EXPECT_TRUE(logs.contains("Received Message Log: Message=0 bytes"));
    EXPECT_TRUE(logs.contains("Received Message Log: Message=2 bytes"));
}

TEST_F(TerminalTest, ReadWithoutASessionIsSkipped)
{
    terminal->setSession(nullptr);
    input->reads = {{1}};
    terminal->readAvailableBytes(*input, Terminal::READ_CAPACITY);
    EXPECT_TRUE(delegate->messages.empty());
    EXPECT_TRUE(logs.contains("Skip readAvailableBytes method."));
}

TEST_F(TerminalTest, ClosingQueuesTheStreamClosesThatSetTheEndFlagsOnEachThread)
{
    // Close only queues the stream closes on their loops; the end flags are set once time
    // advances.
    terminal->close();
    EXPECT_FALSE(terminal->isInputStreamEndEncountered());
    time.advance(0.01);
    EXPECT_TRUE(terminal->isInputStreamEndEncountered());
    EXPECT_TRUE(terminal->isOutputStreamEndEncountered());
    EXPECT_TRUE(logs.contains("Close terminal socket(Input)."));
    EXPECT_TRUE(logs.contains("受信先名Unit、受信先シリアルナンバーVIN1"));
    EXPECT_TRUE(logs.contains("送信先名Unit、送信先シリアルナンバーVIN1"));
}

TEST_F(TerminalTest, EachSideStopsWhenCalledAwayFromTheLinkThreadOfItsFirstCall)
{
    if (!foundation::LoopChecker::isEnabled())
        GTEST_SKIP() << "this build does not check loops";
    // The first call on each side binds that side to its loop.
    sendLoop->post([this] { terminal->write({1}); });
    receiveLoop->post([this] { terminal->receivedMessage({2}); });
    time.runUntilIdle();
    // A later write from main breaks the send side's binding and dies; a receive call from the
    // send loop dies the same way.
    EXPECT_DEATH(terminal->write({3}), "Terminal was called on the loop \"main\"");
    EXPECT_DEATH(
        {
            sendLoop->post([this] { terminal->receivedMessage({4}); });
            time.runUntilIdle();
        },
        "Terminal was called on the loop \"send\"");
}

TEST_F(TerminalTest, OpeningWithoutAnAccessoryOrSessionFails)
{
    auto noAccessory = Terminal::make(nullptr, nullptr, "p");
    EXPECT_FALSE(noAccessory->open());
    EXPECT_FALSE(terminal->open()); // no backend makes a session
    EXPECT_TRUE(logs.contains("Failed to open terminal."));
}

// The look-ups over a backend that lists what the test says.
class ListedAccessories final : public accessory::AccessoryManager {
public:
    // Lists whatever the test sets; it makes no session and no power object.
    std::vector<accessory::AccessoryRef> connectedAccessories() const override { return accessories; }
    accessory::SessionRef openSession(const accessory::AccessoryRef&, const std::string&) override { return nullptr; }
    std::shared_ptr<bt::IBluetoothPower> bluetoothPower() const override { return nullptr; }
    std::vector<accessory::AccessoryRef> accessories;
};

TEST(TerminalStoreBaseTest, LookUpsSkipEmptySerialNumbersAndTakeTheFirstMatchingProtocol)
{
    testing_support::ScopedLogCapture logs;
    foundation::VirtualTime time;
    auto manager = std::make_shared<ListedAccessories>();
    auto make = [](std::string serial, std::vector<std::string> protocols) {
        return std::make_shared<accessory::Accessory>("n", std::move(serial), std::move(protocols), 1);
    };
    // The empty serial is skipped; S1 offers x, b, a and takes b, the first wanted one in its own
    // order; S2 has none; S3 takes a.
    manager->accessories = {make("", {"a"}), make("S1", {"x", "b", "a"}), make("S2", {"y"}), make("S3", {"a"})};
    tolvane::app::TerminalStoreBase base(manager);

    const auto list = base.getFetchList({"a", "b"});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->udid(), "S1");
    EXPECT_EQ(list[0]->accessoryProtocol(), "b");
    EXPECT_EQ(list[1]->udid(), "S3");
    EXPECT_TRUE(base.getFetchList({}).empty());
    EXPECT_TRUE(logs.contains("Fetched accessories."));

    // A udid look-up takes the first wanted protocol; an empty udid or an accessory without a
    // wanted protocol gives null.
    EXPECT_EQ(base.getTarminalWithTargetUDID("S1", {"a"})->accessoryProtocol(), "a");
    EXPECT_EQ(base.getTarminalWithTargetUDID("", {"a"}), nullptr);
    EXPECT_EQ(base.getTarminalWithTargetUDID("S2", {"a"}), nullptr);
}

} // namespace
