#pragma once

// The longest pass of a process's main loop, seen from outside: its main thread is sampled about
// every millisecond through /proc. A thread blocked in poll waits for its next events; anything
// else, running, waiting for a processor, or waiting on a lock or the painting helper, is part of a
// pass, which ends when the thread blocks in poll again.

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
        : sampler_([this, path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/syscall"] {
              sample(path);
          })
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

private:
    static bool waitsForEvents(const std::string& path)
    {
        long number = -1;
        std::ifstream(path) >> number;
        return number == SYS_poll || number == SYS_ppoll;
    }

    void sample(const std::string& path)
    {
        using Clock = std::chrono::steady_clock;
        auto waitedLast = Clock::now();
        while (!stop_) {
            const auto now = Clock::now();
            if (waitsForEvents(path))
                waitedLast = now;
            else
                longest_ = std::max(longest_.load(), std::chrono::duration<double>(now - waitedLast).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::atomic<bool> stop_ = false;
    std::atomic<double> longest_ = 0;
    std::thread sampler_;
};
