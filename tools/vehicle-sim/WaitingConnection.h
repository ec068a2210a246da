#pragma once

#include "foundation/Clock.h"
#include "foundation/Timer.h"

#include <functional>
#include <string>

namespace foundation {
class RunLoop;
}

namespace vehiclesim {

// A connection that came while a phone was linked. It waits a moment for that phone to go, since a
// phone that links again opens its new connection before its old one is seen closed; one still
// waiting then, a stranger or another phone, is turned away and the linked phone keeps its car.
// Made and called on the thread that runs its loop.
class WaitingConnection {
public:
    using Log = std::function<void(const std::string&)>;

    static constexpr foundation::Seconds WAIT = 0.5;

    WaitingConnection(foundation::RunLoop& loop, Log log);
    ~WaitingConnection();
    WaitingConnection(const WaitingConnection&) = delete;
    WaitingConnection& operator=(const WaitingConnection&) = delete;

    // Lets `fd` wait; with one already waiting, `fd` is turned away at once.
    void hold(int fd);
    // The waiting connection, no longer waiting; -1 when none waits.
    int take();
    // Gives the waiting connection to `taker` on the loop's next pass, once what made way for it is
    // done; nothing when none waits.
    void handOver(std::function<void(int fd)> taker);
    void turnAway();

private:
    static void turnAway(int fd, const Log& log);

    foundation::RunLoop& loop_;
    const Log log_;
    int fd_ = -1;
    foundation::TimerRef timer_;
};

} // namespace vehiclesim
