// What a flood of the link costs the program: on the X display in DISPLAY (an Xvfb of its own with a
// window manager, say), the program is walked to the operating screen as a user walks there and the
// slider held; the simulated unit then floods it with 16 to 1024 MiB of its messages (valid frames,
// as fast as the program reads them) or of garbage. Once the program has read half the flood, the
// car halts, as a car may in the middle of one.
// Printed for each flood: how much the program's peak memory grew (aim: within a few MiB of the
// garbage flood of the same size, whatever the size), how much more it held once the flood was
// read, how fast it read it, after how long the halt's pop-up showed (-1: not within 5 s after the
// flood) and whether that was before the flood was over, and the longest time the unit waited for
// the program's next frame while it flooded (the program sends one every 50 ms). Printed at the end,
// for each size, the flood of messages beside the garbage flood: the peak growth of each and their
// difference, their reading speeds and its ratio, the halt's pop-up and the longest wait for a frame.
// A run floods once at each size and kind, in a random order, in about four minutes.

#include "InterleavedRuns.h"
#include "QuietProgramLog.h"
#include "LinkedProgram.h"

#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double MIB = 1024.0 * 1024.0;
constexpr auto POLL = std::chrono::milliseconds(10);
// How long the halt may take to show once the flood was read.
constexpr auto HALT_PATIENCE = std::chrono::seconds(5);

// A field of /proc/PID/status in kB, or of /proc/PID/io in bytes.
double procField(pid_t pid, const char* file, const std::string& field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field + ":"))
            return std::strtod(line.c_str() + field.size() + 1, nullptr);
    return 0;
}

double peakMib(pid_t pid) { return procField(pid, "status", "VmHWM") / 1024; }
double residentMib(pid_t pid) { return procField(pid, "status", "VmRSS") / 1024; }
// Every byte the program read, the flood's among them.
double bytesRead(pid_t pid) { return procField(pid, "io", "rchar"); }

// The longest time between two frames the unit read from the program while it flooded it, from the
// times the unit stamps on its lines ("[   12.345] ...").
double longestReadGapWhileFlooding(const QStringList& unitLines)
{
    static const QRegularExpression readFrame("^\\[\\s*([0-9.]+)\\] rx operation ");
    double longest = 0;
    std::optional<double> last;
    bool flooding = false;
    for (const QString& line : unitLines) {
        if (line.contains("] flood of "))
            flooding = true;
        if (!flooding)
            continue;
        if (const auto match = readFrame.match(line); match.hasMatch()) {
            const double at = match.captured(1).toDouble();
            if (last)
                longest = std::max(longest, at - *last);
            last = at;
        }
        if (line.contains("] flood over"))
            break;
    }
    return longest;
}

void BM_Flood(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: start an X server (Xvfb) with a window manager and name it");
        return;
    }
    const double floodBytes = static_cast<double>(state.range(0)) * MIB;
    const bool garbage = state.range(1) != 0;
    for (auto _ : state) {
        LinkedProgram program(TOLVANE_PROGRAM, 1);
        if (const auto failure = program.walkToTheOperatingScreen()) {
            state.SkipWithError(failure->c_str());
            return;
        }
        if (!program.holdSlider()) {
            state.SkipWithError("the unit read no held frame");
            return;
        }
        const pid_t pid = program.processId();
        const double peakBefore = peakMib(pid);
        const double residentBefore = residentMib(pid);
        const double readBefore = bytesRead(pid);
        const auto start = Clock::now();
        program.tellUnit(QString("flood %1%2").arg(state.range(0)).arg(garbage ? " garbage" : ""));
        std::optional<Clock::time_point> halted;
        std::optional<Clock::time_point> haltShown;
        std::optional<Clock::time_point> read;
        while (!haltShown && (!read || Clock::now() - *read < HALT_PATIENCE)) {
            std::this_thread::sleep_for(POLL);
            const double readNow = bytesRead(pid) - readBefore;
            if (!halted && readNow >= floodBytes / 2) {
                program.tellUnit("halt OBSTACLE");
                halted = Clock::now();
            }
            if (halted && program.showsHaltPopup())
                haltShown = Clock::now();
            if (!read && readNow >= floodBytes)
                read = Clock::now();
        }
        const auto readAt = read.value_or(Clock::now());
        state.SetIterationTime(Seconds(readAt - start).count());
        state.counters["peak_growth_mib"] = peakMib(pid) - peakBefore;
        state.counters["held_after_mib"] = residentMib(pid) - residentBefore;
        state.counters["read_mib_s"] = floodBytes / MIB / Seconds(readAt - start).count();
        state.counters["halt_shown_ms"] = haltShown ? 1000 * Seconds(*haltShown - *halted).count() : -1;
        state.counters["halt_shown_in_flood"] = haltShown && (!read || *haltShown <= *read) ? 1 : 0;
        state.counters["longest_send_gap_ms"] = 1000 * longestReadGapWhileFlooding(program.unitLines());
        program.letGo();
    }
}

const std::vector<int64_t> FLOOD_MIB{16, 64, 128, 256, 512, 1024};

BENCHMARK(BM_Flood)
    ->ArgNames({"MiB", "garbage"})
    ->ArgsProduct({FLOOD_MIB, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

class RatioReporter final : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const int64_t mib : FLOOD_MIB) {
            const std::string messages = flood(mib, false);
            const std::string garbage = flood(mib, true);
            if (!has(messages) || !has(garbage))
                continue;
            const auto counter = [this](const std::string& name, const char* counter) { return counterMedian(name, counter); };
            std::printf("%lld MiB: peak memory grew %.1f MiB, garbage %.1f MiB (%+.1f MiB); read %.0f MiB/s, garbage "
                        "%.0f MiB/s, ratio %.2f; the halt's pop-up %s, garbage %s; longest wait for a frame %.0f ms, "
                        "garbage %.0f ms\n",
                        static_cast<long long>(mib), counter(messages, "peak_growth_mib"), counter(garbage, "peak_growth_mib"),
                        counter(messages, "peak_growth_mib") - counter(garbage, "peak_growth_mib"),
                        counter(messages, "read_mib_s"), counter(garbage, "read_mib_s"),
                        counter(messages, "read_mib_s") / counter(garbage, "read_mib_s"), haltShown(messages).c_str(),
                        haltShown(garbage).c_str(), counter(messages, "longest_send_gap_ms"),
                        counter(garbage, "longest_send_gap_ms"));
        }
    }

private:
    static std::string flood(int64_t mib, bool garbage)
    {
        return "BM_Flood/MiB:" + std::to_string(mib) + "/garbage:" + (garbage ? "1" : "0") + "/iterations:1/manual_time";
    }

    std::string haltShown(const std::string& name) const
    {
        const double milliseconds = counterMedian(name, "halt_shown_ms");
        if (milliseconds < 0)
            return "not within 5 s after the flood";
        char text[64];
        std::snprintf(text, sizeof text, "after %.0f ms%s", milliseconds,
                      counterMedian(name, "halt_shown_in_flood") > 0 ? " in the flood" : "");
        return text;
    }
};

} // namespace

int main(int argc, char** argv)
{
    quietTheProgramsLog();
    return runInterleaved<RatioReporter>(argc, argv, 1);
}
