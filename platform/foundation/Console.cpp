#include "foundation/Console.h"

#include "foundation/FdWatch.h"
#include "foundation/NonBlockingOutput.h"
#include "foundation/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

std::string droppedNote(uint64_t lines)
{
    return std::to_string(lines) + (lines == 1 ? " line was" : " lines were") +
           " dropped here while the console was not reading.\n";
}

// Whether two descriptors lead to the same pipe, terminal or file.
bool leadToOneOutput(int first, int second)
{
    struct ::stat one {};
    struct ::stat other {};
    return ::fstat(first, &one) == 0 && ::fstat(second, &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

} // namespace

struct Console::State : std::enable_shared_from_this<State> {
    State(int fd, size_t waitingBytes) : output(fd), waitingBytes(waitingBytes) {}

    std::mutex mutex;
    NonBlockingOutput output;
    const size_t waitingBytes;
    // Taken and not yet written: whole lines, the first of which may be written in part.
    std::string waiting;
    // Lines dropped since the text waiting; they are told of right after it.
    uint64_t dropped = 0;
    bool watchAsked = false;
    FdWatchRef watch;

    // take(), fits(), send() and asksForAWatch() run under the mutex.
    void take(std::string_view text)
    {
        for (size_t begin = 0; begin < text.size();) {
            const size_t end = std::min(text.find('\n', begin), text.size() - 1) + 1;
            const std::string_view line = text.substr(begin, end - begin);
            begin = end;
            if (dropped == 0 && !fits(line))
                send();
            if (dropped == 0 && fits(line))
                waiting += line;
            else
                ++dropped;
        }
    }

    // A line coming to nothing waiting is always taken, however long.
    bool fits(std::string_view line) const { return waiting.empty() || waiting.size() + line.size() <= waitingBytes; }

    void send()
    {
        while (!waiting.empty()) {
            const std::optional<size_t> written = output.write(waiting);
            if (!written) {
                // Nobody is left to read the text or to be told what was dropped.
                waiting.clear();
                dropped = 0;
                return;
            }
            if (*written == 0)
                return;
            waiting.erase(0, *written);
            if (waiting.empty() && dropped > 0)
                waiting = droppedNote(std::exchange(dropped, 0));
        }
    }

    // Whether the main loop is to watch for the reader to read again.
    bool asksForAWatch()
    {
        if (waiting.empty() || watchAsked || !RunLoop::hasMain())
            return false;
        watchAsked = true;
        return true;
    }

    // On the main loop, as are the watch's reports.
    void watchTheReader()
    {
        std::lock_guard lock(mutex);
        send();
        if (waiting.empty()) {
            watchAsked = false;
            return;
        }
        watch = RunLoop::main().watchFd(output.lastDescriptor(), FdCondition::writable, [weak = weak_from_this()] {
            if (const auto state = weak.lock())
                state->readerReadsAgain();
        });
    }

    void readerReadsAgain()
    {
        std::lock_guard lock(mutex);
        send();
        if (!waiting.empty())
            return;
        watch->cancel();
        watch.reset();
        watchAsked = false;
    }
};

Console::Console(int fd, size_t waitingBytes) : state_(std::make_shared<State>(fd, waitingBytes)) {}

Console::~Console()
{
    std::lock_guard lock(state_->mutex);
    if (state_->watch)
        state_->watch->cancel();
}

namespace {

// Never destroyed: any thread may still write while the exit handlers run.
ConsoleOutputs& standardOutputs()
{
    static auto* const outputs = new ConsoleOutputs(STDOUT_FILENO, STDERR_FILENO, Console::WAITING_BYTES);
    return *outputs;
}

} // namespace

Console& Console::standardOutput()
{
    return standardOutputs().output();
}

Console& Console::standardError()
{
    return standardOutputs().error();
}

uint64_t Console::finishStandardOutputs(double patience)
{
    return standardOutputs().finish(patience);
}

uint64_t Console::finish(double patience)
{
    State& state = *state_;
    std::lock_guard lock(state.mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
    for (state.send(); !state.waiting.empty(); state.send()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd reader{.fd = state.output.lastDescriptor(), .events = POLLOUT, .revents = 0};
        if (left.count() <= 0 || ::poll(&reader, 1, static_cast<int>(left.count())) == 0)
            break;
    }
    const uint64_t lost = state.dropped + static_cast<uint64_t>(std::ranges::count(state.waiting, '\n'));
    state.waiting.clear();
    state.dropped = 0;
    return lost;
}

void Console::write(std::string_view text)
{
    if (text.empty())
        return;
    State& state = *state_;
    bool watch = false;
    {
        std::lock_guard lock(state.mutex);
        state.send();
        state.take(text);
        state.send();
        watch = state.asksForAWatch();
    }
    if (watch)
        RunLoop::postToMain([weak = std::weak_ptr<State>(state_)] {
            if (const auto state = weak.lock())
                state->watchTheReader();
        });
}

ConsoleOutputs::ConsoleOutputs(int outputFd, int errorFd, size_t waitingBytes)
    : outputFd_(outputFd), errorFd_(errorFd), output_(outputFd, waitingBytes), error_(errorFd, waitingBytes)
{
}

Console& ConsoleOutputs::error()
{
    // Looked at on every write, as either may be pointed elsewhere meanwhile.
    return leadToOneOutput(outputFd_, errorFd_) ? output_ : error_;
}

uint64_t ConsoleOutputs::finish(double patience)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
    const uint64_t lost = output_.finish(patience);
    return lost + error_.finish(std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count());
}

} // namespace foundation
