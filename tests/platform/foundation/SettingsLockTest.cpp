#include "foundation/LockTakeOver.h"
#include "foundation/UserDefaults.h"
#include "foundation/Timer.h"
#include "foundation/VirtualTime.h"
#include "support/AnotherRun.h"
#include "support/CapturingSystemLog.h"
#include "support/NonRegularFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::LockTakeOver;
using foundation::UserDefaults;
using testing_support::AnotherRun;

class SettingsLockTest : public ::testing::Test {
protected:
    std::string path() const { return folder.path().toStdString() + "/settings.ini"; }
    QTemporaryDir folder;
    foundation::VirtualTime time;
};

// What a run of this very program names itself in a lock.
const QByteArray& thisProgram()
{
    static const QByteArray name = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName().toUtf8();
    return name;
}

QByteArray lockNaming(const QByteArray& process, const QByteArray& program = thisProgram(),
                      const std::string& host = foundation::thisHostName())
{
    return process + "\n" + program + "\n" + QByteArray::fromStdString(host) + "\n";
}

QByteArray lockNaming(pid_t pid, const QByteArray& program = thisProgram())
{
    return lockNaming(QByteArray::number(pid), program);
}

// A run's lock was removed when its first line was still empty (the lock just made) or named a live
// process of another program's path (another build, or a host embedding the library), and another
// run's write was lost; a lock left by a run that is gone was removed without a word. A number too
// large for a process id named every process, and the lock stayed until it was 30 s old.
TEST_F(SettingsLockTest, OnlyALockWhoseRunIsGoneIsRemovedAndThatIsSaid)
{
    const std::string lockPath = path() + ".lock";
    auto writeLock = [&](const QByteArray& content) {
        QFile lock(QString::fromStdString(lockPath));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(content);
    };
    struct Case {
        std::string name;
        QByteArray content;
        // Seconds since the epoch it was last written at; now when none.
        std::optional<time_t> writtenAt;
        // How long it is waited for before it is removed.
        double wait;
        std::string said = "a lock left by a run that is gone";
    };
    const QByteArray liveProcess = QByteArray::number(::getppid());
    const AnotherRun live;
    const time_t tenMinutesAhead = ::time(nullptr) + 600;
    const std::vector<Case> gone = {
        {"a process that is gone", lockNaming(999999999), std::nullopt, 0.0},
        {"this very process, as a run killed while it wrote whose process id came back", lockNaming(::getpid()),
         std::nullopt, 0.0},
        // Its process id given again, to another program: a live process of another program named the lock
        // just made was removed with no word.
        {"process 1, the lock just made", lockNaming(1), std::nullopt, 0.0,
         "a lock naming the process 1, which does not run " + thisProgram().toStdString()},
        {"a live process of another program, its file named by its path", lockNaming(live.pid(), "/usr/bin/sleep"),
         std::nullopt, 0.0, "a lock naming the process " + std::to_string(live.pid()) + ", which does not run sleep"},
        {"no process", "garbage\n", std::nullopt, 0.0},
        {"2^32 - 1, -1 as a process id", lockNaming("4294967295"), std::nullopt, 0.0},
        {"a number beyond every integer", lockNaming("99999999999999999999"), std::nullopt, 0.0},
        {"one beyond the largest process id", lockNaming("2147483648"), std::nullopt, 0.0},
        {"-1", lockNaming("-1"), std::nullopt, 0.0},
        {"0, the process group", lockNaming("0"), std::nullopt, 0.0},
        {"a live process with a sign", lockNaming("+" + liveProcess), std::nullopt, 0.0},
        {"a live process, then more", lockNaming(liveProcess + "x"), std::nullopt, 0.0},
        {"a live process after a space", lockNaming(" " + liveProcess), std::nullopt, 0.0},
        // Left long ago, naming a run that still runs, as a copy of the folder can have it: it was said to be
        // left by a run that is gone.
        {"a live run, the lock unchanged for longer than any write takes", lockNaming(live.pid()),
         ::time(nullptr) - 3600, 0.0, "a lock unchanged for longer than any write takes"},
        {"another host's, unchanged for longer than any write takes", lockNaming(liveProcess, thisProgram(), "elsewhere"),
         ::time(nullptr) - 31, 0.0, "a lock of the host elsewhere unchanged for longer than any write takes"},
        // Dates no write of now can have: its lock is judged at once, not when the clock has caught up.
        {"a live process, the lock dated ten minutes ahead", lockNaming(live.pid()), tenMinutesAhead, 0.0,
         "a lock dated ahead of this host's clock"},
        {"another host's, dated ten minutes ahead", lockNaming(liveProcess, thisProgram(), "elsewhere"), tenMinutesAhead,
         0.0, "a lock of the host elsewhere dated ahead of this host's clock"},
        {"empty still after a run would have named itself", QByteArray(), std::nullopt, 0.5},
    };
    for (const Case& c : gone) {
        SCOPED_TRACE(c.name);
        writeLock(c.content);
        if (c.writtenAt) {
            const timespec times[2] = {{*c.writtenAt, 0}, {*c.writtenAt, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, lockPath.c_str(), times, 0), 0);
        }
        testing_support::ScopedSystemLogCapture log;
        const double before = time.now();
        UserDefaults defaults(path());
        EXPECT_NEAR(time.now() - before, c.wait, 0.02);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(lockPath)));
        EXPECT_TRUE(defaults.setBool("written", true));
        EXPECT_EQ(log->lines(),
                  std::vector<std::string>{"The settings lock " + lockPath + " was " + c.said + "; it was removed."});
    }

    struct Held {
        std::string name;
        std::function<void(pid_t)> lock;
        // What the run runs; this very program when none.
        const char* program = nullptr;
    };
    const std::vector<Held> held = {
        {"another run of this very program", [&](pid_t run) { writeLock(lockNaming(run)); }},
        {"a run of another program, such as a host embedding the library",
         [&](pid_t run) { writeLock(lockNaming(run, "sleep")); }, "sleep"},
        // Taken for a dead run's, and removed under the run that held it.
        {"a run whose process id a space follows", [&](pid_t run) { writeLock(lockNaming(QByteArray::number(run) + " ")); }},
        {"a run whose process id a CR follows", [&](pid_t run) { writeLock(lockNaming(QByteArray::number(run) + "\r")); }},
        // Made empty, and named by its run a moment later, while the write waits.
        {"a lock being made",
         [&](pid_t run) {
             writeLock(QByteArray());
             auto loop = time.makeLoop("the other run");
             auto named = loop->scheduleTimer(0.1, false, [&, run](foundation::Timer&) { writeLock(lockNaming(run)); });
             UserDefaults defaults(path());
             EXPECT_TRUE(QFile::exists(QString::fromStdString(lockPath)));
         }},
    };
    for (const Held& c : held) {
        SCOPED_TRACE(c.name);
        const AnotherRun run(c.program);
        c.lock(run.pid());
        UserDefaults defaults(path());
        testing_support::ScopedSystemLogCapture log;
        EXPECT_FALSE(defaults.setBool("written", false));
        EXPECT_EQ(log->lines(),
                  std::vector<std::string>{"The settings file " + path() + " could not be written: its lock " + lockPath +
                                           " is held by the run with process " + std::to_string(run.pid()) + "."});
        EXPECT_TRUE(QFile::exists(QString::fromStdString(lockPath)));
        EXPECT_TRUE(UserDefaults(path()).boolean("written"));
        ASSERT_TRUE(QFile::remove(QString::fromStdString(lockPath)));
    }

    // No run makes a FIFO its lock, and reading one would wait for a writer for ever.
    testing_support::makeFifo(lockPath);
    {
        UserDefaults defaults(path());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(lockPath))) << "a FIFO";
        EXPECT_TRUE(defaults.setBool("written", true)) << "a FIFO";
    }
}

