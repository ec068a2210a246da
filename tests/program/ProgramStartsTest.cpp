// The stand-alone program started headless against what stands in its way: a settings lock, a
// console stopped before it, a unit or a display that never answers, folders and links that are not
// what it expects. Each start is refused with a line or goes on and ends in order.

#include "HeadlessProgram.h"

#include "support/ListeningUnitSocket.h"
#include "support/RegisteredUnit.h"
#include "support/VirtualXServer.h"

#include <QDate>
#include <QFileInfo>
#include <QSettings>

#include <atomic>
#include <ostream>
#include <thread>

#include <sys/stat.h>

namespace {

using namespace testing_support;

// What stands in the settings lock's place at the start, or is put there during the run.
struct LockInTheWay {
    const char* name;
    bool duringTheRun;
    void (*make)(const QString& lockPath);
};

void PrintTo(const LockInTheWay& lock, std::ostream* out) { *out << lock.name; }

class ASettingsLockInTheWay : public ::testing::TestWithParam<LockInTheWay> {};

// It held the start in the settings lock for good, with no window and no log, deaf to stop signals;
// put there during the run, it held the end's settings write up the same way.
TEST_P(ASettingsLockInTheWay, IsRemovedAndTheProgramStartsAndEndsInOrder)
{
    const LockInTheWay& lock = GetParam();
    const auto lockIn = [&lock](const QString& dataFolder) { lock.make(dataFolder + "/TolvaneControl.ini.lock"); };
    HeadlessProgram program({}, HeadlessProgram::Console::copy, lock.duringTheRun ? std::function<void(const QString&)>() : lockIn);
    ASSERT_TRUE(program.waitForConsole(active));
    if (lock.duringTheRun)
        lockIn(program.dataFolder());
    program.signal(SIGTERM);
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 0);
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
    EXPECT_FALSE(QFileInfo(program.dataFolder() + "/TolvaneControl.ini.lock").isSymLink());
    EXPECT_NE(ending.console.find("TolvaneControl.ini.lock was "), std::string::npos) << "said";
    EXPECT_EQ(ending.console.find("The display did not answer"), std::string::npos) << ending.console;
}

void makeFolder(const QString& path) { QDir().mkdir(path); }
void makeLinkToNothing(const QString& path) { QFile::link(path + ".nowhere", path); }
void makeFifo(const QString& path) { ::mkfifo(qPrintable(path), 0600); }
// A lock to remove, and a FIFO where its take-over is marked.
void makeGoneRunsLockWithAFifoAsItsTakeOverMark(const QString& path)
{
    QFile lock(path);
    if (lock.open(QIODevice::WriteOnly))
        lock.write("999999999\n");
    makeFifo(path + ".rmlock");
}

INSTANTIATE_TEST_SUITE_P(Locks, ASettingsLockInTheWay,
                         ::testing::Values(LockInTheWay{"AFolderAtTheStart", false, makeFolder},
                                           LockInTheWay{"ALinkToNothingAtTheStart", false, makeLinkToNothing},
                                           LockInTheWay{"AFifoAtTheStart", false, makeFifo},
                                           LockInTheWay{"AFolderMadeDuringTheRun", true, makeFolder},
                                           LockInTheWay{"AGoneRunsLockWithAFifoAsItsTakeOverMarkAtTheStart", false,
                                                        makeGoneRunsLockWithAFifoAsItsTakeOverMark},
                                           LockInTheWay{"AGoneRunsLockWithAFifoAsItsTakeOverMarkMadeDuringTheRun", true,
                                                        makeGoneRunsLockWithAFifoAsItsTakeOverMark}),
                         [](const ::testing::TestParamInfo<LockInTheWay>& info) { return std::string(info.param.name); });

