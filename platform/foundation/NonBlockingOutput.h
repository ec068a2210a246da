#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace foundation {

// Writes to a descriptor the program shares with others (its standard output or error) without ever
// waiting for the reader. A pipe or a terminal gets a description of its own in non-blocking mode, so
// the flag never reaches the shell or the other processes on it; anything else is written only as far
// as poll() says it takes at once. What the descriptor leads to is looked at on every write, so one
// pointed elsewhere meanwhile is followed. Not thread-safe.
class NonBlockingOutput {
public:
    explicit NonBlockingOutput(int fd);
    ~NonBlockingOutput();
    NonBlockingOutput(const NonBlockingOutput&) = delete;
    NonBlockingOutput& operator=(const NonBlockingOutput&) = delete;

    // How many leading bytes of `text` the reader took now, 0 where it would have to wait; nothing
    // when it went away.
    std::optional<size_t> write(std::string_view text);
    // Where the last write went: it turns writable once the reader takes text again.
    int lastDescriptor() const { return last_; }

private:
    // A description of our own of one pipe or terminal, kept while the process writes: the main
    // loop may be watching it.
    struct Own {
        dev_t device;
        ino_t inode;
        int fd;
    };

    int ownDescriptorFor(const struct ::stat& target);
    std::optional<size_t> writeWhereReady(std::string_view text);

    const int fd_;
    std::vector<Own> own_;
    int last_;
};

} // namespace foundation
