// The operating screen as the window shows it over time: every sixtieth of a second the slider's
// pulse takes its next step, the damage is found and only that is repainted into the window's
// picture, as the window host does. At rest the waiting pulse runs (three soft discs growing and
// fading); held, the holding pulse breathes. Beside it, in the same run, a bare QPainter pulse of the
// same discs on the same screen: each disc drawn once, then only moved, scaled and faded over a
// picture of the rest of the screen. Reports the CPU time a frame, of the whole process as Qt fills
// large areas on threads of its own (one helper, as the program keeps), and the ratio to the bare
// pulse; the aim is within 1.3x.

#include "BarePulse.h"

#include "ui/DamageTracker.h"
#include "ui/FramePainter.h"
#include "ui/GuiRuntime.h"

#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

#include "InterleavedRuns.h"
#include "QuietProgramLog.h"

namespace {

constexpr int FRAMES = 120;

// Paints what changed into a kept picture of the window each time the window asks for an update.
class DamagePainter {
public:
    DamagePainter(ui::Window& window, double scale)
        : window_(window), scale_(scale), picture_(static_cast<int>(390 * scale), static_cast<int>(844 * scale), QImage::Format_RGB32)
    {
        window_.setUpdateHandler([this] { showChanges(); });
        showChanges();
    }
    ~DamagePainter() { window_.setUpdateHandler({}); }

private:
    void showChanges()
    {
        window_.layoutIfNeeded();
        const double now = foundation::RunLoop::main().clock().now();
        const ui::DamageTracker::Frame frame = damage_.advance(window_.layer(), now);
        if (frame.damage.isEmpty())
            return;
        QPainter painter(&picture_);
        painter.scale(scale_, scale_);
        painter.setClipRegion(frame.damage);
        frames_.paint(painter, window_.layer(), now);
        benchmark::DoNotOptimize(picture_.constBits());
    }

    ui::Window& window_;
    double scale_;
    QImage picture_;
    ui::DamageTracker damage_;
    ui::FramePainter frames_;
};

void runScreen(benchmark::State& state, bool held)
{
    QTemporaryDir data;
    setenv("TOLVANE_DATA_DIR", data.path().toUtf8().constData(), 1);
    OperatingStage stage;
    if (held)
        stage.holdSlider();
    DamagePainter painter(*stage.window, static_cast<double>(state.range(0)));
    for (auto _ : state)
        for (int frame = 0; frame < FRAMES; ++frame)
            stage.time.advance(OperatingStage::FRAME_SECONDS);
}

void BM_OperatingAtRest(benchmark::State& state)
{
    runScreen(state, false);
}
BENCHMARK(BM_OperatingAtRest)->Arg(1)->Arg(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_OperatingHeld(benchmark::State& state)
{
    runScreen(state, true);
}
BENCHMARK(BM_OperatingHeld)->Arg(1)->Arg(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void runBare(benchmark::State& state, bool held)
{
    QTemporaryDir data;
    setenv("TOLVANE_DATA_DIR", data.path().toUtf8().constData(), 1);
    OperatingStage stage;
    if (held)
        stage.holdSlider();
    const double scale = static_cast<double>(state.range(0));
    BarePulse pulse(stage, held, scale);
    QImage picture = pulse.screen().copy();
    for (auto _ : state)
        for (int frame = 0; frame < FRAMES; ++frame) {
            const QRectF changed = pulse.advance(OperatingStage::FRAME_SECONDS);
            QPainter painter(&picture);
            painter.scale(scale, scale);
            pulse.paint(painter, changed);
            painter.end();
            benchmark::DoNotOptimize(picture.constBits());
        }
}

void BM_BarePulseAtRest(benchmark::State& state)
{
    runBare(state, false);
}
BENCHMARK(BM_BarePulseAtRest)->Arg(1)->Arg(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_BarePulseHeld(benchmark::State& state)
{
    runBare(state, true);
}
BENCHMARK(BM_BarePulseHeld)->Arg(1)->Arg(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The medians of CPU time, a frame.
class RatioReporter final : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* pose : {"AtRest", "Held"})
            for (const char* scale : {"1", "3"})
                printProcessCpuRatio(std::string(pose) + " " + scale + "x", std::string("BM_Operating") + pose + "/" + scale,
                                     std::string("BM_BarePulse") + pose + "/" + scale, FRAMES);
    }
};

} // namespace

int main(int argc, char** argv)
{
    quietTheProgramsLog();
    // Painted as the program paints its window.
    ui::GuiRuntime::keepOnePaintingHelper();
    return runInterleaved<RatioReporter>(argc, argv);
}
