/*
 * Runs the child processes, the virtual X display and the window driving for end-to-end tests, and
 * reads their results back. WatchedProcess sends a child's merged output to a file, or through a
 * ConsolePipe that relays a console into that file. Each read splits the new bytes into whole
 * lines kept in order and carries an unfinished line over. Waits poll with short sleeps until a
 * deadline. LineWatch scans the same lines with a cursor of its own. VirtualDisplay starts a
 * server with openbox on it, and WindowDriver sends xdotool commands at scaled points and reads
 * pixels by parsing xwd dumps.
 */
#include "EndToEndRig.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QThread>
#include <QtEndian>

#include <csignal>
#include <cstdlib>

namespace standalone {

// The console sits beside the output file, e.g. "program.log.console" for "program.log"; the
// output file is truncated so each run starts empty.
ConsolePipe::ConsolePipe(const QString& outputFile) : console_(outputFile + ".console"), output_(outputFile)
{
    output_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void ConsolePipe::relay()
{
    // Flushed at once so that WatchedProcess, reading the same file through its own handle, sees
    // the bytes on its next readAll.
    output_.write(console_.read());
    output_.flush();
}

void ConsolePipe::stopReading()
{
    // A last relay first, so everything the console held up to the stop reaches the file.
    relay();
    console_.stopReading();
}

WatchedProcess::WatchedProcess(const QString& program, const QStringList& arguments,
                               const QProcessEnvironment& environment, const QString& outputFile, Output output)
    : console_(output == Output::stoppableConsole ? std::make_unique<ConsolePipe>(outputFile) : nullptr),
      output_(outputFile)
{
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // With a pipe, the child writes to the console and relay() copies it on; either way output_
    // reads outputFile.
    process_.setStandardOutputFile(console_ ? console_->path() : outputFile);
    process_.start(program, arguments);
    process_.waitForStarted(kPatienceMs);
    // The read side of the same file; each readAll in readAvailable continues where the last one
    // stopped.
    output_.open(QIODevice::ReadOnly);
}

WatchedProcess::~WatchedProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // A polite terminate first, kill only if it is not over within kPatienceMs; the last wait
    // reaps the process.
    process_.terminate();
    if (!process_.waitForFinished(kPatienceMs))
        process_.kill();
    process_.waitForFinished(kPatienceMs);
}

std::optional<QString> WatchedProcess::waitForLine(const QRegularExpression& pattern, int patienceMs)
{
    constexpr int kPollMs = 20;
    const QDeadlineTimer deadline(patienceMs);
    for (;;) {
        readAvailable();
        // next_ is the cursor shared with skipWritten. A match returns it and moves past it: with
        // lines a, b, c and b matching, b comes back and the next wait starts at c.
        for (; next_ < lines_.size(); ++next_)
            if (pattern.match(lines_[next_]).hasMatch())
                return lines_[next_++];
        // Checked after the scan, so a zero patience or a process that has already ended still
        // gets one look at what it wrote.
        if (deadline.hasExpired() || !running())
            return std::nullopt;
        QThread::msleep(kPollMs);
    }
}

void WatchedProcess::write(const QString& command)
{
    process_.write((command + '\n').toUtf8());
    process_.waitForBytesWritten(kPatienceMs);
}

bool WatchedProcess::running()
{
    // A zero wait lets QProcess notice an exit without an event loop, so state() is current.
    process_.waitForFinished(0);
    return process_.state() != QProcess::NotRunning;
}

bool WatchedProcess::waitForEnd(int patienceMs)
{
    return process_.waitForFinished(patienceMs);
}

void WatchedProcess::signal(int number) const
{
    ::kill(static_cast<pid_t>(process_.processId()), number);
}

QString WatchedProcess::ending() const
{
    // The exit code only means something for a normal exit, so a crash is worded without it.
    return process_.exitStatus() == QProcess::CrashExit ? QString("by a signal") : QString("with exit code %1").arg(process_.exitCode());
}

const QStringList& WatchedProcess::lines()
{
    readAvailable();
    return lines_;
}

void WatchedProcess::readAvailable()
{
    if (console_)
        console_->relay();
    partial_ += output_.readAll();
    // Only bytes up to the last newline become lines. For example, "ab\ncd\nef" gives "ab" and
    // "cd" and keeps "ef" for the next read; a lone "\n" gives one empty line.
    const qsizetype end = partial_.lastIndexOf('\n');
    if (end < 0)
        return;
    for (const QByteArray& line : partial_.left(end).split('\n'))
        lines_.append(QString::fromUtf8(line));
    partial_.remove(0, end + 1);
}

std::optional<QString> LineWatch::next()
{
    // lines() reads on first; next_ here is this watch's own and leaves WatchedProcess's cursor
    // where it is.
    const QStringList& lines = process_.lines();
    for (; next_ < lines.size(); ++next_)
        if (pattern_.match(lines[next_]).hasMatch())
            return lines[next_++];
    return std::nullopt;
}

// The screen is scaled with the program, e.g. 2560x1024*2 = 2560x2048 at scale 2.
VirtualDisplay::VirtualDisplay(int scale) : server_(QSize(1280 * scale, 1024 * scale))
{
    startWindowManager();
}

void VirtualDisplay::startWindowManager()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name());
    windowManager_.setProcessEnvironment(environment);
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    windowManager_.start("openbox", {"--sm-disable"});
    // The desktops are counted once the window manager has taken the display.
    constexpr int kPollMs = 20;
    const QDeadlineTimer deadline(kPatienceMs);
    // get_num_desktops exits 0 only once a window manager publishes desktops. If the deadline
    // passes, this returns anyway.
    while (!deadline.hasExpired()) {
        QProcess count;
        count.setProcessEnvironment(environment);
        count.start("xdotool", {"get_num_desktops"});
        count.waitForFinished(kPatienceMs);
        if (count.exitStatus() == QProcess::NormalExit && count.exitCode() == 0)
            return;
        QThread::msleep(kPollMs);
    }
}

