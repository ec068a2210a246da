/*
 * Keeps the program's files in its own hands. Links and other entries that are not plain files are
 * moved aside or refused before anything is opened or renamed in a file's place. Modes are brought
 * to the owner's alone, and each change is reported to the system log through reportOnFiles.
 * openToAppend creates a file with O_EXCL or reopens the one already there with O_NOFOLLOW,
 * retrying when the place changes in between. ReplacingFile writes a randomly named file beside
 * its target, syncs it, and renames it over the target in the order open(), write(), commit();
 * removeCutOffReplacements clears the names that cut-off replacements left behind.
 */
#include "foundation/OwnFiles.h"

#include "foundation/LockPlace.h"
#include "foundation/LogText.h"
#include "foundation/SystemLog.h"
#include "foundation/UUID.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

constexpr mode_t kOwnerFile = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnerFolder = S_IRWXU;
// A replacement's new file is "<file>.new-" and this many hexadecimal digits.
constexpr std::string_view kReplacementMark = ".new-";
// removeCutOffReplacements matches exactly this many digits from the hexadecimal set, so the two
// must agree.
constexpr size_t kReplacementDigits = 8;

void reportOnFiles(const std::string& line)
{
    auto& log = systemLog();
    // Lines go out at error level under "files"; with that level off, nothing is written.
    if (log.isEnabled(SystemLogType::error))
        log.write(SystemLogType::error, applicationIdentifier(), "files", line);
}

std::string inParentheses(int error)
{
    return std::string("(") + std::strerror(error) + ")";
}

bool exists(const std::string& path)
{
    struct stat entry {};
    // Uses lstat, so a link counts as taken, even one leading nowhere.
    return ::lstat(path.c_str(), &entry) == 0;
}

// "<path><suffix>", or "<path><suffix>.2" and on when that is taken.
std::string freePlaceBeside(const std::string& path, const std::string& suffix)
{
    // Example: "/a/log" with ".link" tries "/a/log.link", then "/a/log.link.2", then
    // "/a/log.link.3".
    std::string aside = path + suffix;
    for (int number = 2; exists(aside); ++number)
        aside = path + suffix + "." + std::to_string(number);
    return aside;
}

std::string linkTarget(const std::string& path)
{
    std::error_code error;
    return escapedLogText(std::filesystem::read_symlink(path, error).string());
}

std::string octal(mode_t mode)
{
    char text[8];
    // Shows the permission bits with the set-id and sticky bits, in at least three digits: 0644
    // gives "644" and 04755 gives "4755". Eight bytes hold four digits and the terminator.
    std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mode & 07777));
    return text;
}

// `described`: "The file /a/b", "The folder /a (a link to /b)".
void sayModeChanged(const std::string& described, mode_t had, mode_t now)
{
    reportOnFiles(described + " had mode " + octal(had) + "; it is now " + octal(now) + ", its owner's alone.");
}

std::string describedEntry(const std::string& path, bool isFolder, LinkUse links)
{
    struct stat entry {};
    // Only a followed path can have been reached through a link; otherwise the entry itself was
    // looked at.
    const bool throughALink = links == LinkUse::followed && ::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
    return std::string(isFolder ? "The folder " : "The file ") + path +
           (throughALink ? " (a link to " + linkTarget(path) + ")" : "");
}

struct ModeChange {
    // The default {} stands for nothing to change: a path that cannot be looked at, or is neither
    // a plain file nor a folder, counts as done with nothing to say.
    bool done = true;
    // What it had, when it was changed.
    std::optional<mode_t> had = std::nullopt;
    bool isFolder = false;
};

ModeChange changeToOwnerOnly(const std::string& path, LinkUse links)
{
    struct stat entry {};
    // When links are not followed, a link is looked at itself, is neither file nor folder, and is
    // left alone.
    const int looked = links == LinkUse::followed ? ::stat(path.c_str(), &entry) : ::lstat(path.c_str(), &entry);
    if (looked != 0 || !(S_ISREG(entry.st_mode) || S_ISDIR(entry.st_mode)))
        return {};
    const bool isFolder = S_ISDIR(entry.st_mode);
    const mode_t wanted = isFolder ? kOwnerFolder : kOwnerFile;
    const mode_t had = entry.st_mode & 07777;
    if (had == wanted)
        return {.isFolder = isFolder};
    // Never what a link put there meanwhile leads to.
    const int changed = links == LinkUse::followed ? ::chmod(path.c_str(), wanted)
                                                   : ::fchmodat(AT_FDCWD, path.c_str(), wanted, AT_SYMLINK_NOFOLLOW);
    if (changed != 0)
        return {.done = false};
    return {.had = had, .isFolder = isFolder};
}

