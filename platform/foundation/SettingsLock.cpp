#include "foundation/SettingsLock.h"

#include "foundation/Sleep.h"
#include "foundation/SmallFile.h"
#include "foundation/SystemLog.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

// A lock names its process, program and host in a few lines.
constexpr size_t largestLockFile = 4096;
// How often a wait for another run's lock looks again.
constexpr Seconds lookAgainAfter = 0.01;
// How many times in a row the lock is tried again at once after its place was made free.
constexpr int triesAtOnce = 3;
// A process that started this long after a lock was written cannot have written it: the boot time
// the system gives is whole seconds.
constexpr long startTolerance = 2;
// A run holds its lock for the moment of a write: one unchanged for this long is held by no run that
// still goes on, though its process may live (a copy of the folder gives a lock a new date).
constexpr long heldAtMost = 30;

// The settings of this process are written one at a time, so a lock naming this process is never
// one of its own writes.
std::mutex& writesOfThisProcess()
{
    static std::mutex mutex;
    return mutex;
}

std::string systemError(int error)
{
    return std::string("(") + std::strerror(error) + ")";
}

// What a lock file says of the run that made it: its process, the program it runs, its host, as
// other programs' locks of this kind say it too.
std::string lockText()
{
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return std::to_string(::getpid()) + "\n" + program + "\n" + host + "\n";
}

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

Process processOf(long long pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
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

// What is in the lock's place.
struct InPlace {
    bool isThere = false;
    // Why it stays there; none when it may be removed.
    std::optional<std::string> held = std::nullopt;
    // What it is, to follow "was" in the line that says it was removed.
    std::string kind = {};
    bool isFolder = false;
};

// `waitedEnough`: a lock still empty has waited as long as a run would take to name itself.
InPlace lookAt(const std::string& path, bool waitedEnough)
{
    struct ::stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return {};
    InPlace inPlace{.isThere = true, .isFolder = S_ISDIR(entry.st_mode)};
    if (S_ISLNK(entry.st_mode))
        inPlace.kind = "a link";
    else if (S_ISDIR(entry.st_mode))
        inPlace.kind = "a folder";
    else if (S_ISFIFO(entry.st_mode))
        inPlace.kind = "a FIFO";
    else if (!S_ISREG(entry.st_mode))
        inPlace.kind = "something other than a file";
    if (!inPlace.kind.empty())
        return inPlace;
    inPlace.kind = "a lock left by a run that is gone";
    const SmallFileRead lock = readSmallRegularFile(path, largestLockFile);
    const std::string text = lock.contents.value_or("");
    const std::string firstLine = text.substr(0, text.find('\n'));
    // A run makes its lock and names itself in it at once.
    if (firstLine.empty() && !waitedEnough) {
        inPlace.held = "is being made by another run";
        return inPlace;
    }
    char* end = nullptr;
    const long long pid = std::strtoll(firstLine.c_str(), &end, 10);
    // This process's own writes are one at a time: a lock naming it is one of an earlier run that
    // had its process id.
    if (firstLine.empty() || *end != '\0' || pid <= 0 || pid == ::getpid())
        return inPlace;
    const Process process = processOf(pid);
    // A process id given again, after a reboot or not, to a process started after the lock was made.
    if (!process.isRunning || (process.startedAt && *process.startedAt > entry.st_mtim.tv_sec + startTolerance))
        return inPlace;
    if (::time(nullptr) - entry.st_mtim.tv_sec > heldAtMost)
        return inPlace;
    inPlace.held = "is held by the run with process " + std::to_string(pid);
    return inPlace;
}

// Why it could not be removed; none when it was.
std::optional<std::string> removeFrom(const std::string& path, const InPlace& inPlace)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    if (!error)
        return std::nullopt;
    return "is " + (inPlace.isFolder ? std::string("a folder with files in it") : inPlace.kind) +
           " and cannot be removed (" + error.message() + ")";
}

void say(const std::string& line)
{
    auto& log = systemLog();
    if (log.isEnabled(SystemLogType::error))
        log.write(SystemLogType::error, applicationIdentifier(), "UserDefaults", line);
}

} // namespace

SettingsLock::SettingsLock(std::string settingsPath) : path_(std::move(settingsPath) + ".lock") {}

SettingsLock::~SettingsLock()
{
    release();
}

std::optional<std::string> SettingsLock::take(Seconds patience)
{
    release();
    bool said = false;
    int atOnce = 0;
    for (Seconds waited = 0.0;;) {
        std::unique_lock inThisProcess(writesOfThisProcess());
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0)
            return holdMade(fd, std::move(inThisProcess));
        if (errno != EEXIST)
            return "cannot be made " + systemError(errno);
        const bool lastLook = waited >= patience;
        const InPlace inPlace = lookAt(path_, lastLook);
        std::optional<std::string> why = inPlace.held;
        if (!why && inPlace.isThere)
            why = removeFrom(path_, inPlace);
        inThisProcess.unlock();
        if (!why) {
            if (inPlace.isThere && !std::exchange(said, true))
                say("The settings lock " + path_ + " was " + inPlace.kind + "; it was removed.");
            if (++atOnce <= triesAtOnce)
                continue;
            why = "is made again each time it is free";
        }
        atOnce = 0;
        if (lastLook)
            return why;
        sleepFor(lookAgainAfter);
        waited += lookAgainAfter;
    }
}

std::optional<std::string> SettingsLock::holdMade(int fd, std::unique_lock<std::mutex> inThisProcess)
{
    const std::string text = lockText();
    struct ::stat made {};
    const bool named = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const int error = errno;
    const bool known = ::fstat(fd, &made) == 0;
    ::close(fd);
    if (!named || !known) {
        ::unlink(path_.c_str());
        return "cannot be written " + systemError(named ? EIO : error);
    }
    device_ = made.st_dev;
    inode_ = made.st_ino;
    inThisProcess_ = std::move(inThisProcess);
    return std::nullopt;
}

void SettingsLock::release()
{
    if (!inThisProcess_.owns_lock())
        return;
    struct ::stat entry {};
    if (::lstat(path_.c_str(), &entry) == 0 && entry.st_dev == device_ && entry.st_ino == inode_)
        ::unlink(path_.c_str());
    inThisProcess_.unlock();
}

std::optional<std::string> SettingsLock::clearWithin(Seconds patience)
{
    auto taken = take(patience);
    release();
    return taken;
}

} // namespace foundation