VirtualDisplay::~VirtualDisplay()
{
    windowManager_.terminate();
    if (!windowManager_.waitForFinished(kPatienceMs))
        windowManager_.kill();
}

WindowDriver::WindowDriver(const QString& display, int scale) : environment_(QProcessEnvironment::systemEnvironment()), scale_(scale)
{
    environment_.insert("DISPLAY", display);
}

// Waits at most kPatienceMs and returns only standard output, possibly partial.
QByteArray WindowDriver::run(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment_);
    tool.start(program, arguments);
    tool.waitForFinished(kPatienceMs);
    return tool.readAllStandardOutput();
}

bool WindowDriver::findWindow(const QString& title)
{
    // --sync waits until such a window is mapped.
    QProcess search;
    search.setProcessEnvironment(environment_);
    // --sync blocks until a match appears, so a missing window is cut off by the timeout and the
    // process killed.
    search.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", title});
    if (!search.waitForFinished(kPatienceMs)) {
        search.kill();
        search.waitForFinished();
        return false;
    }
    const QList<QByteArray> found = search.readAllStandardOutput().trimmed().split('\n');
    // With several matches the last id is taken; no output leaves an empty id, and false.
    window_ = QString::fromLatin1(found.last());
    return !window_.isEmpty();
}

// The pointer moved to a point of the window, in the display's pixels.
QStringList WindowDriver::at(QPoint point) const
{
    // Window-relative pixels, e.g. (100, 696) at scale 2 moves to 200, 1392.
    return {"mousemove", "--window", window_, QString::number(point.x() * scale_), QString::number(point.y() * scale_)};
}

void WindowDriver::click(int x, int y) const { xdotool(at({x, y}) + QStringList{"click", "1"}); }

void WindowDriver::press(int x, int y) const { xdotool(at({x, y}) + QStringList{"mousedown", "1"}); }

void WindowDriver::moveTo(int x, int y) const { xdotool(at({x, y})); }

void WindowDriver::release() const { xdotool({"mouseup", "1"}); }

// The rig asks the window manager and then waits on the state it keeps for the window (WM_STATE),
// not on the time it usually takes.
bool WindowDriver::minimise() const
{
    xdotool({"windowminimize", window_});
    return waitUntilMinimised();
}

bool WindowDriver::restore() const
{
    xdotool({"windowactivate", window_});
    return waitForWindowState("Normal");
}

// One look with no waiting, unlike waitForWindowState.
bool WindowDriver::isMinimised() const { return run("xprop", {"-id", window_, "WM_STATE"}).contains("window state: Iconic"); }

