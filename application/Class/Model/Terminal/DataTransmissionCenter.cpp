/*
 * Runs the send thread's task centre with a 0.001 s single-task interval, plus a 0.05 s repeating
 * timer on the centre's loop that runs the queued single tasks and then the periodic task. The
 * periodic task is set from any thread and read on the loop, so it is guarded by callerThreadLock.
 * The timer exists only while a task is set.
 */
#include "Class/Model/Terminal/DataTransmissionCenter.h"

#include "Class/SharedObject/AppThreadPolicy.h"

#include "foundation/RunLoop.h"
#include "foundation/Timer.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {

DataTransmissionCenter::DataTransmissionCenter()
    : TaskCenter({.startLine = "送信スレッド立ち上げ",
                  .threadName = &AppThreadPolicy::dataTransmission,
                  .priority = 1.0,
                  .singleTasksInterval = SINGLE_TASKS_INTERVAL})
{
}

std::shared_ptr<DataTransmissionCenter> DataTransmissionCenter::shared()
{
    return SharedCenterSlot<DataTransmissionCenter>::get([] { return new DataTransmissionCenter; });
}

std::shared_ptr<foundation::WorkerThread> DataTransmissionCenter::destroy()
{
    return destroyCenter(SharedCenterSlot<DataTransmissionCenter>::take());
}

void DataTransmissionCenter::setPeriodicTask(Task task)
{
    std::shared_ptr<foundation::RunLoop> loop;
    {
        std::lock_guard lock(callerThreadLock);
        periodicTask_ = std::move(task);
        loop = this->loop();
    }
    // The runner lives on the centre's own loop; before validate() there is none to arm.
    if (loop)
        loop->post(foundation::whileAlive(
            this, [](DataTransmissionCenter& self) { self.addPeriodicRunner(*foundation::RunLoop::current()); }));
}

void DataTransmissionCenter::addPeriodicRunner(foundation::RunLoop& loop)
{
    bool hasTask = false;
    {
        std::lock_guard lock(callerThreadLock);
        hasTask = static_cast<bool>(periodicTask_);
    }
    // With no link there is nothing to send, so the thread sleeps instead of waking every cycle.
    if (!hasTask) {
        invalidatePeriodicRunner();
        return;
    }
    // A live timer is kept, so setting a new task while one runs swaps the task without adding a
    // second timer.
    if (!periodicTaskRunnerTimer_.expired())
        return;
    periodicTaskRunnerTimer_ = loop.scheduleTimer(PERIODIC_TASK_INTERVAL, true,
        foundation::whileAlive(this, [](DataTransmissionCenter& self, foundation::Timer&) { self.runPeriodicPass(); }));
}

void DataTransmissionCenter::invalidatePeriodicRunner()
{
    if (auto timer = periodicTaskRunnerTimer_.lock())
        timer->invalidate();
    // The pointer is cleared even when the timer has already expired, so the next arm finds no
    // runner.
    periodicTaskRunnerTimer_.reset();
}

void DataTransmissionCenter::runPeriodicPass()
{
    runSingleTasks();
    Task task;
    {
        std::lock_guard lock(callerThreadLock);
        // The task is copied out and run outside the lock, so a send in progress does not hold up
        // setPeriodicTask() on another thread.
        task = periodicTask_;
    }
    if (task)
        task();
}

} // namespace tolvane::app
