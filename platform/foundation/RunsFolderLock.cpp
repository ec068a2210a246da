#include "foundation/RunsFolderLock.h"

#include "foundation/LockPlace.h"
#include "foundation/SystemLog.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

// A record lock is the process's, and closing any descriptor of its file lets it go: each lock file
// is opened once and stays open.
struct HeldFiles {
    std::mutex mutex;
    std::map<std::string, int> descriptors;
};

HeldFiles& heldFiles()
{
    static HeldFiles held;
    return held;
}

std::string systemError(const std::string& what)
{
    return what + " (" + std::strerror(errno) + ")";
}

void sayAtLaunch(const std::string& line)
{
    auto& log = systemLog();
    if (log.isEnabled(SystemLogType::error))
        log.write(SystemLogType::error, applicationIdentifier(), "launch", line);
}

// Leaves the place free of what no run makes there; why it is not.
std::optional<std::string> clearOfWhatIsNoFile(const std::string& lockPath)
{
    const LockPlace place = LockPlace::at(lockPath);
    if (!place.isThere || place.notAFile.empty())
        return std::nullopt;
    if (auto why = place.remove(lockPath, place.notAFile))
        return "has its lock " + lockPath + ", which " + *why;
    sayAtLaunch("The lock " + lockPath + " was " + place.notAFile + "; it was removed.");
    return std::nullopt;
}

// Why the lock of the open file `fd` is another process's; none once this process holds it.
std::optional<std::string> lock(int fd)
{
    struct ::flock whole {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0, .l_pid = 0};
    if (::fcntl(fd, F_SETLK, &whole) == 0)
        return std::nullopt;
    if (errno != EAGAIN && errno != EACCES)
        return systemError("cannot have its lock taken");
    // The holder may have ended in between; the system names the process it sees.
    if (::fcntl(fd, F_GETLK, &whole) == 0 && whole.l_type == F_UNLCK)
        return lock(fd);
    return whole.l_pid > 0 ? "is in use by the process " + std::to_string(whole.l_pid) : "is in use by another process";
}

} // namespace

std::optional<std::string> holdForThisProcess(const std::string& lockPath)
{
    auto& held = heldFiles();
    std::lock_guard guard(held.mutex);
    if (held.descriptors.contains(lockPath))
        return std::nullopt;
    if (auto why = clearOfWhatIsNoFile(lockPath))
        return why;
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return "has its lock " + lockPath + ", which " + systemError("cannot be opened");
    struct ::stat opened {};
    std::optional<std::string> why;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        why = "has its lock " + lockPath + ", which is not a file";
    else
        why = lock(fd);
    if (why) {
        ::close(fd);
        return why;
    }
    held.descriptors.emplace(lockPath, fd);
    return std::nullopt;
}

} // namespace foundation
