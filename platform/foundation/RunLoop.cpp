#include "foundation/RunLoop.h"

#include "foundation/FatalError.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <utility>

#include <poll.h>

namespace foundation {
namespace {

thread_local RunLoop* tlsCurrent = nullptr;
thread_local RunLoop* tlsPassing = nullptr;
std::atomic<RunLoop*> mainLoop{nullptr};
// Held while the main loop is replaced and while another thread posts to it, so that a loop taken
// down after it was replaced never has a post in progress.
std::mutex mainRoleMutex;
std::atomic<std::thread::id> mainThreadId{};

// Repeating timers need a positive period or they would starve the loop.
constexpr Seconds kMinimumRepeatInterval = 0.0001;
// So many timers wait at least before their heap is swept of the invalidated: more than a loop keeps
// in the normal run of things, which then never pays for a sweep.
constexpr size_t kTimersBeforeASweep = 1024;

class PassScope {
public:
    explicit PassScope(RunLoop* loop) : previousCurrent_(tlsCurrent), previousPassing_(tlsPassing)
    {
        tlsCurrent = loop;
        tlsPassing = loop;
    }
    ~PassScope()
    {
        tlsCurrent = previousCurrent_;
        tlsPassing = previousPassing_;
    }

private:
    RunLoop* previousCurrent_;
    RunLoop* previousPassing_;
};

} // namespace

bool RunLoop::laterFirst(const TimerRef& a, const TimerRef& b)
{
    const Seconds dateA = a->fireDate();
    const Seconds dateB = b->fireDate();
    return dateA != dateB ? dateA > dateB : a->sequence_ > b->sequence_;
}

RunLoop::RunLoop(std::string name) : name_(std::move(name)) {}

RunLoop::~RunLoop()
{
    leaveMainRole();
    if (tlsCurrent == this)
        tlsCurrent = nullptr;
}

void RunLoop::post(Task task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake();
}

void RunLoop::postAfterThisPass(Task task)
{
    if (isPassingHere())
        addSettledTask(std::move(task));
    else
        post(std::move(task));
}

TimerRef RunLoop::scheduleTimer(Seconds interval, bool repeats, Timer::Block block, Seconds tolerance)
{
    if (repeats && !(interval >= kMinimumRepeatInterval))
        interval = kMinimumRepeatInterval;
    const Seconds delay = interval > 0 ? interval : 0;
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(block), clock().now() + delay,
                                         tolerance > 0 ? tolerance : 0);
    std::vector<TimerRef> swept;
    {
        std::lock_guard lock(mutex_);
        swept = sweepInvalidatedTimersOnceGrown();
        timer->sequence_ = nextSequence_++;
        timers_.push_back(timer);
        std::push_heap(timers_.begin(), timers_.end(), laterFirst);
    }
    if (!isPassingHere())
        wake();
    return timer;
}

std::vector<TimerRef> RunLoop::sweepInvalidatedTimersOnceGrown()
{
    // An invalidated timer would wait in the heap, with its block, until its date: one replaced on
    // every event of a flood would keep the flood's worth. Sweeping whenever the heap has doubled
    // since the last sweep costs each timer a constant share.
    std::vector<TimerRef> swept;
    if (timers_.size() < sweepTimersAt_)
        return swept;
    const auto kept =
        std::partition(timers_.begin(), timers_.end(), [](const TimerRef& timer) { return timer->isValid(); });
    swept.assign(std::make_move_iterator(kept), std::make_move_iterator(timers_.end()));
    timers_.erase(kept, timers_.end());
    std::make_heap(timers_.begin(), timers_.end(), laterFirst);
    sweepTimersAt_ = std::max(kTimersBeforeASweep, 2 * timers_.size());
    return swept;
}

void RunLoop::setTolerance(Timer& timer, Seconds tolerance)
{
    {
        std::lock_guard lock(mutex_);
        timer.tolerance_.store(tolerance > 0 ? tolerance : 0);
    }
    // A shorter wait may bring the loop's next wake-up forward.
    if (!isPassingHere())
        wake();
}

