/*
 * Tests the file-descriptor input and output streams over a socket pair, on virtual time with two
 * named run loops in place of the receive and send threads. Each test makes streams from a
 * duplicate of the pair's near end, all sharing one ConnectionEnd whose callback the fixture
 * counts. It opens them through openOn on the loop they belong to, then acts at the far end and
 * runs the loops until idle. RecordingDelegate notes each event with the loop it arrived on and,
 * unless told not to, drains the input in reads of at most 1024 bytes. Tests then assert on event
 * order, threads, chunk sizes and stream status.
 */
#include "SocketPair.h"

#include "accessory/FdStreams.h"
#include "foundation/RunLoop.h"
#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using accessory::ConnectionEnd;
using accessory::FdInputStream;
using accessory::FdOutputStream;
using accessory::Stream;
using accessory::StreamEvent;
using accessory::StreamStatus;
using accessory_testing::SocketPair;
using foundation::VirtualTime;

// Records each event with the loop it arrived on; reads or not, as the test says.
class RecordingDelegate final : public accessory::StreamDelegate {
public:
    // loop holds the name of the run loop the event arrived on, or none when it came on no loop.
    struct Seen {
        Stream::Direction direction;
        StreamEvent event;
        std::string loop;
    };
    void stream(Stream& stream, StreamEvent event) override
    {
        auto* loop = foundation::RunLoop::current();
        seen.push_back({stream.direction(), event, loop ? loop->name() : "none"});
        // Reads only on hasBytesAvailable, and the cast assumes that event comes from an input
        // stream; with readChunks false the bytes stay waiting in the socket.
        if (event == StreamEvent::hasBytesAvailable && readChunks)
            readAll(static_cast<accessory::InputStream&>(stream));
    }
    void readAll(accessory::InputStream& input)
    {
        uint8_t buffer[1024];
        // Each count is recorded, including 0 at end of file; a negative count stops the loop
        // without being recorded. For example, 3000 waiting bytes give 1024, 1024 and 952.
        while (input.hasBytesAvailable()) {
            const long count = input.read(buffer, sizeof(buffer));
            if (count < 0)
                break;
            chunks.push_back(static_cast<size_t>(count));
        }
    }
    // Keeps only the events, in arrival order, for tests that ignore direction and loop.
    std::vector<StreamEvent> events() const
    {
        std::vector<StreamEvent> result;
        for (const auto& s : seen)
            result.push_back(s.event);
        return result;
    }
    std::vector<Seen> seen;
    std::vector<size_t> chunks;
    bool readChunks = true;
};

class FdStreamsTest : public ::testing::Test {
protected:
    // The ConnectionEnd callback raises connectionEnds; tests expect it to reach exactly 1 when
    // the connection ends.
    FdStreamsTest()
        : receiveLoop(time.makeLoop("receive")),
          sendLoop(time.makeLoop("send")),
          end(std::make_shared<ConnectionEnd>([this] { ++connectionEnds; }))
    {
    }

    // Schedules and opens a stream on `loop` as a session's user does there.
    void openOn(foundation::RunLoop& loop, const std::shared_ptr<Stream>& stream)
    {
        // The stream is captured by value, so it lives until the posted task runs; delegate and
        // loop are captured by reference and outlive the task because openOn waits for it below.
        loop.post([&, stream] {
            stream->setDelegate(delegate);
            stream->schedule(loop);
            stream->open();
        });
        // Runs until idle, so the open has finished and openCompleted has been delivered before
        // openOn returns.
        time.runUntilIdle();
    }

    // Declared first: the constructor makes both loops from it, and members are initialized in
    // declaration order.
    VirtualTime time;
    std::shared_ptr<foundation::RunLoop> receiveLoop;
    std::shared_ptr<foundation::RunLoop> sendLoop;
    int connectionEnds = 0;
    std::shared_ptr<ConnectionEnd> end;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    SocketPair pair;
};

TEST_F(FdStreamsTest, EventsArriveOnTheLoopEachStreamIsScheduledOn)
{
    auto input = FdInputStream::make(pair.dupNear(), end);
    auto output = FdOutputStream::make(pair.dupNear(), end);
    openOn(*receiveLoop, input);
    openOn(*sendLoop, output);
    pair.sendFromFar({1, 2, 3});
    time.runUntilIdle();

    std::vector<std::string> inputSeen, outputSeen;
    // Each event becomes a loop:event string per direction, so one comparison checks both the
    // thread and the order.
    for (const auto& seen : delegate->seen)
        (seen.direction == Stream::Direction::input ? inputSeen : outputSeen)
            .push_back(seen.loop + ":" + std::to_string(static_cast<int>(seen.event)));
    const auto on = [](const char* loop, StreamEvent event) {
        return std::string(loop) + ":" + std::to_string(static_cast<int>(event));
    };
    EXPECT_EQ(inputSeen, (std::vector<std::string>{on("receive", StreamEvent::openCompleted),
                                                   on("receive", StreamEvent::hasBytesAvailable)}));
    EXPECT_EQ(outputSeen, (std::vector<std::string>{on("send", StreamEvent::openCompleted),
                                                    on("send", StreamEvent::hasSpaceAvailable)}));
}

