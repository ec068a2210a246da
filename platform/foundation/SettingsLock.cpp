#include "foundation/SettingsLock.h"

#include "foundation/LockTakeOver.h"
#include "foundation/Sleep.h"
#include "foundation/SystemLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

// How often a wait for another run's lock looks again.
constexpr Seconds lookAgainAfter = 0.01;
// How many times in a row the lock is tried again at once after its place was made free.
constexpr int triesAtOnce = 3;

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
    return std::to_string(::getpid()) + "\n" + program + "\n" + thisHostName() + "\n";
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
        std::optional<std::string> why;
        std::string removed;
        {
            LockTakeOver found(path_, lastLook);
            why = found.removeFound();
            if (!why && found.foundSomething())
                removed = found.kind();
            if (found.judgedByAge() && !std::exchange(saidJudgedByAge_, true))
                say("The settings lock " + path_ + " " + *found.judgedByAge() + ".");
        }
        inThisProcess.unlock();
        if (!why) {
            if (!removed.empty() && !std::exchange(said, true))
                say("The settings lock " + path_ + " was " + removed + "; it was removed.");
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
