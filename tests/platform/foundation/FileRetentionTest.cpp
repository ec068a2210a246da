/*
 * Tests three file helpers: the removal of dated log files from before a kept day, appendToFile on
 * a large buffer and on a missing folder, and an AppendingFile that keeps appending by path across
 * a removal and a rename. Each test works in its own QTemporaryDir. It judges the results by the
 * returned AppendResult and by what is left on disk.
 */
#include "foundation/DatedFiles.h"
#include "foundation/FileAppend.h"

#include "support/FileText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(FileRetentionTest, RemovesOnlyDatedFilesOfTheGivenNamesBeforeTheFirstKeptDay)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // Each name is paired with whether it must survive. Dates are yymmdd after one of the given
    // prefixes: 260301 and 260225 go, while 260302 and later stay. 261399 is no real date and
    // stays. A date followed by -previous goes, while one followed by -other stays.
    const std::vector<std::pair<std::string, bool>> files = {
        {"logging_260301.log", false}, {"logging_periodic_260225.log", false}, {"logging_260302.log", true},
        {"logging_periodic_260302.log", true}, {"logging_260310.log", true}, {"logging_notes.log", true},
        {"logging_261399.log", true}, {"other_260101.log", true}, {"logging_260101.txt", true},
        {"logging_260301-previous.log", false}, {"logging_periodic_260301-previous.log", false},
        {"logging_260302-previous.log", true}, {"logging_260301-other.log", true},
    };
    for (const auto& [name, kept] : files) {
        QFile file(dir.filePath(QString::fromStdString(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name looks dated is left alone.
    ASSERT_TRUE(dir.mkdir("logging_250101.log"));

    // The cutoff day itself, 2026-03-02, is kept.
    foundation::removeDatedFilesBefore(folder.path().toStdString(), {"logging_", "logging_periodic_"}, ".log",
                                       year{2026} / 3 / 2);

    for (const auto& [name, kept] : files)
        EXPECT_EQ(dir.exists(QString::fromStdString(name)), kept) << name;
    EXPECT_TRUE(dir.exists("logging_250101.log"));
}

TEST(FileRetentionTest, AppendWritesEveryByteAndReportsAFolderThatIsNotThere)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/big.log";
    // This is 3 MiB, or 3,145,728 bytes. Reading back the whole buffer followed by "tail\n" checks
    // that no byte is lost and that the second append lands after all of it.
    const std::string first(3 * 1024 * 1024, 'x');
    ASSERT_EQ(foundation::appendToFile(path, first), foundation::AppendResult::appended);
    ASSERT_EQ(foundation::appendToFile(path, "tail\n"), foundation::AppendResult::appended);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), first + "tail\n");

    // A missing parent folder is reported as openFailed and is not made.
    EXPECT_EQ(foundation::appendToFile(folder.path().toStdString() + "/missing/x.log", "a"),
              foundation::AppendResult::openFailed);
}

using testing_support::fileText;

TEST(FileRetentionTest, AnOpenAppendingFileFollowsItsPathWhenTheFileIsRemovedOrRenamed)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/day.log";
    const std::string rotated = folder.path().toStdString() + "/day.log.1";
    // One object serves every append, with the path given each time.
    foundation::AppendingFile file;

    ASSERT_EQ(file.append(path, "one\n"), foundation::AppendResult::appended);
    ASSERT_EQ(file.append(path, "two\n"), foundation::AppendResult::appended);
    EXPECT_EQ(fileText(path), "one\ntwo\n");

    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    // After the removal, the next append makes a new file that holds only "three".
    ASSERT_EQ(file.append(path, "three\n"), foundation::AppendResult::appended);
    EXPECT_EQ(fileText(path), "three\n");

    ASSERT_TRUE(QFile::rename(QString::fromStdString(path), QString::fromStdString(rotated)));
    // After a rename, the append goes to a new file at the path, while the renamed file keeps its
    // old text.
    ASSERT_EQ(file.append(path, "four\n"), foundation::AppendResult::appended);
    EXPECT_EQ(fileText(path), "four\n");
    EXPECT_EQ(fileText(rotated), "three\n");

    EXPECT_EQ(file.append(folder.path().toStdString() + "/missing/x.log", "a"), foundation::AppendResult::openFailed);
    // A failed open for another path does not stop appends to this one, which carry on after
    // "four".
    ASSERT_EQ(file.append(path, "five\n"), foundation::AppendResult::appended);
    EXPECT_EQ(fileText(path), "four\nfive\n");
}

} // namespace
