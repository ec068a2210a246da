// The stand-alone program run headless with folders of its own, its output going to a console copy
// as scripts/run's does, and ended each way it can be: a quit of its own, a stop signal, the X
// server gone. Every end is orderly, a console that goes away or stops reading holds nothing up,
// and no end reads memory after it is freed (in the sanitized build a sanitizer's report fails it).
// Its own logs are dated whatever the time zone.

#include "support/ClosedHistory.h"
#include "support/ListeningUnitSocket.h"
#include "support/RegisteredUnit.h"
#include "support/StoppableConsole.h"
#include "support/VirtualXServer.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The sanitized program takes seconds to start and to end.
constexpr int kPatienceMs = 60000;
// The program's words that it launched and is active (its link threads run), and that it ends in order.
const QString active = "applicationDidBecomeActive";
const QString terminating = "applicationWillTerminate";

// The program's own daily logs, not its console.
std::string ownLogs(const QString& dataFolder)
{
    std::string text;
    for (const QString& name : QDir(dataFolder).entryList({"logging_*.log"}, QDir::Files)) {
        QFile file(dataFolder + "/" + name);
        if (file.open(QIODevice::ReadOnly))
            text += file.readAll().toStdString();
    }
    return text;
}

// The signals the program's main thread blocks and ignores, as the system reports them.
struct SignalDispositions {
    uint64_t blocked = 0;
    uint64_t ignored = 0;

    bool blocks(int number) const { return (blocked >> (number - 1)) & 1; }
    bool ignores(int number) const { return (ignored >> (number - 1)) & 1; }
};

SignalDispositions signalDispositionsOf(qint64 processId)
{
    SignalDispositions dispositions;
    std::ifstream status("/proc/" + std::to_string(processId) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigBlk:"))
            dispositions.blocked = std::stoull(line.substr(7), nullptr, 16);
        else if (line.starts_with("SigIgn:"))
            dispositions.ignored = std::stoull(line.substr(7), nullptr, 16);
    }
    return dispositions;
}

// A thread starting in the program blocks every signal for a moment; what the main thread keeps
// blocked shows in every read.
SignalDispositions steadySignalDispositionsOf(qint64 processId)
{
    SignalDispositions steady = signalDispositionsOf(processId);
    for (int read = 1; read < 20; ++read)
        steady.blocked &= signalDispositionsOf(processId).blocked;
    return steady;
}

struct Ending {
    QProcess::ExitStatus exitStatus;
    int exitCode;
    std::string console;
};

// The program's output and errors go to a copy of its console, a process that can end under it, or
// to a console the test can stop reading.
class HeadlessProgram {
public:
    enum class Console { copy, stoppable, stoppedAtStart };

    // `inTheChild` runs in the program's process before it starts, as a launcher's settings do.
    explicit HeadlessProgram(const std::vector<std::pair<QString, QString>>& settings = {},
                             Console console = Console::copy, const std::function<void(const QString&)>& beforeStart = {},
                             const std::function<void()>& inTheChild = {})
        : stoppable_(console != Console::copy
                         ? std::make_unique<testing_support::StoppableConsole>(consoleFolder_.filePath("console"))
                         : nullptr)
    {
        if (beforeStart)
            beforeStart(data_.path());
        if (console == Console::stoppedAtStart)
            stoppable_->stopReading();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("TOLVANE_SCREENSHOT");
        environment.remove("TOLVANE_OPEN_SCREEN");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TOLVANE_DATA_DIR", data_.path());
        environment.insert("TOLVANE_ACCESSORY_DIR", accessories_.path());
        for (const auto& [name, value] : settings) {
            if (value.isNull())
                environment.remove(name);
            else
                environment.insert(name, value);
        }
        program_.setProcessEnvironment(environment);
        program_.setProcessChannelMode(QProcess::MergedChannels);
        if (stoppable_) {
            program_.setStandardOutputFile(stoppable_->path());
        } else {
            program_.setStandardOutputProcess(&console_);
            console_.start("cat", {});
        }
        if (inTheChild)
            program_.setChildProcessModifier(inTheChild);
        program_.start(TOLVANE_PROGRAM, {});
    }

    ~HeadlessProgram()
    {
        program_.kill();
        program_.waitForFinished();
        console_.kill();
        console_.waitForFinished();
    }

    QString dataFolder() const { return data_.path(); }
    // The run the first screen opened, closed by an orderly end.
    std::optional<QString> closedHistoryCode() const
    {
        return testing_support::newestClosedHistoryCode(data_.path(), data_.path());
    }

