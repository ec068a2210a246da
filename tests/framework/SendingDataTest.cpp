#include "Internal/Model/SendingData.h"

#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace tolvane;
using Mount = MountActionOfTransmissionValue;

class SendingDataTest : public ::testing::Test {
protected:
    foundation::VirtualTime time;
    foundation::RunLoop& mainLoop = time.mainLoop();
    SendingData data;
};

TEST_F(SendingDataTest, StartsWithTheDefaultRecordAndNoTouch)
{
    EXPECT_EQ(data.operation(), SmpOperation());
    EXPECT_EQ(data.operation().btid, BtId::operation);
    EXPECT_EQ(data.lastOperationTime(), std::nullopt);
    EXPECT_FALSE(data.isActOn());
}

TEST_F(SendingDataTest, WritesOnlyTheGivenValues)
{
    data.updateOperationData({.act = BtSmpAct::on, .btn = BtSmpBtn::longpress, .sel = BtSmpSelMd::parkplan3});
    data.updateOperationData({.x = 5});
    const SmpOperation record = data.operation();
    EXPECT_EQ(record, (SmpOperation{.act = BtSmpAct::on, .x = 5, .btn = BtSmpBtn::longpress, .sel = BtSmpSelMd::parkplan3}));
    EXPECT_TRUE(data.isActOn());
    data.updateOperationData({.act = BtSmpAct::off});
    EXPECT_FALSE(data.isActOn());
}

// The echoed display id and the counter start pinned at def and 0, so plain updates cannot change
// them until the first mount or unmount.
TEST_F(SendingDataTest, PinnedValuesStartAtDefAndZero)
{
    data.updateOperationData({.act = BtSmpAct::on, .x = 5, .y = 5});
    data.updateOperationData({.disp = BtMekDspId::resume, .smpcnt = 7});
    EXPECT_EQ(data.operation().disp, BtMekDspId::def);
    EXPECT_EQ(data.operation().smpcnt, 0u);
    EXPECT_EQ(data.lastOperationTime(), time.now());
}

TEST_F(SendingDataTest, MountActionsDecideWhichDisplayIdIsSent)
{
    struct Step {
        std::optional<BtMekDspId> disp;
        Mount action;
        BtMekDspId sent;
    };
    using enum BtMekDspId;
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"unmount lets given ids through",
         {{resume, Mount::keep, def}, {resume, Mount::unmount, resume}, {controlling_inpark, Mount::keep, controlling_inpark},
          {std::nullopt, Mount::keep, controlling_inpark}}},
        {"a mounted id wins over given ones",
         {{halt_background, Mount::mount, halt_background}, {controlling_inpark, Mount::keep, halt_background},
          {std::nullopt, Mount::keep, halt_background}}},
        {"mounting nothing clears the pin and leaves the field",
         {{halt_background, Mount::mount, halt_background}, {std::nullopt, Mount::mount, halt_background},
          {resume, Mount::keep, resume}}},
        {"a later mount replaces the pin",
         {{halt_background, Mount::mount, halt_background}, {resume, Mount::mount, resume}, {arrival, Mount::keep, resume}}},
    };
    for (const auto& [name, steps] : cases) {
        data.initParam();
        for (size_t i = 0; i < steps.size(); ++i) {
            data.updateOperationData({.disp = steps[i].disp, .dispMountAction = steps[i].action});
            EXPECT_EQ(data.operation().disp, steps[i].sent) << name << ", step " << i;
        }
    }
}

TEST_F(SendingDataTest, MountActionsDecideWhichCounterIsSent)
{
    data.updateOperationData({.smpcnt = 25, .smpcntMountAction = Mount::mount});
    data.updateOperationData({.smpcnt = 30});
    EXPECT_EQ(data.operation().smpcnt, 25u);
    data.updateOperationData({.smpcnt = 30, .smpcntMountAction = Mount::unmount});
    EXPECT_EQ(data.operation().smpcnt, 30u);
    data.updateOperationData({.smpcnt = 31});
    EXPECT_EQ(data.operation().smpcnt, 31u);
    // Pinning the display id leaves the counter's pin alone and the other way round.
    data.updateOperationData({.disp = BtMekDspId::resume, .dispMountAction = Mount::mount, .smpcnt = 32});
    EXPECT_EQ(data.operation().smpcnt, 32u);
    EXPECT_EQ(data.operation().disp, BtMekDspId::resume);
}

