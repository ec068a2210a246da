#include "foundation/StandardLocations.h"

#include "foundation/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

constexpr const char* kDataDirectoryVariable = "TOLVANE_DATA_DIR";
constexpr const char* kUserDefaultsFileName = "TolvaneControl.ini";

std::string dataDirectoryOverride()
{
    const char* value = std::getenv(kDataDirectoryVariable);
    return value ? std::string(value) : std::string();
}

// TOLVANE_DATA_DIR when set, else the program's folder in the user's location of that kind.
std::string programFolder(QStandardPaths::StandardLocation location)
{
    const std::string override = dataDirectoryOverride();
    const QString folder = override.empty() ? QStandardPaths::writableLocation(location) + "/" +
                                                  QString::fromStdString(applicationIdentifier())
                                            : QString::fromStdString(override);
    return QDir::cleanPath(folder).toStdString();
}

std::string dataDirectoryPath()
{
    return programFolder(QStandardPaths::GenericDataLocation);
}

std::string settingsDirectoryPath()
{
    return programFolder(QStandardPaths::GenericConfigLocation);
}

std::string madeDirectory(const std::string& path)
{
    makePrivateDirectory(path);
    return path;
}

std::string systemError()
{
    return std::strerror(errno);
}

// Everything below the folder, not following links: what an earlier version made with the umask's
// permissions becomes the user's alone.
void restrictContentsToOwner(const std::string& folder)
{
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_symlink(ignored))
            restrictToOwner(entry->path().string());
    }
}

} // namespace

std::optional<std::string> makeOwnDirectory(const std::string& path)
{
    // A folder made on the way with the umask's permissions could be emptied and refilled by another
    // user, and with it everything below.
    std::filesystem::path made;
    for (const auto& part : std::filesystem::path(path).lexically_normal()) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0)
            ::chmod(made.c_str(), 0700);
        else if (errno != EEXIST)
            return "cannot be made: " + systemError();
    }
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return "cannot be read: " + systemError();
    if (!S_ISDIR(status.st_mode))
        return "is not a folder";
    if (status.st_uid != ::geteuid())
        return "belongs to another user (uid " + std::to_string(status.st_uid) + ")";
    return std::nullopt;
}

std::optional<std::string> makePrivateDirectory(const std::string& path)
{
    if (auto refusal = makeOwnDirectory(path))
        return refusal;
    if (::chmod(path.c_str(), 0700) != 0)
        return "cannot be made private: " + systemError();
    return std::nullopt;
}

void restrictToOwner(const std::string& path)
{
    const QString entry = QString::fromStdString(path);
    const auto readWrite = QFile::ReadOwner | QFile::WriteOwner;
    QFile::setPermissions(entry, QFileInfo(entry).isDir() ? readWrite | QFile::ExeOwner : readWrite);
}

std::string documentsDirectory()
{
    return madeDirectory(dataDirectoryPath());
}

std::string userDefaultsFilePath()
{
    return madeDirectory(settingsDirectoryPath()) + "/" + kUserDefaultsFileName;
}

std::optional<std::string> prepareProgramFolders()
{
    for (const auto& [name, path] : {std::pair{"data", dataDirectoryPath()}, std::pair{"settings", settingsDirectoryPath()}}) {
        if (const auto refusal = makePrivateDirectory(path))
            return std::string("The ") + name + " folder " + path + " " + *refusal + "; the program does not start.";
        restrictContentsToOwner(path);
    }
    return std::nullopt;
}

} // namespace foundation
