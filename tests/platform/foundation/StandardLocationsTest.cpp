/*
 * Tests where the program's folders are placed and how they are prepared at start. Folders made on
 * the way to the data and settings locations get mode 0700. prepareProgramFolders tightens the
 * entries named by the contents patterns to owner-only and logs each change. It removes a leftover
 * settings lock and the new-files of cut-off settings writes. It refuses a data folder that is not
 * a folder, belongs to another user or has too long a path, before touching anything in it. The
 * fixture gives each test its own temporary root, and its ScopedEnvironment and ScopedOpenUmask
 * last for the whole test.
 */
#include "support/CapturingSystemLog.h"
#include "support/FilePermissions.h"
#include "support/ScopedEnvironment.h"

#include "foundation/StandardLocations.h"
#include "foundation/VirtualTime.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::modeOf;
using testing_support::ScopedOpenUmask;

class StandardLocationsTest : public ::testing::Test {
protected:
    std::string path(const std::string& relative) const { return root.path().toStdString() + "/" + relative; }
    // A folder under `base` whose path has `length` bytes, its names at most 200 bytes long.
    static std::string folderOfLength(const std::string& base, size_t length)
    {
        std::string folder = base + "f";
        while (folder.size() < length)
            folder += folder.size() % 200 == 0 ? '/' : 'x';
        return folder;
    }
    // chmod after writing sets the exact mode, which the umask would lower at creation; a failed
    // ASSERT returns only from this helper.
    static void write(const std::string& file, mode_t mode)
    {
        std::ofstream(file) << "kept\n";
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    }

    // As the program names what it keeps.
    const foundation::ProgramFolderContents contents{
        .entries = {"TolvaneControl.sqlite", "TolvaneControl.sqlite.unreadable-*", "logging_*.log", "ELCLog/elclog_*.log"},
        .longestFolderPath = 447};
    QTemporaryDir root;
    testing_support::ScopedEnvironment environment;
    const ScopedOpenUmask openUmask;
};