// Qt's settings lock waited for good for a folder put back in its place as soon as it was removed:
// the start never finished, or the end never came with its history row left open, nothing said.
TEST(ProgramStartsAndEnds, InOrderWithAFolderPutBackInTheSettingsLocksPlaceAsSoonAsItIsRemoved)
{
    std::atomic<bool> ended = false;
    std::thread putBack;
    std::string lock;
    HeadlessProgram program({}, HeadlessProgram::Console::copy, [&](const QString& dataFolder) {
        lock = dataFolder.toStdString() + "/TolvaneControl.ini.lock";
        putBack = std::thread([&] {
            while (!ended)
                ::mkdir(lock.c_str(), 0700);
        });
    });
    const bool started = program.waitForConsole(active);
    program.signal(SIGTERM);
    const Ending ending = program.waitForEnd();
    ended = true;
    putBack.join();
    ASSERT_TRUE(started) << ending.console;
    expectEndedCleanly(ending, 0);
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
    // The end's setting is written when the lock could be taken, and its loss said when it could not.
    const QSettings settings(program.dataFolder() + "/TolvaneControl.ini", QSettings::IniFormat);
    EXPECT_TRUE(settings.value("TolvaneControl_isAppKilled").toString() == "true" ||
                ending.console.find("could not be written: its lock " + lock) != std::string::npos)
        << ending.console;
}

// A second start on the same data ran beside the first, each taking the unit's connection from the
// other, and the first's history listed the second's live run as ended abnormally.
TEST(ProgramStarts, NotOnADataFolderAnotherRunHasAndSaysWhichProcessHasIt)
{
    HeadlessProgram first;
    ASSERT_TRUE(first.waitForConsole(active));
    HeadlessProgram second({{"TOLVANE_DATA_DIR", first.dataFolder()}, {"TOLVANE_ACCESSORY_DIR", first.accessoryFolder()}});
    const Ending refused = second.waitForEnd();
    expectEndedCleanly(refused, 1);
    EXPECT_NE(refused.console.find("The data folder " + first.dataFolder().toStdString() + " is in use by the process " +
                                   std::to_string(first.processId()) + "; the program does not start."),
              std::string::npos)
        << refused.console;
    EXPECT_EQ(refused.console.find(active.toStdString()), std::string::npos) << refused.console;

    // One on other folders runs beside it.
    HeadlessProgram beside;
    ASSERT_TRUE(beside.waitForConsole(active));
    for (HeadlessProgram* program : {&beside, &first}) {
        program->signal(SIGTERM);
        expectEndedCleanly(program->waitForEnd(), 0);
        EXPECT_EQ(program->closedHistoryCode().value_or("open"), "L003");
    }
}

TEST(ProgramStarts, NotWithASettingsLockItCannotRemoveAndSaysWhichAndWhy)
{
    HeadlessProgram program({}, HeadlessProgram::Console::copy, [](const QString& dataFolder) {
        QDir(dataFolder).mkpath("TolvaneControl.ini.lock/kept");
    });
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 1);
    EXPECT_NE(ending.console.find("The settings lock " + program.dataFolder().toStdString() +
                                  "/TolvaneControl.ini.lock is a folder with files in it and cannot be removed "
                                  "(Directory not empty); the program does not start."),
              std::string::npos)
        << ending.console;
}

// Qt's messages held while the window system opened were passed on by a write that waited for the
// reader: a console stopped before the start kept the window from coming and the stop signals from
// being taken, for as long as it stayed stopped.
TEST(ProgramStarts, WithAConsoleStoppedBeforeItAndEndsOnAStopSignal)
{
    HeadlessProgram program({{"XDG_RUNTIME_DIR", QString()}, {"QT_LOGGING_RULES", "qt.*.debug=true"}},
                            HeadlessProgram::Console::stoppedAtStart);
    ASSERT_TRUE(program.waitForOwnLog("applicationDidBecomeActive"));
    program.signal(SIGTERM);
    expectEndedCleanly(program.waitForEnd(), 0);
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
}

// A unit that listens and never takes the connection held the main loop in its connect: the terms of
// use never came, no stop signal was taken, and the run's history row stayed open.
TEST(ProgramStarts, WithItsUnitTakingNoConnectionSaysSoOnceAndEndsOnAStopSignal)
{
    QTemporaryDir units;
    testing_support::ListeningUnitSocket unit(units.path().toStdString(), "VIN0001");
    unit.fillTheQueue();
    HeadlessProgram program({{"TOLVANE_ACCESSORY_DIR", units.path()}}, HeadlessProgram::Console::copy,
                            testing_support::registerTheUnit);
    const QString said = "The unit at " + units.path() + "/VIN0001.sock takes no connection (its queue is full); it is not linked.";
    ASSERT_TRUE(program.waitForConsole(said));
    program.signal(SIGTERM);
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 0);
    EXPECT_EQ(QString::fromStdString(ending.console).count(said), 1);
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
}