// Why nothing can be written in `path`'s place: a link there that stays, or something other than a
// plain file; none when it holds a plain file or nothing.
std::optional<std::string> placeRefusal(const std::string& path, LinkInPlace link = LinkInPlace::movedAside)
{
    struct stat entry {};
    // The refused case is checked first, so a link the user put there is never moved. Otherwise
    // moveLinkAside runs, and a place with nothing in it passes.
    if (link == LinkInPlace::refused && ::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode))
        return "is a link, left as it was";
    if (!moveLinkAside(path))
        return "is a link that cannot be moved aside";
    if (::lstat(path.c_str(), &entry) == 0 && !S_ISREG(entry.st_mode))
        return "is not a plain file";
    return std::nullopt;
}

} // namespace

bool moveLinkAside(const std::string& path)
{
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
        return true;
    // Read before the rename, while the link is still at `path`.
    const std::string target = linkTarget(path);
    const std::string aside = freePlaceBeside(path, ".link");
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        reportOnFiles(path + " is a link to " + target + " that could not be moved aside " + inParentheses(errno) +
            "; nothing is written through it.");
        return false;
    }
    reportOnFiles(path + " was a link to " + target + "; it was moved aside to " + aside +
        ", and what it leads to was left as it was.");
    return true;
}

bool moveAsideUnlessPlainFile(const std::string& path)
{
    const LockPlace place = LockPlace::at(path);
    if (place.notAFile.empty())
        return true;
    // A link goes through moveLinkAside, so it gets its ".link" name and message.
    if (place.notAFile == "a link")
        return moveLinkAside(path);
    const std::string aside = freePlaceBeside(path, ".aside");
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        reportOnFiles(path + " is " + place.notAFile + " that could not be moved aside " + inParentheses(errno) +
            "; nothing is written there.");
        return false;
    }
    reportOnFiles(path + " was " + place.notAFile + "; it was moved aside to " + aside + ", unopened.");
    return true;
}

int openToAppend(const std::string& path)
{
    constexpr int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Made here, else opened as it is; a link or a file removed in between has it looked for again.
    for (int tries = 0; tries < 3; ++tries) {
        // O_EXCL succeeds only for a file this call makes itself; only when one is already there
        // is it checked and reopened.
        int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, kOwnerFile);
        if (fd >= 0) {
            // Whatever the umask.
            ::fchmod(fd, kOwnerFile);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        // A link is moved aside here; a FIFO, folder or device is refused, reported as EINVAL.
        if (placeRefusal(path)) {
            errno = EINVAL;
            return -1;
        }
        // With O_NOFOLLOW, a link slipped in since the check fails with ELOOP. With O_NONBLOCK, a
        // FIFO opens without waiting for a reader and is then refused by fstat.
        fd = ::open(path.c_str(), flags);
        // The place changed in between: ENOENT means the file was removed, ELOOP means a link was
        // put there. After three tries, errno holds the last of these.
        if (fd < 0 && (errno == ENOENT || errno == ELOOP))
            continue;
        if (fd < 0)
            return -1;
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            errno = EINVAL;
            return -1;
        }
        // The logs hold the user's cars and every frame of the link.
        if ((status.st_mode & 07777) != kOwnerFile && ::fchmod(fd, kOwnerFile) == 0)
            sayModeChanged(describedEntry(path, false, LinkUse::notFollowed), status.st_mode, kOwnerFile);
        return fd;
    }
    return -1;
}

bool tightenToOwner(const std::string& path, LinkUse links)
{
    const ModeChange change = changeToOwnerOnly(path, links);
    // Reported only when the mode was actually changed.
    if (change.had)
        sayModeChanged(describedEntry(path, change.isFolder, links), *change.had, change.isFolder ? kOwnerFolder : kOwnerFile);
    return change.done;
}

void restrictToOwner(const std::string& path)
{
    changeToOwnerOnly(path, LinkUse::notFollowed);
}

ReplacingFile::ReplacingFile(std::string path, FileAccess access, LinkInPlace link)
    : path_(std::move(path)), access_(access), link_(link)
{
}

ReplacingFile::~ReplacingFile()
{
    drop();
}

void ReplacingFile::drop()
{
    // Only an open file has a temporary to remove. Setting fd_ to -1 makes a second drop, and the
    // destructor after commit(), do nothing, so the renamed file is never unlinked.
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
    fd_ = -1;
}

