#pragma once

#include <optional>
#include <string>

namespace foundation {

// What is in a lock file's place, looked at without following a link and without opening it.
struct LockPlace {
    bool isThere = false;
    bool isFolder = false;
    // What is there when it is no file, to follow "was" in a line: "a link", "a folder", "a FIFO",
    // "something other than a file"; empty for a file.
    std::string notAFile;
    // When what is there was last written, in seconds since the epoch.
    long writtenAt = 0;

    static LockPlace at(const std::string& path);

    // Removes what is at `path`, a link and not its target; why it cannot be, to follow the path in a
    // line, with `kind` saying what it is: "is a folder with files in it and cannot be removed
    // (Directory not empty)". None once it is gone.
    std::optional<std::string> remove(const std::string& path, const std::string& kind) const;
};

} // namespace foundation
