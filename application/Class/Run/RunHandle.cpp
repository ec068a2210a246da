/*
 * Every action first asks live(), which fails once the run's lifetime token is gone or its RunEnd
 * is destroyed. Only after that check does it touch the fixed row, RunEnd or the main loop. Late
 * work from after and post captures a copy of the handle and checks it again when it fires, so
 * work from an earlier run stays inert.
 */
#include "Class/Run/RunHandle.h"

#include "Class/Model/EventStack.h"
#include "Class/Model/SelectedCarName.h"
#include "Class/Run/RunEnd.h"

#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"

#include <utility>

namespace tolvane::app {

RunHandle::RunHandle(std::weak_ptr<RunEnd> end, std::weak_ptr<const void> lifetime, std::string row)
    : end_(std::move(end)), lifetime_(std::move(lifetime)), row_(std::move(row))
{
}

std::shared_ptr<RunEnd> RunHandle::live() const
{
    foundation::LoopChecker::mainLoop().check(typeid(RunHandle));
    // The lifetime token is checked before RunEnd is locked, so a RunEnd that outlives its run
    // still yields null here.
    if (lifetime_.expired())
        return nullptr;
    return end_.lock();
}

void RunHandle::close(EventCode eventCode) const
{
    if (live())
        EventStack::shared().close(row_, eventCode, selectedCarName());
}

namespace {
std::string nameOnRow(RunHandle::CarName carName)
{
    return carName == RunHandle::CarName::selected ? selectedCarName() : std::string();
}
} // namespace

void RunHandle::raise(EventCode eventCode, CarName carName) const
{
    if (live())
        EventStack::shared().push(row_, eventCode, nameOnRow(carName));
}

void RunHandle::withdraw(EventCode eventCode, CarName carName) const
{
    if (live())
        EventStack::shared().pop(row_, eventCode, nameOnRow(carName));
}

void RunHandle::endSession() const
{
    if (const auto end = live())
        end->endSession();
}

bool RunHandle::leave() const
{
    const auto end = live();
    return end && end->leave();
}

void RunHandle::closeAndLeave(EventCode eventCode) const
{
    if (const auto end = live()) {
        close(eventCode);
        end->leave();
    }
}

foundation::TimerRef RunHandle::after(foundation::Seconds delay, std::function<void()> work) const
{
    return foundation::RunLoop::main().scheduleTimer(delay, false, [run = *this, work = std::move(work)](foundation::Timer& timer) {
        // The one-shot timer is invalidated on its first fire, before the run check, so it never
        // fires again even when the run is over.
        timer.invalidate();
        if (run.live())
            work();
    });
}

void RunHandle::post(std::function<void()> work) const
{
    foundation::RunLoop::main().post([run = *this, work = std::move(work)] {
        if (run.live())
            work();
    });
}

} // namespace tolvane::app
