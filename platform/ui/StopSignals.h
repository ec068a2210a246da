#pragma once

#include "foundation/Clock.h"
#include "foundation/FdWatch.h"
#include "rx/Cancellable.h"

#include <functional>
#include <string>
#include <thread>

#include <csignal>

namespace foundation {
class RunLoop;
}

namespace ui {

// SIGTERM, SIGINT and SIGHUP (the terminal closed), taken from the first line of the program's main,
// before any other thread starts, whichever thread of the program's they are sent to: one sent to a
// single thread (`tgkill`) is taken as one sent to the program. One the launcher left ignored
// (nohup, a script's background job) stays ignored. Once the main loop runs they reach it as
// readable data (onSignal). Before, a start that does not reach the main loop within START_PATIENCE
// of one is ended there and then, with a line on the console naming what that end leaves open, so
// that nothing the start waits for keeps the program from ending. After, an end (one of them came,
// or endBegins) is finished within END_PATIENCE of its beginning (the first signal, whichever
// thread it came to) whatever holds it up where no thread of the program's can free it, a display
// that does not answer: without the main loop, status 0, what it must close closed and a line
// saying so. One lives in a process at a time: the signals have one handler.
class StopSignals {
public:
    static constexpr double START_PATIENCE = 1.0;
    static constexpr double END_PATIENCE = 5.0;
    // Of the end's patience, what is kept for closing without the main loop and saying so.
    static constexpr double CLOSING_PATIENCE = 1.0;

    // `leftOpen` says what a start ended that way leaves open ("the history row 12"), empty when
    // nothing: asked on another thread while the start is held up, it reads only what any may.
    // `closeWithoutTheMainLoop` closes what an end must close within `patience` and says how it went
    // ("the history row 12 closed"): called on another thread while the main loop is held up, it
    // touches nothing the main loop holds.
    explicit StopSignals(std::function<std::string()> leftOpen = {},
                         std::function<std::string(foundation::Seconds patience)> closeWithoutTheMainLoop = {});
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether one has come and waits for the main loop.
    bool arrived() const;
    // From now on each one calls `handler` on `loop`, one that came already too, for as long as the
    // handle lives: what the handler calls must outlive it. Once it is gone they wait unread, so
    // that any number of them during the end is that one end.
    [[nodiscard]] rx::Cancellable onSignal(foundation::RunLoop& loop, std::function<void()> handler);
    // The program ends for a reason of its own (its window closed): from now on the end is bounded.
    void endBegins();
    // The display went away under the main loop, which Qt leaves only to end the process, its other
    // threads running on: ends it first, status 1, what it must close closed and a line saying so.
    [[noreturn]] void displayWentAway() const;

private:
    // Ends the process when a signal comes and the main loop does not take it in time; else says
    // whether one came before the main loop took them over.
    bool guardTheStart() const;
    // Whether the end began; not when the program finished first.
    bool waitForTheEnd() const;
    // Ends the process when the end, once begun, does not finish in time: counted from the signal
    // that began it, whichever thread took it.
    void guardTheEnd(bool signalDuringTheStart) const;
    [[noreturn]] void endWithoutTheMainLoop(foundation::Seconds deadline) const;
    // What an end without the main loop closed, for its line: "<what>, " or nothing.
    std::string closedBy(foundation::Seconds deadline) const;
    void stopGuarding();

    const std::function<std::string()> leftOpen_;
    const std::function<std::string(foundation::Seconds)> closeWithoutTheMainLoop_;
    const foundation::SystemClock clock_;
    sigset_t signals_;
    // Readable once one has come: a byte with its number for each, written by whichever thread took it.
    int fd_ = -1;
    int writeEnd_ = -1;
    // Readable once the main loop takes the signals over, or the program ends before.
    int handedOver_ = -1;
    // Readable once the end has begun: the main loop took a signal, or the program ends for a reason
    // of its own. The guard alone reads it.
    int endBegun_ = -1;
    // Readable once the program has finished its end.
    int finished_ = -1;
    std::thread guard_;
    foundation::FdWatchRef watch_;
};

} // namespace ui
