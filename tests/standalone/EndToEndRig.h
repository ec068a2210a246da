#pragma once

#include "support/StoppableConsole.h"
#include "support/VirtualXServer.h"

#include <QFile>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace standalone {

// Every bound is generous: the rig waits for what it can observe and gives up only after this.
constexpr int kPatienceMs = 30000;

// A console of one page between a process and its output file: the rig moves what the process
// writes on to the file while it reads, and can stop reading (see StoppableConsole).
class ConsolePipe {
public:
    explicit ConsolePipe(const QString& outputFile);
    ~ConsolePipe() { relay(); }

    const QString& path() const { return console_.path(); }
    // Moves what the process wrote on to the output file, unless the rig stopped reading.
    void relay();
    void stopReading();

private:
    testing_support::StoppableConsole console_;
    QFile output_;
};

// A child process whose output lines are kept in order; waiting reads on from the last line found,
// so a series of waits asserts that the lines came in that order. The output goes to a file, so a
// child that writes a lot never blocks on a pipe the rig is not reading at that moment, or through
// a console the rig can stop reading.
class WatchedProcess {
public:
    enum class Output { file, stoppableConsole };

    WatchedProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                   const QString& outputFile, Output output = Output::file);
    ~WatchedProcess();

    // The first line after the last one found that matches, or nothing once `patienceMs` is over.
    // With no patience it looks only at what the process has written so far.
    std::optional<QString> waitForLine(const QRegularExpression& pattern, int patienceMs = kPatienceMs);
    void write(const QString& command);
    // What was written so far is never waited for.
    void skipWritten() { next_ = lines().size(); }
    QString allOutput() const { return lines_.join('\n'); }
    // Every whole line written so far.
    const QStringList& lines();
    // Asks for the process's end each time: the rig runs no event loop that would take it.
    bool running();
    // The process has ended before the patience is over.
    bool waitForEnd(int patienceMs = kPatienceMs);
    void signal(int number) const;
    // Only for a process whose output goes through a stoppable console.
    void stopReadingTheConsole() { console_->stopReading(); }
    // How the process ended, once `running()` has seen it end.
    QString ending() const;
    qint64 processId() const { return process_.processId(); }

private:
    void readAvailable();

    std::unique_ptr<ConsolePipe> console_;
    QProcess process_;
    QFile output_;
    QStringList lines_;
    QByteArray partial_;
    qsizetype next_ = 0;
};

// The lines of a process that match a pattern, each taken once, on a reading of their own: taking
// them moves none of the process's own waits on.
class LineWatch {
public:
    LineWatch(WatchedProcess& process, QRegularExpression pattern) : process_(process), pattern_(std::move(pattern)) {}

    // The next matching line written since the last one taken.
    std::optional<QString> next();
    // What was written so far is never taken.
    void skipWritten() { next_ = process_.lines().size(); }

private:
    WatchedProcess& process_;
    QRegularExpression pattern_;
    qsizetype next_ = 0;
};

// A virtual X display of its own, on the first free number, with a window manager on it as a desktop
// has: a window is minimised and restored through it, as a person does. Its screen grows with the
// scale the program draws at, so a phone-sized window fits at any scale.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int scale);
    ~VirtualDisplay();
    const QString& name() const { return server_.name(); }

private:
    void startWindowManager();

    testing_support::VirtualXServer server_;
    QProcess windowManager_;
};

// The program's window as a person sees it: found by its title, clicked and pressed with X pointer
// events sent from outside the process, and its pixels read back. Points are the window's own,
// at any scale: the driver turns them into the display's pixels.
class WindowDriver {
public:
    WindowDriver(const QString& display, int scale);

    bool findWindow(const QString& title);
    void click(int x, int y) const;
    void press(int x, int y) const;
    void moveTo(int x, int y) const;
    void release() const;
    // Through the window manager, as the window's minimise button and a click on it in a task bar;
    // true once the window manager has taken the window down or brought it back.
    bool minimise() const;
    bool restore() const;
    // The window manager holds the window minimised.
    bool waitUntilMinimised() const { return waitForWindowState("Iconic"); }
    // Whether the window manager holds the window minimised now.
    bool isMinimised() const;
    // The window manager's virtual desktop on show; the program's window is on the first one.
    void showDesktop(int desktop) const;
    // One finger drawn along a path: down at its first point, up at its last.
    void stroke(const QList<QPoint>& path) const;
    QImage picture() const;
    // The colour at a point settles on one within `tolerance` of `expected`.
    bool waitForColour(int x, int y, QColor expected, int tolerance = 24, int patienceMs = kPatienceMs) const;
    // The pixels in `area` stay the same for a while: a screen sliding in has come to rest.
    bool waitForStill(QRect area, int patienceMs = kPatienceMs) const;

private:
    QByteArray run(const QString& program, const QStringList& arguments) const;
    void xdotool(const QStringList& arguments) const { run("xdotool", arguments); }
    QStringList at(QPoint point) const;
    bool waitForWindowState(const QString& state) const;

    QProcessEnvironment environment_;
    int scale_;
    QString window_;
};

} // namespace standalone
