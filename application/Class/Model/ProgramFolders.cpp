#include "Class/Model/ProgramFolders.h"

#include "Class/Model/DataController.h"

#include <string>

namespace tolvane::app {

foundation::ProgramFolderContents programFolderContents()
{
    const std::string store(DataController::STORE_FILE_NAME);
    // SQLite opens no path of 512 bytes or more, and the longest of these names (a store kept aside,
    // with its journal) is under 64 bytes.
    return {.entries = {store, store + "-journal", store + ".unreadable-*", "logging_*.log", "TolvaneControl_logs.log",
                        "ELCLog/elclog_*.log"},
            .longestFolderPath = 512 - 1 - 64};
}

} // namespace tolvane::app