TEST_F(StandardLocationsTest, EveryFolderMadeOnTheWayIsTheUsersAlone)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::optional<std::string>>> variables;
        std::vector<std::string> made;
    };
    const Case cases[] = {
        {"the user's home locations",
         {{"HOME", path("home")}, {"XDG_DATA_HOME", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}},
         {"home", "home/.local", "home/.local/share", "home/.local/share/com.tolvane.control", "home/.config",
          "home/.config/com.tolvane.control"}},
        {"the named base folders",
         {{"XDG_DATA_HOME", path("xdg/data")}, {"XDG_CONFIG_HOME", path("xdg/config")}},
         {"xdg", "xdg/data", "xdg/data/com.tolvane.control", "xdg/config", "xdg/config/com.tolvane.control"}},
        {"the data folder's override", {{"TOLVANE_DATA_DIR", path("data/of/the/program")}},
         {"data", "data/of", "data/of/the", "data/of/the/program"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's environment restores the variables when the iteration ends; clearing
        // TOLVANE_DATA_DIR first keeps the data folder under the variables the case names.
        testing_support::ScopedEnvironment caseEnvironment;
        caseEnvironment.set("TOLVANE_DATA_DIR", std::nullopt);
        for (const auto& [name, value] : c.variables)
            caseEnvironment.set(name, value);
        // Called only for the folders they create on the way; the returned paths are not used.
        foundation::documentsDirectory();
        foundation::userDefaultsFilePath();
        // home itself is expected at 0700, since root holds no home folder until these calls make
        // it.
        for (const std::string& folder : c.made)
            EXPECT_EQ(modeOf(path(folder)), 0700u) << folder;
    }
}

TEST_F(StandardLocationsTest, AtStartWhatAnEarlierRunMadeBecomesTheUsersAloneAndNothingElseChanges)
{
    const std::string data = path("data");
    ASSERT_EQ(::mkdir(data.c_str(), 0777), 0);
    ASSERT_EQ(::mkdir((data + "/ELCLog").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((data + "/notes").c_str(), 0755), 0);
    // A folder whose name matches a file pattern; it and its contents keep their modes.
    ASSERT_EQ(::mkdir((data + "/logging_folder.log").c_str(), 0755), 0);
    write(data + "/logging_260301.log", 0644);
    write(data + "/logging_periodic_260301-previous.log", 0644);
    write(data + "/ELCLog/elclog_260301.log", 0666);
    write(data + "/ELCLog/readme.txt", 0644);
    write(data + "/TolvaneControl.sqlite", 0644);
    write(data + "/TolvaneControl.sqlite.unreadable-20260301120000-journal", 0644);
    write(data + "/TolvaneControl.ini", 0664);
    // Left by a run that was killed while it wrote.
    write(data + "/TolvaneControl.ini.lock", 0644);
    // Someone took the owner's own access away.
    write(data + "/logging_260228.log", 0000);
    write(data + "/start.sh", 0755);
    write(data + "/note.txt", 0644);
    // Matches a pattern but lies in a subfolder the contents do not name, so it is left as it is.
    write(data + "/notes/logging_260301.log", 0644);
    write(data + "/logging_folder.log/kept.txt", 0644);
    write(path("elsewhere"), 0644);
    // A link named like a log: the file it leads to keeps 0644, so links here are not followed.
    ASSERT_EQ(::symlink(path("elsewhere").c_str(), (data + "/logging_260302.log").c_str()), 0);
    environment.set("TOLVANE_DATA_DIR", data);

    testing_support::ScopedSystemLogCapture log;
    EXPECT_EQ(foundation::prepareProgramFolders(contents), std::nullopt);
    // The folder and files were changed without a word: in a folder the user names, they may be the user's.
    std::vector<std::string> said = log->lines();
    // Sorted because the test does not fix the order of the messages; the expected list is written
    // in sorted order.
    std::sort(said.begin(), said.end());
    // Modes appear as octal digits: a file written with 0644 reads "had mode 644; it is now 600".
    const auto changed = [](const std::string& what, const char* had, const char* now) {
        return what + " had mode " + had + "; it is now " + now + ", its owner's alone.";
    };
    EXPECT_EQ(said,
              (std::vector<std::string>{
                  changed("The file " + data + "/ELCLog/elclog_260301.log", "666", "600"),
                  changed("The file " + data + "/TolvaneControl.ini", "664", "600"),
                  changed("The file " + data + "/TolvaneControl.sqlite", "644", "600"),
                  changed("The file " + data + "/TolvaneControl.sqlite.unreadable-20260301120000-journal", "644", "600"),
                  changed("The file " + data + "/logging_260228.log", "000", "600"),
                  changed("The file " + data + "/logging_260301.log", "644", "600"),
                  changed("The file " + data + "/logging_periodic_260301-previous.log", "644", "600"),
                  changed("The folder " + data, "777", "700"),
                  changed("The folder " + data + "/ELCLog", "755", "700"),
                  "The settings lock " + data +
                      "/TolvaneControl.ini.lock was a lock left by a run that is gone; it was removed.",
              }));
    // modeOf gives 0 for a path that no longer exists, as the later checks also rely on.
    EXPECT_EQ(modeOf(data + "/TolvaneControl.ini.lock"), 0u) << "removed";
    // Program entries end at 0600 for files and 0700 for folders, the 0000 file included;
    // everything else keeps the mode it was made with.
    const std::vector<std::pair<std::string, mode_t>> expected = {
        {data, 0700},
        {data + "/ELCLog", 0700},
        {data + "/logging_260301.log", 0600},
        {data + "/logging_periodic_260301-previous.log", 0600},
        {data + "/ELCLog/elclog_260301.log", 0600},
        {data + "/TolvaneControl.sqlite", 0600},
        {data + "/TolvaneControl.sqlite.unreadable-20260301120000-journal", 0600},
        {data + "/TolvaneControl.ini", 0600},
        {data + "/logging_260228.log", 0600},
        // The user's own things, beside the program's or inside its folder.
        {data + "/ELCLog/readme.txt", 0644},
        {data + "/start.sh", 0755},
        {data + "/note.txt", 0644},
        {data + "/notes", 0755},
        {data + "/notes/logging_260301.log", 0644},
        {data + "/logging_folder.log", 0755},
        {data + "/logging_folder.log/kept.txt", 0644},
        {path("elsewhere"), 0644},
    };
    for (const auto& [entry, mode] : expected)
        EXPECT_EQ(modeOf(entry), mode) << entry;
}

TEST_F(StandardLocationsTest, ADataFolderIsJudgedByWhatItLeadsToAndRefusedBeforeAnythingInItIsTouched)
{
    write(path("a file"), 0600);
    ASSERT_EQ(::mkdir(path("mine").c_str(), 0755), 0);
    write(path("mine/logging_260301.log"), 0644);
    ASSERT_EQ(::mkdir(path("theirs").c_str(), 0755), 0);
    write(path("theirs/logging_260301.log"), 0644);
    // chown to another user works only with the privilege to give files away; without it the two
    // other-user cases are left out.
    const bool canGiveAway = ::chown(path("theirs").c_str(), 65534, 65534) == 0;
    ASSERT_EQ(::symlink(path("mine").c_str(), path("link to mine").c_str()), 0);
    ASSERT_EQ(::symlink(path("theirs").c_str(), path("link to theirs").c_str()), 0);
    ASSERT_EQ(::symlink(path("a file").c_str(), path("link to a file").c_str()), 0);
    struct Case {
        std::string folder;
        std::optional<std::string> refusal;
    };
    std::vector<Case> cases = {
        {path("a file"), "The data folder " + path("a file") + " is not a folder; the program does not start."},
        {path("link to a file"), "The data folder " + path("link to a file") + " is not a folder; the program does not start."},
        {path("link to mine"), std::nullopt},
    };
    if (canGiveAway)
        for (const char* folder : {"theirs", "link to theirs"})
            cases.push_back({path(folder), "The data folder " + path(folder) +
                                               " belongs to another user (uid 65534); the program does not start."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        environment.set("TOLVANE_DATA_DIR", c.folder);
        // A link is judged by what it leads to: the link to a file is refused as not a folder, and
        // the link to mine is accepted.
        EXPECT_EQ(foundation::prepareProgramFolders(contents), c.refusal);
    }
    // After all cases, mine and its log were tightened through the accepted link, while theirs and
    // its log keep 0755 and 0644.
    EXPECT_EQ(modeOf(path("mine")), 0700u);
    EXPECT_EQ(modeOf(path("mine/logging_260301.log")), 0600u);
    EXPECT_EQ(modeOf(path("theirs")), 0755u);
    EXPECT_EQ(modeOf(path("theirs/logging_260301.log")), 0644u);
}

// A folder named through a link has the mode of the folder it leads to changed: that is said with both.
TEST_F(StandardLocationsTest, ANamedFolderKeepsItsModeUnlessTheChangeIsSaid)
{
    ASSERT_EQ(::mkdir(path("mine").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(path("private").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(path("mine").c_str(), path("link to mine").c_str()), 0);
    // Order matters: private is already 0700 and gives no message. The link changes mine from 755
    // to 700 with a message naming link and target. mine is then already 0700 and again silent.
    for (const char* folder : {"private", "link to mine", "mine"}) {
        SCOPED_TRACE(folder);
        environment.set("TOLVANE_DATA_DIR", path(folder));
        testing_support::ScopedSystemLogCapture log;
        EXPECT_EQ(foundation::prepareProgramFolders(contents), std::nullopt);
        // documentsDirectory is called too, so that any message it would add is caught by the same
        // check.
        foundation::documentsDirectory();
        const std::vector<std::string> said =
            folder == std::string("link to mine")
                ? std::vector<std::string>{"The folder " + path(folder) + " (a link to " + path("mine") +
                                           ") had mode 755; it is now 700, its owner's alone."}
                : std::vector<std::string>{};
        EXPECT_EQ(log->lines(), said);
    }
    EXPECT_EQ(modeOf(path("mine")), 0700u);
    EXPECT_EQ(modeOf(path("private")), 0700u);
}

// Checked as one folder and used as another, its bytes replaced.
TEST_F(StandardLocationsTest, ADataFolderWhoseNameIsNoTextIsRefused)
{
    // A name with a byte that is not valid UTF-8 is refused, and the refusal shows that byte as
    // \xE9; the same ending written in valid UTF-8 is accepted.
    environment.set("TOLVANE_DATA_DIR", path("caf\xE9"));
    EXPECT_EQ(foundation::dataDirectorySetting().refusal(),
              "TOLVANE_DATA_DIR: \"" + path("caf\\xE9") + "\" is not a folder's path in UTF-8");
    environment.set("TOLVANE_DATA_DIR", path("caf\xC3\xA9"));
    EXPECT_EQ(foundation::dataDirectorySetting().refusal(), std::nullopt);
}

// The settings would wait for the lock at their first write, for good.
TEST_F(StandardLocationsTest, ASettingsLockThatCannotBeRemovedRefusesTheStartAndOneThatCanIsRemoved)
{
    foundation::VirtualTime time; // the start's wait for the lock
    const std::string data = path("data");
    const std::string lock = data + "/TolvaneControl.ini.lock";
    environment.set("TOLVANE_DATA_DIR", data);
    ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
    // The lock is made a folder holding a file, so it cannot be removed; the start is refused and
    // the file inside keeps its mode.
    ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
    write(lock + "/kept.txt", 0600);
    EXPECT_EQ(foundation::prepareProgramFolders(contents),
              "The settings lock " + lock +
                  " is a folder with files in it and cannot be removed (Directory not empty); the program does not start.");
    EXPECT_EQ(modeOf(lock + "/kept.txt"), 0600u) << "nothing in it is touched";

    // Once empty, the lock folder can be removed and the start goes on.
    ASSERT_EQ(::unlink((lock + "/kept.txt").c_str()), 0);
    EXPECT_EQ(foundation::prepareProgramFolders(contents), std::nullopt);
    EXPECT_EQ(modeOf(lock), 0u) << "removed";
}

// A write of the settings killed before its rename left its new file beside them for good.
TEST_F(StandardLocationsTest, AtStartTheNewFilesOfSettingsWritesCutOffAreRemovedAndNothingElse)
{
    const std::string data = path("data");
    environment.set("TOLVANE_DATA_DIR", data);
    ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
    // The removed names end in exactly eight uppercase hexadecimal digits after the settings
    // file's name and ".new-". The kept ones differ by case, have one digit fewer or more, carry
    // an extra suffix or another base name, or are the settings file itself.
    const std::vector<std::string> cutOff = {"TolvaneControl.ini.new-0123ABCD", "TolvaneControl.ini.new-89EF4567"};
    const std::vector<std::string> kept = {"TolvaneControl.ini.new-0123abcd", "TolvaneControl.ini.new-0123ABC",
                                           "TolvaneControl.ini.new-0123ABCDE", "TolvaneControl.ini.new-0123ABCD.txt",
                                           "TolvaneControl.sqlite.new-0123ABCD", "other.ini.new-0123ABCD",
                                           "TolvaneControl.ini"};
    for (const std::string& name : cutOff)
        write(data + "/" + name, 0600);
    for (const std::string& name : kept)
        write(data + "/" + name, 0600);
    write(path("elsewhere"), 0600);
    // A link and a folder with matching names are kept, and the link's target keeps 0600.
    ASSERT_EQ(::symlink(path("elsewhere").c_str(), (data + "/TolvaneControl.ini.new-FFFFFFFF").c_str()), 0);
    ASSERT_EQ(::mkdir((data + "/TolvaneControl.ini.new-EEEEEEEE").c_str(), 0700), 0);

    testing_support::ScopedSystemLogCapture log;
    EXPECT_EQ(foundation::prepareProgramFolders(contents), std::nullopt);
    for (const std::string& name : cutOff) {
        EXPECT_EQ(modeOf(data + "/" + name), 0u) << name << " removed";
        EXPECT_NE(std::find(log->lines().begin(), log->lines().end(),
                            "The file " + data + "/" + name + ", left by a write that was cut off, was removed."),
                  log->lines().end())
            << name;
    }
    for (const std::string& name : kept)
        EXPECT_EQ(modeOf(data + "/" + name), 0600u) << name;
    EXPECT_EQ(modeOf(path("elsewhere")), 0600u);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(data + "/TolvaneControl.ini.new-FFFFFFFF")).isSymLink());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(data + "/TolvaneControl.ini.new-EEEEEEEE")).isDir());
}

TEST_F(StandardLocationsTest, AFolderTooLongForTheFilesKeptInItIsRefusedAndNotMade)
{
    // Folders of exactly the longest path the program's files allow, and one byte longer.
    const std::string base = path("");
    const std::string fitting = folderOfLength(base, 447);
    const std::string tooLong = folderOfLength(base, 448);
    ASSERT_EQ(fitting.size(), 447u);
    ASSERT_EQ(tooLong.size(), 448u);

    environment.set("TOLVANE_DATA_DIR", tooLong);
    // The refusal quotes only the first 60 bytes of the path, followed by "...".
    EXPECT_EQ(foundation::prepareProgramFolders(contents),
              "The data folder " + tooLong.substr(0, 60) +
                  "... has a path too long for the files kept in it (448 bytes, at most 447); the program does not start.");
    // base + "f" is the first folder folderOfLength adds, so its absence shows nothing on the way
    // was made.
    EXPECT_EQ(modeOf(base + "f"), 0u) << "nothing is made for a refused folder";

    environment.set("TOLVANE_DATA_DIR", fitting);
    EXPECT_EQ(foundation::prepareProgramFolders(contents), std::nullopt);
    EXPECT_EQ(modeOf(fitting), 0700u);
}

// A relative folder is where the files will be under the working folder: that path is the one measured.
TEST_F(StandardLocationsTest, ARelativeFolderIsMeasuredByThePathItsFilesWillHave)
{
    // Restores the working folder when the test ends, so later tests resolve relative paths as
    // before.
    struct WorkingFolder {
        const QString kept = QDir::currentPath();
        ~WorkingFolder() { QDir::setCurrent(kept); }
    } workingFolder;
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    const std::string base = QDir::currentPath().toStdString() + "/";
    // Lengths are measured with the absolute base and the base is then cut off, so the relative
    // name is itself short and only its resolved path reaches 448 bytes.
    const std::string tooLong = folderOfLength(base, 448).substr(base.size());
    const std::string fitting = folderOfLength(base, 447).substr(base.size());
    ASSERT_LT(tooLong.size(), 447u) << "short as given";

    environment.set("TOLVANE_DATA_DIR", tooLong);
    EXPECT_EQ(foundation::prepareProgramFolders(contents),
              "The data folder " + (base + tooLong).substr(0, 60) +
                  "... has a path too long for the files kept in it (448 bytes, at most 447); the program does not start.");
    EXPECT_EQ(modeOf(base + "f"), 0u) << "nothing is made for a refused folder";

    // A leading "./" is accepted, and documentsDirectory gives the absolute path under the working
    // folder without it.
    environment.set("TOLVANE_DATA_DIR", "./" + fitting);
    EXPECT_EQ(foundation::prepareProgramFolders(contents), std::nullopt);
    EXPECT_EQ(foundation::documentsDirectory(), base + fitting);
    EXPECT_EQ(modeOf(base + fitting), 0700u);
}

} // namespace
