#pragma once

#include <optional>
#include <string>

namespace foundation {

// The folder the program keeps its files in (the phone's "Documents"): TOLVANE_DATA_DIR when set,
// else the program's folder in the user's data location. Made when missing, the user's alone.
std::string documentsDirectory();

// The settings file: in TOLVANE_DATA_DIR when set, else in the user's configuration location.
std::string userDefaultsFilePath();

// Makes the folder and every missing folder on the way to it readable, writable and searchable by
// their owner alone, whatever the umask. Why the folder cannot be the user's own, if it cannot, as
// the end of a sentence naming it ("is not a folder").
std::optional<std::string> makeOwnDirectory(const std::string& path);

// makeOwnDirectory(), and the folder itself left to its owner alone however an earlier run left it.
std::optional<std::string> makePrivateDirectory(const std::string& path);

// Leaves a file readable and writable by its owner alone (a folder also searchable).
void restrictToOwner(const std::string& path);

// At start: the data folder and the settings folder made the user's own, and everything an earlier
// run left in them the user's alone. Why one of them cannot be used, if it cannot.
std::optional<std::string> prepareProgramFolders();

} // namespace foundation
