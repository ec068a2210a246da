// One random walk of a user through the program's window against the simulated unit, from the
// terms of use to an end screen, its step budget, its time or the first broken rule. Run by
// scripts/random-walk, which picks the seeds and the scale, runs one walk after another and sums
// them up; it is no test.
//
//   TOLVANE_WALK_SEED      the walk's seed (default: a random one)
//   TOLVANE_WALK_STEPS     the most steps it takes (default 150)
//   TOLVANE_WALK_SECONDS   the most seconds it walks (default 900)
//   TOLVANE_WALK_FINDINGS  a folder for a failure's report and picture

#include "RandomWalk.h"

#include <random>

namespace standalone {
namespace {

int setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

quint64 seed()
{
    bool ok = false;
    const quint64 given = qEnvironmentVariable("TOLVANE_WALK_SEED").toULongLong(&ok);
    return ok ? given : std::random_device()();
}

TEST_F(RandomWalk, FromTheTermsOfUse)
{
    walk({.seed = seed(),
          .steps = setting("TOLVANE_WALK_STEPS", 150),
          .deadline = QDeadlineTimer(qint64(setting("TOLVANE_WALK_SECONDS", 900)) * 1000),
          .findings = qEnvironmentVariable("TOLVANE_WALK_FINDINGS")});
}

} // namespace
} // namespace standalone