FdWatchRef RunLoop::watchFd(int fd, FdCondition condition, FdWatch::Handler handler)
{
    auto watch = std::make_shared<FdWatch>(fd, condition, std::move(handler));
    if (!attachFdWatch(watch)) {
        std::lock_guard lock(mutex_);
        polledWatches_.push_back(watch);
    }
    return watch;
}

void RunLoop::setFdWatchChangeHook(FdWatch& watch, std::function<void(FdWatch&)> hook)
{
    watch.setChangeHook(std::move(hook));
}

bool RunLoop::runReadyFdWatches()
{
    // The lists are kept from pass to pass, so that a pass allocates nothing; a pass nested in a
    // handler makes lists of its own.
    std::vector<FdWatchRef> watches = std::exchange(pollingWatches_, {});
    std::vector<pollfd> fds = std::exchange(pollingFds_, {});
    {
        std::lock_guard lock(mutex_);
        std::erase_if(polledWatches_, [](const std::weak_ptr<FdWatch>& weak) {
            auto watch = weak.lock();
            return !watch || !watch->isValid();
        });
        for (const auto& weak : polledWatches_)
            if (auto watch = weak.lock(); watch && watch->isEnabled()) {
                fds.push_back({watch->fd(), static_cast<short>(watch->condition() == FdCondition::readable ? POLLIN : POLLOUT), 0});
                watches.push_back(std::move(watch));
            }
    }
    bool ran = false;
    if (!watches.empty() && ::poll(fds.data(), fds.size(), 0) > 0)
        for (size_t i = 0; i < watches.size(); ++i) {
            if (fds[i].revents & POLLNVAL) {
                // The descriptor was closed under its watch; reporting it would never end.
                watches[i]->cancel();
            } else if (fds[i].revents != 0 && watches[i]->isEnabled()) {
                watches[i]->notify();
                ran = true;
            }
        }
    watches.clear();
    fds.clear();
    pollingWatches_ = std::move(watches);
    pollingFds_ = std::move(fds);
    return ran;
}

bool RunLoop::isCurrent() const
{
    return tlsCurrent == this;
}

RunLoop* RunLoop::current()
{
    return tlsCurrent;
}

bool RunLoop::isMainCurrent()
{
    const RunLoop* loop = tlsCurrent;
    return loop && loop == mainLoop.load();
}

RunLoop& RunLoop::main()
{
    RunLoop* loop = mainLoop.load();
    if (!loop)
        fatalError("no main run loop was set");
    return *loop;
}

bool RunLoop::hasMain()
{
    return mainLoop.load() != nullptr;
}

bool RunLoop::isMainThread()
{
    return std::this_thread::get_id() == mainThreadId.load();
}

void RunLoop::postToMain(Task task)
{
    std::lock_guard lock(mainRoleMutex);
    if (RunLoop* loop = mainLoop.load())
        loop->post(std::move(task));
}

void RunLoop::leaveMainRole()
{
    std::lock_guard lock(mainRoleMutex);
    RunLoop* self = this;
    mainLoop.compare_exchange_strong(self, nullptr);
}

void RunLoop::setMain(RunLoop* loop)
{
    {
        std::lock_guard lock(mainRoleMutex);
        mainLoop.store(loop);
    }
    mainThreadId.store(loop ? std::this_thread::get_id() : std::thread::id{});
    tlsCurrent = loop;
}

void RunLoop::setCurrentForThisThread(RunLoop* loop)
{
    tlsCurrent = loop;
}

void RunLoop::whenPassesSettle(Task task)
{
    if (RunLoop* loop = tlsPassing)
        loop->addSettledTask(std::move(task));
    else
        task();
}

bool RunLoop::isPassingHere() const
{
    return tlsPassing == this;
}

void RunLoop::addSettledTask(Task task)
{
    std::lock_guard lock(mutex_);
    settledTasks_.push_back(std::move(task));
}

bool RunLoop::hasNothingToDoAt(Seconds now) const
{
    std::lock_guard lock(mutex_);
    return tasks_.empty() && settledTasks_.empty() && polledWatches_.empty() && (timers_.empty() || timers_.front()->fireDate() > now);
}