// A display that takes the connection and never answers holds the start for good: the program ends
// a second after a stop signal, and says what that end leaves open.
TEST(ProgramStarts, HeldUpByADisplayThatNeverAnswersEndsASecondAfterAStopSignalSayingWhatItLeavesOpen)
{
    testing_support::VirtualXServer server(QSize(1280, 1024));
    server.freeze();
    HeadlessProgram program({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server.name()}});
    ASSERT_TRUE(program.waitUntilItTakesStopSignals());
    program.signal(SIGTERM);
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 128 + SIGTERM);
    EXPECT_NE(ending.console.find("The program ends on SIGTERM: its start did not finish within a second of it; it leaves "
                                  "nothing open.\n"),
              std::string::npos)
        << ending.console;
}

// A folder's path from the environment, of 120 KiB, was repeated whole in the line that refused it.
TEST(ProgramStarts, NamesAFolderFromTheEnvironmentTooLongToUseByItsStart)
{
    QTemporaryDir parent;
    const QString huge = parent.path() + "/" + QString(122880, 'f');
    const QString named = huge.left(60) + "... ";
    const QString length = QString::number(huge.size());
    struct Case {
        const char* variable;
        QString said;
        // The start refused: the program ends by itself.
        bool refused;
    };
    const Case cases[] = {
        {"TOLVANE_DATA_DIR",
         "The data folder " + named + "has a path too long for the files kept in it (" + length +
             " bytes, at most 447); the program does not start.",
         true},
        {"TOLVANE_ACCESSORY_DIR",
         "The accessory folder " + named + "is too long for a socket address (" + length + " bytes, at most 100); no unit is linked.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        HeadlessProgram program({{c.variable, huge}});
        ASSERT_TRUE(program.waitForConsole(c.said));
        if (!c.refused)
            program.signal(SIGTERM);
        const Ending ending = program.waitForEnd();
        expectEndedCleanly(ending, c.refused ? 1 : 0);
        EXPECT_EQ(ending.console.find(huge.left(1000).toStdString()), std::string::npos) << "repeated whole";
    }
}

// What the user keeps elsewhere, behind links in the program's folder where its files go.
class UsersThings {
public:
    // A file (or, for a name without a dot, a folder) of the user's own behind a link at `link`.
    void linkFrom(const QString& link)
    {
        const QString target = elsewhere_.filePath("target-" + QString::number(links_.size()));
        const bool isFolder = !QFileInfo(link).fileName().contains('.');
        if (isFolder) {
            ASSERT_TRUE(QDir().mkdir(target));
        } else {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the user's own\n");
        }
        ASSERT_EQ(::chmod(qPrintable(target), isFolder ? 0750 : 0640), 0);
        ASSERT_TRUE(QFile::link(target, link));
        links_.push_back({link, target, isFolder});
    }

    // Each target as it was, and each link the program met moved aside and said: `links` in
    // `alternatives` of which the program may have met any one (the dated files of today and tomorrow).
    void expectUntouchedAndSaid(const std::string& console, size_t alternatives) const
    {
        for (const Link& link : links_) {
            SCOPED_TRACE(link.target.toStdString());
            struct stat entry {};
            ASSERT_EQ(::stat(qPrintable(link.target), &entry), 0);
            EXPECT_EQ(entry.st_mode & 07777, link.isFolder ? 0750u : 0640u);
            if (link.isFolder) {
                EXPECT_TRUE(QDir(link.target).isEmpty());
            } else {
                QFile file(link.target);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), "the user's own\n");
            }
        }
        for (size_t first = 0; first < links_.size(); first += alternatives) {
            size_t said = 0;
            for (size_t i = first; i < first + alternatives; ++i)
                said += console.find(links_[i].link.toStdString() + " was a link to " + links_[i].target.toStdString() +
                                     "; it was moved aside to " + links_[i].link.toStdString() + ".link") !=
                        std::string::npos;
            EXPECT_EQ(said, 1u) << links_[first].link.toStdString() << "\n" << console;
        }
    }

private:
    struct Link {
        QString link;
        QString target;
        bool isFolder;
    };
    QTemporaryDir elsewhere_;
    std::vector<Link> links_;
};

