#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSize>
#include <QString>

#include <csignal>

namespace testing_support {

// An X server of its own, virtual, on the first free display number, for a program under test to
// open its windows on. It ends when it goes, or at once, as a server that dies, on kill().
class VirtualXServer {
public:
    explicit VirtualXServer(QSize screen)
    {
        constexpr int kPatienceMs = 30000;
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        // Xvfb writes the number it took to the descriptor given; 1 is its standard output.
        const QString size = QString("%1x%2x24").arg(screen.width()).arg(screen.height());
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp"});
        const QDeadlineTimer deadline(kPatienceMs);
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            number += server_.readAllStandardOutput();
        name_ = ":" + QString::fromLatin1(number.trimmed());
    }

    ~VirtualXServer()
    {
        constexpr int kPatienceMs = 30000;
        signal(SIGCONT);
        server_.terminate();
        if (!server_.waitForFinished(kPatienceMs))
            kill();
    }

    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // ":<number>".
    const QString& name() const { return name_; }

    void kill()
    {
        server_.kill();
        server_.waitForFinished();
    }

    // Stops the server where it is: the system still takes connections to it, and no one answers them.
    void freeze() { signal(SIGSTOP); }

private:
    // Never to a server that is gone: its id 0 would signal the test's own process group.
    void signal(int number)
    {
        if (const auto id = static_cast<pid_t>(server_.processId()); id > 0)
            ::kill(id, number);
    }

    QProcess server_;
    QString name_;
};

} // namespace testing_support
