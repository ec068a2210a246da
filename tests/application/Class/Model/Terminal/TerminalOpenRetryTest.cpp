#include "Class/Model/Terminal/TerminalOpenRetry.h"

#include "application/support/ScopedUserDefaults.h"

#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

using tolvane::app::TerminalOpenRetry;

// Retries that never open, started 0.25 s past a tick of a 0.5 s beat (the log heartbeat's) when
// there is one: when each try came, in milliseconds from the start, and the one result reported.
struct Retried {
    std::vector<long> tries;
    std::vector<bool> results;
};

Retried retryThreeTimes(std::optional<double> storedInterval, bool withBeat)
{
    testing_support::ScopedUserDefaults defaults;
    if (storedInterval)
        defaults->setDouble("TolvaneControl_intervalOfRetryOpenSession", *storedInterval);
    foundation::VirtualTime time;
    auto beat = withBeat ? time.mainLoop().scheduleTimer(0.5, true, [](foundation::Timer&) {}) : nullptr;
    time.advance(0.25);
    const double start = time.now();
    Retried retried;
    auto retry = std::make_shared<TerminalOpenRetry>();
    retry->start(
        3,
        [&] {
            retried.tries.push_back(std::lround((time.now() - start) * 1000));
            return false;
        },
        [&](bool result) { retried.results.push_back(result); });
    time.advance(10.0);
    return retried;
}

TEST(TerminalOpenRetryTest, TriesComeOnTheTicksOfAHalfSecondBeatStillOneIntervalApart)
{
    struct Case {
        std::optional<double> storedInterval;
        bool withBeat;
        std::vector<long> tries;
    };
    const std::vector<Case> cases = {
        // Due 1, 2 and 3 s after the start, they wait for the ticks a quarter second later.
        {std::nullopt, true, {1250, 2250, 3250}},
        {std::nullopt, false, {1000, 2000, 3000}},
        // A short interval waits at most half of itself: once for a tick, then on time.
        {0.2, true, {250, 400, 600}},
        {2.0, true, {2250, 4250, 6250}},
    };
    for (const Case& c : cases) {
        const Retried retried = retryThreeTimes(c.storedInterval, c.withBeat);
        EXPECT_EQ(retried.tries, c.tries) << "interval " << c.storedInterval.value_or(1.0) << ", beat " << c.withBeat;
        EXPECT_EQ(retried.results, (std::vector<bool>{false}));
    }
}

} // namespace
