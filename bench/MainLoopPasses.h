#pragma once

// The longest pass of a process's main loop, seen from outside: its main thread is sampled about
// every millisecond through /proc. A thread blocked in poll waits for its next events; anything
// else, running, waiting for a processor, or waiting on a lock or the painting helper, is part of a
// pass, which ends when the thread blocks in poll again. Of the longest pass, the time the thread
// ran on a processor is kept too: on a busy machine a pass also waits for one.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <sys/types.h>

class MainLoopPasses {
public:
    explicit MainLoopPasses(pid_t pid)
        : task_("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid)), sampler_([this] { sample(); })
    {
    }

    ~MainLoopPasses()
    {
        stop_ = true;
        sampler_.join();
    }

    MainLoopPasses(const MainLoopPasses&) = delete;
    MainLoopPasses& operator=(const MainLoopPasses&) = delete;

    double longestSeconds() const { return longest_; }
    // How long the thread ran on a processor in the longest pass.
    double longestRunSeconds() const { return longestRun_; }

private:
    bool waitsForEvents() const
    {
        long number = -1;
        std::ifstream(task_ + "/syscall") >> number;
        return number == SYS_poll || number == SYS_ppoll;
    }

    double ranSeconds() const
    {
        double nanoseconds = 0;
        std::ifstream(task_ + "/schedstat") >> nanoseconds;
        return nanoseconds / 1e9;
    }

    void sample()
    {
        using Clock = std::chrono::steady_clock;
        auto waitedLast = Clock::now();
        double ranBy = ranSeconds();
        while (!stop_) {
            const auto now = Clock::now();
            const double ran = ranSeconds();
            if (waitsForEvents()) {
                waitedLast = now;
                ranBy = ran;
            } else if (const double pass = std::chrono::duration<double>(now - waitedLast).count(); pass > longest_) {
                longest_ = pass;
                longestRun_ = ran - ranBy;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const std::string task_;
    std::atomic<bool> stop_ = false;
    std::atomic<double> longest_ = 0;
    std::atomic<double> longestRun_ = 0;
    std::thread sampler_;
};
