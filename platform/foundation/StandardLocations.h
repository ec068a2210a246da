#pragma once

#include "foundation/EnvironmentSetting.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

// TOLVANE_DATA_DIR: the folder the program keeps its files and settings in instead of its own ones in
// the user's locations; any path but the empty one.
const EnvironmentSetting<std::optional<std::string>>& dataDirectorySetting();

// The folder the program keeps its files in (the phone's "Documents"): TOLVANE_DATA_DIR when set,
// else the program's folder in the user's data location. Made when missing, the user's alone.
std::string documentsDirectory();

// The settings file: in TOLVANE_DATA_DIR when set, else in the user's configuration location.
std::string userDefaultsFilePath();

// Makes the folder and every missing folder on the way to it readable, writable and searchable by
// their owner alone, whatever the umask. Why the folder cannot be the user's own, if it cannot, as
// the end of a sentence naming it ("is not a folder"). A link is judged by the folder it leads to.
std::optional<std::string> makeOwnDirectory(const std::string& path);

// makeOwnDirectory(), and the folder itself left to its owner alone however an earlier run or the
// user left it, said in the system log when its mode is changed.
std::optional<std::string> makePrivateDirectory(const std::string& path);

// What the program keeps in its folders beside the settings file, as the start checks it.
struct ProgramFolderContents {
    // The entries it makes, as patterns of their paths inside the folder ("logging_*.log",
    // "ELCLog/elclog_*.log"); the folders on the way are its own too.
    std::vector<std::string> entries;
    // The longest folder path under which every file kept there can still be opened.
    size_t longestFolderPath;
};

// At start: the data folder and the settings folder made the user's own, and what an earlier run
// made in them (the settings file and `contents.entries`) the user's alone, each mode it changes said
// once in the system log; nothing else in them is changed. The data folder is this process's for the
// rest of its life (see RunsFolderLock). Why one of them cannot be used, why another run has the data
// folder, or why the settings lock cannot be made free (see SettingsLock), if so; nothing else in
// either folder is touched then.
std::optional<std::string> prepareProgramFolders(const ProgramFolderContents& contents);

} // namespace foundation
