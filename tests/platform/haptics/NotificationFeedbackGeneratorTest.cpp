/*
 * Checks the notification feedback generator against a recording haptics system. Preparing makes
 * and starts one engine that later pulses share. A failing step drops only the pulse that hit it,
 * and the next pulse tries again from the start.
 */
#include "haptics/NotificationFeedbackGenerator.h"
#include "support/RecordingHapticsSystem.h"

#include <gtest/gtest.h>

namespace {

using testing_support::RecordingHapticsSystem;

TEST(NotificationFeedbackGeneratorTest, PreparingMakesAndStartsOneEngineForEveryPulse)
{
    testing_support::ScopedRecordingHapticsSystem haptics;
    haptics::NotificationFeedbackGenerator generator;
    // Preparing ahead means both pulses that follow use the same engine.
    generator.prepare();
    generator.notifySuccess();
    generator.notifySuccess();

    EXPECT_EQ(haptics->enginesMade, 1);
    ASSERT_EQ(haptics->played.size(), 2u);
    // The played events match the pattern the generator publishes for success.
    EXPECT_EQ(haptics->played[0].events, haptics::NotificationFeedbackGenerator::successPattern().events());
}

TEST(NotificationFeedbackGeneratorTest, AFailingStepDropsThePulseAndTheNextOneTriesAgain)
{
    // Engine creation, engine start, player creation and player start each fail in turn.
    for (const auto step : {RecordingHapticsSystem::Step::engineCreation, RecordingHapticsSystem::Step::engineStart,
                            RecordingHapticsSystem::Step::playerCreation, RecordingHapticsSystem::Step::playerStart}) {
        testing_support::ScopedRecordingHapticsSystem haptics;
        haptics->failingStep = step;
        haptics::NotificationFeedbackGenerator generator;
        generator.notifySuccess();
        // The failed pulse plays nothing.
        EXPECT_TRUE(haptics->played.empty());

        // With the failure cleared, the next pulse starts the chain again and plays once.
        haptics->failingStep.reset();
        generator.notifySuccess();
        EXPECT_EQ(haptics->played.size(), 1u) << static_cast<int>(step);
    }
}

} // namespace