    // The console shows `text` before the patience is over.
    bool waitForConsole(const QString& text)
    {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!seen_.contains(text.toUtf8())) {
            if (!waitForMore(static_cast<int>(deadline.remainingTime())))
                return false;
            readConsole();
        }
        return true;
    }

    // The program's own logs show `text` before the patience is over: for a console that does not read.
    bool waitForOwnLog(const std::string& text) const
    {
        const QDeadlineTimer deadline(kPatienceMs);
        while (ownLogs(data_.path()).find(text) == std::string::npos) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // Never to a process that is gone: its id 0 would signal the test's own process group.
    void signal(int number)
    {
        if (const auto id = static_cast<pid_t>(program_.processId()); id > 0)
            ::kill(id, number);
    }

    qint64 processId() const { return program_.processId(); }

    // The console copy ends, as when scripts/run's is killed.
    void endConsole()
    {
        console_.kill();
        console_.waitForFinished();
    }

    void stopReadingTheConsole() { stoppable_->stopReading(); }

    // The program blocks the stop signals from the first line of its main, to take them itself.
    bool waitUntilItTakesStopSignals()
    {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!signalDispositionsOf(program_.processId()).blocks(SIGTERM)) {
            if (deadline.hasExpired() || program_.state() == QProcess::NotRunning)
                return false;
            program_.waitForFinished(1);
        }
        return true;
    }

    // Sends `number` again and again until the program has ended.
    Ending waitForEndSignalling(int number)
    {
        const QDeadlineTimer deadline(kPatienceMs);
        while (program_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            signal(number);
            program_.waitForFinished(1);
        }
        return waitForEnd();
    }

    Ending waitForEnd()
    {
        if (program_.state() != QProcess::NotRunning && !program_.waitForFinished(kPatienceMs))
            ADD_FAILURE() << "the program did not end";
        console_.waitForFinished(kPatienceMs);
        readConsole();
        return {program_.exitStatus(), program_.exitCode(), seen_.toStdString()};
    }

private:
    bool waitForMore(int patienceMs)
    {
        if (!stoppable_)
            return console_.waitForReadyRead(patienceMs);
        pollfd readable{.fd = stoppable_->descriptor(), .events = POLLIN, .revents = 0};
        return ::poll(&readable, 1, patienceMs) > 0 && (readable.revents & POLLIN);
    }

    void readConsole() { seen_ += stoppable_ ? stoppable_->read() : console_.readAll(); }

    QTemporaryDir data_;
    QTemporaryDir consoleFolder_;
    std::unique_ptr<testing_support::StoppableConsole> stoppable_;
    QTemporaryDir accessories_;
    QProcess console_;
    QProcess program_;
    QByteArray seen_;
};

// Ended with `exitCode`, and no sanitizer found memory read after it was freed or anything else.
void expectEndedCleanly(const Ending& ending, int exitCode)
{
    const std::string tail = ending.console.substr(ending.console.size() - std::min<size_t>(ending.console.size(), 6000));
    EXPECT_EQ(ending.exitStatus, QProcess::NormalExit) << tail;
    EXPECT_EQ(ending.exitCode, exitCode) << tail;
    EXPECT_FALSE(QRegularExpression("Sanitizer|runtime error").match(QString::fromStdString(ending.console)).hasMatch())
        << tail;
}

TEST(ProgramEnds, QuitOnceThePictureOfTheFirstScreenIsWritten)
{
    QTemporaryDir pictures;
    HeadlessProgram program({{"TOLVANE_SCREENSHOT", pictures.filePath("first-screen.png")}});
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 0);
    EXPECT_NE(ending.console.find("Wrote the first screen to "), std::string::npos);
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
}

// The picture was written on the main loop, whose open of the FIFO waited for a reader: no stop
// signal ended the program.
TEST(ProgramEnds, WhenThePictureIsAskedOfAFifoRefusedUnopened)
{
    QTemporaryDir pictures;
    const QString fifo = pictures.filePath("first-screen.png");
    ASSERT_EQ(::mkfifo(qPrintable(fifo), 0600), 0);
    HeadlessProgram program({{"TOLVANE_SCREENSHOT", fifo}});
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 1);
    EXPECT_NE(
        ending.console.find("Could not write the first screen to " + fifo.toStdString() + ": it is not a plain file\n"),
        std::string::npos)
        << ending.console;
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
    struct stat entry {};
    EXPECT_TRUE(::lstat(qPrintable(fifo), &entry) == 0 && S_ISFIFO(entry.st_mode)) << "left as it was";
}