bool RunLoop::runOnePass()
{
    // A loop pumped while it waits for nothing (a worker's, under virtual time) costs one look.
    if (hasNothingToDoAt(clock().now()))
        return false;
    bool ran = false;
    {
        PassScope scope(this);
        std::vector<Task> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(tasks_);
        }
        const bool ranTasks = !batch.empty();
        for (auto& task : batch)
            task();
        const bool ranWatches = runReadyFdWatches();
        const bool ranTimers = runTimersDueAt(clock().now());
        ran = ranTasks || ranWatches || ranTimers;
    }
    settleUnlessATaskWaits();
    return ran;
}

void RunLoop::settleUnlessATaskWaits()
{
    {
        std::lock_guard lock(mutex_);
        // A task the pass queued here (a timer's try, say) runs in the next pass, straight after.
        if (!settledTasks_.empty() && !tasks_.empty() && !settledTasksWaitedAPass_) {
            settledTasksWaitedAPass_ = true;
            return;
        }
    }
    settle();
}

void RunLoop::settle()
{
    std::vector<Task> settled;
    {
        std::lock_guard lock(mutex_);
        settled.swap(settledTasks_);
        settledTasksWaitedAPass_ = false;
    }
    for (auto& task : settled)
        task();
}

void RunLoop::dropWaitingWork()
{
    // Let go once the mutex is released, as a sweep's.
    std::vector<Task> tasks;
    std::vector<TimerRef> timers;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
        timers.swap(timers_);
    }
    for (const TimerRef& timer : timers)
        timer->invalidate();
}

bool RunLoop::runTimersDueAt(Seconds now)
{
    // Timers that come due while these run wait for the next pass, in date order.
    std::vector<TimerRef> due;
    {
        std::lock_guard lock(mutex_);
        while (!timers_.empty() && timers_.front()->fireDate() <= now) {
            std::pop_heap(timers_.begin(), timers_.end(), laterFirst);
            due.push_back(std::move(timers_.back()));
            timers_.pop_back();
        }
    }
    bool ran = false;
    for (auto& timer : due) {
        if (!timer->isValid())
            continue;
        ran = true;
        timer->fire();
        if (timer->repeats() && timer->isValid()) {
            const Seconds interval = timer->interval();
            Seconds next = timer->fireDate() + interval;
            // A tolerant timer that waited for its companion is late by choice, not behind.
            if (next <= now - timer->tolerance())
                next += interval * std::ceil((now - next) / interval + 1e-9);
            timer->setFireDate(next);
            std::lock_guard lock(mutex_);
            timer->sequence_ = nextSequence_++;
            timers_.push_back(timer);
            std::push_heap(timers_.begin(), timers_.end(), laterFirst);
        }
    }
    return ran;
}

std::optional<Seconds> RunLoop::nextTimerDate() const
{
    // Let go once the mutex is released, as a sweep's.
    std::vector<TimerRef> swept;
    std::lock_guard lock(mutex_);
    while (!timers_.empty() && !timers_.front()->isValid()) {
        std::pop_heap(timers_.begin(), timers_.end(), laterFirst);
        swept.push_back(std::move(timers_.back()));
        timers_.pop_back();
    }
    if (timers_.empty())
        return std::nullopt;
    if (std::none_of(timers_.begin(), timers_.end(), [](const TimerRef& timer) { return timer->tolerance() > 0; }))
        return timers_.front()->fireDate();
    // Each timer is due at its own date, or a tolerant one at the next date within its tolerance.
    std::vector<std::pair<Seconds, Seconds>> dates; // fire date and tolerance, earliest first
    for (const TimerRef& timer : timers_)
        if (timer->isValid())
            dates.emplace_back(timer->fireDate(), timer->tolerance());
    std::sort(dates.begin(), dates.end());
    Seconds wake = dates.front().first + dates.front().second;
    for (size_t i = 0; i < dates.size() && dates[i].first <= wake; ++i) {
        const auto [date, tolerance] = dates[i];
        const bool hasCompanion = i + 1 < dates.size() && dates[i + 1].first <= date + tolerance;
        wake = std::min(wake, hasCompanion ? dates[i + 1].first : date);
    }
    return wake;
}

bool RunLoop::hasPendingTasks() const
{
    std::lock_guard lock(mutex_);
    return !tasks_.empty();
}

} // namespace foundation
