// A short random walk of a user through the window from the terms of use, with a fixed seed, by
// the rules scripts/random-walk checks: the walk `scripts/random-walk --seed 202 --walks 1 --steps 30`
// takes, give or take what the machine's timing changes on the way.

#include "RandomWalk.h"

namespace standalone {
namespace {

TEST_F(RandomWalk, AShortWalkWithAFixedSeedLeavesNoDeadEnd)
{
    constexpr quint64 kSeed = 202;
    constexpr int kSteps = 30;
    constexpr qint64 kMostMs = 4 * 60 * 1000;
    walk({.seed = kSeed, .steps = kSteps, .deadline = QDeadlineTimer(kMostMs), .findings = {}});
}

} // namespace
} // namespace standalone
