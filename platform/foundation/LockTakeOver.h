#pragma once

#include <optional>
#include <string>

namespace foundation {

// This host's name, as a lock file names its run's host.
std::string thisHostName();

// A look at what is in a lock file's place, by a run that found the place taken, and the removal of
// what no live run holds there: a lock whose run is gone, one that stays empty, one unchanged for
// longer than any write takes, or what is no lock at all (a folder, a link, a FIFO). Runs that find
// the same lock in the way look and remove one at a time, so that no run removes a lock another has
// made since it looked: the first removes it, and the others find the place free or another run's
// lock in it.
class LockTakeOver {
public:
    // Looks at the place now. `waitedEnough`: a lock still empty has waited as long as a run would
    // take to name itself.
    LockTakeOver(std::string path, bool waitedEnough);
    ~LockTakeOver();
    LockTakeOver(const LockTakeOver&) = delete;
    LockTakeOver& operator=(const LockTakeOver&) = delete;

    bool foundSomething() const { return isThere_; }
    // Why what is there stays, to follow the lock's path in a line: "is held by the run with process
    // 123"; none when it may be removed.
    const std::optional<std::string>& held() const { return held_; }
    // What was found, to follow "was" in the line that says it was removed.
    const std::string& kind() const { return kind_; }
    // Why a lock is judged by its age alone, to follow its path in a line, when it names another
    // host, where its run cannot be looked for.
    const std::optional<std::string>& judgedByAge() const { return judgedByAge_; }

    // Removes what was found, unless it is held; why it is still there.
    std::optional<std::string> removeFound();

private:
    void lookAt(bool waitedEnough);
    void judgeLock(const std::string& text, long writtenAt, bool waitedEnough);

    const std::string path_;
    // Open on the lock's folder while the place is looked at and cleared; -1 when the folder takes
    // no such lock.
    int guard_ = -1;
    bool isThere_ = false;
    bool isFolder_ = false;
    std::optional<std::string> held_;
    std::string kind_;
    std::optional<std::string> judgedByAge_;
};

} // namespace foundation
