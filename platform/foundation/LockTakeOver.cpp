#include "foundation/LockTakeOver.h"

#include "foundation/SmallFile.h"

#include <QLockFile>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>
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
    struct ::stat entry {};
    if (::lstat(path_.c_str(), &entry) != 0)
        return;
    found_.isThere = true;
    found_.isFolder = S_ISDIR(entry.st_mode);
    if (S_ISLNK(entry.st_mode))
        found_.kind = "a link";
    else if (S_ISDIR(entry.st_mode))
        found_.kind = "a folder";
    else if (S_ISFIFO(entry.st_mode))
        found_.kind = "a FIFO";
    else if (!S_ISREG(entry.st_mode))
        found_.kind = "something other than a file";
    if (!found_.kind.empty())
        return;
    const SmallFileRead lock = readSmallRegularFile(path_, largestLockFile);
    judgeLock(lock.contents.value_or(""), entry.st_mtim.tv_sec);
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
    const std::string host = lines.size() > 2 ? lines[2] : "";
    const bool ofThisHost = host.empty() || host == thisHostName();
    if (ofThisHost && isGone(*pid))
        return;
    found_.isLockOfARun = true;
    found_.held = "is held by the run with process " + std::to_string(*pid) + (ofThisHost ? "" : " on the host " + host);
    // What it was, should QLockFile remove it for a date no write in progress has, either side of now.
    const long age = ::time(nullptr) - writtenAt;
    const std::string whose = ofThisHost ? "a lock" : "a lock of the host " + host;
    if (age < -HELD_AT_MOST_SECONDS)
        found_.kind = whose + " dated ahead of this host's clock";
    else if (age <= HELD_AT_MOST_SECONDS)
        found_.kind.clear();
    else if (!ofThisHost)
        found_.kind = whose + " unchanged for longer than any write takes";
    if (!ofThisHost && found_.kind.empty())
        found_.judgedByAge = "names the host " + host +
                             ", where its run cannot be looked for: it counts as held until it is " +
                             std::to_string(HELD_AT_MOST_SECONDS) + " s old";
}

std::optional<std::string> LockTakeOver::removeFound(const std::function<void()>& thenAtOnce)
{
    if (found_.held || !found_.isThere)
        return found_.held;
    // The name QLockFile's own take-over of a lock it judges stale holds while it looks again and
    // removes.
    QLockFile takingOver(QString::fromStdString(path_ + ".rmlock"));
    if (!takingOver.tryLock(0) && takingOver.error() == QLockFile::LockFailedError)
        return "is being taken over by another run";
    lookAt();
    if (found_.held || !found_.isThere)
        return found_.held;
    std::error_code error;
    std::filesystem::remove(path_, error);
    if (!error) {
        if (thenAtOnce)
            thenAtOnce();
        return std::nullopt;
    }
    return "is " + (found_.isFolder ? std::string("a folder with files in it") : found_.kind) +
           " and cannot be removed (" + error.message() + ")";
}

} // namespace foundation
