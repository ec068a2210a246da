/*
 * Reads a whole regular file within a size bound. readSmallRegularFile refuses a path that is not
 * a regular file by stat before opening and again by fstat on the opened descriptor. readOpened
 * then fills a buffer capped one byte past the bound. The helpers above build each refusal with
 * its reason for the log.
 */
#include "foundation/SmallFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

using Refusal = SmallFileRead::Refusal;

SmallFileRead refused(Refusal refusal, std::string reason)
{
    return {.contents = std::nullopt, .refusal = refusal, .reason = std::move(reason)};
}

SmallFileRead failed(Refusal refusal, const char* what, int error)
{
    return refused(refusal, std::string(what) + " (" + std::strerror(error) + ")");
}

SmallFileRead notRegularFile()
{
    return refused(Refusal::notRegularFile, "is not a regular file");
}

SmallFileRead tooLarge(size_t maxBytes)
{
    return refused(Refusal::tooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
}

// Reads to the end, or to one byte past `maxBytes`, which tells a file that grew after it was measured.
SmallFileRead readOpened(int fd, uint64_t measured, size_t maxBytes)
{
    std::string text;
    size_t length = 0;
    for (;;) {
        if (length == text.size()) {
            if (text.size() > maxBytes)
                return tooLarge(maxBytes);
            // The first size is measured + 1, so a file that kept its size ends on a read of 0
            // with no second resize; after that the buffer doubles, capped at maxBytes + 1:
            // measured 10 gives 11, then 22 if more comes.
            const uint64_t wanted = std::max<uint64_t>(measured + 1, uint64_t{2} * text.size());
            text.resize(static_cast<size_t>(std::min<uint64_t>(wanted, uint64_t{maxBytes} + 1)));
        }
        const ssize_t n = ::read(fd, text.data() + length, text.size() - length);
        if (n == 0)
            break;
        // EINTR adds nothing to length, and the read is tried again.
        if (n < 0 && errno != EINTR)
            return failed(Refusal::unreadable, "cannot be read", errno);
        length += n > 0 ? static_cast<size_t>(n) : 0;
    }
    text.resize(length);
    return {.contents = std::move(text), .refusal = Refusal::none, .reason = {}};
}

} // namespace

SmallFileRead readSmallRegularFile(const std::string& path, size_t maxBytes)
{
    struct stat status {};
    // A special file is left unopened where it can be told at once: opening some devices does
    // something by itself.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return notRegularFile();
    // O_NONBLOCK keeps a FIFO put in between from holding the open up, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failed(errno == ENOENT ? Refusal::missing : Refusal::unreadable, "cannot be opened", errno);
    SmallFileRead read;
    if (::fstat(fd, &status) != 0)
        read = failed(Refusal::unreadable, "cannot be read", errno);
    else if (!S_ISREG(status.st_mode))
        read = notRegularFile();
    else if (static_cast<uint64_t>(status.st_size) > maxBytes)
        read = tooLarge(maxBytes);
    else
        read = readOpened(fd, static_cast<uint64_t>(status.st_size), maxBytes);
    ::close(fd);
    return read;
}

} // namespace foundation
