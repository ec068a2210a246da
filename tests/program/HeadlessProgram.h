#pragma once

// The stand-alone program run headless with folders of its own, its output going to a console copy
// as scripts/run's does, for the tests that start and end it.

#include "support/ClosedHistory.h"
#include "support/StoppableConsole.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

// The sanitized program takes seconds to start and to end.
inline constexpr int kPatienceMs = 60000;
// The program's words that it launched and is active (its link threads run), and that it ends in order.
inline const QString active = "applicationDidBecomeActive";
inline const QString terminating = "applicationWillTerminate";

// The program's own daily logs, not its console.
inline std::string ownLogs(const QString& dataFolder)
{
    std::string text;
    for (const QString& name : QDir(dataFolder).entryList({"logging_*.log"}, QDir::Files)) {
        QFile file(dataFolder + "/" + name);
        if (file.open(QIODevice::ReadOnly))
            text += file.readAll().toStdString();
    }
    return text;
}

// The signals the program's main thread blocks, ignores and catches, as the system reports them.
struct SignalDispositions {
    uint64_t blocked = 0;
    uint64_t ignored = 0;
    uint64_t caught = 0;

    bool blocks(int number) const { return (blocked >> (number - 1)) & 1; }
    bool ignores(int number) const { return (ignored >> (number - 1)) & 1; }
    bool catches(int number) const { return (caught >> (number - 1)) & 1; }
};

inline SignalDispositions signalDispositionsOf(qint64 processId)
{
    SignalDispositions dispositions;
    std::ifstream status("/proc/" + std::to_string(processId) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigBlk:"))
            dispositions.blocked = std::stoull(line.substr(7), nullptr, 16);
        else if (line.starts_with("SigIgn:"))
            dispositions.ignored = std::stoull(line.substr(7), nullptr, 16);
        else if (line.starts_with("SigCgt:"))
            dispositions.caught = std::stoull(line.substr(7), nullptr, 16);
    }
    return dispositions;
}

// A thread starting in the program blocks every signal for a moment: whether the main thread lets
// `number` through in one read before the patience is over.
inline bool leavesUnblockedWithinThePatience(qint64 processId, int number)
{
    const QDeadlineTimer deadline(kPatienceMs);
    while (signalDispositionsOf(processId).blocks(number)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

// The program starts with the stop signals as the system gives them, whatever its launcher left
// (nohup ignores SIGHUP, a shell's background job SIGINT).
inline void defaultStopSignals()
{
    sigset_t stops;
    sigemptyset(&stops);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        ::signal(number, SIG_DFL);
        sigaddset(&stops, number);
    }
    ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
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

    // `inTheChild` runs in the program's process before it starts, after the stop signals are set to
    // their defaults, as a launcher's settings do.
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
        program_.setChildProcessModifier([inTheChild] {
            defaultStopSignals();
            if (inTheChild)
                inTheChild();
        });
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
    QString accessoryFolder() const { return accessories_.path(); }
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

    // To the first thread of the program's named `name` alone, as `tgkill` sends it.
    void signalThread(const std::string& name, int number)
    {
        const auto id = static_cast<pid_t>(program_.processId());
        if (id <= 0)
            return;
        const QString tasks = QString("/proc/%1/task").arg(id);
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            QFile comm(tasks + "/" + task + "/comm");
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed().toStdString() == name) {
                ::syscall(SYS_tgkill, id, task.toInt(), number);
                return;
            }
        }
        ADD_FAILURE() << "no thread named " << name;
    }

    // The console copy ends, as when scripts/run's is killed.
    void endConsole()
    {
        console_.kill();
        console_.waitForFinished();
    }

    void stopReadingTheConsole() { stoppable_->stopReading(); }

    // The program catches the stop signals from the first line of its main, to take them itself.
    bool waitUntilItTakesStopSignals()
    {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!signalDispositionsOf(program_.processId()).catches(SIGTERM)) {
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
inline void expectEndedCleanly(const Ending& ending, int exitCode)
{
    const std::string tail = ending.console.substr(ending.console.size() - std::min<size_t>(ending.console.size(), 6000));
    EXPECT_EQ(ending.exitStatus, QProcess::NormalExit) << tail;
    EXPECT_EQ(ending.exitCode, exitCode) << tail;
    EXPECT_FALSE(QRegularExpression("Sanitizer|runtime error").match(QString::fromStdString(ending.console)).hasMatch())
        << tail;
}

} // namespace testing_support
