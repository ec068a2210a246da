/*
 * Tests how appendToFile, replaceFile and tightenToOwner treat the paths of the program's own
 * files. A symbolic link at the path is moved aside to a free .link name and a line is logged,
 * then a new file is written with mode 600 while the link's target stays as it was. A FIFO or a
 * folder at the path is refused without being opened. Modes looser than the owner's alone are
 * brought down, with one logged line each. A ScopedSystemLogCapture collects the lines, and each
 * test works in a fresh QTemporaryDir.
 */
#include "foundation/OwnFiles.h"
#include "foundation/FileAppend.h"
#include "support/CapturingSystemLog.h"
#include "support/FilePermissions.h"
#include "support/FileText.h"
#include "support/NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::fileText;
using testing_support::modeOf;

class OwnFilesTest : public ::testing::Test {
protected:
    // Builds a path inside the test's folder; nothing is made there.
    std::string path(const std::string& name) const { return folder.path().toStdString() + "/" + name; }
    // A file of the user's own, elsewhere, that a link in the program's folder leads to.
    std::string usersFile()
    {
        // Its text and its mode 0640 are what expectUntouched checks, so any write or chmod made
        // through a link shows up.
        const std::string file = path("users-file");
        QFile made(QString::fromStdString(file));
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("the user's own\n");
        made.close();
        EXPECT_EQ(::chmod(file.c_str(), 0640), 0);
        return file;
    }
    void expectUntouched(const std::string& file)
    {
        EXPECT_EQ(fileText(file), "the user's own\n");
        EXPECT_EQ(modeOf(file), 0640u);
    }

    QTemporaryDir folder;
};

// Each way the program writes a file of its own.
struct Writer {
    const char* name;
    std::function<bool(const std::string& path)> write;
};

// Each writer returns true when it has written. Appending compares the result with appended.
// Replacing negates replaceFile's result, which is nullopt on success and an error text otherwise.
const std::vector<Writer> writers = {
    {"appending",
     [](const std::string& path) {
         return foundation::appendToFile(path, "line\n") == foundation::AppendResult::appended;
     }},
    {"replacing",
     [](const std::string& path) { return !foundation::replaceFile(path, "line\n", foundation::FileAccess::ownerOnly); }},
};

// A log, the settings or the store behind a link had the user's file written, or a file made
// wherever a link to nothing pointed, its mode set to the owner's alone.
TEST_F(OwnFilesTest, ALinkInTheWayIsMovedAsideAndSaidWhatItLeadsToUntouched)
{
    const std::string users = usersFile();
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const std::string nowhere = path("nowhere");
        // The link leads either to the user's file or to a path that does not exist, which leaves
        // it dangling.
        for (const std::string& target : {users, nowhere}) {
            SCOPED_TRACE(target);
            const std::string file = path("logging_260301.log");
            ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
            // A capture is made for each pass, so only this pass's line is seen.
            testing_support::ScopedSystemLogCapture log;
            EXPECT_TRUE(writer.write(file));
            EXPECT_EQ(fileText(file), "line\n");
            // The new file is owner-only at 0600, not at the target's 0640.
            EXPECT_EQ(modeOf(file), 0600u);
            EXPECT_EQ(std::filesystem::read_symlink(file + ".link"), target) << "kept as it was";
            EXPECT_EQ(log->lines(),
                      std::vector<std::string>{file + " was a link to " + target + "; it was moved aside to " + file +
                                               ".link, and what it leads to was left as it was."});
            expectUntouched(users);
            // A dangling link's target is not made.
            EXPECT_FALSE(QFile::exists(QString::fromStdString(nowhere)));
            // Both names are removed so that the next pass's symlink call finds them free.
            ASSERT_EQ(::unlink(file.c_str()), 0);
            ASSERT_EQ(::unlink((file + ".link").c_str()), 0);
        }
    }
}

TEST_F(OwnFilesTest, ALinkMovedAsideKeepsEveryLinkMovedBefore)
{
    // .link and .link.2 already hold links, so the link at the file must move to .link.3 without
    // overwriting either.
    const std::string file = path("TolvaneControl.ini");
    ASSERT_EQ(::symlink("first", (file + ".link").c_str()), 0);
    ASSERT_EQ(::symlink("second", (file + ".link.2").c_str()), 0);
    ASSERT_EQ(::symlink("third", file.c_str()), 0);
    testing_support::ScopedSystemLogCapture log;
    EXPECT_TRUE(foundation::moveLinkAside(file));
    EXPECT_EQ(std::filesystem::read_symlink(file + ".link"), "first");
    EXPECT_EQ(std::filesystem::read_symlink(file + ".link.2"), "second");
    EXPECT_EQ(std::filesystem::read_symlink(file + ".link.3"), "third");
    // symlink_status does not follow links, so even a dangling link left at the path would count
    // as existing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
    // One move gives exactly one line.
    EXPECT_EQ(log->lines().size(), 1u);
}