TEST_F(SendingDataTest, StampsATouchOnlyWhenAFullPointLeavesTheOrigin)
{
    struct Case {
        const char* name;
        std::pair<uint32_t, uint32_t> from;
        OperationDataUpdate update;
        bool stamped;
    };
    const std::vector<Case> cases = {
        {"origin to (0, 7)", {0, 0}, {.x = 0, .y = 7}, true},
        {"origin to (7, 0)", {0, 0}, {.x = 7, .y = 0}, true},
        {"moving away from a point", {3, 4}, {.x = 5, .y = 6}, false},
        {"origin to origin", {0, 0}, {.x = 0, .y = 0}, false},
        {"x alone", {0, 0}, {.x = 7}, false},
        {"y alone", {0, 0}, {.y = 7}, false},
    };
    for (const Case& c : cases) {
        data.initParam();
        data.updateOperationData({.x = c.from.first, .y = c.from.second});
        const auto before = data.lastOperationTime();
        time.advance(1.5);
        data.updateOperationData(c.update);
        if (c.stamped)
            EXPECT_EQ(data.lastOperationTime(), time.now()) << c.name;
        else
            EXPECT_EQ(data.lastOperationTime(), before) << c.name;
    }
}

TEST_F(SendingDataTest, ReturningToTheOriginKeepsTheStampUntilTheNextTouch)
{
    data.updateOperationData({.x = 10, .y = 20});
    const double touched = time.now();
    time.advance(2.0);
    data.updateOperationData({.x = 0, .y = 0});
    EXPECT_EQ(data.lastOperationTime(), touched);
    time.advance(2.0);
    data.updateOperationData({.x = 1, .y = 1});
    EXPECT_EQ(data.lastOperationTime(), touched + 4.0);
}

TEST_F(SendingDataTest, InitParamRestoresTheStateAtCreation)
{
    data.updateOperationData({.act = BtSmpAct::on, .x = 9, .y = 9, .btn = BtSmpBtn::start, .sel = BtSmpSelMd::parkplan6,
                              .disp = BtMekDspId::resume, .dispMountAction = Mount::mount,
                              .smpcnt = 40, .smpcntMountAction = Mount::unmount});
    data.initParam();
    EXPECT_EQ(data.operation(), SmpOperation());
    EXPECT_EQ(data.lastOperationTime(), std::nullopt);
    data.updateOperationData({.disp = BtMekDspId::arrival, .smpcnt = 41});
    EXPECT_EQ(data.operation().disp, BtMekDspId::def);
    EXPECT_EQ(data.operation().smpcnt, 0u);
}

struct Schedule {
    std::vector<foundation::Seconds> gaps;
    std::vector<foundation::Seconds> mainLoopRuns = {};
};

// A held point under send cycles that come after the gaps given, the first at 0 s, and a main loop
// that runs at the times given, confirming every cycle sent before it. Answers when the guard sent
// the point back to (0, 0), or nothing if the hold lasted through every cycle.
std::optional<foundation::Seconds> whenTheGuardEndsTheHold(foundation::VirtualTime& time, const Schedule& schedule)
{
    const auto& sendGaps = schedule.gaps;
    const auto& mainLoopRuns = schedule.mainLoopRuns;
    SendingData record;
    record.updateOperationData({.act = BtSmpAct::on, .x = 300, .y = 400});
    const foundation::Seconds start = time.now();
    auto nextRun = mainLoopRuns.begin();
    foundation::Seconds sendTime = 0;
    uint64_t lastSent = 0;
    for (size_t cycle = 0; cycle <= sendGaps.size(); ++cycle) {
        if (cycle > 0)
            sendTime += sendGaps[cycle - 1];
        for (; nextRun != mainLoopRuns.end() && *nextRun < sendTime; ++nextRun)
            if (lastSent > 0)
                record.confirmHold(lastSent);
        time.advance(start + sendTime - time.now());
        const SendCycle sent = record.operationToSend(time);
        lastSent = sent.number;
        if (sent.operation.x == 0 && sent.operation.y == 0)
            return sendTime;
    }
    return std::nullopt;
}

std::vector<foundation::Seconds> repeated(const std::vector<foundation::Seconds>& pattern, foundation::Seconds lasting)
{
    std::vector<foundation::Seconds> gaps;
    for (foundation::Seconds total = 0; total < lasting;)
        for (const auto gap : pattern) {
            gaps.push_back(gap);
            total += gap;
        }
    return gaps;
}

std::vector<foundation::Seconds> every(foundation::Seconds period, foundation::Seconds from, foundation::Seconds until)
{
    std::vector<foundation::Seconds> times;
    for (int step = 0; from + step * period < until; ++step)
        times.push_back(from + step * period);
    return times;
}

// A whole-process pause at `start`: neither thread runs through it. Then the send thread's late cycle
// and its catch-up 10 ms later, and the main loop 30 ms after the late cycle; each runs every 50 and
// 120 ms around it.
Schedule pausedAt(foundation::Seconds start, foundation::Seconds pause)
{
    Schedule schedule{repeated({0.05}, start - 0.01), every(0.12, 0.0, start)};
    for (const auto gap : {pause, 0.01})
        schedule.gaps.push_back(gap);
    const auto sendingAfter = repeated({0.05}, 3);
    schedule.gaps.insert(schedule.gaps.end(), sendingAfter.begin(), sendingAfter.end());
    const auto runsAfter = every(0.12, start + pause + 0.03, 5);
    schedule.mainLoopRuns.insert(schedule.mainLoopRuns.end(), runsAfter.begin(), runsAfter.end());
    return schedule;
}

