/*
 * Sets up the receive thread's task centre, held in one shared slot, with its start log line, its
 * thread name, a priority of 0.9 (below the send thread's 1.0) and a 0.01 s interval between
 * single-task passes.
 */
#include "Class/Model/Terminal/DataReceiveCenter.h"

#include "Class/SharedObject/AppThreadPolicy.h"

namespace tolvane::app {

DataReceiveCenter::DataReceiveCenter()
    : TaskCenter({.startLine = "受信スレッド立ち上げ",
                  .threadName = &AppThreadPolicy::dataReceive,
                  .priority = 0.9,
                  .singleTasksInterval = SINGLE_TASKS_INTERVAL})
{
}

std::shared_ptr<DataReceiveCenter> DataReceiveCenter::shared()
{
    return SharedCenterSlot<DataReceiveCenter>::get([] { return new DataReceiveCenter; });
}

std::shared_ptr<foundation::WorkerThread> DataReceiveCenter::destroy()
{
    return destroyCenter(SharedCenterSlot<DataReceiveCenter>::take());
}

} // namespace tolvane::app
