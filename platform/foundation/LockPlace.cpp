/*
 * Describes what sits at a lock file's path using lstat, so a link is reported as itself, and
 * removes it with std::filesystem::remove.
 */
#include "foundation/LockPlace.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace foundation {

LockPlace LockPlace::at(const std::string& path)
{
    struct ::stat entry {};
    // When nothing can be looked at, the result has isThere false.
    if (::lstat(path.c_str(), &entry) != 0)
        return {};
    LockPlace place{.isThere = true, .isFolder = S_ISDIR(entry.st_mode), .notAFile = {}, .writtenAt = entry.st_mtim.tv_sec};
    if (S_ISLNK(entry.st_mode))
        place.notAFile = "a link";
    else if (S_ISDIR(entry.st_mode))
        place.notAFile = "a folder";
    else if (S_ISFIFO(entry.st_mode))
        place.notAFile = "a FIFO";
    else if (!S_ISREG(entry.st_mode))
        place.notAFile = "something other than a file";
    return place;
}

std::optional<std::string> LockPlace::remove(const std::string& path, const std::string& kind) const
{
    std::error_code error;
    std::filesystem::remove(path, error);
    if (!error)
        return std::nullopt;
    // Removal of an empty folder succeeds, so a folder that fails is taken to still hold files.
    return "is " + (isFolder ? std::string("a folder with files in it") : kind) + " and cannot be removed (" +
           error.message() + ")";
}

} // namespace foundation
