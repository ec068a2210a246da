#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace foundation {

// What reading a small regular file that someone else may have put there gave.
struct SmallFileRead {
    enum class Refusal { none, missing, notRegularFile, tooLarge, unreadable };

    // Present exactly when the refusal is none.
    std::optional<std::string> contents;
    Refusal refusal = Refusal::none;
    // Why there are no contents, to follow the file's name in a log line: "is not a regular file",
    // "is larger than 1048576 bytes", "cannot be opened (Permission denied)"; empty when read.
    std::string reason;
};

// The contents of a regular file of at most `maxBytes`. Anything else (a FIFO, a device such as
// /dev/zero, a socket, a folder, even behind a link) is never read, and nothing here ever waits:
// the check is made on the opened descriptor, so a file swapped in between is caught too.
SmallFileRead readSmallRegularFile(const std::string& path, size_t maxBytes);

} // namespace foundation
