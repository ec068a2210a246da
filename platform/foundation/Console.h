#pragma once

#include <cstddef>
#include <cstdint>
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

    // The program's two outputs (see ConsoleOutputs).
    static Console& standardOutput();
    static Console& standardError();

    void write(std::string_view text);
    // At the end: what waits gets one last try of at most `patience` seconds, the line on dropped
    // lines last. How many lines the reader never got.
    uint64_t finish(double patience);
    // The same for the program's two outputs, within one patience.
    static uint64_t finishStandardOutputs(double patience);

private:
    struct State;
    // Shared with the main loop's watch for the reader, which holds it weakly.
    std::shared_ptr<State> state_;
};

// The consoles of an output and an error descriptor. While both lead to one pipe, terminal or file,
// the error's text goes through the output's console, so that a line of one never cuts a line of
// the other there, and they go out in the order they were written.
class ConsoleOutputs {
public:
    ConsoleOutputs(int outputFd, int errorFd, size_t waitingBytes);

    Console& output() { return output_; }
    Console& error();
    // Both finish (see Console::finish) within one patience; how many lines were lost.
    uint64_t finish(double patience);

private:
    const int outputFd_;
    const int errorFd_;
    Console output_;
    Console error_;
};

} // namespace foundation
