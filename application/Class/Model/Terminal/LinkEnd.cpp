/*
 * Tears the link down at process end: first the terminal store, then both centres. Their threads
 * are then awaited together for at most `patience`, measured by the given clock.
 */
#include "Class/Model/Terminal/LinkEnd.h"

#include "Class/Model/Terminal/DataReceiveCenter.h"
#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"

#include <sstream>

namespace tolvane::app {

std::vector<std::shared_ptr<foundation::WorkerThread>> endTheLink(foundation::Seconds patience, const foundation::Clock& clock)
{
    TerminalStore::destroyShared();
    const std::shared_ptr<foundation::WorkerThread> stopping[] = {DataTransmissionCenter::destroy(), DataReceiveCenter::destroy()};
    std::vector<std::shared_ptr<foundation::WorkerThread>> running;
    // When both threads end in time, the list is empty. Otherwise each thread still running is
    // logged with the wait in seconds and returned, and a null or finished thread is skipped.
    if (foundation::WorkerThread::waitForEnds(stopping, patience, clock))
        return running;
    for (const auto& thread : stopping) {
        if (!thread || !thread->isRunning())
            continue;
        std::ostringstream waited;
        waited << patience;
        LogManager::print("The link thread " + thread->name() + " was still running " + waited.str() +
                              " s after the end asked it to stop; the program ends without it.",
                          LogLevel::error, {.function = "applicationWillTerminate(_:)"});
        running.push_back(thread);
    }
    return running;
}

} // namespace tolvane::app
