#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

// A console of one page at `path` (a named pipe a child process writes its output to), read when the
// test reads it, until it stops reading for good, as a `| cat` stopped with SIGSTOP or a terminal
// held with Ctrl-S does: the pipe then stays full to the last byte, whatever the child writes.
class StoppableConsole {
public:
    explicit StoppableConsole(QString path) : path_(std::move(path))
    {
        ::mkfifo(qPrintable(path_), 0600);
        reader_ = ::open(qPrintable(path_), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ::fcntl(reader_, F_SETPIPE_SZ, 4096);
    }
    ~StoppableConsole() { ::close(reader_); }
    StoppableConsole(const StoppableConsole&) = delete;
    StoppableConsole& operator=(const StoppableConsole&) = delete;

    const QString& path() const { return path_; }
    // Readable when the child wrote something, or when it ended.
    int descriptor() const { return reader_; }

    // What the child wrote since the last read, until the test stopped reading.
    QByteArray read()
    {
        QByteArray text;
        char buffer[4096];
        for (ssize_t count; !stopped_ && (count = ::read(reader_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, count);
        return text;
    }

    void stopReading()
    {
        stopped_ = true;
        const int writer = ::open(qPrintable(path_), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        const QByteArray filler(4096, '.');
        for (qsizetype size = filler.size(); size > 0; size /= 2)
            while (::write(writer, filler.constData(), size) == size) {}
        ::close(writer);
    }

private:
    QString path_;
    int reader_ = -1;
    bool stopped_ = false;
};

} // namespace testing_support