TEST_F(FdStreamsTest, WaitingBytesAreReadInPiecesOfTheRequestedSize)
{
    auto input = FdInputStream::make(pair.dupNear(), end);
    openOn(*receiveLoop, input);
    // 3000 bytes read through the delegate's 1024-byte buffer come out as 1024 + 1024 + 952.
    pair.sendFromFar(std::vector<uint8_t>(3000, 0xC0));
    time.runUntilIdle();
    EXPECT_EQ(delegate->chunks, (std::vector<size_t>{1024, 1024, 952}));
}

TEST_F(FdStreamsTest, EndOfFileEndsTheReadAndIsReportedOnce)
{
    auto input = FdInputStream::make(pair.dupNear(), end);
    openOn(*receiveLoop, input);
    pair.sendFromFar({7, 8});
    pair.closeFar();
    time.runUntilIdle();
    // A second run gives a repeated endEncountered the chance to arrive, which the count of one
    // below would catch.
    time.runUntilIdle();

    // The two bytes, then a read that returns 0 at end of file, after which nothing more is
    // waiting.
    EXPECT_EQ(delegate->chunks, (std::vector<size_t>{2, 0}));
    const auto events = delegate->events();
    EXPECT_EQ(std::count(events.begin(), events.end(), StreamEvent::endEncountered), 1);
    EXPECT_EQ(input->status(), StreamStatus::atEnd);
    EXPECT_FALSE(input->hasBytesAvailable());
    EXPECT_EQ(connectionEnds, 1);
}

TEST_F(FdStreamsTest, WritingToAUnitThatHungUpIsAnErrorNotASignal)
{
    auto output = FdOutputStream::make(pair.dupNear(), end);
    openOn(*sendLoop, output);
    pair.closeFar();
    const uint8_t frame[] = {0xC0, 1, 0xC0};
    long result = 0;
    // The write runs on sendLoop, the loop the output is scheduled on; the test process living on
    // to the checks is part of what is tested.
    sendLoop->post([&] { result = output->write(frame, sizeof(frame)); });
    time.runUntilIdle();

    EXPECT_EQ(result, -1);
    EXPECT_EQ(output->status(), StreamStatus::error);
    ASSERT_TRUE(output->streamError().has_value());
    EXPECT_FALSE(output->streamError()->empty());
    EXPECT_EQ(delegate->events().back(), StreamEvent::errorOccurred);
    EXPECT_EQ(connectionEnds, 1);
}

TEST_F(FdStreamsTest, SocketWithoutSpaceReportsSpaceWhenItReturns)
{
    auto output = FdOutputStream::make(pair.dupNear(), end);
    openOn(*sendLoop, output);
    // Cleared, so the check below sees only events that arrive after the socket has filled.
    delegate->seen.clear();
    const std::vector<uint8_t> block(64 * 1024, 0x55);
    size_t written = 0;
    long last = 1;
    sendLoop->post([&] {
        // Writes 64 KiB blocks while space is reported and each write takes bytes; a last attempt
        // follows if space is still claimed, so the task ends only once the stream reports none.
        while (output->hasSpaceAvailable() && (last = output->write(block.data(), block.size())) > 0)
            written += static_cast<size_t>(last);
        if (output->hasSpaceAvailable())
            last = output->write(block.data(), block.size());
    });
    time.runUntilIdle();
    EXPECT_GT(written, 0u);
    EXPECT_FALSE(output->hasSpaceAvailable());
    // No event reaches the delegate while the socket stays full.
    EXPECT_TRUE(delegate->seen.empty());

    // Every byte the writes accepted reaches the far end; draining it frees space, and the next
    // run delivers exactly one hasSpaceAvailable.
    EXPECT_EQ(pair.receiveAtFar().size(), written);
    time.runUntilIdle();
    EXPECT_EQ(delegate->events(), (std::vector<StreamEvent>{StreamEvent::hasSpaceAvailable}));
    EXPECT_TRUE(output->hasSpaceAvailable());
}

