// The operating screen as the program shows it on an X server, linked to the simulated unit, beside
// a bare QWindow that draws the same pulse, each a process of its own on the display in DISPLAY (an
// Xvfb of its own with a window manager, say, large enough for the window at 3x: 1200x2600), at 1x
// and 3x (QT_SCALE_FACTOR), at rest (the waiting pulse) and held (a finger, the X pointer, keeps the
// knob up). The program runs with its real window host, run loop and link: walked to the operating
// screen as a user walks there, it gets the unit's frames every send cycle; the bare window repaints
// only what its pulse changed, on a 60 Hz timer, with one painting helper as the program keeps.
// Each side settles, then is watched for a fixed number of frame periods: the CPU of the whole
// process and the context switches of its threads, from /proc; the program's longest main-loop pass
// is watched over those frames at rest, and over a whole minute's hold when held.
// Printed at the end (medians, where the run repeats), a frame: the CPU of each and their ratio
// (aim: within 1.3x), the main thread's wake-ups (aim: at most 3) and the painting helper's (aim:
// one), beside the bare window's; and the program's longest main-loop pass (aim: under a send cycle,
// 50 ms) and in how many holds the program let go of a finger that stayed down.

#include "BarePulse.h"
#include "InterleavedRuns.h"
#include "QuietProgramLog.h"
#include "LinkedProgram.h"
#include "MainLoopPasses.h"

#include "ui/GuiRuntime.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QRasterWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int FRAMES = 180;
constexpr double FRAME_SECONDS = 1.0 / 60;
constexpr auto SETTLING = std::chrono::seconds(4);
constexpr auto HOLD = std::chrono::seconds(60);
constexpr std::string_view BARE_WINDOW = "--bare-window=";
constexpr std::string_view PROGRAM_BEFORE = "--program_before=";

// What the threads of a process have spent and how often they waited, read from /proc.
struct ProcessCounts {
    double cpuSeconds = 0;
    long switches = 0;
    long mainWakes = 0;
    long helperWakes = 0;

    static ProcessCounts of(pid_t pid)
    {
        ProcessCounts counts;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            std::ifstream schedstat(task.path() / "schedstat");
            double runNanoseconds = 0;
            schedstat >> runNanoseconds;
            counts.cpuSeconds += runNanoseconds / 1e9;
            std::string name;
            std::getline(std::ifstream(task.path() / "comm"), name);
            std::ifstream status(task.path() / "status");
            for (std::string line; std::getline(status, line);) {
                long value = 0;
                if (std::sscanf(line.c_str(), "voluntary_ctxt_switches: %ld", &value) == 1) {
                    counts.switches += value;
                    if (task.path().filename() == std::to_string(pid))
                        counts.mainWakes += value;
                    else if (name == "Thread (pooled)")
                        counts.helperWakes += value;
                } else if (std::sscanf(line.c_str(), "nonvoluntary_ctxt_switches: %ld", &value) == 1) {
                    counts.switches += value;
                }
            }
        }
        return counts;
    }

    ProcessCounts operator-(const ProcessCounts& earlier) const
    {
        return {cpuSeconds - earlier.cpuSeconds, switches - earlier.switches, mainWakes - earlier.mainWakes,
                helperWakes - earlier.helperWakes};
    }
};

// A point of the 390 x 844 point window on the display, in pixels.
std::string pixels(double points, int scale)
{
    return std::to_string(static_cast<int>(points * scale));
}

void run(const std::vector<std::string>& command)
{
    std::string line;
    for (const auto& word : command)
        line += "'" + word + "' ";
    if (std::system(line.c_str()) != 0)
        std::fprintf(stderr, "failed: %s\n", line.c_str());
}

std::string self()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

void recordSpent(benchmark::State& state, const ProcessCounts& spent)
{
    state.SetIterationTime(spent.cpuSeconds);
    state.counters["main_wakes"] = static_cast<double>(spent.mainWakes) / FRAMES;
    state.counters["helper_wakes"] = static_cast<double>(spent.helperWakes) / FRAMES;
    state.counters["switches"] = static_cast<double>(spent.switches) / FRAMES;
}

