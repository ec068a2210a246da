#pragma once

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
// before any other thread starts: none of them interrupts a thread from then on. One the launcher
// left ignored (nohup, a script's background job) stays ignored. Once the main loop runs they reach
// it as readable data (onSignal). Before, a start that does not reach the main loop within
// START_PATIENCE of one is ended there and then, with a line on the console naming what that end
// leaves open, so that nothing the start waits for keeps the program from ending.
class StopSignals {
public:
    static constexpr double START_PATIENCE = 1.0;

    // `leftOpen` says what a start ended that way leaves open ("the history row 12"), empty when
    // nothing: asked on another thread while the start is held up, it reads only what any may.
    explicit StopSignals(std::function<std::string()> leftOpen = {});
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether one has come and waits for the main loop.
    bool arrived() const;
    // From now on each one calls `handler` on `loop`, one that came already too, for as long as the
    // handle lives: what the handler calls must outlive it. Once it is gone they wait unread, so
    // that any number of them during the end is that one end.
    [[nodiscard]] rx::Cancellable onSignal(foundation::RunLoop& loop, std::function<void()> handler);

private:
    // Ends the process when a signal comes and the main loop does not take it in time.
    void guardTheStart() const;
    void stopGuarding();

    const std::function<std::string()> leftOpen_;
    sigset_t signals_;
    int fd_ = -1;
    // Readable once the main loop takes the signals over, or the program ends before.
    int handedOver_ = -1;
    std::thread guard_;
    foundation::FdWatchRef watch_;
};

} // namespace ui
