#include "foundation/LockTakeOver.h"

#include "foundation/SmallFile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

// A lock names its process, program and host in a few lines.
constexpr size_t largestLockFile = 4096;
// A process that started this long after a lock was written cannot have written it: the boot time
// the system gives is whole seconds.
constexpr long startTolerance = 2;
// A run holds its lock for the moment of a write: one unchanged for this long is held by no run that
// still goes on, though its process may live (a copy of the folder gives a lock a new date).
constexpr long heldAtMost = 30;

// The seconds since the epoch the system booted at; none when it cannot be read.
std::optional<long long> bootTime()
{
    const SmallFileRead stat = readSmallRegularFile("/proc/stat", 1 << 20);
    const size_t at = stat.contents ? stat.contents->find("\nbtime ") : std::string::npos;
    if (at == std::string::npos)
        return std::nullopt;
    return std::strtoll(stat.contents->c_str() + at + 7, nullptr, 10);
}

struct Process {
    bool isRunning = true;
    // Seconds since the epoch; none when it cannot be told.
    std::optional<long long> startedAt = std::nullopt;
};

Process processOf(pid_t pid)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return {.isRunning = false};
    const SmallFileRead stat = readSmallRegularFile("/proc/" + std::to_string(pid) + "/stat", largestLockFile);
    // "pid (name) state ppid ..." with the start, in clock ticks after the boot, in the 22nd field.
    const size_t nameEnd = stat.contents ? stat.contents->rfind(')') : std::string::npos;
    if (nameEnd == std::string::npos)
        return {};
    std::istringstream fields(stat.contents->substr(nameEnd + 1));
    std::string state;
    fields >> state;
    // A zombie's run is over; only its parent has not looked yet.
    if (state == "Z" || state == "X")
        return {.isRunning = false};
    std::string field;
    for (int skipped = 0; skipped < 18; ++skipped)
        fields >> field;
    long long ticks = -1;
    const auto boot = bootTime();
    if (!(fields >> ticks) || ticks < 0 || !boot)
        return {};
    return {.isRunning = true, .startedAt = *boot + ticks / ::sysconf(_SC_CLK_TCK)};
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

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

std::string thisHostName()
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

LockTakeOver::LockTakeOver(std::string path, bool waitedEnough) : path_(std::move(path))
{
    // The guard is a lock the system lets go of with its process, so a run killed meanwhile leaves
    // none behind.
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    guard_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (guard_ >= 0 && ::flock(guard_, LOCK_EX | LOCK_NB) != 0) {
        const bool anotherLooks = errno == EWOULDBLOCK;
        ::close(std::exchange(guard_, -1));
        if (anotherLooks) {
            isThere_ = true;
            held_ = "is being taken over by another run";
            return;
        }
    }
    lookAt(waitedEnough);
}

LockTakeOver::~LockTakeOver()
{
    if (guard_ >= 0)
        ::close(guard_);
}

void LockTakeOver::lookAt(bool waitedEnough)
{
    struct ::stat entry {};
    if (::lstat(path_.c_str(), &entry) != 0)
        return;
    isThere_ = true;
    isFolder_ = S_ISDIR(entry.st_mode);
    if (S_ISLNK(entry.st_mode))
        kind_ = "a link";
    else if (S_ISDIR(entry.st_mode))
        kind_ = "a folder";
    else if (S_ISFIFO(entry.st_mode))
        kind_ = "a FIFO";
    else if (!S_ISREG(entry.st_mode))
        kind_ = "something other than a file";
    if (!kind_.empty())
        return;
    const SmallFileRead lock = readSmallRegularFile(path_, largestLockFile);
    judgeLock(lock.contents.value_or(""), entry.st_mtim.tv_sec, waitedEnough);
}

void LockTakeOver::judgeLock(const std::string& text, long writtenAt, bool waitedEnough)
{
    kind_ = "a lock left by a run that is gone";
    const std::vector<std::string> lines = linesOf(text);
    const std::string firstLine = lines.empty() ? "" : lines[0];
    // A run makes its lock and names itself in it at once.
    if (firstLine.empty() && !waitedEnough) {
        held_ = "is being made by another run";
        return;
    }
    const std::optional<pid_t> pid = processIdIn(firstLine);
    // This process's own writes are one at a time: a lock naming it is one of an earlier run that had
    // its process id.
    if (!pid || *pid == ::getpid())
        return;
    const bool unchangedTooLong = ::time(nullptr) - writtenAt > heldAtMost;
    const std::string host = lines.size() > 2 ? lines[2] : "";
    if (!host.empty() && host != thisHostName()) {
        if (unchangedTooLong) {
            kind_ = "a lock of the host " + host + " unchanged for longer than any write takes";
            return;
        }
        judgedByAge_ = "names the host " + host + ", where its run cannot be looked for: it counts as held until it is " +
                       std::to_string(heldAtMost) + " s old";
        held_ = "is held by the run with process " + firstLine + " on the host " + host;
        return;
    }
    const Process process = processOf(*pid);
    // A process id given again, after a reboot or not, to a process started after the lock was made.
    if (!process.isRunning || (process.startedAt && *process.startedAt > writtenAt + startTolerance))
        return;
    if (unchangedTooLong)
        return;
    held_ = "is held by the run with process " + firstLine;
}

std::optional<std::string> LockTakeOver::removeFound()
{
    if (held_ || !isThere_)
        return held_;
    std::error_code error;
    std::filesystem::remove(path_, error);
    if (!error)
        return std::nullopt;
    return "is " + (isFolder_ ? std::string("a folder with files in it") : kind_) + " and cannot be removed (" +
           error.message() + ")";
}

} // namespace foundation