TEST_F(FdStreamsTest, CloseFromAnotherThreadRunsOnTheStreamsOwnLoop)
{
    auto input = FdInputStream::make(pair.dupNear(), end);
    openOn(*receiveLoop, input);
    // Called from the test's thread rather than the receive loop: the status stays open until that
    // loop runs the close.
    input->close();
    EXPECT_EQ(input->status(), StreamStatus::open);
    time.runUntilIdle();
    EXPECT_EQ(input->status(), StreamStatus::closed);

    // Bytes sent after the close are never read, so chunks stays empty.
    pair.sendFromFar({1});
    time.runUntilIdle();
    EXPECT_TRUE(delegate->chunks.empty());
}

TEST_F(FdStreamsTest, StreamNeverScheduledClosesAtOnce)
{
    auto input = FdInputStream::make(pair.dupNear(), end);
    // With no loop to run on, the close takes effect at once.
    input->close();
    EXPECT_EQ(input->status(), StreamStatus::closed);
}

TEST_F(FdStreamsTest, AStreamKeptUntilTheProcessEndsIsLetGoOfCleanly)
{
    // A child process of its own, so that the stream's holder is made before anything a stream's
    // scheduling makes, and is destroyed after it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style re-runs the test binary in the child; std::exit runs the destructors of
    // statics, so the stream kept in the local static is destroyed during exit, and any end other
    // than code 0 fails.
    EXPECT_EXIT(
        {
            static std::shared_ptr<Stream> keptToTheEnd;
            keptToTheEnd = FdInputStream::make(pair.dupNear(), end);
            openOn(*receiveLoop, keptToTheEnd);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FdStreamsTest, LoopAboutToStopClosesOnlyTheStreamsItCarries)
{
    auto input = FdInputStream::make(pair.dupNear(), end);
    auto output = FdOutputStream::make(pair.dupNear(), end);
    openOn(*receiveLoop, input);
    openOn(*sendLoop, output);
    // Posted onto the receive loop itself; only the input scheduled there is closed and loses its
    // delegate, while the output on the send loop stays open with its delegate.
    receiveLoop->post([&] { Stream::closeAllScheduledOn(*receiveLoop); });
    time.runUntilIdle();
    EXPECT_EQ(input->status(), StreamStatus::closed);
    EXPECT_FALSE(input->hasDelegate());
    EXPECT_EQ(output->status(), StreamStatus::open);
    EXPECT_TRUE(output->hasDelegate());
}

TEST_F(FdStreamsTest, NoEventReachesTheDelegateAfterTheClose)
{
    auto input = FdInputStream::make(pair.dupNear(), end);
    // Open and close happen in one task, before the loop can deliver openCompleted; the empty seen
    // list shows that events queued before the close are dropped as well.
    receiveLoop->post([&] {
        input->setDelegate(delegate);
        input->schedule(*receiveLoop);
        input->open();
        input->close();
    });
    time.runUntilIdle();
    EXPECT_TRUE(delegate->seen.empty());
}

// Its last owner lets go of the stream during its event, as a session ended on another thread may
// meanwhile; the delegate then still reads from it.
class LettingGoDelegate final : public accessory::StreamDelegate {
public:
    void stream(Stream& stream, StreamEvent event) override
    {
        if (event != StreamEvent::hasBytesAvailable || !owner)
            return;
        // Taken before the reset, to find out whether anything other than owner still keeps the
        // stream alive while its event is delivered.
        const std::weak_ptr<Stream> weak = owner;
        owner.reset();
        aliveAfterLettingGo = !weak.expired();
        if (!aliveAfterLettingGo)
            return;
        uint8_t byte = 0;
        // Reads one byte through the same stream reference the event arrived with, after owner was
        // let go.
        read = static_cast<accessory::InputStream&>(stream).read(&byte, 1);
    }
    std::shared_ptr<Stream> owner;
    bool aliveAfterLettingGo = false;
    long read = 0;
};

TEST_F(FdStreamsTest, AStreamLetGoOfDuringItsEventLivesUntilTheEventIsDelivered)
{
    auto input = FdInputStream::make(pair.dupNear(), end);
    const std::weak_ptr<Stream> weak = input;
    auto lettingGo = std::make_shared<LettingGoDelegate>();
    receiveLoop->post([&] {
        input->setDelegate(lettingGo);
        input->schedule(*receiveLoop);
        input->open();
        // Moving the stream leaves input empty, so owner becomes the test's only holder; the weak
        // pointer expiring afterwards shows the stream was freed once delivery ended.
        lettingGo->owner = std::move(input);
    });
    time.runUntilIdle();
    pair.sendFromFar({5});
    time.runUntilIdle();

    EXPECT_TRUE(lettingGo->aliveAfterLettingGo);
    EXPECT_EQ(lettingGo->read, 1);
    EXPECT_TRUE(weak.expired()) << "gone once its event was delivered";
}

} // namespace