void WindowDriver::showDesktop(int desktop) const { xdotool({"set_desktop", QString::number(desktop)}); }

bool WindowDriver::waitForWindowState(const QString& state) const
{
    constexpr int kPollMs = 20;
    const QByteArray line = "window state: " + state.toLatin1();
    const QDeadlineTimer deadline(kPatienceMs);
    // A do-while so at least one check runs even with no time left.
    do {
        if (run("xprop", {"-id", window_, "WM_STATE"}).contains(line))
            return true;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return false;
}

void WindowDriver::stroke(const QList<QPoint>& path) const
{
    if (path.isEmpty())
        return;
    // The whole path goes in one xdotool call, so the moves reach the server as one burst.
    QStringList arguments = at(path.front()) + QStringList{"mousedown", "1"};
    for (const QPoint point : path)
        arguments += at(point);
    xdotool(arguments + QStringList{"mouseup", "1"});
}

// The window as xwd dumps it: a big-endian header, a colour map, then 32-bit pixels in the server's
// byte order, which on Xvfb is the machine's.
QImage WindowDriver::picture() const
{
    const QByteArray dump = run("xwd", {"-id", window_, "-silent"});
    // The header words read go up to index 19, i.e. 80 bytes; a shorter dump (or none) gives a
    // null image.
    if (dump.size() < 100)
        return {};
    const auto field = [&](int index) { return qFromBigEndian<quint32>(dump.constData() + 4 * index); };
    const quint32 headerSize = field(0), width = field(4), height = field(5), bitsPerPixel = field(11), bytesPerLine = field(12),
                  colours = field(19);
    // Each colour map entry takes 12 bytes: headerSize 100 with 256 colours puts pixels at 3172.
    const qsizetype pixelsStart = headerSize + colours * 12;
    // Only 32-bit pixels can be wrapped as RGB32, and the whole bytesPerLine*height area must be
    // inside the dump.
    if (bitsPerPixel != 32 || dump.size() < pixelsStart + qsizetype(bytesPerLine) * height)
        return {};
    QImage image(reinterpret_cast<const uchar*>(dump.constData() + pixelsStart), int(width), int(height), int(bytesPerLine),
                 QImage::Format_RGB32);
    // The QImage only points into dump, which dies on return, so it is copied.
    return image.copy();
}

bool WindowDriver::waitForColour(int x, int y, QColor expected, int tolerance, int patienceMs) const
{
    // The middle of the point's pixels.
    const QPoint pixel(x * scale_ + scale_ / 2, y * scale_ + scale_ / 2);
    const QDeadlineTimer deadline(patienceMs);
    // No sleep: each xwd run paces the loop, and a null picture just means another try.
    do {
        const QImage image = picture();
        if (image.valid(pixel)) {
            const QColor seen = image.pixelColor(pixel);
            // Each channel on its own, e.g. red 0x2f (47) with tolerance 24 accepts 23 to 71.
            if (std::abs(seen.red() - expected.red()) <= tolerance && std::abs(seen.green() - expected.green()) <= tolerance &&
                std::abs(seen.blue() - expected.blue()) <= tolerance)
                return true;
        }
    } while (!deadline.hasExpired());
    return false;
}

bool WindowDriver::waitForStill(QRect area, int patienceMs) const
{
    // As long as a person looks before tapping: a screen tapped sooner than this after it came
    // can lose the screen the tap opens.
    constexpr int kRestMs = 600;
    // Points to display pixels, e.g. QRect(0, 767, 390, 8) at scale 2 becomes (0, 1534, 780, 16).
    const QRect pixels(area.topLeft() * scale_, area.size() * scale_);
    const QDeadlineTimer deadline(patienceMs);
    QImage previous = picture().copy(pixels);
    QDeadlineTimer rest(kRestMs);
    do {
        QImage current = picture().copy(pixels);
        // Any change or failed capture restarts the rest, so the area must hold unchanged for
        // kRestMs without a break.
        if (current.isNull() || current != previous)
            rest.setRemainingTime(kRestMs);
        else if (rest.hasExpired())
            return true;
        previous = std::move(current);
    } while (!deadline.hasExpired());
    return false;
}

} // namespace standalone