// A zone the system cannot load left every log line without its time and the daily files without
// their day ("logging_.log").
TEST(ProgramLogs, UnderAnUnknownTimeZoneAreDatedInUtcAndSaySoOnce)
{
    for (const char* zone : {"Nowhere/Nowhere", "UTC+99"}) {
        SCOPED_TRACE(zone);
        QTemporaryDir pictures;
        HeadlessProgram program({{"TZ", zone}, {"TOLVANE_SCREENSHOT", pictures.filePath("first-screen.png")}});
        expectEndedCleanly(program.waitForEnd(), 0);
        const QStringList daily = QDir(program.dataFolder()).entryList({"logging_*.log"}, QDir::Files, QDir::Name);
        ASSERT_EQ(daily.size(), 2) << daily.join(' ').toStdString();
        EXPECT_TRUE(QRegularExpression("^logging_\\d{6}\\.log$").match(daily[0]).hasMatch()) << daily[0].toStdString();
        EXPECT_TRUE(QRegularExpression("^logging_periodic_\\d{6}\\.log$").match(daily[1]).hasMatch()) << daily[1].toStdString();
        const std::string logs = ownLogs(program.dataFolder());
        const QString said = QString("The time zone \"%1\" is not known; the logs' times are in UTC.").arg(zone);
        EXPECT_EQ(QString::fromStdString(logs).count(said), 1);
        EXPECT_FALSE(QRegularExpression("(^|\n)(?!\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}\t)[^\n]")
                         .match(QString::fromStdString(logs))
                         .hasMatch())
            << "a line without its time";
    }
}

struct StopSignal {
    const char* name;
    int number;
};

void PrintTo(const StopSignal& stop, std::ostream* out) { *out << stop.name; }

class AStopSignalEnds : public ::testing::TestWithParam<StopSignal> {};

TEST_P(AStopSignalEnds, TheProgramInOrder)
{
    HeadlessProgram program;
    ASSERT_TRUE(program.waitForConsole(active));
    program.signal(GetParam().number);
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 0);
    EXPECT_NE(ending.console.find(terminating.toStdString()), std::string::npos) << ending.console;
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
}

const auto stopSignals = ::testing::Values(StopSignal{"SIGTERM", SIGTERM}, StopSignal{"SIGINT", SIGINT},
                                           StopSignal{"SIGHUP_TheTerminalClosed", SIGHUP});

std::string stopSignalName(const ::testing::TestParamInfo<StopSignal>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Signals, AStopSignalEnds, stopSignals, stopSignalName);

class AStopSignalRepeated : public ::testing::TestWithParam<StopSignal> {};

