#pragma once

#include "foundation/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace foundation {

// Log text bound for a terminal, bounded in what it takes per window of time: a peer that floods
// the link cannot flood the terminal or a file the output goes to. Once a window's bytes are spent,
// the rest of that window's text is left out, and one line says how much was: the byte count
// followed by `leftOutNote`. It comes when that window ends, on the run loop the text was written on
// (with no run loop there, before the next text), and at the latest when the console goes. Safe from
// any thread.
class BoundedConsole {
public:
    using Writer = std::function<void(std::string_view)>;

    // What the program lets through to the terminal: well above a linked run's lines, far below a flood's.
    static constexpr Seconds WINDOW = 10.0;
    static constexpr uint64_t WINDOW_BYTES = 1024 * 1024;

    BoundedConsole(const Clock& clock, Seconds window, uint64_t windowBytes, Writer writer, std::string leftOutNote);
    ~BoundedConsole();
    BoundedConsole(const BoundedConsole&) = delete;
    BoundedConsole& operator=(const BoundedConsole&) = delete;

    void write(std::string_view text);

private:
    struct State;
    // Shared with the timer that brings the note, which may fire on another thread.
    std::shared_ptr<State> state_;
};

} // namespace foundation
