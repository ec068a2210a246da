#include "ui/StopSignals.h"

#include "foundation/Clock.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ui {
namespace {

// How long the last line waits for a console that does not read.
constexpr double CONSOLE_PATIENCE = 0.4;

// What the signal handler touches, whichever thread it runs on: where it writes the signal's number,
// and when the end began (0 until it has).
std::atomic<int> stopsWriteEnd{-1};
std::atomic<foundation::Seconds> endBegunAt{0.0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<foundation::Seconds>::is_always_lock_free);

void beginTheEndAt(foundation::Seconds now)
{
    foundation::Seconds none = 0.0;
    endBegunAt.compare_exchange_strong(none, now);
}

// Runs on whichever thread the signal came to, a thread that had it sent to itself alone too.
void takeStop(int number)
{
    const int interrupted = errno;
    beginTheEndAt(foundation::SystemClock().now());
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(stopsWriteEnd.load(), &byte, 1);
    errno = interrupted;
}

// Whether `fd` is readable before `deadline` (forever, when none): a signal taken on this thread
// meanwhile shortens no wait.
bool readableBefore(int fd, const foundation::Clock& clock, std::optional<foundation::Seconds> deadline = std::nullopt)
{
    for (;;) {
        const int patienceMs = deadline ? static_cast<int>(std::ceil(std::max(0.0, *deadline - clock.now()) * 1000)) : -1;
        pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
        const int count = ::poll(&ready, 1, patienceMs);
        if (count >= 0 || errno != EINTR)
            return count > 0 && (ready.revents & POLLIN);
    }
}

void notify(int eventFd)
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(eventFd, &one, sizeof one);
}

} // namespace

StopSignals::StopSignals(std::function<std::string()> leftOpen, std::function<std::string(foundation::Seconds)> closeWithoutTheMainLoop)
    : leftOpen_(std::move(leftOpen)), closeWithoutTheMainLoop_(std::move(closeWithoutTheMainLoop))
{
    int ends[2] = {-1, -1};
    [[maybe_unused]] const int made = ::pipe2(ends, O_NONBLOCK | O_CLOEXEC);
    fd_ = ends[0];
    writeEnd_ = ends[1];
    stopsWriteEnd.store(writeEnd_);
    handedOver_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    endBegun_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    finished_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    sigemptyset(&signals_);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(stop, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaddset(&signals_, stop);
    }
    // Taken where they come, never blocked: one sent to a thread that blocks it waits there for good,
    // where no read on another thread sees it.
    struct sigaction taking {};
    taking.sa_handler = takeStop;
    taking.sa_mask = signals_;
    taking.sa_flags = SA_RESTART;
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        if (sigismember(&signals_, stop))
            ::sigaction(stop, &taking, nullptr);
    }
    ::pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr);
    guard_ = std::thread([this] { guardTheEnd(guardTheStart()); });
}

StopSignals::~StopSignals()
{
    stopGuarding();
    if (watch_)
        watch_->cancel();
    // The end is under way: any more are that end.
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        if (sigismember(&signals_, stop))
            ::signal(stop, SIG_IGN);
    }
    stopsWriteEnd.store(-1);
    for (const int fd : {finished_, endBegun_, handedOver_, writeEnd_, fd_})
        ::close(fd);
}

bool StopSignals::arrived() const
{
    return readableBefore(fd_, clock_, clock_.now());
}

rx::Cancellable StopSignals::onSignal(foundation::RunLoop& loop, std::function<void()> handler)
{
    notify(handedOver_);
    watch_ = loop.watchFd(fd_, foundation::FdCondition::readable, [this, handler = std::move(handler)] {
        // The guard is told before they leave the descriptor it watches too: taken first here, they
        // would reach it only once the handler has returned, which a held-up display may never let it.
        notify(endBegun_);
        unsigned char numbers[64];
        while (::read(fd_, numbers, sizeof numbers) > 0) {
        }
        handler();
    });
    return rx::Cancellable([watch = watch_] { watch->cancel(); });
}

void StopSignals::endBegins()
{
    beginTheEndAt(clock_.now());
    notify(endBegun_);
}

void StopSignals::displayWentAway() const
{
    foundation::Console::standardError().write("The display went away; the program ended without it: " +
                                               closedBy(clock_.now() + CLOSING_PATIENCE - CONSOLE_PATIENCE) +
                                               "the link closed with the program.\n");
    foundation::Console::finishStandardOutputs(CONSOLE_PATIENCE);
    ::_exit(1);
}

bool StopSignals::guardTheStart() const
{
    pollfd waits[] = {{.fd = fd_, .events = POLLIN, .revents = 0}, {.fd = handedOver_, .events = POLLIN, .revents = 0}};
    while (::poll(waits, 2, -1) < 0) {
    }
    if (waits[1].revents & POLLIN)
        return false;
    if (readableBefore(handedOver_, clock_, endBegunAt.load() + START_PATIENCE))
        return true;
    unsigned char number = SIGTERM;
    [[maybe_unused]] const ssize_t taken = ::read(fd_, &number, 1);
    const std::string open = leftOpen_ ? leftOpen_() : "";
    foundation::Console::standardError().write(std::string("The program ends on SIG") + sigabbrev_np(number) +
                                               ": its start did not finish within a second of it; it leaves " +
                                               (open.empty() ? "nothing open" : "open " + open) + ".\n");
    foundation::Console::finishStandardOutputs(CONSOLE_PATIENCE);
    ::_exit(128 + number);
}

bool StopSignals::waitForTheEnd() const
{
    // A signal the main loop has not read yet begins the end as much as one it took: the main loop
    // may be held up before it reads it.
    pollfd waits[] = {{.fd = finished_, .events = POLLIN, .revents = 0},
                      {.fd = fd_, .events = POLLIN, .revents = 0},
                      {.fd = endBegun_, .events = POLLIN, .revents = 0}};
    while (::poll(waits, 3, -1) < 0) {
    }
    return !(waits[0].revents & POLLIN);
}

void StopSignals::guardTheEnd(bool signalDuringTheStart) const
{
    if (!signalDuringTheStart && !waitForTheEnd())
        return;
    const foundation::Seconds deadline = endBegunAt.load() + END_PATIENCE;
    if (!readableBefore(finished_, clock_, deadline - CLOSING_PATIENCE))
        endWithoutTheMainLoop(deadline);
}

std::string StopSignals::closedBy(foundation::Seconds deadline) const
{
    const std::string closed = closeWithoutTheMainLoop_ ? closeWithoutTheMainLoop_(std::max(0.0, deadline - clock_.now())) : "";
    return closed.empty() ? "" : closed + ", ";
}

void StopSignals::endWithoutTheMainLoop(foundation::Seconds deadline) const
{
    foundation::Console::standardError().write("The display did not answer; the program ended without it within 5 s of the end: " +
                                               closedBy(deadline - CONSOLE_PATIENCE) +
                                               "the link closed with the program, the window left as it was.\n");
    foundation::Console::finishStandardOutputs(CONSOLE_PATIENCE);
    ::_exit(0);
}

void StopSignals::stopGuarding()
{
    if (!guard_.joinable())
        return;
    notify(handedOver_);
    notify(finished_);
    guard_.join();
}

} // namespace ui
