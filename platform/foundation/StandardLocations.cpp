#include "foundation/StandardLocations.h"

#include "foundation/LogText.h"
#include "foundation/OwnFiles.h"
#include "foundation/RunsFolderLock.h"
#include "foundation/SettingsLock.h"
#include "foundation/SystemLog.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <fnmatch.h>

#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

constexpr const char* kUserDefaultsFileName = "TolvaneControl.ini";
// Held by the run that has the data folder, for as long as it lives.
constexpr const char* kRunsLockFileName = "TolvaneControl.lock";

// TOLVANE_DATA_DIR when set, else the program's folder in the user's location of that kind; absolute,
// as the files in it are opened (the history store makes a relative path absolute), so that its
// length is measured as they will have it.
std::string programFolder(QStandardPaths::StandardLocation location)
{
    const std::optional<std::string> named = dataDirectorySetting().value();
    const QString folder = named ? QString::fromStdString(*named)
                                 : QStandardPaths::writableLocation(location) + "/" +
                                       QString::fromStdString(applicationIdentifier());
    return QDir::cleanPath(QDir(folder).absolutePath()).toStdString();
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

// The files in `folder` that `pattern` names, not following links; the folders a pattern names on the
// way are tightened too. What an earlier version made with the umask's permissions becomes the
// user's alone, and each change is said: in a folder the user names, such a file may be the user's.
void restrictMatchesToOwner(const std::filesystem::path& folder, std::string_view pattern)
{
    const size_t slash = pattern.find('/');
    const std::string name(pattern.substr(0, slash));
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_symlink(ignored) || ::fnmatch(name.c_str(), entry->path().filename().c_str(), 0) != 0)
            continue;
        if (slash == std::string_view::npos) {
            if (entry->is_regular_file(ignored))
                tightenToOwner(entry->path().string());
        } else if (entry->is_directory(ignored)) {
            tightenToOwner(entry->path().string());
            restrictMatchesToOwner(entry->path(), pattern.substr(slash + 1));
        }
    }
}

// Why `path` cannot be one of the program's folders, as the end of a sentence naming the folder by
// its path: one too long is named by its start, as it may be any length.
std::optional<std::string> refusalOf(const std::string& path, size_t longestPath)
{
    if (path.size() > longestPath)
        return cutShort(path) + " has a path too long for the files kept in it (" + std::to_string(path.size()) +
               " bytes, at most " + std::to_string(longestPath) + ")";
    if (auto refusal = makePrivateDirectory(path))
        return path + " " + *refusal;
    return std::nullopt;
}

} // namespace

const EnvironmentSetting<std::optional<std::string>>& dataDirectorySetting()
{
    // A name that is no text would be checked as one folder and used as another, its bytes replaced.
    static const auto setting = EnvironmentSetting<std::optional<std::string>>::textThat(
        "TOLVANE_DATA_DIR", "a folder's path in UTF-8", [](std::string_view text) {
            auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            [[maybe_unused]] const QString decoded =
                decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
            return !text.empty() && !decoder.hasError();
        });
    return setting;
}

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
    if (::stat(path.c_str(), &status) != 0)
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
    // A folder the user names may be reached through a link; what its mode was is said.
    if (!tightenToOwner(path, LinkUse::followed))
        return "cannot be made private: " + systemError();
    return std::nullopt;
}

std::string documentsDirectory()
{
    return madeDirectory(dataDirectoryPath());
}

std::string userDefaultsFilePath()
{
    return madeDirectory(settingsDirectoryPath()) + "/" + kUserDefaultsFileName;
}

std::optional<std::string> prepareProgramFolders(const ProgramFolderContents& contents)
{
    const std::pair<const char*, std::string> folders[] = {{"data", dataDirectoryPath()}, {"settings", settingsDirectoryPath()}};
    for (const auto& [name, path] : folders)
        if (const auto refusal = refusalOf(path, contents.longestFolderPath))
            return std::string("The ") + name + " folder " + *refusal + "; the program does not start.";
    // A second run on the same data would take the first's store and unit over beside it.
    const std::string dataFolder = dataDirectoryPath();
    if (const auto inUse = holdForThisProcess(dataFolder + "/" + kRunsLockFileName))
        return "The data folder " + dataFolder + " " + *inUse + "; the program does not start.";
    // Every write of the settings would wait for their lock, and fail.
    const std::string settingsPath = settingsDirectoryPath() + "/" + kUserDefaultsFileName;
    SettingsLock lock(settingsPath);
    if (const auto taken = lock.take(SettingsLock::PATIENCE))
        return "The settings lock " + lock.path() + " " + *taken + "; the program does not start.";
    // No write of the settings is under way while their lock is held.
    removeCutOffReplacements(settingsPath);
    lock.release();
    std::vector<std::string> entries = contents.entries;
    for (const char* settings : {"", ".lock", ".unreadable-*"})
        entries.push_back(std::string(kUserDefaultsFileName) + settings);
    for (const auto& [name, path] : folders)
        for (const std::string& pattern : entries)
            restrictMatchesToOwner(path, pattern);
    return std::nullopt;
}

} // namespace foundation