// Something put in the lock's place while the program runs made its next write, the end's among
// them, wait for good.
TEST_F(SettingsLockTest, AnythingInTheLocksPlaceButALiveRunsLockIsRemovedBeforeAWriteAndSaidOnce)
{
    const std::string lockPath = path() + ".lock";
    struct Case {
        std::string name;
        std::function<void()> make;
        std::string said;
    };
    const Case cases[] = {
        {"a folder", [&] { ASSERT_EQ(::mkdir(lockPath.c_str(), 0700), 0); }, "a folder"},
        {"a link to nothing", [&] { ASSERT_EQ(::symlink((path() + ".nowhere").c_str(), lockPath.c_str()), 0); }, "a link"},
        {"a link to a folder", [&] { ASSERT_EQ(::symlink(folder.path().toUtf8().constData(), lockPath.c_str()), 0); }, "a link"},
        {"a FIFO", [&] { testing_support::makeFifo(lockPath); }, "a FIFO"},
    };
    UserDefaults defaults(path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScopedSystemLogCapture log;
        c.make();
        EXPECT_TRUE(defaults.setString("written", c.name));
        EXPECT_FALSE(QFileInfo(QString::fromStdString(lockPath)).isSymLink() || QFileInfo::exists(QString::fromStdString(lockPath)));
        EXPECT_EQ(log->lines(), std::vector<std::string>{"The settings lock " + lockPath + " was " + c.said + "; it was removed."});
    }
    EXPECT_EQ(UserDefaults(path()).string("written"), "a FIFO");
}

