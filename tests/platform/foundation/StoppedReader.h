#pragma once

#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <unistd.h>

// The pipe a console writes to, one page large, whose reader has stopped with it full, as a stopped
// `| cat` or a terminal held with Ctrl-S leaves it. Its write end blocks, as a console's does: a
// writer that waited for the reader would never come back. The test reads only when it drains it.
class StoppedReader {
public:
    StoppedReader()
    {
        EXPECT_EQ(::pipe2(ends_, O_CLOEXEC), 0);
        ::fcntl(ends_[0], F_SETFL, O_NONBLOCK);
        capacity_ = ::fcntl(ends_[0], F_SETPIPE_SZ, 4096);
        const std::string unread(capacity_, '.');
        EXPECT_EQ(::write(ends_[1], unread.data(), unread.size()), capacity_);
    }
    ~StoppedReader()
    {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }

    int writeEnd() const { return ends_[1]; }
    int readEnd() const { return ends_[0]; }
    int capacity() const { return capacity_; }

    // All the pipe holds, read now.
    std::string drain() const
    {
        std::string text;
        char buffer[4096];
        for (ssize_t count; (count = ::read(ends_[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(count));
        return text;
    }

private:
    int ends_[2] = {-1, -1};
    int capacity_ = 0;
};
