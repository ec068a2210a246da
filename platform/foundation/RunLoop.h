#pragma once

#include "foundation/Clock.h"
#include "foundation/FdWatch.h"
#include "foundation/Timer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>

namespace foundation {

// One run loop: a FIFO of posted tasks, timers in fire-date order and watched file descriptors.
// Implementations only decide how the loop wakes up, how it waits on descriptors and what "now" is
// (a Qt event loop in the program, virtual time in tests).
class RunLoop : public std::enable_shared_from_this<RunLoop> {
public:
    using Task = std::function<void()>;

    explicit RunLoop(std::string name);
    virtual ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    const std::string& name() const { return name_; }
    virtual const Clock& clock() const = 0;

    void post(Task task);
    // Runs `task` on this loop at the end of the pass it runs now on the calling thread, sparing the
    // loop a wake-up and a turn of its own; from outside such a pass, in its next pass (post()).
    void postAfterThisPass(Task task);
    // A non-positive interval fires on the next turn; a repeating timer's next fire is its last
    // scheduled fire plus the interval, and fires missed while the loop was busy (beyond the
    // timer's tolerance) are skipped.
    // A timer with a tolerance fires with the first other timer due within that long after it, if
    // any, instead of waking the loop on its own.
    TimerRef scheduleTimer(Seconds interval, bool repeats, Timer::Block block, Seconds tolerance = 0);
    // Lets a scheduled timer wait that long for a companion from its next fire on, or no longer (0).
    void setTolerance(Timer& timer, Seconds tolerance);
    // Reports on this loop whenever `fd` is ready for `condition`, until the watch is cancelled or
    // dropped. Call it on this loop's thread.
    FdWatchRef watchFd(int fd, FdCondition condition, FdWatch::Handler handler);

    // True while this loop runs a task or timer on the calling thread, or when it is the calling
    // thread's loop.
    bool isCurrent() const;

    // Runs `task` on the calling thread once the pass of a loop running there leaves nothing queued,
    // or after the next pass at the latest; at once when no pass runs there. A hand-off to another
    // thread made this way wakes that thread once for what a burst of work sends it.
    static void whenPassesSettle(Task task);

    // The calling thread's loop, or null.
    static RunLoop* current();
    // Whether a main loop is set and is current() here: main().isCurrent() in one look, for the
    // checks that run on every call of a main-loop object.
    static bool isMainCurrent();
    // The loop of the main thread. Everything the user interface and the framework state touch runs
    // here.
    static RunLoop& main();
    static bool hasMain();
    static bool isMainThread();
    // From any thread: queues `task` on the main loop, or drops it where none is set. Unlike
    // main().post(), it never meets a main loop that is being taken down: that loop is either still
    // the main loop and whole, or no longer reached.
    static void postToMain(Task task);
    // Makes `loop` the main loop and the calling thread the main thread (null clears it). Once it
    // returns, no postToMain() reaches the loop it replaced.
    static void setMain(RunLoop* loop);
    static void setCurrentForThisThread(RunLoop* loop);

    // Runs the posted tasks queued so far, the handlers of ready descriptors and every timer due at
    // `now`. Returns true if it did work.
    bool runOnePass();
    // When the loop must next run its timers: the earliest fire date, or a tolerant timer's later
    // companion.
    std::optional<Seconds> nextTimerDate() const;
    bool hasPendingTasks() const;
    // Runs what waits for the passes to settle (whenPassesSettle()); runOnePass() calls it, and a
    // loop that will run no more passes calls it last.
    void settle();
    // Lets go of the tasks and timers queued so far without running them, for a loop whose work is
    // over: the timers are invalidated, for whoever holds one. What is queued afterwards runs.
    void dropWaitingWork();

protected:
    // A loop's destructor calls it first, so that a loop destroyed as the main loop stops being
    // reached before its own part goes.
    void leaveMainRole();
    // Called from any thread after a task or timer was added, except by a timer's change made
    // inside a pass on the loop's own thread: the loop looks at its timers again when the pass ends.
    virtual void wake() = 0;
    // A loop that waits on descriptors through its own event loop takes each new watch here, follows
    // it through its change hook and returns true; by default every pass polls the watches instead.
    virtual bool attachFdWatch(const FdWatchRef&) { return false; }
    void setFdWatchChangeHook(FdWatch& watch, std::function<void(FdWatch&)> hook);

private:
    bool hasNothingToDoAt(Seconds now) const;
    bool isPassingHere() const;
    void addSettledTask(Task task);
    bool runTimersDueAt(Seconds now);
    void settleUnlessATaskWaits();
    bool runReadyFdWatches();
    // Called with the mutex held. Returns what it swept, to be let go once the mutex is released: a
    // timer's block may hold objects whose destructors come back to this loop.
    [[nodiscard]] std::vector<TimerRef> sweepInvalidatedTimersOnceGrown();
    static bool laterFirst(const TimerRef& a, const TimerRef& b);

    const std::string name_;
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    std::vector<Task> settledTasks_; // for when the passes settle, run on the passes' thread
    bool settledTasksWaitedAPass_ = false;
    mutable std::vector<TimerRef> timers_; // kept as a heap on the fire date
    size_t sweepTimersAt_ = 0;
    std::vector<std::weak_ptr<FdWatch>> polledWatches_;
    // Reused by the passes that poll, on the loop's thread.
    std::vector<FdWatchRef> pollingWatches_;
    std::vector<pollfd> pollingFds_;
    uint64_t nextSequence_ = 0;
};

} // namespace foundation