// What stays in the lock's place fails the write after a bounded wait, and the change is not made.
TEST_F(SettingsLockTest, ALockThatStaysFailsTheWriteWithinHalfASecondAndSaysWhy)
{
    const std::string lockPath = path() + ".lock";
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.setString("kept", "before"));

    ASSERT_EQ(::mkdir(lockPath.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((lockPath + "/inside").c_str(), 0700), 0);
    {
        testing_support::ScopedSystemLogCapture log;
        EXPECT_FALSE(defaults.setString("kept", "folder"));
        EXPECT_FALSE(defaults.removeObject("kept"));
        ASSERT_EQ(log->lines().size(), 2u);
        EXPECT_EQ(log->lines()[0], "The settings file " + path() + " could not be written: its lock " + lockPath +
                                       " is a folder with files in it and cannot be removed (Directory not empty).");
    }
    ASSERT_EQ(::rmdir((lockPath + "/inside").c_str()), 0);
    ASSERT_EQ(::rmdir(lockPath.c_str()), 0);

    // Another live run of this very program, stuck while it holds the lock.
    const pid_t otherRun = ::fork();
    ASSERT_GE(otherRun, 0);
    if (otherRun == 0) {
        ::pause();
        ::_exit(0);
    }
    {
        QFile lock(QString::fromStdString(lockPath));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(lockNaming(otherRun));
    }
    testing_support::ScopedSystemLogCapture log;
    const double before = time.now();
    EXPECT_FALSE(defaults.setString("kept", "held"));
    EXPECT_NEAR(time.now() - before, 0.5, 0.02);
    EXPECT_EQ(log->lines(), std::vector<std::string>{"The settings file " + path() + " could not be written: its lock " +
                                                     lockPath + " is held by the run with process " +
                                                     std::to_string(otherRun) + "."});
    ::kill(otherRun, SIGKILL);
    ::waitpid(otherRun, nullptr, 0);
    EXPECT_TRUE(defaults.setString("kept", "after"));
    EXPECT_EQ(UserDefaults(path()).string("kept"), "after");
}

// A lock copied from another machine, or one its run holds there over a shared folder, named a
// process of that host that was looked for here.
TEST_F(SettingsLockTest, ALockOfAnotherHostIsHeldUntilItIsThirtySecondsOldAndThatIsSaidOnce)
{
    const std::string lockPath = path() + ".lock";
    const std::string heldBy = " is held by the run with process 999999999 on the host elsewhere";
    {
        QFile lock(QString::fromStdString(lockPath));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(lockNaming("999999999", thisProgram(), "elsewhere"));
    }
    testing_support::ScopedSystemLogCapture log;
    UserDefaults defaults(path());
    EXPECT_FALSE(defaults.setBool("written", true));
    EXPECT_FALSE(defaults.setBool("written", true));
    const std::string notWritten = "The settings file " + path() + " could not be written: its lock " + lockPath;
    EXPECT_EQ(log->lines(), (std::vector<std::string>{
                                "The settings lock " + lockPath +
                                    " names the host elsewhere, where its run cannot be looked for: it counts as held "
                                    "until it is 30 s old.",
                                notWritten + heldBy + ".", notWritten + heldBy + "."}));

    const timespec thirtyOneSecondsAgo[2] = {{::time(nullptr) - 31, 0}, {::time(nullptr) - 31, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, lockPath.c_str(), thirtyOneSecondsAgo, 0), 0);
    EXPECT_TRUE(defaults.setBool("written", true));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(lockPath)));
}

