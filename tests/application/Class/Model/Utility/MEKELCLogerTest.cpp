/*
 * Tests MEKELCLoger, the setup around the elclog library, together with myLog, which echoes a
 * tagged line to standard output and keeps it in an elclog_*.log file in the ELCLog folder under
 * documents. The enabled flag, folder and auto-enable count are process-wide. For that reason each
 * test first sets the state it needs with initLogSetting or setEnabled instead of relying on the
 * order the tests run in. The exit test runs in a child process, so its static destructor can
 * check a line written during exit without ending this process.
 */
#include "Class/Model/Utility/MEKELCLoger.h"
#include "Class/Model/Utility/MyLog.h"

#include "elclog/ELCLog.h"
#include "foundation/Clock.h"
#include "foundation/DateFormatter.h"
#include "foundation/StandardLocations.h"
#include "support/FileText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using tolvane::app::MEKELCLoger;

// Gives an empty string when the file cannot be opened, so a missing file fails the comparisons
// that follow.
std::string readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(MEKELCLogerTest, SettingsAreTheLibrarysConstants)
{
    EXPECT_TRUE(MEKELCLoger::defaultLogEnableStatus);
    EXPECT_EQ(MEKELCLoger::defaultTapNumber, 5);
    EXPECT_EQ(MEKELCLoger::defaultLongPressTime, 5.0);
    EXPECT_EQ(MEKELCLoger::defauleIntelligentEnableCount, 5);
    EXPECT_EQ(MEKELCLoger::defaultLogSaveDay, 7);
    EXPECT_EQ(MEKELCLoger::defaultStorageType, 6);
    EXPECT_EQ(MEKELCLoger::defaultLogLevel, 31);
    // Every bit of MY_LOG_FLAG is in the default level mask, so myLog lines pass it.
    EXPECT_EQ(tolvane::app::MY_LOG_FLAG & MEKELCLoger::defaultLogLevel, tolvane::app::MY_LOG_FLAG);
}

TEST(MEKELCLogerTest, AfterSetUpTaggedLinesAreKeptEchoedAndExported)
{
    // Disabled first, so the check below shows that initLogSetting turns logging on.
    MEKELCLoger::setEnabled(false);
    MEKELCLoger::initLogSetting();
    EXPECT_TRUE(MEKELCLoger::isEnabled());
    const QString folder = QString::fromStdString(foundation::documentsDirectory() + "/ELCLog");
    EXPECT_EQ(elclog::ELCLog::logFolder(), folder.toStdString());

    ::testing::internal::CaptureStdout();
    tolvane::app::myLog("页面迁移", "迁移到了Settings", false, "showSettings()");
    // The echo has the form "[MyLog][tag] message" followed by a newline.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[MyLog][页面迁移] 迁移到了Settings\n");

    const QStringList files = QDir(folder).entryList({"elclog_*.log"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const std::string kept = readAll(folder + "/" + files[0]);
    // The kept line carries a field of 16 and the file and line of the call.
    EXPECT_NE(kept.find("\t16\t"), std::string::npos);
    EXPECT_NE(kept.find("MEKELCLogerTest.cpp:"), std::string::npos);
    EXPECT_TRUE(kept.ends_with("\tshowSettings()\t[页面迁移] 迁移到了Settings\n")) << kept;

    // A link planted in the log folder never takes another file into the export.
    QTemporaryDir exportFolder;
    const QString secret = exportFolder.filePath("secret.txt");
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a log");
    }
    // A link named like a log file that points outside the log folder.
    ASSERT_TRUE(QFile::link(secret, folder + "/elclog_000101.log"));
    ASSERT_TRUE(MEKELCLoger::exportLogFiles(exportFolder.filePath("export.log").toStdString()));
    // The export holds only the real log's text, not the text of the linked file.
    EXPECT_EQ(readAll(exportFolder.filePath("export.log")), kept);
    // Removed so later tests list only real log files.
    QFile::remove(folder + "/elclog_000101.log");
}

TEST(MEKELCLogerTest, AUnitsNameForgesNoLineInTheKeptFileOrOnTheConsole)
{
    MEKELCLoger::initLogSetting();
    const QString folder = QString::fromStdString(elclog::ELCLog::logFolder());
    // Built with + '\0' because a literal would end at the NUL; the name holds a newline, a tab, a
    // right-to-left override and a NUL.
    const std::string name = std::string("Unit\nforged line\t\u202Egnp.exe") + '\0' + "tail";

    ::testing::internal::CaptureStdout();
    tolvane::app::myLog("连车调查", "Found " + name, false, "find()");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "[MyLog][连车调查] Found Unit\\nforged line\\t\\u{202E}gnp.exe\\x00tail\n");

    const QStringList files = QDir(folder).entryList({"elclog_*.log"}, QDir::Files);
    ASSERT_FALSE(files.empty());
    const std::string kept = readAll(folder + "/" + files.back());
    EXPECT_TRUE(kept.ends_with("\tfind()\t[连车调查] Found Unit\\nforged line\\t\\u{202E}gnp.exe\\x00tail\n")) << kept;
}

