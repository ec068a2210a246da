#pragma once

#include "Internal/Model/FrameCutter.h"
#include "foundation/Clock.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The measuring end of a sender's stream, standing where the sender looks for its unit. One thread
// that does nothing else waits in a blocking read and stamps each frame as the read returns, so a
// frame's time is when it arrived, not when a busy event loop came round to it. It asks for real-time
// scheduling, so that neither the machine's load nor its own niceness delays the stamps; when it is
// refused, the stamps include the thread's wake-up. With a unit behind it, the tap passes the bytes
// on both ways, so the sender's link works as it would against the unit alone.
class ArrivalTap {
public:
    // Listens on `socketPath`; the unit, if any, listens on `unitPath`.
    ArrivalTap(const std::string& socketPath, std::optional<std::string> unitPath, const foundation::Clock& clock)
        : unitPath_(std::move(unitPath))
        , clock_(clock)
    {
        listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Bound aside and renamed once listening, so the sender never finds a socket that refuses it.
        const std::string binding = socketPath + ".binding";
        std::filesystem::create_directories(std::filesystem::path(socketPath).parent_path());
        std::filesystem::permissions(std::filesystem::path(socketPath).parent_path(), std::filesystem::perms::owner_all);
        const sockaddr_un address = addressOf(binding);
        if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || ::listen(listenFd_, 1) != 0) {
            std::fprintf(stderr, "the tap cannot listen at %s\n", socketPath.c_str());
            std::exit(1);
        }
        std::filesystem::rename(binding, socketPath);
        reader_ = std::thread([this] { readFromSender(); });
    }

    ~ArrivalTap()
    {
        for (int fd : {listenFd_, senderFd_.load(), unitFd_.load()})
            if (fd >= 0)
                ::shutdown(fd, SHUT_RDWR);
        reader_.join();
        if (relay_.joinable())
            relay_.join();
        for (int fd : {listenFd_, senderFd_.load(), unitFd_.load()})
            if (fd >= 0)
                ::close(fd);
    }

    ArrivalTap(const ArrivalTap&) = delete;
    ArrivalTap& operator=(const ArrivalTap&) = delete;

    static sockaddr_un addressOf(const std::string& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        return address;
    }

    // When each frame so far arrived, in order.
    std::vector<foundation::Seconds> arrivals() const
    {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }
    bool isRealTime() const { return realTime_.load(); }

private:
    void readFromSender()
    {
        const sched_param realTime{.sched_priority = 1};
        realTime_ = ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &realTime) == 0;
        senderFd_ = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (senderFd_ < 0)
            return;
        if (unitPath_ && !connectUnit())
            return;
        foundation::Bytes pending;
        uint8_t buffer[4096];
        for (ssize_t count; (count = ::read(senderFd_, buffer, sizeof buffer)) > 0;) {
            const foundation::Seconds now = clock_.now();
            const std::span<const uint8_t> bytes(buffer, static_cast<size_t>(count));
            const size_t frames = tolvane::FrameCutter::appendAndCut(pending, bytes).frames.size();
            {
                std::lock_guard lock(mutex_);
                arrivals_.insert(arrivals_.end(), frames, now);
            }
            if (unitFd_ >= 0 && !writeAll(unitFd_, bytes))
                break;
        }
        // The sender left: so does the unit's side.
        if (unitFd_ >= 0)
            ::shutdown(unitFd_, SHUT_RDWR);
    }

    bool connectUnit()
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = addressOf(*unitPath_);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return false;
        }
        unitFd_ = fd;
        relay_ = std::thread([this] {
            uint8_t buffer[4096];
            for (ssize_t count; (count = ::read(unitFd_, buffer, sizeof buffer)) > 0;)
                if (!writeAll(senderFd_, std::span<const uint8_t>(buffer, static_cast<size_t>(count))))
                    break;
            ::shutdown(senderFd_, SHUT_RDWR);
        });
        return true;
    }

    static bool writeAll(int fd, std::span<const uint8_t> bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            bytes = bytes.subspan(static_cast<size_t>(written));
        }
        return true;
    }

    const std::optional<std::string> unitPath_;
    const foundation::Clock& clock_;
    int listenFd_ = -1;
    std::atomic<int> senderFd_ = -1;
    std::atomic<int> unitFd_ = -1;
    std::atomic<bool> realTime_ = false;
    mutable std::mutex mutex_;
    std::vector<foundation::Seconds> arrivals_;
    std::thread reader_;
    std::thread relay_;
};
