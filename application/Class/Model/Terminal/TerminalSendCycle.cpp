/*
 * Starts and stops the one periodic send task on the main loop. start makes a PeriodicSendTask
 * bound to the coding model and data source. stop clears DataTransmissionCenter's periodic task
 * and drops this reference.
 */
#include "Class/Model/Terminal/TerminalSendCycle.h"

#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Terminal/PeriodicSendTask.h"
#include "Class/Model/Utility/LogManager.h"

namespace tolvane::app {

void TerminalSendCycle::start(std::shared_ptr<IDataCodingModel> dataCodingModel,
                              const std::shared_ptr<TerminalStorePeriodicSendTaskDataSource>& dataSource)
{
    loopChecker_.check(typeid(*this));
    // A second start while a task exists is only logged, so the running task keeps its first
    // coding model and data source.
    if (task_) {
        LogManager::print("PeriodicSendTask already exists. Method startCycle was skipped.", LogLevel::debug,
                          {.function = "startCycle()"});
        return;
    }
    LogManager::print("Start PeriodicSendTask.", LogLevel::debug, {.function = "startCycle()"});
    task_ = std::make_shared<TerminalStore::PeriodicSendTask>(std::move(dataCodingModel));
    task_->setDataSource(dataSource);
    task_->start();
}

void TerminalSendCycle::stop()
{
    loopChecker_.check(typeid(*this));
    // The center is cleared only when a task exists; the reference is reset either way.
    if (task_)
        DataTransmissionCenter::shared()->setPeriodicTask(nullptr);
    task_.reset();
}

} // namespace tolvane::app
