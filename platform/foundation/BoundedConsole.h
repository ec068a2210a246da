#pragma once

#include "foundation/Clock.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace foundation {

// Log text bound for a terminal, bounded in what it takes per window of time: a peer that floods
// the link cannot flood the terminal or a file the output goes to. Once a window's bytes are spent,
// the rest of that window's text is left out, and the first text of a later window comes after one
// line saying how much was left out: the byte count followed by `leftOutNote`. Safe from any thread.
class BoundedConsole {
public:
    using Writer = std::function<void(std::string_view)>;

    // What the program lets through to the terminal: well above a linked run's lines, far below a flood's.
    static constexpr Seconds WINDOW = 10.0;
    static constexpr uint64_t WINDOW_BYTES = 1024 * 1024;

    BoundedConsole(const Clock& clock, Seconds window, uint64_t windowBytes, Writer writer, std::string leftOutNote);

    void write(std::string_view text);

private:
    const Clock& clock_;
    const Seconds window_;
    const uint64_t windowBytes_;
    const Writer writer_;
    const std::string leftOutNote_;
    std::mutex mutex_;
    Seconds windowStart_ = 0;
    bool started_ = false;
    uint64_t windowUsed_ = 0;
    uint64_t leftOut_ = 0;
};

} // namespace foundation