// Opening a FIFO to write waits for a reader; a folder or a device is no log.
TEST_F(OwnFilesTest, SomethingElseThanAPlainFileInTheWayIsRefusedUnopenedAndLeftAsItIs)
{
    struct Thing {
        const char* name;
        std::function<void(const std::string&)> make;
        mode_t type;
    };
    // Each thing is made at the path; the writer must fail, and lstat must still see the same file
    // type.
    const std::vector<Thing> things = {
        {"a FIFO", [](const std::string& at) { testing_support::makeFifo(at); }, S_IFIFO},
        {"a folder", [](const std::string& at) { ASSERT_EQ(::mkdir(at.c_str(), 0755), 0); }, S_IFDIR},
    };
    for (const Writer& writer : writers) {
        for (const Thing& thing : things) {
            SCOPED_TRACE(std::string(writer.name) + ", " + thing.name);
            const std::string file = path("in-the-way");
            thing.make(file);
            EXPECT_FALSE(writer.write(file));
            // lstat looks at the entry itself rather than at what a link would lead to.
            struct stat entry {};
            ASSERT_EQ(::lstat(file.c_str(), &entry), 0);
            EXPECT_EQ(entry.st_mode & S_IFMT, thing.type);
            std::error_code ignored;
            // The error_code overload keeps a failed removal from throwing; both the FIFO and the
            // empty folder can be removed.
            std::filesystem::remove(file, ignored);
        }
    }
    testing_support::makeFifo(path("fifo"));
    // Called on its own, replaceFile returns its refusal text for a FIFO.
    EXPECT_EQ(foundation::replaceFile(path("fifo"), "", foundation::FileAccess::ownerOnly), "is not a plain file");
}

TEST_F(OwnFilesTest, AReplacedFileIsTheOwnersAloneOrAsTheUmaskAllows)
{
    // With umask 022, ownerOnly still gives 0600, while asTheUmaskAllows gives 0666 less 022,
    // which is 0644. The old umask is put back before the checks.
    const mode_t saved = ::umask(022);
    EXPECT_EQ(foundation::replaceFile(path("private"), "a", foundation::FileAccess::ownerOnly), std::nullopt);
    EXPECT_EQ(foundation::replaceFile(path("picture"), "b", foundation::FileAccess::asTheUmaskAllows), std::nullopt);
    ::umask(saved);
    EXPECT_EQ(modeOf(path("private")), 0600u);
    EXPECT_EQ(modeOf(path("picture")), 0644u);
    EXPECT_EQ(fileText(path("picture")), "b");
    // A missing folder is not made, and the text ends with the system's reason in parentheses.
    EXPECT_EQ(foundation::replaceFile(path("missing/file"), "c", foundation::FileAccess::ownerOnly),
              "cannot be made (No such file or directory)");
    // Nothing is left beside the files.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"picture", "private"}));
}

// What the program did not make itself, or made long ago with the umask's permissions, is made the
// owner's alone with a word, never through a link.
TEST_F(OwnFilesTest, AModeMadeTheOwnersAloneIsSaidAndALinkNeverFollowed)
{
    // The log is set to 0644, a folder is made at 0755, and a link is made to the user's file.
    const std::string users = usersFile();
    const std::string log = path("logging_260301.log");
    ASSERT_EQ(foundation::appendToFile(log, "before\n"), foundation::AppendResult::appended);
    ASSERT_EQ(::chmod(log.c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(path("ELCLog").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(users.c_str(), path("link").c_str()), 0);
    // A file the user made read-only, then one the program keeps its owner's, each replaced whole.
    const std::string settings = path("TolvaneControl.ini");
    ASSERT_EQ(foundation::replaceFile(settings, "before\n", foundation::FileAccess::ownerOnly), std::nullopt);
    // Read-only for the owner is still not 0600, so the next replace changes it.
    ASSERT_EQ(::chmod(settings.c_str(), 0400), 0);
    testing_support::ScopedSystemLogCapture said;
    // The folder goes to 0700 with one line. Tightening the link returns true, logs nothing and
    // leaves the user's file alone. The second call on the folder says nothing.
    EXPECT_TRUE(foundation::tightenToOwner(path("ELCLog")));
    EXPECT_TRUE(foundation::tightenToOwner(path("link")));
    EXPECT_TRUE(foundation::tightenToOwner(path("ELCLog")));
    // Appending to the 0644 log brings it to 0600 and logs that it did.
    ASSERT_EQ(foundation::appendToFile(log, "after\n"), foundation::AppendResult::appended);
    EXPECT_EQ(foundation::replaceFile(settings, "after\n", foundation::FileAccess::ownerOnly), std::nullopt);
    // Only the first replace logs a line, because by the second the file is already 0600.
    EXPECT_EQ(foundation::replaceFile(settings, "again\n", foundation::FileAccess::ownerOnly), std::nullopt);
    // The lines follow the order of the calls, and none of them mentions the link.
    EXPECT_EQ(said->lines(), (std::vector<std::string>{
                                 "The folder " + path("ELCLog") + " had mode 755; it is now 700, its owner's alone.",
                                 "The file " + log + " had mode 644; it is now 600, its owner's alone.",
                                 "The file " + settings + " had mode 400; it is now 600, its owner's alone.",
                             }));
    EXPECT_EQ(modeOf(path("ELCLog")), 0700u);
    EXPECT_EQ(modeOf(log), 0600u);
    EXPECT_EQ(modeOf(settings), 0600u);
    EXPECT_EQ(fileText(log), "before\nafter\n");
    // The user's file still has its text and its mode 0640.
    expectUntouched(users);
}

} // namespace
