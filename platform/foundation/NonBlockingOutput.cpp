/*
 * Writes to a shared output descriptor without blocking. write() looks at what the descriptor
 * leads to on every call. A pipe or terminal is written through a non-blocking descriptor of its
 * own, reopened through /proc/self/fd and cached by device and inode. Anything else is written
 * only as far as a zero-timeout poll allows. last_ records which descriptor was used, so the
 * caller can wait on it.
 */
#include "foundation/NonBlockingOutput.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace foundation {
namespace {

std::optional<size_t> taken(ssize_t written)
{
    // Waiting or an interrupted call means nothing was taken yet; any other error, such as a
    // closed reader, gives nothing.
    if (written >= 0)
        return static_cast<size_t>(written);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return 0;
    return std::nullopt;
}

} // namespace

NonBlockingOutput::NonBlockingOutput(int fd) : fd_(fd), last_(fd) {}

NonBlockingOutput::~NonBlockingOutput()
{
    // Only the reopened descriptors are closed; fd_ was given to the object and stays open.
    for (const Own& own : own_)
        ::close(own.fd);
}

std::optional<size_t> NonBlockingOutput::write(std::string_view text)
{
    struct ::stat target {};
    if (::fstat(fd_, &target) != 0)
        return std::nullopt;
    if (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode))
        if (const int own = ownDescriptorFor(target); own >= 0) {
            last_ = own;
            return taken(::write(own, text.data(), text.size()));
        }
    last_ = fd_;
    return writeWhereReady(text);
}

int NonBlockingOutput::ownDescriptorFor(const struct ::stat& target)
{
    const auto known = std::ranges::find_if(
        own_, [&](const Own& own) { return own.device == target.st_dev && own.inode == target.st_ino; });
    if (known != own_.end())
        return known->fd;
    const std::string path = "/proc/self/fd/" + std::to_string(fd_);
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A failed open is not kept, so the next write tries again, using poll() on fd_ in the
    // meantime.
    if (fd >= 0)
        own_.push_back({.device = target.st_dev, .inode = target.st_ino, .fd = fd});
    return fd;
}

// A pipe reports itself writable with a page free, and a write of at most that much never waits
// on it; a file or a socket takes it at once.
std::optional<size_t> NonBlockingOutput::writeWhereReady(std::string_view text)
{
    pollfd ready{.fd = fd_, .events = POLLOUT, .revents = 0};
    if (::poll(&ready, 1, 0) < 0)
        return errno == EINTR ? std::optional<size_t>(0) : std::nullopt;
    if (ready.revents & (POLLERR | POLLNVAL))
        return std::nullopt;
    if (!(ready.revents & POLLOUT))
        return 0;
    return taken(::write(fd_, text.data(), std::min<size_t>(text.size(), PIPE_BUF)));
}

} // namespace foundation
