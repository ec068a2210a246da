/*
 * Checks holdForThisProcess, which takes a run.lock file for the running process and returns
 * nullopt when it holds it, or otherwise a phrase saying why not. The first test puts different
 * things in the lock's place: a file a gone run left is reused without a word; a FIFO, a folder or
 * a link is removed and one system-log line names it; a folder with files in it cannot be taken.
 * The second test shows a live process holding the lock and being named by its id until it ends.
 */
#include "foundation/RunsFolderLock.h"
#include "support/AnotherRun.h"
#include "support/CapturingSystemLog.h"
#include "support/NonRegularFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::holdForThisProcess;

// Nothing that is in the lock file's place keeps the folder's run from having it, and nothing there
// is opened in a way that waits.
TEST(RunsFolderLock, IsHeldWhateverNoRunLeftInItsPlaceAndWhatIsNoFileIsRemovedAndSaid)
{
    // One temporary folder serves every case, each case in its own subfolder.
    QTemporaryDir folder;
    struct Case {
        std::string name;
        std::function<void(const std::string&)> make;
        // What is said to have been there; nothing when it is used as it is.
        std::optional<std::string> said;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, std::nullopt},
        {"a file a run that is gone held", [](const std::string& path) { ASSERT_EQ(::close(::creat(path.c_str(), 0600)), 0); },
         std::nullopt},
        {"a FIFO", [](const std::string& path) { testing_support::makeFifo(path); }, "a FIFO"},
        {"a folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }, "a folder"},
        {"a link to a FIFO",
         [](const std::string& path) {
             testing_support::makeFifo(path + ".fifo");
             // The link itself is removed and reported as "a link" and is not followed to the
             // FIFO.
             ASSERT_EQ(::symlink((path + ".fifo").c_str(), path.c_str()), 0);
         },
         "a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The subfolder is named by the case's index, &c - cases, so no case sees another's lock.
        const std::string place = folder.path().toStdString() + "/" + QString::number(&c - cases).toStdString();
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(place)));
        const std::string lockPath = place + "/run.lock";
        c.make(lockPath);
        // Capture starts here, so only lines from holdForThisProcess are compared.
        testing_support::ScopedSystemLogCapture log;
        EXPECT_EQ(holdForThisProcess(lockPath), std::nullopt);
        // After success a regular file, not a link, is in the lock's place.
        EXPECT_TRUE(QFileInfo(QString::fromStdString(lockPath)).isFile());
        EXPECT_FALSE(QFileInfo(QString::fromStdString(lockPath)).isSymLink());
        EXPECT_EQ(log->lines(), c.said ? std::vector<std::string>{"The lock " + lockPath + " was " + *c.said + "; it was removed."}
                                       : std::vector<std::string>{});
    }

    const std::string kept = folder.path().toStdString() + "/kept.lock";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(kept + "/inside")));
    // The reason ends with the system's own error text for the failed removal.
    EXPECT_EQ(holdForThisProcess(kept), "has its lock " + kept +
                                            ", which is a folder with files in it and cannot be removed (Directory not empty)");
}

// Another process holds the folder until it ends, however it ends.
TEST(RunsFolderLock, IsHeldByAnotherLiveProcessItNamesUntilThatEnds)
{
    QTemporaryDir folder;
    const std::string lockPath = folder.path().toStdString() + "/run.lock";
    // The callable is true once the other process holds the lock itself, which is when
    // holdForThisProcess returns nullopt there.
    auto other = std::make_unique<testing_support::AnotherRun>([&] { return !holdForThisProcess(lockPath); });
    const std::string inUse = "is in use by the process " + std::to_string(other->pid());

    EXPECT_EQ(holdForThisProcess(lockPath), inUse);
    EXPECT_EQ(holdForThisProcess(lockPath), inUse);
    // Ending the other process frees the lock.
    other.reset();
    EXPECT_EQ(holdForThisProcess(lockPath), std::nullopt);
    // A second call by the process that already holds the lock also returns nullopt.
    EXPECT_EQ(holdForThisProcess(lockPath), std::nullopt) << "held already";
}

} // namespace
