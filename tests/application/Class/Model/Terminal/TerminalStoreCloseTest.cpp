/*
 * Checks how TerminalStore ends a link: close timers, close and shutdown with their completions,
 * the session's end, and a store let go on the receive thread. It also checks when RunEnd ends the
 * link after a run. Each test builds on the LinkTest bench: connect() opens the link to the
 * listening unit, and the fakes and the recording delegate show what the store told the framework
 * and the screens. All waits are advances of the bench's virtual time, so the numbers in the
 * advances are the timings under test.
 */
#include "LinkTestBench.h"

#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"

namespace {

using link_testing::LinkTest;
using Strings = std::vector<std::string>;
using tolvane::CauseId;
using tolvane::RequiredDisplayId;

// Resetting this pointer stands for the run being over, which should keep the timer from telling
// any screen.
class TerminalStoreCloseTest : public LinkTest {
protected:
    // The run the close timers are started for.
    std::shared_ptr<const int> run = std::make_shared<const int>(0);
};

TEST_F(TerminalStoreCloseTest, CloseTimerWithoutDelegateClosesAfterTenSecondsSilently)
{
    connect();
    // With no interval given the timer waits ten seconds: still connected at 9.9 s, closed by 10.1
    // s.
    store->closeTimerStart(std::nullopt, false, run);
    time.advance(9.9);
    EXPECT_TRUE(store->isConnected());
    time.advance(0.2);
    EXPECT_FALSE(store->isConnected());
    EXPECT_FALSE(store->targetTerminalUdid().has_value());
    EXPECT_TRUE(delegate->calls.empty());
    EXPECT_EQ(link->calls.back(), "disconnected");
    time.advance(0.5);
    EXPECT_EQ(store->terminal(), nullptr); // both streams ended, so the terminal was let go
    // The unit got bytes from the send thread while the link was up.
    EXPECT_TRUE(unit->receive().size() > 0);
}

TEST_F(TerminalStoreCloseTest, CloseTimerWithDelegateReportsATimeOutWhileTheLinkIsUp)
{
    connect();
    // With the link still up when the two seconds end, the delegate hears of a timeout and the
    // timer is cleared.
    store->closeTimerStart(2.0, true, run);
    time.advance(2.0);
    EXPECT_EQ(delegate->calls, (Strings{"closeDidTimeOut"}));
    EXPECT_FALSE(store->isConnected());
    EXPECT_FALSE(store->hasCloseTimer());
}

TEST_F(TerminalStoreCloseTest, CloseTimerOfARunThatIsGoneClosesTheLinkAndTellsNoScreen)
{
    connect();
    store->closeTimerStart(2.0, true, run);
    // The run goes before the timer fires: the link still closes, but nothing reaches the
    // delegate.
    run.reset();
    time.advance(2.0);
    EXPECT_TRUE(delegate->calls.empty());
    EXPECT_FALSE(store->isConnected());
}

TEST_F(TerminalStoreCloseTest, CloseTimerWithDelegateReportsTheSessionEndWhenTheLinkIsAlreadyGone)
{
    connect();
    // The link is already closed when the timer starts, so at its end the delegate hears of the
    // session's end, not of a timeout.
    store->closeTerminal();
    store->closeTimerStart(1.0, true, run);
    time.advance(1.0);
    EXPECT_EQ(delegate->calls, (Strings{"sessionDidEnd"}));
}

TEST_F(TerminalStoreCloseTest, DepartureWithAPendingCloseTimerClosesAtOnceAndReportsTheEndOnce)
{
    connect();
    store->closeTimerStart(std::nullopt, true, run);
    // The unit hangs up while the ten-second timer is pending: the store closes on the departure
    // at once and drops the timer.
    unit->hangUp();
    time.advance(0.05);
    EXPECT_FALSE(store->isConnected());
    EXPECT_FALSE(store->hasCloseTimer());
    EXPECT_TRUE(logs.contains("Close terminal on notified EAAccessoryDidDisconnect."));
    // Waiting past the ten seconds checks that the dropped timer adds no second report.
    time.advance(15.0);
    EXPECT_EQ(delegate->calls, (Strings{"sessionDidEnd"}));
}

TEST_F(TerminalStoreCloseTest, CloseWithoutATerminalCallsTheCompletionAtOnce)
{
    int completed = 0;
    // With no terminal open, the completion runs on the next pass without waiting for any stream.
    store->close([&] { ++completed; });
    time.runUntilIdle();
    EXPECT_EQ(completed, 1);
}

TEST_F(TerminalStoreCloseTest, StreamsThatNeverEndAreForcedClosedOnTheirOwnThreadsAfterAboutThreeSeconds)
{
    connect();
    // Waited for without closing the terminal first, its streams never report their end.
    const auto session = store->terminal()->session();
    int completed = 0;
    store->close([&] { ++completed; });
    // At 2.8 s the streams still have their delegate and nothing has completed; forcing them
    // closed comes by 3 s.
    time.advance(2.8);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(session->inputStream()->hasDelegate());
    time.advance(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(logs.contains("Forced termination terminal socket(Input)."));
    EXPECT_TRUE(logs.contains("Forced termination terminal socket(Output)."));
    // Both streams end up closed and without a delegate, and the store lets the terminal go.
    for (const std::shared_ptr<accessory::Stream>& stream : {std::shared_ptr<accessory::Stream>(session->inputStream()),
                                                            std::shared_ptr<accessory::Stream>(session->outputStream())}) {
        EXPECT_EQ(stream->status(), accessory::StreamStatus::closed);
        EXPECT_FALSE(stream->hasDelegate());
    }
    EXPECT_EQ(store->terminal(), nullptr);
}

TEST_F(TerminalStoreCloseTest, ShutdownForgetsTheTargetAndCompletesOnceTheStreamsEnded)
{
    connect();
    int completed = 0;
    // The target is forgotten at once, before any stream has ended, so nothing reopens the link.
    store->shutdownTerminal([&] { ++completed; });
    EXPECT_FALSE(store->targetTerminalUdid().has_value());
    time.advance(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(store->terminal(), nullptr);
    // The streams end of themselves within half a second, so the forced close never fires.
    EXPECT_FALSE(logs.contains("Forced termination"));
}

// The end of a run's session: the unit reads one frame built after the sends stopped, from the
// newest record, and only then sees the link end; the store shuts down as shutdownTerminal does.
TEST_F(TerminalStoreCloseTest, TheSessionsEndSendsTheRecordOnceMoreBeforeTheLinkCloses)
{
    struct Case {
        const char* name;
        bool endsTheSession;
        int framesAfterTheClose;
    };
    // A shutdown builds no frame after the close; the session's end builds exactly one.
    const Case cases[] = {{"shutdown", false, 0}, {"the session's end", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connect();
        // The 0.2 s lets the link send some frames; reading them off the unit leaves only what
        // comes after the close.
        time.advance(0.2);
        unit->receive();
        const int framesBefore = coding->encoded;
        int completed = 0;
        const auto done = [&] { ++completed; };
        c.endsTheSession ? store->endSession(done) : store->shutdownTerminal(done);
        EXPECT_FALSE(store->targetTerminalUdid().has_value());
        time.advance(0.5);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(store->terminal(), nullptr);
        std::vector<uint8_t> builtSince;
        // The fake codec numbers its frames, so the bytes expected are rebuilt from every frame
        // number encoded since.
        for (int n = framesBefore + 1; n <= coding->encoded; ++n) {
            const auto frame = link_testing::FakeDataCodingModel::frame(static_cast<uint8_t>(n));
            builtSince.insert(builtSince.end(), frame.begin(), frame.end());
        }
        EXPECT_EQ(coding->encoded - framesBefore, c.framesAfterTheClose);
        EXPECT_EQ(unit->receive(), builtSince) << "the unit read every frame built since, and nothing else";
        EXPECT_FALSE(store->isConnected());
    }
}

// The receive thread holds the store while it hands a chunk to the codec; a pass of the main loop
// running meanwhile may let the store go, leaving the receive thread its last holder. Ending the
// store closes the link, which belongs to the main loop: it ends there, once the chunk is decoded.
TEST_F(TerminalStoreCloseTest, StoreLetGoWhileTheReceiveThreadHoldsItEndsOnTheMainLoop)
{
    connect();
    const std::weak_ptr<tolvane::app::TerminalStore> ending = store;
    // Cleared first so only the first chunk does this. Running one pass of the main loop from
    // inside decode lets the store go while the receive thread still holds it.
    coding->whileDecoding = [&] {
        coding->whileDecoding = nullptr;
        foundation::RunLoop::main().post([&] {
            tolvane::app::TerminalStore::destroyShared();
            store.reset();
        });
        foundation::RunLoop::main().runOnePass();
    };
    const foundation::Bytes chunk{0xC0, 0x00, 0x08, 0x08, 0x80, 0, 0, 0, 0, 0, 0, 0, 0xC0};
    unit->send(chunk);
    time.advance(0.01);
    EXPECT_TRUE(ending.expired());
    EXPECT_TRUE(logs.contains("deinit Method Called."));
    // The codec's lists are filled on the receive thread, so they are read under its lock.
    std::lock_guard lock(coding->mutex);
    EXPECT_EQ(coding->chunks, (std::vector<foundation::Bytes>{chunk}));
    // The chunk was decoded once, on the receive loop, even though the store ended meanwhile.
    EXPECT_EQ(coding->chunkLoops, Strings{"receive"});
}

// backgroundCloses is whether the first carEndedUnseen call, with false, asks the framework to
// finish and stops the link; noTransitionCloses is the same for the second call, with true.
struct FinishCase {
    const char* name;
    bool inBackground;
    std::optional<RequiredDisplayId> displayId;
    std::optional<CauseId> cause;
    bool backgroundCloses;
    bool noTransitionCloses;
};

// RunEnd is given only the run's progress and the framework fake; the null arguments leave it no
// screens.
class TerminalStoreRunEndTest : public LinkTest {
protected:
    // The run's end needs no screens here: only the framework and the link.
    std::shared_ptr<tolvane::app::RunEnd> runEnd =
        std::make_shared<tolvane::app::RunEnd>(std::make_shared<tolvane::app::RunProgress>(), nullptr, sdk, nullptr);
};

class TerminalStoreFinishTest : public TerminalStoreRunEndTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_F(TerminalStoreRunEndTest, EndTheCarReportsForARunThatIsOverTouchesNeitherTheFrameworkNorTheLink)
{
    connect();
    store->setBackground(true);
    // Finishing the run first turns both calls into no-ops: no finish request, no stop, and the
    // link still up a second later.
    runEnd->runProgress().finish();
    runEnd->carEndedUnseen(false, RequiredDisplayId::STOP, CauseId::USER_SELF);
    runEnd->carEndedUnseen(true, RequiredDisplayId::STOP, CauseId::USER_SELF);
    EXPECT_EQ(sdk->finishRequests, 0);
    EXPECT_FALSE(store->isConnectionStop());
    time.advance(1.0);
    EXPECT_TRUE(store->isConnected());
}

TEST_P(TerminalStoreFinishTest, RunThatIsOverEndsTheLinkAfterThreeTenthsOfASecond)
{
    const FinishCase& c = GetParam();
    connect();
    store->setBackground(c.inBackground);
    runEnd->carEndedUnseen(false, c.displayId, c.cause);
    EXPECT_EQ(sdk->finishRequests, c.backgroundCloses ? 1 : 0);
    EXPECT_EQ(store->isConnectionStop(), c.backgroundCloses);
    // The link stays up for 0.29 s and, where the case ends it, is closed by 0.31 s.
    time.advance(0.29);
    EXPECT_TRUE(store->isConnected());
    time.advance(0.02);
    EXPECT_EQ(store->isConnected(), !c.backgroundCloses);

    // A case whose first call already ended the link has nothing left for the second call to
    // check.
    if (!store->isConnected())
        return;
    runEnd->carEndedUnseen(true, c.displayId, c.cause);
    EXPECT_EQ(sdk->finishRequests, c.noTransitionCloses ? 1 : 0);
    time.advance(0.31);
    EXPECT_EQ(store->isConnected(), !c.noTransitionCloses);
}

// Each instance takes its case's name, so a failure names the row of the table.
INSTANTIATE_TEST_SUITE_P(
    Table, TerminalStoreFinishTest,
    ::testing::Values(
        FinishCase{"NothingGivenIsNoEnd", true, std::nullopt, std::nullopt, false, false},
        FinishCase{"ParkOutCompletedEnds", true, RequiredDisplayId::COMPLETE_PARK_OUT, std::nullopt, true, true},
        FinishCase{"ParkInCompletedEnds", true, RequiredDisplayId::COMPLETE_PARK_IN, CauseId::DEF, true, true},
        FinishCase{"ForegroundOnlyEndsWithoutTransition", false, RequiredDisplayId::COMPLETE_PARK_OUT, std::nullopt,
                   false, true},
        FinishCase{"StopByTheUserEnds", true, RequiredDisplayId::STOP, CauseId::USER_SELF, true, true},
        FinishCase{"StopOfTheSecondGroupWithoutAListedCauseGoesOn", true, RequiredDisplayId::STOP,
                   CauseId::LOW_BATTERY, false, false},
        FinishCase{"StopWithBrakeTimeOutEnds", true, RequiredDisplayId::STOP, CauseId::BREAK_TIMEOUT, true, true},
        FinishCase{"SystemCauseWithoutScreenEnds", true, RequiredDisplayId::DEF, CauseId::ABNORMAL_END, true, true},
        FinishCase{"SystemCheckBeforeParkOutEnds", true, RequiredDisplayId::START_PARK_OUT, CauseId::SYS_CONFIRM, true,
                   true},
        FinishCase{"HaltWithUserSelfGoesOn", true, RequiredDisplayId::HALT, CauseId::USER_SELF, false, false},
        FinishCase{"SystemScreenWithUserSelfGoesOn", true, RequiredDisplayId::DEF, CauseId::USER_SELF, false, false},
        // The battery-status cause is listed with category 10, which it never reaches: no end.
        FinishCase{"BatteryStatusWithoutScreenNeverEnds", true, RequiredDisplayId::DEF,
                   CauseId::ABNORMAL_BUTTERY_STATUS, false, false},
        FinishCase{"BatteryStatusStopNeverEnds", true, RequiredDisplayId::STOP, CauseId::ABNORMAL_BUTTERY_STATUS, false,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
