// The stand-alone program run headless with folders of its own, its output going to a console copy
// as scripts/run's does, and ended each way it can be: a quit of its own, a stop signal, the X
// server gone or no longer answering. Every end is orderly, a console that goes away or stops reading holds nothing up,
// and no end reads memory after it is freed (in the sanitized build a sanitizer's report fails it).
// Its own logs are dated whatever the time zone.

#include "HeadlessProgram.h"

#include "support/VirtualXServer.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <map>
#include <ostream>

namespace {

using namespace testing_support;

TEST(ProgramEnds, QuitOnceThePictureOfTheFirstScreenIsWritten)
{
    QTemporaryDir pictures;
    HeadlessProgram program({{"TOLVANE_SCREENSHOT", pictures.filePath("first-screen.png")}});
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 0);
    EXPECT_NE(ending.console.find("Wrote the first screen to "), std::string::npos);
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
}

// Each entry of a folder with what it holds: a file its bytes, a link where it leads.
std::map<QString, QString> entriesOf(const QString& folder)
{
    std::map<QString, QString> entries;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        QFile file(entry.filePath());
        entries[entry.fileName()] = entry.isSymLink()                        ? "a link to " + entry.symLinkTarget()
                                    : entry.isFile() && file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll())
                                                                                       : "something else";
    }
    return entries;
}

// A path the user named for the picture is the user's, and what is there is left as it was. The
// picture was written on the main loop, whose open of a FIFO waited for a reader: no stop signal
// ended the program. A link the user made was renamed to ".link".
TEST(ProgramEnds, WhenThePictureIsAskedOfAPlaceWithNoPlainFileRefusedLeavingItAsItWas)
{
    struct Case {
        const char* name;
        void (*plant)(const QString& place);
        const char* refusal;
    };
    const Case cases[] = {
        {"a FIFO", [](const QString& place) { ASSERT_EQ(::mkfifo(qPrintable(place), 0600), 0); }, "is not a plain file"},
        {"a link the user made",
         [](const QString& place) {
             QFile mine(QFileInfo(place).dir().filePath("mine.png"));
             ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
             mine.write("the user's own picture");
             mine.close();
             ASSERT_TRUE(QFile::link(mine.fileName(), place));
         },
         "is a link, left as it was"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir pictures;
        const QString place = pictures.filePath("first-screen.png");
        c.plant(place);
        const auto before = entriesOf(pictures.path());
        HeadlessProgram program({{"TOLVANE_SCREENSHOT", place}});
        const Ending ending = program.waitForEnd();
        expectEndedCleanly(ending, 1);
        EXPECT_NE(ending.console.find("Could not write the first screen to " + place.toStdString() + ": it " + c.refusal + "\n"),
                  std::string::npos)
            << ending.console;
        EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
        EXPECT_EQ(entriesOf(pictures.path()), before);
    }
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
    EXPECT_TRUE(signalDispositionsOf(program.processId()).ignores(number));
    EXPECT_TRUE(leavesUnblockedWithinThePatience(program.processId(), number));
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

// Qt ends the program with status 1 at once, while its link and log threads run: the run's row was
// left open for good, and nothing said what became of it.
TEST(ProgramEnds, TheXServerGoneUnderTheWindowClosingTheRunAndSayingSo)
{
    testing_support::VirtualXServer server(QSize(1280, 1024));
    HeadlessProgram program({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server.name()}});
    ASSERT_TRUE(program.waitForConsole(active));
    server.kill();
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 1);
    EXPECT_EQ(QString::fromStdString(ending.console)
                  .count(QRegularExpression("The display went away; the program ended without it: the history row "
                                            "[0-9A-F-]{36} closed, the link closed with the program\\.\n")),
              1)
        << ending.console;
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
}

// A display that stopped answering once the window was up held the end for good (the window's
// teardown waited on it), deaf to any further stop signal: the end is finished without it.
TEST(ProgramEnds, WithADisplayThatStoppedAnsweringWithinItsBoundClosingTheRunAndSayingSo)
{
    testing_support::VirtualXServer server(QSize(1280, 1024));
    HeadlessProgram program({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server.name()}});
    ASSERT_TRUE(program.waitForConsole(active));
    server.freeze();
    program.signal(SIGTERM);
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 0);
    EXPECT_TRUE(QRegularExpression("The display did not answer; the program ended without it within 5 s of the end: the "
                                   "history row [0-9A-F-]{36} closed( before)?, the link closed with the program, the "
                                   "window left as it was\\.\n")
                    .match(QString::fromStdString(ending.console))
                    .hasMatch())
        << ending.console;
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
}

struct OneThread {
    const char* name;
    // The program's thread the signal goes to, by its name as the system keeps it: the main thread's
    // is the program's, the link's and the log's threads' begin the same.
    const char* thread;
    bool displayFrozen;
};

void PrintTo(const OneThread& one, std::ostream* out) { *out << one.name; }

class AStopSignalToOneThread : public ::testing::TestWithParam<OneThread> {};

// Blocked in every thread and read on the main loop's and the guard's, one sent to the main thread
// alone was never taken while the display was frozen, and one sent to any other thread never at all:
// the program ran on.
TEST_P(AStopSignalToOneThread, EndsTheProgramWithinItsBound)
{
    testing_support::VirtualXServer server(QSize(1280, 1024));
    HeadlessProgram program({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server.name()}});
    ASSERT_TRUE(program.waitForConsole(active));
    if (GetParam().displayFrozen)
        server.freeze();
    program.signalThread(GetParam().thread, SIGTERM);
    const Ending ending = program.waitForEnd();
    expectEndedCleanly(ending, 0);
    const bool saidSo = QRegularExpression("The display did not answer; the program ended without it within 5 s of the end: "
                                           "the history row [0-9A-F-]{36} closed( before)?, the link closed with the "
                                           "program, the window left as it was\\.\n")
                            .match(QString::fromStdString(ending.console))
                            .hasMatch();
    EXPECT_EQ(saidSo, GetParam().displayFrozen) << ending.console;
    EXPECT_EQ(program.closedHistoryCode().value_or("open"), "L003");
}

INSTANTIATE_TEST_SUITE_P(Threads, AStopSignalToOneThread,
                         ::testing::Values(OneThread{"TheMainThreadWithTheDisplayFrozen", "TolvaneControl", true},
                                           OneThread{"AThreadOfItsOwn", "com.tolvane.con", false},
                                           OneThread{"AThreadOfItsOwnWithTheDisplayFrozen", "com.tolvane.con", true}),
                         [](const ::testing::TestParamInfo<OneThread>& info) { return std::string(info.param.name); });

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

} // namespace