// Two runs that found the same lock of a run that was gone both removed it: the later removed the
// lock the earlier had made meanwhile, and both wrote at once.
TEST_F(SettingsLockTest, OfTwoRunsThatFindOneDeadLockOnlyOneTakesItOver)
{
    const std::string lockPath = path() + ".lock";
    {
        QFile lock(QString::fromStdString(lockPath));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(lockNaming(999999999));
    }
    const AnotherRun earlierRun;
    const QByteArray earlierLock = lockNaming(earlierRun.pid());
    auto earlier = std::make_unique<LockTakeOver>(lockPath, false);
    LockTakeOver later(lockPath, false);
    EXPECT_EQ(earlier->removeFound(), std::nullopt);
    earlier.reset();
    // The earlier run makes its lock as a run does, at once where the place is free.
    const int made = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    ASSERT_GE(made, 0);
    ASSERT_EQ(::write(made, earlierLock.data(), earlierLock.size()), earlierLock.size());
    ::close(made);

    EXPECT_EQ(later.removeFound(), "is held by the run with process " + std::to_string(earlierRun.pid()));
    QFile lock(QString::fromStdString(lockPath));
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readAll(), earlierLock);
    lock.close();

    // Another run in the middle of its take-over, as QLockFile's own marks it.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(lockPath)));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(lockNaming(999999999));
    lock.close();
    QFile takingOver(QString::fromStdString(lockPath + ".rmlock"));
    ASSERT_TRUE(takingOver.open(QIODevice::WriteOnly));
    takingOver.write(lockNaming(earlierRun.pid()));
    takingOver.close();
    EXPECT_EQ(LockTakeOver(lockPath, false).removeFound(), "is being taken over by another run");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(lockPath)));
}

// A FIFO in the place of the mark a take-over holds made every start and every write that found a
// lock to remove wait for good, reading it; a folder there, even one left long ago, kept the lock
// from being removed for good, as taken over by another run that did not run.
TEST_F(SettingsLockTest, WhatNoLiveTakeOverHoldsInTheTakeOverMarksPlaceIsRemovedAndSaid)
{
    const std::string lockPath = path() + ".lock";
    const std::string markPath = lockPath + ".rmlock";
    const auto writeFile = [](const std::string& file, const QByteArray& content) {
        QFile written(QString::fromStdString(file));
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(content);
    };
    const auto tenMinutesAgo = [&] {
        const timespec times[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, markPath.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    const AnotherRun live;
    struct Case {
        std::string name;
        std::function<void()> make;
        std::string said;
    };
    const Case cases[] = {
        {"a FIFO", [&] { testing_support::makeFifo(markPath); }, "a FIFO"},
        {"a folder", [&] { ASSERT_EQ(::mkdir(markPath.c_str(), 0700), 0); }, "a folder"},
        {"a folder left ten minutes ago",
         [&] {
             ASSERT_EQ(::mkdir(markPath.c_str(), 0700), 0);
             tenMinutesAgo();
         },
         "a folder"},
        {"a link to a FIFO",
         [&] {
             testing_support::makeFifo(path() + ".fifo");
             ASSERT_EQ(::symlink((path() + ".fifo").c_str(), markPath.c_str()), 0);
         },
         "a link"},
        {"junk", [&] { writeFile(markPath, "junk\n"); }, "a lock left by a run that is gone"},
        {"the mark of a run that is gone", [&] { writeFile(markPath, lockNaming(999999999)); },
         "a lock left by a run that is gone"},
        {"the mark of a live run left long ago",
         [&] {
             writeFile(markPath, lockNaming(live.pid()));
             tenMinutesAgo();
         },
         "a lock unchanged for longer than any write takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(lockPath, lockNaming(999999999));
        c.make();
        testing_support::ScopedSystemLogCapture log;
        const double before = time.now();
        UserDefaults defaults(path());
        EXPECT_EQ(time.now(), before);
        EXPECT_TRUE(defaults.setString("written", c.name));
        EXPECT_FALSE(QFileInfo(QString::fromStdString(markPath)).isSymLink() ||
                     QFileInfo::exists(QString::fromStdString(markPath)));
        EXPECT_EQ(log->lines(), (std::vector<std::string>{
                                    "The settings lock's take-over mark " + markPath + " was " + c.said + "; it was removed.",
                                    "The settings lock " + lockPath + " was a lock left by a run that is gone; it was removed."}));
    }
    EXPECT_EQ(UserDefaults(path()).string("written"), "the mark of a live run left long ago");

    // A mark a live run has just made is its take-over's, waited for, and never removed.
    writeFile(lockPath, lockNaming(999999999));
    writeFile(markPath, lockNaming(live.pid()));
    UserDefaults defaults(path());
    testing_support::ScopedSystemLogCapture log;
    EXPECT_FALSE(defaults.setString("written", "held"));
    EXPECT_EQ(log->lines(), std::vector<std::string>{"The settings file " + path() + " could not be written: its lock " +
                                                     lockPath + " is being taken over by another run."});
    EXPECT_TRUE(QFile::exists(QString::fromStdString(markPath)));
}

} // namespace
