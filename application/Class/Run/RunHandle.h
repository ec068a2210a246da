#pragma once

#include "Class/Model/EventCode.h"
#include "foundation/Clock.h"
#include "foundation/Timer.h"

#include <functional>
#include <memory>
#include <string>

namespace tolvane::app {

class RunEnd;

// One run as the screens, timers and posted work that act for it hold it: its history row, its
// session with the car and its end. The row is the run's own, fixed when the handle is taken. Once
// the run is over, or a next one began, its handle does nothing, so what comes late of a run never
// reaches a later one. Copied freely; main loop only.
class RunHandle {
public:
    // Stands for no run: does nothing.
    RunHandle() = default;

    // Whose name a code on the run's row carries: the selected car's, or none.
    enum class CarName { selected, none };

    bool isLive() const { return live() != nullptr; }
    // The run's row gets `eventCode` with the selected car's name, as the run's end: nothing later
    // writes over it.
    void close(EventCode eventCode) const;
    // The run's row gets `eventCode` as a close reason in force, unless one of higher priority is.
    void raise(EventCode eventCode, CarName carName = CarName::selected) const;
    // The run's row gives up `eventCode` where it is in force.
    void withdraw(EventCode eventCode, CarName carName = CarName::selected) const;
    // See RunEnd::endSession.
    void endSession() const;
    // See RunEnd::leave; false also for a run that is over.
    bool leave() const;
    // The row gets `eventCode`, then the run leaves for the host.
    void closeAndLeave(EventCode eventCode) const;
    // `work` runs on the main loop once `delay` has passed, if the run still lasts then.
    foundation::TimerRef after(foundation::Seconds delay, std::function<void()> work) const;
    // `work` runs on the main loop's next turn, if the run still lasts then.
    void post(std::function<void()> work) const;

private:
    friend class RunEnd;
    RunHandle(std::weak_ptr<RunEnd> end, std::weak_ptr<const void> lifetime, std::string row);
    std::shared_ptr<RunEnd> live() const;

    std::weak_ptr<RunEnd> end_;
    std::weak_ptr<const void> lifetime_;
    std::string row_;
};

} // namespace tolvane::app
