#include "ui/StopSignals.h"

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// Each in a child process of its own, where the signal is sent to the process as a shell sends it,
// and no other thread of the test runner could take it.
class StopSignalsTest : public ::testing::Test {
protected:
    StopSignalsTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A stop that came while the start was held up was taken only once the main loop ran: never, when
// the start hung. The line said nothing of what the start had opened and only the orderly end closes.
TEST_F(StopSignalsTest, AStartThatDoesNotReachTheMainLoopWithinASecondOfOneEndsWithALineNamingWhatItLeavesOpen)
{
    struct Case {
        std::function<std::string()> leftOpen;
        const char* said;
    };
    const Case cases[] = {
        {[] { return std::string(); },
         "The program ends on SIGTERM: its start did not finish within a second of it; it leaves nothing open\\."},
        {[] { return std::string("the history row 12 of its run"); },
         "The program ends on SIGTERM: its start did not finish within a second of it; it leaves open the history row 12 "
         "of its run\\."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EXIT(
            {
                ui::StopSignals stops(c.leftOpen);
                ::kill(::getpid(), SIGTERM);
                // The start, held up for good.
                for (;;)
                    ::pause();
            },
            ::testing::ExitedWithCode(128 + SIGTERM), c.said);
    }
}

TEST_F(StopSignalsTest, OneThatCameDuringTheStartReachesTheMainLoopOnceItRuns)
{
    EXPECT_EXIT(
        {
            foundation::VirtualTime time;
            ui::StopSignals stops;
            ::kill(::getpid(), SIGHUP);
            while (!stops.arrived())
                ::poll(nullptr, 0, 1);
            const rx::Cancellable taking = stops.onSignal(foundation::RunLoop::main(), [] { std::_Exit(7); });
            time.runUntilIdle();
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(7), "");
}

// One a launcher left ignored (nohup, a script's background job) was taken as the others: the
// program ended on it.
TEST_F(StopSignalsTest, OneTheLauncherLeftIgnoredStaysIgnored)
{
    EXPECT_EXIT(
        {
            ::signal(SIGHUP, SIG_IGN);
            foundation::VirtualTime time;
            ui::StopSignals stops;
            ::kill(::getpid(), SIGHUP);
            const rx::Cancellable taking = stops.onSignal(foundation::RunLoop::main(), [] { std::_Exit(7); });
            time.runUntilIdle();
            std::_Exit(stops.arrived() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The handler called into the window's follower, which the end let go before its last steps: a
// signal during them crashed the program.
TEST_F(StopSignalsTest, OnesThatComeOnceTheHandleIsGoneWaitUnreadAndCallNothing)
{
    EXPECT_EXIT(
        {
            foundation::VirtualTime time;
            ui::StopSignals stops;
            {
                const rx::Cancellable taking = stops.onSignal(foundation::RunLoop::main(), [] { std::_Exit(7); });
            }
            ::kill(::getpid(), SIGTERM);
            ::kill(::getpid(), SIGINT);
            time.runUntilIdle();
            std::_Exit(stops.arrived() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// An end held up on the main loop for good, by a display that did not answer, held the program up
// with it: no signal reached the loop again, and the run's row was left open. A signal the main loop
// read first reached the guard only once the loop was free again: never, while it stayed held up.
TEST_F(StopSignalsTest, AnEndHeldUpOnTheMainLoopIsFinishedWithoutItClosingWhatItMustAndSayingSo)
{
    struct Case {
        const char* name;
        // Begins the end once the main loop has taken the signals over; whatever runs the loop is held up.
        void (*beginTheEnd)(ui::StopSignals&, foundation::VirtualTime&);
    };
    const Case cases[] = {
        {"a stop signal the main loop never reads", [](ui::StopSignals&, foundation::VirtualTime&) { ::kill(::getpid(), SIGTERM); }},
        {"the program's own end (its window closed)", [](ui::StopSignals& stops, foundation::VirtualTime&) { stops.endBegins(); }},
        // Sent to the main loop's thread alone, it is read there before any other thread could see it.
        {"a stop signal the main loop reads first",
         [](ui::StopSignals&, foundation::VirtualTime& time) {
             ::pthread_kill(::pthread_self(), SIGTERM);
             time.runUntilIdle();
         }},
        // Sent to one thread alone, it was seen only by a read on that thread: never, while it was held up.
        {"a stop signal to the held-up main loop's thread alone",
         [](ui::StopSignals&, foundation::VirtualTime&) { ::pthread_kill(::pthread_self(), SIGTERM); }},
        {"a stop signal to another thread alone",
         [](ui::StopSignals&, foundation::VirtualTime&) {
             std::thread other([] {
                 for (;;)
                     ::pause();
             });
             ::pthread_kill(other.native_handle(), SIGTERM);
             other.detach();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                // A guard that never ends the program fails the case rather than holding the tests up.
                ::alarm(60);
                foundation::VirtualTime time;
                ui::StopSignals stops({}, [](foundation::Seconds) { return std::string("the history row 12 closed"); });
                const rx::Cancellable taking = stops.onSignal(foundation::RunLoop::main(), [] {
                    for (;;)
                        ::pause();
                });
                c.beginTheEnd(stops, time);
                for (;;)
                    ::pause();
            },
            ::testing::ExitedWithCode(0),
            "The display did not answer; the program ended without it within 5 s of the end: the history row 12 "
            "closed, the link closed with the program, the window left as it was\\.");
    }
}

// The guard waited the whole 5 s for the main loop and only then closed the run's row, waiting on
// a store another program held for a second more.
TEST_F(StopSignalsTest, AnEndHeldUpOnTheMainLoopIsClosedWithinFiveSecondsOfItsSignal)
{
    EXPECT_EXIT(
        {
            ::alarm(60);
            foundation::VirtualTime time;
            const foundation::SystemClock clock;
            const foundation::Seconds sent = clock.now();
            ui::StopSignals stops({}, [&clock, sent](foundation::Seconds patience) {
                return std::string(patience > 0 && clock.now() + patience <= sent + 5.0 ? "closed in time" : "closed late");
            });
            const rx::Cancellable taking = stops.onSignal(foundation::RunLoop::main(), [] {});
            ::kill(::getpid(), SIGTERM);
            for (;;)
                ::pause();
        },
        ::testing::ExitedWithCode(0), "ended without it within 5 s of the end: closed in time, ");
}

} // namespace