// The watch that took the first one called into the window's follower after the end had let it go:
// the program crashed (SIGSEGV) once the end's last steps passed another signal on.
TEST_P(AStopSignalRepeated, UntilTheProgramHasEndedIsOneEndInOrder)
{
    HeadlessProgram program;
    ASSERT_TRUE(program.waitForConsole(active));
    const Ending ending = program.waitForEndSignalling(GetParam().number);
    expectEndedCleanly(ending, 0);
    EXPECT_NE(ending.console.find(terminating.toStdString()), std::string::npos) << ending.console;
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
    EXPECT_NE(ownLogs(program.dataFolder()).find("[applicationWillTerminate(_:)]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, AStopSignalRepeated, stopSignals, stopSignalName);

class AStopSignalIgnoredAtTheStart : public ::testing::TestWithParam<StopSignal> {};

// One a launcher left ignored (nohup, a script's background job) was blocked with the others and read
// from the program's signal descriptor: it ended the program all the same.
TEST_P(AStopSignalIgnoredAtTheStart, StaysIgnoredAndSIGTERMStillEndsTheProgramInOrder)
{
    const int number = GetParam().number;
    HeadlessProgram program({}, HeadlessProgram::Console::copy, {}, [number] { ::signal(number, SIG_IGN); });
    ASSERT_TRUE(program.waitForConsole(active));
    program.signal(number);
    // Ignored and not blocked, the system drops it as it comes.
    const SignalDispositions dispositions = steadySignalDispositionsOf(program.processId());
    EXPECT_TRUE(dispositions.ignores(number));
    EXPECT_FALSE(dispositions.blocks(number));
    program.signal(SIGTERM);
    expectEndedCleanly(program.waitForEnd(), 0);
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
}

INSTANTIATE_TEST_SUITE_P(Signals, AStopSignalIgnoredAtTheStart,
                         ::testing::Values(StopSignal{"SIGHUP_UnderNohup", SIGHUP}, StopSignal{"SIGINT_InABackgroundJob", SIGINT}),
                         stopSignalName);

// What becomes of the console once the program is active, before a stop signal.
struct ConsoleTurn {
    const char* name;
    HeadlessProgram::Console console;
    void (HeadlessProgram::*turn)();
};

void PrintTo(const ConsoleTurn& turn, std::ostream* out) { *out << turn.name; }

class AConsoleThatTurns : public ::testing::TestWithParam<ConsoleTurn> {};

// The program takes the signal and ends in order all the same, and its own logs go on: the end is in them.
TEST_P(AConsoleThatTurns, HoldsNoEndUp)
{
    HeadlessProgram program({}, GetParam().console);
    ASSERT_TRUE(program.waitForConsole(active));
    (program.*GetParam().turn)();
    program.signal(SIGTERM);
    expectEndedCleanly(program.waitForEnd(), 0);
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
    EXPECT_NE(ownLogs(program.dataFolder()).find("[applicationWillTerminate(_:)]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Consoles, AConsoleThatTurns,
                         ::testing::Values(ConsoleTurn{"GoesAway", HeadlessProgram::Console::copy,
                                                       &HeadlessProgram::endConsole},
                                           // The pipe full: a `| cat` stopped, or a terminal held with Ctrl-S.
                                           ConsoleTurn{"StopsReading", HeadlessProgram::Console::stoppable,
                                                       &HeadlessProgram::stopReadingTheConsole}),
                         [](const ::testing::TestParamInfo<ConsoleTurn>& info) { return std::string(info.param.name); });

// Qt ends the program with status 1 at once, while its link and log threads run.
TEST(ProgramEnds, TheXServerGoneUnderTheWindow)
{
    testing_support::VirtualXServer server(QSize(1280, 1024));
    HeadlessProgram program({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server.name()}});
    ASSERT_TRUE(program.waitForConsole(active));
    server.kill();
    expectEndedCleanly(program.waitForEnd(), 1);
}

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
}

void makeFolder(const QString& path) { QDir().mkdir(path); }
void makeLinkToNothing(const QString& path) { QFile::link(path + ".nowhere", path); }
void makeFifo(const QString& path) { ::mkfifo(qPrintable(path), 0600); }

INSTANTIATE_TEST_SUITE_P(Locks, ASettingsLockInTheWay,
                         ::testing::Values(LockInTheWay{"AFolderAtTheStart", false, makeFolder},
                                           LockInTheWay{"ALinkToNothingAtTheStart", false, makeLinkToNothing},
                                           LockInTheWay{"AFifoAtTheStart", false, makeFifo},
                                           LockInTheWay{"AFolderMadeDuringTheRun", true, makeFolder}),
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
    ASSERT_TRUE(started);
    expectEndedCleanly(ending, 0);
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
    // The end's setting is written when the lock could be taken, and its loss said when it could not.
    const QSettings settings(program.dataFolder() + "/TolvaneControl.ini", QSettings::IniFormat);
    EXPECT_TRUE(settings.value("TolvaneControl_isAppKilled").toString() == "true" ||
                ending.console.find("could not be written: its lock " + lock) != std::string::npos)
        << ending.console;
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

// Another program keeps the history store locked across the end.
class HistoryStoreHeld {
public:
    explicit HistoryStoreHeld(const QString& storePath)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", kConnection);
        database.setDatabaseName(storePath);
        EXPECT_TRUE(database.open());
        EXPECT_TRUE(QSqlQuery(database).exec("BEGIN EXCLUSIVE"));
    }
    ~HistoryStoreHeld()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(kConnection);
            QSqlQuery(database).exec("ROLLBACK");
            database.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
    }

private:
    static constexpr const char* kConnection = "another-program";
};

// The run's last changes were dropped without a word.
TEST(ProgramEnds, SaysInItsLogHowManyHistoryChangesAStoreLockedAcrossTheEndKeptOut)
{
    HeadlessProgram program;
    ASSERT_TRUE(program.waitForConsole(active));
    {
        HistoryStoreHeld held(program.dataFolder() + "/TolvaneControl.sqlite");
        program.signal(SIGTERM);
        expectEndedCleanly(program.waitForEnd(), 0);
    }
    EXPECT_TRUE(QRegularExpression("\\d+ changes? to the history of runs could not be written: another program kept "
                                   "the store locked to the end\\.")
                    .match(QString::fromStdString(ownLogs(program.dataFolder())))
                    .hasMatch())
        << ownLogs(program.dataFolder());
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
