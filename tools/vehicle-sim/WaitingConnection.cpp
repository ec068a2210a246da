/*
 * Parks at most one extra connection with a one-shot WAIT timer that turns it away. take() cancels
 * the timer and gives up the fd; handOver() swaps the timer for a zero-delay one so the taker runs
 * on the loop's next pass.
 */
#include "vehicle-sim/WaitingConnection.h"

#include "foundation/RunLoop.h"

#include <utility>

#include <unistd.h>

namespace vehiclesim {

WaitingConnection::WaitingConnection(foundation::RunLoop& loop, Log log) : loop_(loop), log_(std::move(log)) {}

WaitingConnection::~WaitingConnection() { turnAway(); }

void WaitingConnection::hold(int fd)
{
    if (fd_ >= 0) {
        turnAway(fd, log_);
        return;
    }
    fd_ = fd;
    timer_ = loop_.scheduleTimer(WAIT, false, [this](foundation::Timer&) { turnAway(); });
}

int WaitingConnection::take()
{
    if (timer_)
        timer_->invalidate();
    timer_.reset();
    // exchange leaves fd_ at -1, so a later take() or turnAway() finds nothing.
    return std::exchange(fd_, -1);
}

void WaitingConnection::handOver(std::function<void(int fd)> taker)
{
    if (fd_ < 0)
        return;
    if (timer_)
        timer_->invalidate();
    timer_ = loop_.scheduleTimer(0, false, [this, taker = std::move(taker)](foundation::Timer&) { taker(take()); });
}

void WaitingConnection::turnAway() { turnAway(take(), log_); }

void WaitingConnection::turnAway(int fd, const Log& log)
{
    if (fd < 0)
        return;
    ::close(fd);
    log("link: another connection turned away: a phone is linked");
}

} // namespace vehiclesim
