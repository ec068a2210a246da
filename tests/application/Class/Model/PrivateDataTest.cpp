/*
 * Checks that, under a fully open umask, every folder and file the app makes or appends to ends up
 * owner-only: folders 0700 and files 0600. A data folder and a log are first made group- and
 * world-readable. Inside a scope that restores the environment and umask on exit, the data folder
 * is pointed to, and the settings, history store, logs, logger folder, an exported log and a kept
 * unreadable settings copy are all produced. Each path's mode is then compared. Afterwards, the
 * shared logger is reinitialised.
 */
#include "Class/Model/DataController.h"
#include "Class/Model/Utility/MEKELCLoger.h"
#include "support/FilePermissions.h"
#include "support/ScopedEnvironment.h"

#include "elclog/ELCLog.h"
#include "foundation/FileAppend.h"
#include "foundation/StandardLocations.h"
#include "foundation/UserDefaults.h"
#include "foundation/VirtualTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testing_support::modeOf;
using testing_support::ScopedOpenUmask;

TEST(PrivateDataTest, TheUsersFoldersAndFilesAreTheirsAloneWhateverTheUmask)
{
    QTemporaryDir root;
    const std::string data = root.path().toStdString() + "/data";
    // Left open by an earlier version.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(data)));
    // 0755 and 0644 leave group and others access, so the 0600 later expected for oldLog shows
    // that appending to an existing file tightens its mode.
    ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
    const std::string oldLog = data + "/old.log";
    ASSERT_EQ(foundation::appendToFile(oldLog, "before\n"), foundation::AppendResult::appended);
    ASSERT_EQ(::chmod(oldLog.c_str(), 0644), 0);
    {
        testing_support::ScopedEnvironment environment;
        environment.set("TOLVANE_DATA_DIR", data);
        const ScopedOpenUmask openUmask;

        // Resolved inside the scope, so the data-folder variable set above applies.
        const std::string documents = foundation::documentsDirectory();
        // What a kill during a rewrite leaves: kept aside, and the copy is the user's alone too.
        QFile(QString::fromStdString(foundation::userDefaultsFilePath())).open(QIODevice::WriteOnly);
        // The empty settings file written just above cannot be read on opening, and exactly one
        // copy matching the unreadable pattern is expected beside it.
        foundation::UserDefaults settings(foundation::userDefaultsFilePath());
        const QStringList kept = QDir(QString::fromStdString(documents)).entryList({"TolvaneControl.ini.unreadable-*"});
        ASSERT_EQ(kept.size(), 1);
        ASSERT_TRUE(settings.setString("TolvaneControl_CarRecords", "{}"));
        const foundation::VirtualTime time;
        tolvane::app::DataController history(documents, time);
        ASSERT_FALSE(history.insertHistory().empty());
        const std::string newLog = documents + "/new.log";
        ASSERT_EQ(foundation::appendToFile(newLog, "line\n"), foundation::AppendResult::appended);
        ASSERT_EQ(foundation::appendToFile(oldLog, "after\n"), foundation::AppendResult::appended);
        // The logger is initialised into a folder under documents with the arguments as they
        // stand, then enabled and written once, so its folder and files exist before the export.
        elclog::ELCLog::initSDK(31, 6, 7, documents + "/ELCLog");
        elclog::ELCLog::setEnabled(true);
        elclog::ELCLog::write("line", 1, "file", "function", 1, false);
        const std::string exported = root.path().toStdString() + "/export.log";
        ASSERT_TRUE(elclog::ELCLog::exportLogFiles(exported));

        // Folders are expected at 0700 and files at 0600, including the pre-existing old log and
        // the kept settings copy.
        const std::vector<std::pair<std::string, mode_t>> expected = {
            {documents, 0700},
            {settings.filePath(), 0600},
            {history.storePath(), 0600},
            {newLog, 0600},
            {oldLog, 0600},
            {documents + "/ELCLog", 0700},
            {exported, 0600},
            {documents + "/" + kept[0].toStdString(), 0600},
        };
        // The path is streamed on failure so the report names which entry had the wrong mode.
        for (const auto& [path, mode] : expected)
            EXPECT_EQ(modeOf(path), mode) << path;
    }
    // The closed logger writes where the other tests expect it again.
    tolvane::app::MEKELCLoger::initLogSetting();
}

} // namespace