TEST(MEKELCLogerTest, ADisabledLoggerKeepsNothing)
{
    MEKELCLoger::initLogSetting();
    const QString folder = QString::fromStdString(elclog::ELCLog::logFolder());
    // Emptied so that any file written afterwards would show.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    MEKELCLoger::setEnabled(false);
    ::testing::internal::CaptureStdout();
    tolvane::app::myLog("VELL-LOG", "dropped");
    // A disabled logger still echoes to the console.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[MyLog][VELL-LOG] dropped\n");
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

// The logging thread lives as long as the process and may still write while the exit handlers run
// (a display gone ends the program from inside Qt while it works): its line is kept, and nothing it
// reads was freed.
TEST(MEKELCLogerTest, ALineWrittenAsTheProcessEndsIsKept)
{
    struct LastWords {
        std::string folder;
        ~LastWords()
        {
            // Runs during static destruction at exit; the write comes from another thread, as the
            // logging thread's would.
            std::thread([] {
                elclog::ELCLog::write("last words", tolvane::app::MY_LOG_FLAG, "Exit.cpp", "atExit()", 2, false);
            }).join();
            bool kept = false;
            for (const auto& file : std::filesystem::directory_iterator(folder))
                kept = testing_support::fileText(file.path()).ends_with("\tExit.cpp:2\tatExit()\tlast words\n");
            std::filesystem::remove_all(folder);
            // Exit code 3 instead of 0 makes EXPECT_EXIT fail when the last line was not kept.
            if (!kept)
                std::_Exit(3);
        }
    };
    // A child process of its own, so that the writer is made before anything of the log's, and is
    // destroyed after it. What dates a line is made before, as in the program, where the log has
    // dated lines long before it ends.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QTemporaryDir folder;
            foundation::DateFormatter("yyyy/MM/dd HH:mm:ss.SSS").string(foundation::SystemClock().wallNow());
            static LastWords lastWords;
            lastWords.folder = folder.path().toStdString();
            elclog::ELCLog::initSDK(MEKELCLoger::defaultLogLevel, MEKELCLoger::defaultStorageType,
                                    MEKELCLoger::defaultLogSaveDay, lastWords.folder);
            elclog::ELCLog::setEnabled(true);
            elclog::ELCLog::write("first words", tolvane::app::MY_LOG_FLAG, "Exit.cpp", "atExit()", 1, false);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MEKELCLogerTest, IntelligentEnableUsesOneRemainingCount)
{
    MEKELCLoger::setEnabled(false);
    // Two enables are left; intelligentEnable turns logging on and spends one.
    MEKELCLoger::autoEnableWithCount(2);
    MEKELCLoger::intelligentEnable();
    EXPECT_TRUE(MEKELCLoger::isEnabled());
    EXPECT_EQ(MEKELCLoger::autoEnableCount(), 1);

    MEKELCLoger::setEnabled(false);
    // With no count left, intelligentEnable leaves logging off and the count stays at 0.
    MEKELCLoger::autoEnableWithCount(0);
    MEKELCLoger::intelligentEnable();
    EXPECT_FALSE(MEKELCLoger::isEnabled());
    EXPECT_EQ(MEKELCLoger::autoEnableCount(), 0);
}

} // namespace
