#include "foundation/SettingsLock.h"

#include "foundation/SmallFile.h"
#include "foundation/Sleep.h"
#include "foundation/StandardLocations.h"
#include "foundation/SystemLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

// A lock names its process, program and host in a few lines.
constexpr size_t largestLockFile = 4096;
// How often a wait for another run's lock looks again.
constexpr Seconds lookAgainAfter = 0.01;

std::filesystem::path programOf(const std::string& process)
{
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/" + process + "/exe", error);
    return error ? std::filesystem::path() : program;
}

// The process of this program, other than this one, that the lock file names; none when it names
// none that runs. A process id given again after a reboot to another program does not count.
std::optional<long long> holderOf(const std::string& path)
{
    const SmallFileRead lock = readSmallRegularFile(path, largestLockFile);
    const std::string text = lock.contents.value_or("");
    const std::string firstLine = text.substr(0, text.find('\n'));
    char* end = nullptr;
    const long long pid = std::strtoll(firstLine.c_str(), &end, 10);
    if (firstLine.empty() || *end != '\0' || pid <= 0 || pid == ::getpid())
        return std::nullopt;
    const std::filesystem::path program = programOf(std::to_string(pid));
    if (program.empty() || program != programOf("self"))
        return std::nullopt;
    return pid;
}

std::string kindOf(const struct ::stat& entry)
{
    if (S_ISLNK(entry.st_mode))
        return "a link";
    if (S_ISDIR(entry.st_mode))
        return "a folder";
    if (S_ISFIFO(entry.st_mode))
        return "a FIFO";
    if (S_ISREG(entry.st_mode))
        return "a lock no live run holds";
    return "something other than a file";
}

void say(const std::string& line)
{
    auto& log = systemLog();
    if (log.isEnabled(SystemLogType::error))
        log.write(SystemLogType::error, applicationIdentifier(), "UserDefaults", line);
}

} // namespace

SettingsLock::SettingsLock(std::string settingsPath) : path_(std::move(settingsPath) + ".lock") {}

std::optional<std::string> SettingsLock::clear() const
{
    struct ::stat entry {};
    if (::lstat(path_.c_str(), &entry) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return std::string("cannot be looked at (") + std::strerror(errno) + ")";
    }
    if (S_ISREG(entry.st_mode))
        if (const auto holder = holderOf(path_))
            return "is held by the run with process " + std::to_string(*holder);
    std::error_code error;
    std::filesystem::remove(path_, error);
    const std::string kind = kindOf(entry);
    if (error) {
        const std::string what = S_ISDIR(entry.st_mode) ? "a folder with files in it" : kind;
        return "is " + what + " and cannot be removed (" + error.message() + ")";
    }
    // A lock left by a killed run is ordinary, and is removed without a word.
    if (!S_ISREG(entry.st_mode))
        say("The settings lock " + path_ + " was " + kind + "; it was removed.");
    return std::nullopt;
}

std::optional<std::string> SettingsLock::clearWithin(Seconds patience) const
{
    for (Seconds waited = 0.0;; waited += lookAgainAfter) {
        auto taken = clear();
        if (!taken || waited >= patience)
            return taken;
        sleepFor(lookAgainAfter);
    }
}

} // namespace foundation
