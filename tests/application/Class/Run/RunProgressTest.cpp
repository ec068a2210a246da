#include "Class/Run/RunProgress.h"

#include "Class/Model/CurrentHistoryId.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace {

using tolvane::CauseId;
using tolvane::RequiredDisplayId;
using tolvane::app::currentHistoryId;
using tolvane::app::ITransitionManager;
using tolvane::app::RunProgress;
using enum RequiredDisplayId;

TEST(RunProgressTest, TheCarsOpenQuestionAndEndLastUntilItAsksForSomethingElse)
{
    RunProgress run;
    run.noteRequest(HALT, CauseId::OUT_AREA);
    EXPECT_EQ(run.openQuestion(), (RunProgress::Request{HALT, CauseId::OUT_AREA}));
    run.noteRequest(OPERATE, CauseId::DEF);
    EXPECT_EQ(run.openQuestion(), std::nullopt);

    run.noteRequest(COMPLETE_PARK_OUT, CauseId::DEF);
    run.noteRequest(RESUME, CauseId::DEF);
    EXPECT_EQ(run.end(), (RunProgress::Request{COMPLETE_PARK_OUT, CauseId::DEF})) << "a question withdraws no end";
    run.noteRequest(SEL_PARK_OUT, CauseId::DEF);
    EXPECT_EQ(run.end(), std::nullopt) << "the run went on";
}

TEST(RunProgressTest, TheQuestionIsAskedOnceAsTheRunsScreenComesBackAfterTheBlankScreen)
{
    RunProgress run;
    run.runScreenShown(OPERATE);
    run.noteRequest(RESUME, CauseId::DEF);
    EXPECT_EQ(run.takeQuestionForReturn(), std::nullopt) << "the screen asks it itself while it is on show";

    run.runScreenCovered();
    EXPECT_EQ(run.takeQuestionForReturn(), (RunProgress::Request{RESUME, CauseId::DEF}));
    EXPECT_EQ(run.takeQuestionForReturn(), std::nullopt);
}

// Whatever the order the screens come down and the first screen goes on to the terms of use, the run
// that ended stays ended until its end is done, and the next one then takes the car's requests.
TEST(RunProgressTest, TheNextRunTakesTheCarsRequestsOnceTheRunBeforeHasEnded)
{
    const std::function<void(RunProgress&)> orders[] = {
        [](RunProgress& run) { run.begin(); run.finish(); },
        [](RunProgress& run) { run.finish(); run.begin(); },
        [](RunProgress& run) { run.finish(); },
    };
    for (const auto& endThenBegin : orders) {
        RunProgress run;
        run.runScreenShown(SENSING);
        run.beginEnding();
        run.noteRequest(SEL_PARK_IN, CauseId::DEF);
        run.runScreenShown(SEL_PARK_IN);
        EXPECT_TRUE(run.isEnding());
        EXPECT_EQ(run.runScreen(), SENSING) << "nothing moves an ending run";

        endThenBegin(run);
        EXPECT_FALSE(run.isEnding());
        EXPECT_EQ(run.runScreen(), std::nullopt);
        run.noteRequest(HALT, CauseId::OUT_AREA);
        run.runScreenShown(START_PARK_IN);
        EXPECT_EQ(run.openQuestion(), (RunProgress::Request{HALT, CauseId::OUT_AREA}));
        EXPECT_EQ(run.runScreen(), START_PARK_IN);
    }
}

// A run that reached its screens, or that the car ended before it got there, leaves its history row to
// its own close reason; one that went no further than the terms of use leaves it to the next run.
TEST(RunProgressTest, ARunThatWentOnOrWasEndedHasUsedItsHistoryRow)
{
    const std::function<void(RunProgress&)> ways[] = {
        [](RunProgress& run) { run.runScreenShown(SENSING); },
        [](RunProgress& run) { run.noteRequest(STOP, CauseId::LOSE_PATH); },
        [](RunProgress& run) { run.noteRequest(COMPLETE_PARK_IN, CauseId::DEF); },
        // The program's own end, with no word of the car.
        [](RunProgress& run) { run.endScreenShown([](ITransitionManager&) {}); },
    };
    for (const auto& goOn : ways) {
        currentHistoryId().set("row 1");
        RunProgress run;
        run.begin();
        run.noteRequest(START_PARK_IN, CauseId::DEF);
        EXPECT_FALSE(run.hasUsedHistoryRow("row 1")) << "asked to start only, at the terms of use";
        goOn(run);
        EXPECT_TRUE(run.hasGoneOn()) << "it has a session with the car to end";
        EXPECT_TRUE(run.hasUsedHistoryRow("row 1"));
        EXPECT_FALSE(run.hasUsedHistoryRow("row 2")) << "a row opened since, by a restart";
        currentHistoryId().set("row 2");
        run.begin();
        EXPECT_FALSE(run.hasUsedHistoryRow("row 2")) << "the next run starts on its own row";
    }
    currentHistoryId().set({});
}

// The run ends where the car stands at its end point or its end screen shows, and rests on that end
// screen until a screen of the run, another screen or a next run takes its place.
TEST(RunProgressTest, TheRunRestsOnItsEndScreenUntilAnotherScreenOrRunTakesItsPlace)
{
    const std::pair<const char*, std::function<void(RunProgress&)>> leaves[] = {
        {"a screen of the run", [](RunProgress& run) { run.runScreenShown(SEL_PARK_OUT); }},
        {"another screen", [](RunProgress& run) { run.runScreenGone(); }},
        {"the next run", [](RunProgress& run) { run.begin(); }},
        {"the run's end", [](RunProgress& run) { run.finish(); }},
    };
    for (const auto& [name, leave] : leaves) {
        RunProgress run;
        run.runScreenShown(OPERATE);
        EXPECT_FALSE(run.hasEnded());
        run.runScreenShown(REACH_POINT);
        EXPECT_TRUE(run.hasEnded()) << "the car stands at its end point";
        run.endScreenShown([](ITransitionManager&) {});
        ASSERT_TRUE(run.endScreen()) << name;
        EXPECT_EQ(run.runScreen(), std::nullopt);
        leave(run);
        EXPECT_FALSE(run.endScreen()) << name;
    }
}

} // namespace
