#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Another live run, stopped where it is: it holds what it holds until it is ended. It runs this
// very program, or the one named.
class AnotherRun {
public:
    explicit AnotherRun(const char* program = nullptr) : pid_(forkRunning(program, {})) {}
    // This very program, once `takes` has taken what the run holds; a run whose `takes` fails ends at
    // once.
    explicit AnotherRun(const std::function<bool()>& takes) : pid_(forkRunning(nullptr, takes)) {}
    ~AnotherRun()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    AnotherRun(const AnotherRun&) = delete;
    AnotherRun& operator=(const AnotherRun&) = delete;

    pid_t pid() const { return pid_; }

private:
    // Returns once the program named runs, as a lock naming it is judged by that program.
    static pid_t forkRunning(const char* program, const std::function<bool()>& takes)
    {
        int started[2];
        EXPECT_EQ(::pipe2(started, O_CLOEXEC), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (program)
                ::execlp(program, program, "infinity", nullptr);
            if (takes && !takes())
                ::_exit(1);
            ::close(started[1]);
            ::pause();
            ::_exit(0);
        }
        ::close(started[1]);
        char none;
        while (::read(started[0], &none, 1) < 0 && errno == EINTR) {
        }
        ::close(started[0]);
        return pid;
    }

    const pid_t pid_;
};

} // namespace testing_support
