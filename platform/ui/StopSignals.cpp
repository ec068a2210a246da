#include "ui/StopSignals.h"

#include "foundation/Clock.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace ui {
namespace {

bool readable(int fd, int patienceMs)
{
    pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
    return ::poll(&ready, 1, patienceMs) > 0 && (ready.revents & POLLIN);
}

void notify(int eventFd)
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(eventFd, &one, sizeof one);
}

} // namespace

StopSignals::StopSignals(std::function<std::string()> leftOpen, std::function<std::string()> closeWithoutTheMainLoop)
    : leftOpen_(std::move(leftOpen)), closeWithoutTheMainLoop_(std::move(closeWithoutTheMainLoop))
{
    sigemptyset(&signals_);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        // Blocked, an ignored signal would no longer be dropped: it would reach the descriptor.
        struct sigaction current {};
        if (::sigaction(stop, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaddset(&signals_, stop);
    }
    sigprocmask(SIG_BLOCK, &signals_, nullptr);
    fd_ = ::signalfd(-1, &signals_, SFD_NONBLOCK | SFD_CLOEXEC);
    handedOver_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    endBegun_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    finished_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    guard_ = std::thread([this] { guardTheEnd(guardTheStart()); });
}

StopSignals::~StopSignals()
{
    stopGuarding();
    if (watch_)
        watch_->cancel();
    for (const int fd : {finished_, endBegun_, handedOver_, fd_})
        ::close(fd);
}

bool StopSignals::arrived() const
{
    return readable(fd_, 0);
}

rx::Cancellable StopSignals::onSignal(foundation::RunLoop& loop, std::function<void()> handler)
{
    notify(handedOver_);
    watch_ = loop.watchFd(fd_, foundation::FdCondition::readable, [this, handler = std::move(handler)] {
        // The guard is told before they leave the descriptor it watches too: taken first here, they
        // would reach it only once the handler has returned, which a held-up display may never let it.
        notify(endBegun_);
        signalfd_siginfo info;
        while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        handler();
    });
    return rx::Cancellable([watch = watch_] { watch->cancel(); });
}

void StopSignals::endBegins()
{
    notify(endBegun_);
}

std::optional<foundation::Seconds> StopSignals::guardTheStart() const
{
    pollfd waits[] = {{.fd = fd_, .events = POLLIN, .revents = 0}, {.fd = handedOver_, .events = POLLIN, .revents = 0}};
    while (::poll(waits, 2, -1) < 0) {
    }
    if (waits[1].revents & POLLIN)
        return std::nullopt;
    const foundation::Seconds arrival = clock_.now();
    if (readable(handedOver_, static_cast<int>(START_PATIENCE * 1000)))
        return arrival;
    signalfd_siginfo info{};
    const int number = ::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info) ? static_cast<int>(info.ssi_signo) : SIGTERM;
    const std::string open = leftOpen_ ? leftOpen_() : "";
    foundation::Console::standardError().write(std::string("The program ends on SIG") + sigabbrev_np(number) +
                                               ": its start did not finish within a second of it; it leaves " +
                                               (open.empty() ? "nothing open" : "open " + open) + ".\n");
    foundation::Console::finishStandardOutputs(0.4);
    ::_exit(128 + number);
}

std::optional<foundation::Seconds> StopSignals::waitForTheEnd() const
{
    // A signal the main loop has not read yet begins the end as much as one it took: the main loop
    // may be held up before it reads it.
    pollfd waits[] = {{.fd = finished_, .events = POLLIN, .revents = 0},
                      {.fd = fd_, .events = POLLIN, .revents = 0},
                      {.fd = endBegun_, .events = POLLIN, .revents = 0}};
    while (::poll(waits, 3, -1) < 0) {
    }
    if (waits[0].revents & POLLIN)
        return std::nullopt;
    return clock_.now();
}

void StopSignals::guardTheEnd(std::optional<foundation::Seconds> signalDuringTheStart) const
{
    const std::optional<foundation::Seconds> begun = signalDuringTheStart ? signalDuringTheStart : waitForTheEnd();
    if (!begun)
        return;
    const foundation::Seconds left = std::max(0.0, *begun + END_PATIENCE - clock_.now());
    if (!readable(finished_, static_cast<int>(std::ceil(left * 1000))))
        endWithoutTheMainLoop();
}

void StopSignals::endWithoutTheMainLoop() const
{
    const std::string closed = closeWithoutTheMainLoop_ ? closeWithoutTheMainLoop_() : "";
    foundation::Console::standardError().write("The display did not answer within 5 s of the end; the program ended without it: " +
                                               (closed.empty() ? "" : closed + ", ") +
                                               "the link closed with the program, the window left as it was.\n");
    foundation::Console::finishStandardOutputs(0.4);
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