std::optional<std::string> ReplacingFile::open()
{
    // A second open() discards the earlier temporary and any write error.
    drop();
    error_ = 0;
    if (auto refusal = placeRefusal(path_, link_))
        return refusal;
    // 0666 leaves it to the umask to narrow the mode at creation; for ownerOnly the mode is also
    // set with fchmod afterwards, whatever the umask.
    const mode_t mode = access_ == FileAccess::ownerOnly ? kOwnerFile : 0666;
    for (int tries = 0; tries < 8; ++tries) {
        // Example: "/a/cars.json" gets "/a/cars.json.new-" plus the first eight characters of a
        // random UUID. A name already taken gives EEXIST and another try, up to eight tries.
        temporary_ = path_ + std::string(kReplacementMark) + UUID::random().uuidString().substr(0, kReplacementDigits);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            if (access_ == FileAccess::ownerOnly)
                ::fchmod(fd_, kOwnerFile);
            return std::nullopt;
        }
        if (errno != EEXIST)
            break;
    }
    // After eight taken names the message carries EEXIST; any other failure carries its own errno.
    return "cannot be made " + inParentheses(errno);
}

bool ReplacingFile::write(std::string_view bytes)
{
    while (error_ == 0 && fd_ >= 0 && !bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write that takes nothing counts as EIO, so the loop cannot spin. The first error
        // sticks, and later writes do nothing.
        if (written <= 0)
            error_ = written < 0 ? errno : EIO;
        else
            bytes.remove_prefix(static_cast<size_t>(written));
    }
    return error_ == 0 && fd_ >= 0;
}

std::optional<std::string> ReplacingFile::commit()
{
    if (fd_ < 0)
        return "cannot be written " + inParentheses(EBADF);
    // Synced before the rename, so the name never points at data not yet on disk.
    if (error_ == 0 && ::fsync(fd_) != 0)
        error_ = errno;
    // The place is looked at again, since a link or a FIFO may have appeared there after open().
    std::optional<std::string> refusal = error_ != 0 ? "cannot be written " + inParentheses(error_) : placeRefusal(path_, link_);
    // The user's own mode on a file replaced whole is said, as a file tightened in place is.
    struct stat replaced {};
    // Read before the rename, from the file about to be replaced; with no file there, there is
    // nothing to report.
    const bool modeChanges = access_ == FileAccess::ownerOnly && ::lstat(path_.c_str(), &replaced) == 0 &&
                             (replaced.st_mode & 07777) != kOwnerFile;
    if (!refusal && ::rename(temporary_.c_str(), path_.c_str()) != 0)
        refusal = "cannot be put in place " + inParentheses(errno);
    if (refusal) {
        // The temporary is closed and removed, and the old file stays as it was.
        drop();
        return refusal;
    }
    ::close(fd_);
    fd_ = -1;
    if (modeChanges)
        sayModeChanged(describedEntry(path_, false, LinkUse::notFollowed), replaced.st_mode, kOwnerFile);
    return std::nullopt;
}

std::optional<std::string> replaceFile(const std::string& path, std::string_view contents, FileAccess access, LinkInPlace link)
{
    ReplacingFile file(path, access, link);
    if (auto refusal = file.open())
        return refusal;
    // Its result is not needed here: a failed write is kept in error_, and commit() reports it.
    file.write(contents);
    return file.commit();
}

void removeCutOffReplacements(const std::string& path)
{
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + std::string(kReplacementMark);
    std::error_code error;
    // An error while listing the folder ends the scan.
    for (auto entry = std::filesystem::directory_iterator(file.parent_path(), error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Needs the exact length, the prefix, and only digits from the hexadecimal set. For
        // "cars.json", "cars.json.new-0A1B2C3D" matches and "cars.json.new-0a1b2c3d" does not.
        const bool named = name.size() == prefix.size() + kReplacementDigits && name.starts_with(prefix) &&
                           name.find_first_not_of("0123456789ABCDEF", prefix.size()) == std::string::npos;
        struct stat made {};
        // Only plain files of the effective user are removed; a link or another user's file of
        // that name stays.
        if (!named || ::lstat(entry->path().c_str(), &made) != 0 || !S_ISREG(made.st_mode) || made.st_uid != ::geteuid())
            continue;
        if (::unlink(entry->path().c_str()) == 0)
            reportOnFiles("The file " + escapedLogText(entry->path().string()) + ", left by a write that was cut off, was removed.");
    }
}

} // namespace foundation
