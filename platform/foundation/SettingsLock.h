#pragma once

#include "foundation/Clock.h"

#include <QLockFile>

#include <mutex>
#include <optional>
#include <string>

namespace foundation {

// The lock the settings file is written under: a QLockFile beside it ("<file>.lock") that a run makes,
// naming its process, program and host, for the moment of its write, and removes after it. It is
// taken with a bound, so nothing put in its place holds a write up for longer. What LockTakeOver finds
// no live run holds is removed first, each said once in the system log, as is once that a lock of
// another host is judged by its age; a lock another live run holds, or one being made, is waited for.
// Within one process, one settings lock is held at a time.
class SettingsLock {
public:
    // A write waits this long at most for another run's lock to go.
    static constexpr Seconds PATIENCE = 0.5;

    explicit SettingsLock(std::string settingsPath);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    const std::string& path() const { return path_; }

    // Takes the lock, waiting up to `patience` for another run's to go. Why it could not, to follow
    // the lock's path in a line: "is a folder with files in it and cannot be removed (Directory not
    // empty)", "is held by the run with process 123"; none when it is taken.
    std::optional<std::string> take(Seconds patience);
    // Removes the lock taken.
    void release();
    // Leaves the lock's place free, as take() and release() do; why it is still taken.
    std::optional<std::string> clearWithin(Seconds patience);

private:
    // What was in the lock's place, and what became of it.
    struct PlaceLooked {
        // Why it stays; none when the place is free.
        std::optional<std::string> why;
        std::string kind;
        bool removed = false;
        bool takenAtRemoval = false;
    };
    PlaceLooked lookAtPlace(bool waitedEnough);

    const std::string path_;
    QLockFile lock_;
    std::unique_lock<std::mutex> inThisProcess_;
    bool saidJudgedByAge_ = false;
};

} // namespace foundation