ProcessCounts watchFrames(pid_t pid)
{
    const ProcessCounts before = ProcessCounts::of(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(FRAMES * FRAME_SECONDS));
    return ProcessCounts::of(pid) - before;
}

bool hasDisplay(benchmark::State& state)
{
    if (std::getenv("DISPLAY"))
        return true;
    state.SkipWithError("no DISPLAY: start an X server (Xvfb) with a window manager and name it");
    return false;
}

// The program linked and walked to the operating screen, settled, held if asked, then watched.
void watchProgram(benchmark::State& state, const std::string& path, bool held)
{
    if (!hasDisplay(state))
        return;
    for (auto _ : state) {
        LinkedProgram program(QString::fromStdString(path), static_cast<int>(state.range(0)));
        if (const auto failure = program.walkToTheOperatingScreen()) {
            state.SkipWithError(failure->c_str());
            return;
        }
        // As long as the bare window settles: the screen's entrance is over before it is watched.
        std::this_thread::sleep_for(SETTLING);
        if (held) {
            if (!program.holdSlider()) {
                state.SkipWithError("the unit read no held frame");
                return;
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        const auto watchedFrom = std::chrono::steady_clock::now();
        const MainLoopPasses passes(program.processId());
        recordSpent(state, watchFrames(program.processId()));
        if (held) {
            std::this_thread::sleep_until(watchedFrom + HOLD);
            state.counters["holds_ended"] = program.holdEnded() ? 1 : 0;
            program.letGo();
        }
        state.counters["longest_pass_ms"] = passes.longestSeconds() * 1000;
        state.counters["longest_pass_run_ms"] = passes.longestRunSeconds() * 1000;
    }
}

// The bare window in a process of its own, settled, held if asked, then watched.
void watchBareWindow(benchmark::State& state, bool held)
{
    if (!hasDisplay(state))
        return;
    const int scale = static_cast<int>(state.range(0));
    std::vector<std::string> command = {self(), std::string(BARE_WINDOW) + (held ? "held" : "rest")};
    std::vector<std::string> environment = {"QT_SCALE_FACTOR=" + std::to_string(scale), "QT_QPA_PLATFORM=xcb"};
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> argv, envp;
    for (auto& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    for (auto _ : state) {
        pid_t child = 0;
        if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError("the bare window did not start");
            return;
        }
        std::this_thread::sleep_for(SETTLING);
        if (held) {
            // The knob, at the foot of the screen, pushed up to its target and kept there.
            run({"xdotool", "mousemove", pixels(195, scale), pixels(760, scale), "mousedown", "1"});
            for (int y : {730, 700, 670, 640})
                run({"xdotool", "mousemove", pixels(195, scale), pixels(y, scale)});
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        recordSpent(state, watchFrames(child));
        if (held)
            run({"xdotool", "mouseup", "1"});
        ::kill(child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
}

// The program at `path`, at rest and held, as benchmarks named after `label`.
void registerProgram(const std::string& label, const std::string& path)
{
    for (const bool held : {false, true})
        benchmark::RegisterBenchmark(("BM_" + label + (held ? "Held" : "AtRest")).c_str(),
                                     [path, held](benchmark::State& state) { watchProgram(state, path, held); })
            ->Arg(1)
            ->Arg(3)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

void BM_BareWindowAtRest(benchmark::State& state)
{
    watchBareWindow(state, false);
}

void BM_BareWindowHeld(benchmark::State& state)
{
    watchBareWindow(state, true);
}

BENCHMARK(BM_BareWindowAtRest)->Arg(1)->Arg(3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowHeld)->Arg(1)->Arg(3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The pulse in a plain window: each tick moves it on and asks for the part that changed.
class BareWindow final : public QRasterWindow {
public:
    explicit BareWindow(BarePulse& pulse) : pulse_(pulse)
    {
        resize(390, 844);
        ticks_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks_, &QTimer::timeout, [this] {
            const QRectF changed = pulse_.advance(FRAME_SECONDS);
            changed_ = changed_.united(changed);
            update(changed.toAlignedRect());
        });
        ticks_.start(std::chrono::milliseconds(16));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        pulse_.paint(painter, changed_.isEmpty() ? QRectF(event->rect()) : changed_);
        changed_ = QRectF();
    }

private:
    BarePulse& pulse_;
    QTimer ticks_;
    QRectF changed_;
};

// The bare side: shows the pulse until it is told to stop.
int showBareWindow(std::string_view pose)
{
    const bool held = pose == "held";
    // Set up as the program is: its GUI application, then one painting helper, before the stage's
    // drawing would start more, and repaints without Qt's wait.
    ui::GuiRuntime::ensure();
    ui::GuiRuntime::keepOnePaintingHelper();
    ui::GuiRuntime::repaintOnTheNextTurn();
    OperatingStage stage;
    if (held)
        stage.holdSlider();
    BarePulse pulse(stage, held, qApp->devicePixelRatio());
    BareWindow window(pulse);
    window.show();
    std::signal(SIGTERM, [](int) { std::_Exit(0); });
    return QGuiApplication::exec();
}

class RatioReporter final : public MedianReporter {
public:
    // Keeps, besides the medians, the program's longest pass over all repetitions and its holds.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        MedianReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Watched& watched = watched_[run.run_name.str()];
            if (const auto pass = run.counters.find("longest_pass_ms");
                pass != run.counters.end() && pass->second.value > watched.longestPassMs) {
                watched.longestPassMs = pass->second.value;
                watched.longestPassRunMs = run.counters.at("longest_pass_run_ms").value;
            }
            if (const auto ended = run.counters.find("holds_ended"); ended != run.counters.end()) {
                ++watched.holds;
                watched.holdsEnded += static_cast<int>(ended->second.value);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* label : {"Program", "ProgramBefore"})
            for (const char* pose : {"AtRest", "Held"})
                for (const char* scale : {"1", "3"}) {
                    const std::string program =
                        std::string("BM_") + label + pose + "/" + scale + "/iterations:1/manual_time";
                    const std::string bare =
                        std::string("BM_BareWindow") + pose + "/" + scale + "/iterations:1/manual_time";
                    if (!has(program) || !has(bare))
                        continue;
                    std::printf(
                        "%s %s %sx: CPU %.3f ms a frame, bare window %.3f ms, ratio %.2f; a frame, main thread wakes %.2f "
                        "(bare %.2f), painting helper %.2f (bare %.2f), all switches %.2f (bare %.2f); longest main-loop "
                        "pass %.1f ms, %.1f ms of it on a processor (median %.1f ms)",
                        label, pose, scale, median(program) / FRAMES, median(bare) / FRAMES,
                        median(program) / median(bare), counterMedian(program, "main_wakes"),
                        counterMedian(bare, "main_wakes"), counterMedian(program, "helper_wakes"),
                        counterMedian(bare, "helper_wakes"), counterMedian(program, "switches"),
                        counterMedian(bare, "switches"), watched_[program].longestPassMs,
                        watched_[program].longestPassRunMs, counterMedian(program, "longest_pass_ms"));
                    if (watched_[program].holds > 0)
                        std::printf("; holds let go of with the finger down: %d of %d", watched_[program].holdsEnded,
                                    watched_[program].holds);
                    std::printf("\n");
                }
    }

private:
    struct Watched {
        double longestPassMs = 0;
        double longestPassRunMs = 0;
        int holds = 0;
        int holdsEnded = 0;
    };
    std::map<std::string, Watched> watched_;
};

} // namespace

// --program_before=PATH watches another build of the program beside this one, in the same
// interleaved run, as "ProgramBefore". One repetition of each side takes about four minutes, the
// minute-long holds most of it: the run is one repetition unless the command line asks for more.
int main(int argc, char** argv)
{
    quietTheProgramsLog();
    if (argc == 2 && std::string_view(argv[1]).starts_with(BARE_WINDOW))
        return showBareWindow(std::string_view(argv[1]).substr(BARE_WINDOW.size()));
    registerProgram("Program", TOLVANE_PROGRAM);
    std::vector<char*> args;
    for (int index = 0; index < argc; ++index)
        if (const std::string_view arg = argv[index]; arg.starts_with(PROGRAM_BEFORE))
            registerProgram("ProgramBefore", std::string(arg.substr(PROGRAM_BEFORE.size())));
        else
            args.push_back(argv[index]);
    return runInterleaved<RatioReporter>(static_cast<int>(args.size()), args.data(), 1);
}
