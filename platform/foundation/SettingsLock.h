#pragma once

#include "foundation/Clock.h"

#include <optional>
#include <string>

namespace foundation {

// The place of the lock file the settings class takes beside the settings file for each write, and
// waits for without end while anything is in it. Only another live run of this program may hold it
// there, and only for the moment of its own write; anything else in its place (a lock left by a run
// that is gone or by this process before it was restarted, a folder, a link, a FIFO) is removed, said
// once in the system log.
class SettingsLock {
public:
    // A write waits this long at most for another run's lock to go.
    static constexpr Seconds PATIENCE = 0.5;

    explicit SettingsLock(std::string settingsPath);

    const std::string& path() const { return path_; }

    // Removes what is in the lock's place unless another live run holds it. Why the place stays taken,
    // to follow the lock's path in a line: "is a folder with files in it (Directory not empty)",
    // "is held by the run with process 123"; none when it is free.
    std::optional<std::string> clear() const;
    // The same, waiting up to `patience` for another run's lock to go; why it is still taken.
    std::optional<std::string> clearWithin(Seconds patience) const;

private:
    const std::string path_;
};

} // namespace foundation