struct LinksInTheWay {
    const char* name;
    // Paths in the data folder, "%1" standing for the day.
    std::vector<QString> links;
};

void PrintTo(const LinksInTheWay& links, std::ostream* out) { *out << links.name; }

class LinksInTheDataFolder : public ::testing::TestWithParam<LinksInTheWay> {};

// The program read, rewrote and appended to what the links led to, set its mode to its own alone and
// made its logs in a folder it led to.
TEST_P(LinksInTheDataFolder, AreMovedAsideAndNothingIsWrittenThroughThem)
{
    UsersThings users;
    // The run's day, whichever side of midnight it starts.
    const QStringList days = {QDate::currentDate().toString("yyMMdd"),
                              QDate::currentDate().addDays(1).toString("yyMMdd")};
    HeadlessProgram program({}, HeadlessProgram::Console::copy, [&](const QString& data) {
        for (const QString& link : GetParam().links) {
            if (link.startsWith("ELCLog/")) {
                ASSERT_TRUE(QDir(data).mkpath("ELCLog"));
            }
            for (const QString& named :
                 link.contains("%1") ? QStringList{link.arg(days[0]), link.arg(days[1])} : QStringList{link})
                users.linkFrom(data + "/" + named);
        }
    });
    ASSERT_TRUE(program.waitForConsole(active));
    // The heartbeat's log has its first line.
    ASSERT_TRUE(program.waitForOwnLog("[startPeriodicTimer()]"));
    program.signal(SIGTERM);
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 0);
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
    const bool dated = GetParam().links.front().contains("%1");
    users.expectUntouchedAndSaid(ending.console, dated ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Links, LinksInTheDataFolder,
                         ::testing::Values(LinksInTheWay{"TheSettingsTheStoreAndTheLoggersFolder",
                                                         {"TolvaneControl.ini", "TolvaneControl.sqlite", "ELCLog"}},
                                           LinksInTheWay{"TheDailyLogs", {"logging_%1.log", "logging_periodic_%1.log"}},
                                           LinksInTheWay{"TheLoggersDailyFile", {"ELCLog/elclog_%1.log"}}),
                         [](const ::testing::TestParamInfo<LinksInTheWay>& info) { return std::string(info.param.name); });

// A data folder the user named, and the files in it that the program's names match, were made the
// owner's alone without a word.
TEST(ProgramStarts, SaysWhatItChangesOfTheModesInAFolderTheUserNamed)
{
    HeadlessProgram program({}, HeadlessProgram::Console::copy, [](const QString& data) {
        ASSERT_EQ(::chmod(qPrintable(data), 0755), 0);
        QFile log(data + "/logging_200101.log");
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        ASSERT_EQ(::chmod(qPrintable(log.fileName()), 0644), 0);
    });
    ASSERT_TRUE(program.waitForConsole(active));
    program.signal(SIGTERM);
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 0);
    const std::string data = program.dataFolder().toStdString();
    for (const std::string& said :
         {"The folder " + data + " had mode 755; it is now 700, its owner's alone.",
          "The file " + data + "/logging_200101.log had mode 644; it is now 600, its owner's alone."})
        EXPECT_NE(ending.console.find(said), std::string::npos) << said << "\n" << ending.console;
}

// Checked as one folder and used as another, its bytes replaced.
TEST(ProgramStarts, NotWithADataFolderWhoseNameIsNoText)
{
    QTemporaryDir data;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    // Qt's calls take text only: the shell makes the byte.
    program.start("/bin/sh", {"-c", "export TOLVANE_DATA_DIR=\"$1/caf$(printf '\\351')\"; exec \"$2\"", "sh",
                              data.path(), TOLVANE_PROGRAM});
    ASSERT_TRUE(program.waitForFinished(kPatienceMs));
    const std::string console = program.readAll().toStdString();
    EXPECT_EQ(program.exitCode(), 1) << console;
    EXPECT_NE(console.find("TOLVANE_DATA_DIR: \"" + data.path().toStdString() +
                           "/caf\\xE9\" is not a folder's path in UTF-8; the program does not start."),
              std::string::npos)
        << console;
    EXPECT_TRUE(QDir(data.path()).isEmpty()) << "nothing is made";
}

} // namespace
