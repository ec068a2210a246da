#include "foundation/LockTakeOver.h"

#include "foundation/LockPlace.h"
#include "foundation/SmallFile.h"

#include <QLockFile>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <ctime>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace foundation {
namespace {

// A lock names its process, program and host in a few lines.
constexpr size_t largestLockFile = 4096;

// A lock's lines without their ends, a CR of a CRLF end and blanks a writer left after a value
// included.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        lines.push_back(line);
    }
    return lines;
}

// The process a lock's first line names; none when the line is no process id at all, as one too
// large for one (that read as a number would name every process, -1).
std::optional<pid_t> processIdIn(const std::string& line)
{
    pid_t pid = 0;
    const char* end = line.data() + line.size();
    const auto [at, error] = std::from_chars(line.data(), end, pid);
    if (error != std::errc() || at != end || pid <= 0)
        return std::nullopt;
    return pid;
}

bool isGone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The name of a program's file, as a lock names the program its run runs.
std::string fileNameIn(std::string path)
{
    // A program whose file was replaced while it runs.
    constexpr std::string_view replaced = " (deleted)";
    if (path.ends_with(replaced))
        path.erase(path.size() - replaced.size());
    return path.substr(path.find_last_of('/') + 1);
}

// The name of the program a live process runs; empty when it cannot be told, as for another user's.
std::string programOf(pid_t pid)
{
    char target[4096];
    const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t length = ::readlink(exe.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) == sizeof target)
        return {};
    return fileNameIn(std::string(target, static_cast<size_t>(length)));
}

} // namespace

std::string thisHostName()
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

LockTakeOver::LockTakeOver(std::string path, bool waitedEnough) : path_(std::move(path)), waitedEnough_(waitedEnough)
{
    lookAt();
}

void LockTakeOver::lookAt()
{
    found_ = {};
    const LockPlace place = LockPlace::at(path_);
    found_.place = place;
    found_.kind = place.notAFile;
    if (!place.isThere || !place.notAFile.empty())
        return;
    const SmallFileRead lock = readSmallRegularFile(path_, largestLockFile);
    judgeLock(lock.contents.value_or(""), place.writtenAt);
}

void LockTakeOver::judgeLock(const std::string& text, long writtenAt)
{
    found_.kind = "a lock left by a run that is gone";
    const std::vector<std::string> lines = linesOf(text);
    const std::string firstLine = lines.empty() ? "" : lines[0];
    // A run makes its lock and names itself in it at once.
    if (firstLine.empty() && !waitedEnough_) {
        found_.held = "is being made by another run";
        return;
    }
    const std::optional<pid_t> pid = processIdIn(firstLine);
    // This process's own writes are one at a time: a lock naming it is one of an earlier run that had
    // its process id.
    if (!pid || *pid == ::getpid())
        return;
    const std::string program = lines.size() > 1 ? fileNameIn(lines[1]) : "";
    const std::string host = lines.size() > 2 ? lines[2] : "";
    const bool ofThisHost = host.empty() || host == thisHostName();
    if (ofThisHost && isGone(*pid))
        return;
    // Its process id was given again, to another program.
    if (ofThisHost && !program.empty() && programOf(*pid) != program) {
        found_.kind = "a lock naming the process " + std::to_string(*pid) + ", which does not run " + program;
        return;
    }
    // A date no write in progress has, either side of now.
    const long age = ::time(nullptr) - writtenAt;
    const std::string whose = ofThisHost ? "a lock" : "a lock of the host " + host;
    if (age < -HELD_AT_MOST_SECONDS) {
        found_.kind = whose + " dated ahead of this host's clock";
        return;
    }
    if (age > HELD_AT_MOST_SECONDS) {
        found_.kind = whose + " unchanged for longer than any write takes";
        return;
    }
    found_.held = "is held by the run with process " + std::to_string(*pid) + (ofThisHost ? "" : " on the host " + host);
    if (!ofThisHost)
        found_.judgedByAge = "names the host " + host +
                             ", where its run cannot be looked for: it counts as held until it is " +
                             std::to_string(HELD_AT_MOST_SECONDS) + " s old";
}

std::optional<std::string> LockTakeOver::removeFound(const std::function<void()>& thenAtOnce)
{
    if (found_.held || !found_.place.isThere)
        return found_.held;
    const std::string markPath = path_ + ".rmlock";
    if (auto why = clearMark(markPath))
        return why;
    // Made only where its place is free: QLockFile's own judging of what is there would read it.
    QLockFile takingOver(QString::fromStdString(markPath));
    takingOver.setStaleLockTime(0);
    if (!takingOver.tryLock(0) && takingOver.error() == QLockFile::LockFailedError)
        return "is being taken over by another run";
    lookAt();
    if (found_.held || !found_.place.isThere)
        return found_.held;
    if (auto why = removeWhatIsThere())
        return why;
    if (thenAtOnce)
        thenAtOnce();
    return std::nullopt;
}

std::optional<std::string> LockTakeOver::clearMark(const std::string& markPath)
{
    // A mark has no mark of its own: a run that takes one over looks at the lock again before it
    // removes anything, and one another run has just made is held.
    const LockTakeOver mark(markPath, waitedEnough_);
    if (!mark.foundSomething())
        return std::nullopt;
    if (mark.held())
        return "is being taken over by another run";
    if (auto why = mark.removeWhatIsThere())
        return "has a take-over mark " + markPath + " that " + *why;
    markRemoved_ = mark.kind();
    return std::nullopt;
}

std::optional<std::string> LockTakeOver::removeWhatIsThere() const
{
    return found_.place.remove(path_, found_.kind);
}

} // namespace foundation
