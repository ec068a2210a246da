#pragma once

#include <optional>
#include <string>

namespace foundation {

// A folder is one run's for as long as its process lives: it holds a lock file in it with a record
// lock, which the system lets go when the process ends however it ends, so a run killed keeps no
// later one out. What is in the lock file's place that no run makes (a folder, a link, a FIFO) is
// removed first, said in the system log; the file itself is never opened through a link or in a way
// that waits. A process that holds it holds it again at once.
//
// Holds the lock file at `lockPath` for the rest of this process's life. Why it cannot, to follow the
// path of the folder it is in in a line: "is in use by the process 123"; none once it is held.
std::optional<std::string> holdForThisProcess(const std::string& lockPath);

} // namespace foundation
