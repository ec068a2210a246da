#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace foundation {

// The program's standard output or standard error as its reader takes it: a terminal or a pipe that
// stops reading (Ctrl-S, a stopped or slow reader) never makes a thread of the program wait. Text
// the reader does not take at once waits, up to `waitingBytes`, and goes out as soon as it reads
// again (the main loop watches for that, and every write looks); lines beyond that are dropped and
// counted, and one line where they were says how many. A reader that went away takes nothing and
// ends nothing. Safe from any thread.
class Console {
public:
    // As much again as a pipe holds: a reader that pauses loses nothing, one that stopped costs a
    // bounded amount.
    static constexpr size_t WAITING_BYTES = 64 * 1024;

    Console(int fd, size_t waitingBytes);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    static Console& standardOutput();
    static Console& standardError();

    void write(std::string_view text);

private:
    struct State;
    // Shared with the main loop's watch for the reader, which holds it weakly.
    std::shared_ptr<State> state_;
};

} // namespace foundation
