#pragma once

#include "foundation/LockPlace.h"

#include <functional>
#include <optional>
#include <string>

namespace foundation {

// This host's name, as a lock file names its run's host.
std::string thisHostName();

// A look at what is in a lock file's place, by a run that found the place taken, and the removal of
// what is no live run's lock there: what is no lock at all (a folder, a link, a FIFO, a file whose
// first line names no process), one that stays empty, one naming this very process, one of this host
// whose process is gone or runs another program than the one it names, or one whose date no write in
// progress has. What stays is a lock being made or one its run holds. Runs that find the same place
// taken look again and remove one at a time under a take-over mark ("<lock>.rmlock", the name
// QLockFile's own take-over holds), so that no run removes a lock another has made since it looked;
// what is in the mark's place and no live take-over's is judged and removed the same way.
class LockTakeOver {
public:
    // A run holds its lock for the moment of a write: one whose date is further from now than this
    // is no write in progress, though its process may live (a copy of the folder gives a lock a new
    // date, another host's clock another).
    static constexpr int HELD_AT_MOST_SECONDS = 30;

    // Looks at the place now. `waitedEnough`: a lock still empty has waited as long as a run would
    // take to name itself.
    LockTakeOver(std::string path, bool waitedEnough);
    LockTakeOver(const LockTakeOver&) = delete;
    LockTakeOver& operator=(const LockTakeOver&) = delete;

    bool foundSomething() const { return found_.place.isThere; }
    // Why what is there stays, to follow the lock's path in a line: "is held by the run with process
    // 123"; none when it may be removed.
    const std::optional<std::string>& held() const { return found_.held; }
    // What was found, to follow "was" in the line that says it was removed.
    const std::string& kind() const { return found_.kind; }
    // Why a lock is judged by its age alone, to follow its path in a line, when it names another
    // host, where its run cannot be looked for.
    const std::optional<std::string>& judgedByAge() const { return found_.judgedByAge; }

    // Removes what was found, unless it is held or what is there now is, looked at again while no
    // other run takes the place over; why something is still there. `thenAtOnce` runs right after a
    // removal, before anything can be put back in the place.
    std::optional<std::string> removeFound(const std::function<void()>& thenAtOnce = {});
    // What removeFound() removed from the take-over mark's place, to follow "was" in a line; empty
    // when nothing.
    const std::string& markRemoved() const { return markRemoved_; }

private:
    // Looks again, forgetting what was found before.
    void lookAt();
    void judgeLock(const std::string& text, long writtenAt);
    // Why what was found cannot be removed; none once it is.
    std::optional<std::string> removeWhatIsThere() const;
    // Leaves the take-over mark's place free of what no live take-over holds; why it is not.
    std::optional<std::string> clearMark(const std::string& markPath);

    const std::string path_;
    const bool waitedEnough_;
    struct {
        LockPlace place;
        std::optional<std::string> held;
        std::string kind;
        std::optional<std::string> judgedByAge;
    } found_;
    std::string markRemoved_;
};

} // namespace foundation