// However late some send cycles come, a main loop that stops confirming ends the hold once the send
// thread has run on time for 150 ms since the oldest cycle it left unconfirmed: late gaps count for
// neither side, and a catch-up cycle right after a late one counts only its own short gap.
TEST_F(SendingDataTest, AStuckMainLoopEndsTheHoldAfter150MillisecondsOfOnTimeSending)
{
    const struct {
        const char* pattern;
        Schedule schedule;
        foundation::Seconds endsAt;
    } rows[] = {
        {"every cycle on time", {repeated({0.05}, 5)}, 0.15},
        {"one late in three", {repeated({0.05, 0.05, 0.15}, 5)}, 0.30},
        {"one late in two", {repeated({0.05, 0.15}, 5)}, 0.45},
        {"late then on time", {repeated({0.15, 0.05}, 5)}, 0.60},
        {"a catch-up after each late one", {repeated({0.05, 0.05, 0.13, 0.02}, 5)}, 0.30},
        {"late, then a catch-up and on time", {repeated({0.15, 0.01, 0.05, 0.05}, 5)}, 0.47},
        {"confirmed until it sticks at 0.48 s", {repeated({0.05}, 5), every(0.05, 0.01, 0.48)}, 0.65},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pattern);
        const auto endedAt = whenTheGuardEndsTheHold(time, row.schedule);
        ASSERT_TRUE(endedAt.has_value());
        EXPECT_NEAR(*endedAt, row.endsAt, 1e-9);
    }
}

// A main loop that answers within 120 ms keeps the hold through five seconds, whatever the send thread's
// gaps; a pause of the whole process holds both threads up, so it ends no hold either.
TEST_F(SendingDataTest, AMainLoopThatKeepsConfirmingKeepsTheHold)
{
    const struct {
        const char* pattern;
        Schedule schedule;
    } rows[] = {
        {"a main loop every 120 ms", {repeated({0.05}, 5), every(0.12, 0.0, 5)}},
        {"a main loop every 120 ms, catch-ups after late cycles",
         {repeated({0.05, 0.05, 0.13, 0.02}, 5), every(0.12, 0.0, 5)}},
        {"a main loop every 120 ms, a catch-up at once after each late one",
         {repeated({0.05, 0.15, 0.0}, 5), every(0.12, 0.0, 5)}},
        {"a pause of 0.2 s", pausedAt(1.0, 0.2)},
        {"a pause of 0.5 s", pausedAt(1.0, 0.5)},
        {"a pause of 0.5 s long after the main loop last ran", pausedAt(1.1, 0.5)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(whenTheGuardEndsTheHold(time, row.schedule), std::nullopt);
    }
}

// The end of a hold is reported on the main loop once it runs again, once; the point stays at the
// origin until the touch lifts.
TEST_F(SendingDataTest, AnEndedHoldIsReportedOnceAndStaysOverUntilTheTouchLifts)
{
    int reported = 0;
    auto subscription = data.holdEndedByItself().sink([&reported](const std::monostate&) { ++reported; });
    data.updateOperationData({.act = BtSmpAct::on, .x = 300, .y = 400});
    SendCycle sent;
    for (int cycle = 0; cycle < 4; ++cycle) {
        sent = data.operationToSend(time);
        time.advance(0.05);
    }
    ASSERT_EQ(sent.operation.x, 0u);
    EXPECT_EQ(reported, 0) << "reported only once the main loop runs again";
    data.confirmHold(sent.number);
    data.confirmHold(sent.number);
    EXPECT_EQ(reported, 1);
    data.updateOperationData({.x = 310, .y = 410});
    EXPECT_EQ(data.operation().x, 0u);
    data.updateOperationData({.x = 0, .y = 0});
    data.updateOperationData({.x = 310, .y = 410});
    EXPECT_EQ(data.operationToSend(time).operation.x, 310u);
}

// Send cycles are numbered across a reset, so a confirmation still on its way from before it cannot
// stand for the cycles after it.
TEST_F(SendingDataTest, AConfirmationFromBeforeAResetConfirmsNoCycleAfterIt)
{
    data.updateOperationData({.act = BtSmpAct::on, .x = 300, .y = 400});
    const uint64_t beforeReset = data.operationToSend(time).number;
    data.initParam();
    data.updateOperationData({.act = BtSmpAct::on, .x = 300, .y = 400});
    SendCycle sent;
    for (int cycle = 0; cycle < 4; ++cycle) {
        time.advance(0.05);
        data.confirmHold(beforeReset);
        sent = data.operationToSend(time);
    }
    EXPECT_EQ(sent.operation.x, 0u);
}

} // namespace
