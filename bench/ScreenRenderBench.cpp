// Renders a full 390 x 844 screen: a gradient background, text, images, a spinner and the custom alert
// with its shadowed card over the dimmed overlay, at 1x and 3x. Beside it, interleaved in the same
// run, the same content drawn with bare QPainter calls that blur the shadow once. Both are measured
// in the CPU time of the whole process, painted as the program paints (one painting helper); printed
// at the end: each a frame and the view layer's ratio to the bare drawing. One frame must stay well
// under 16 ms for 60 frames a second (aim: under 8 ms at 3x with the alert).

#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Base/View/PopupTransition.h"

#include "InterleavedRuns.h"
#include "QuietProgramLog.h"
#include "foundation/VirtualTime.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/GradientLayer.h"
#include "ui/GuiRuntime.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Layer.h"
#include "ui/LayerRenderer.h"
#include "ui/ShadowCache.h"
#include "ui/Window.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {

ui::Image carPicture()
{
    // A new QImage's pixels are not initialised, so it is cleared to transparent before anything
    // is painted. Each call paints a fresh 300 x 200 picture: Scene calls it once per image view,
    // and BareScreen calls it once for its own copy.
    QImage pixels(300, 200, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(54, 116, 186));
    painter.drawRoundedRect(QRectF(20, 60, 260, 90), 30, 30);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(50, 120, 60, 60));
    painter.drawEllipse(QRectF(190, 120, 60, 60));
    return ui::Image(pixels, 2);
}

// Both sides draw the same strings, so their text work is the same. The Scene puts them in labels
// and the alert, and BareScreen passes them to drawText.
const char* const TITLE = "Park in";
const char* const GUIDANCE = "Hold the slider while the vehicle parks. Lift your finger at any time to stop the vehicle at once.";
const char* const ALERT_TITLE = "Connection failed";
const char* const ALERT_MESSAGE = "The vehicle unit did not answer. Check that it is on and near the phone.";

// The Scene builds one screen per benchmark for both the view-layer side and the bare side. The
// bare side only reads where the alert card ended up.
struct Scene {
    foundation::VirtualTime time;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
    std::shared_ptr<tolvane::app::PopupTransition> transition = std::make_shared<tolvane::app::PopupTransition>();
    std::shared_ptr<tolvane::app::CustomAlertController> alert;

    explicit Scene(bool withAlert)
    {
        // The scene's time is virtual, so nothing moves unless advance or runUntilIdle is called
        // below.
        time.mainLoop();
        window = std::make_shared<ui::Window>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        ui::View& root = screen->view();
        auto gradient = std::make_shared<ui::GradientLayer>();
        // The gradient spans the root's bounds. The bare side fills 390 x 844 with the same two
        // colours from top to bottom.
        gradient->setFrame(root.bounds());
        gradient->setColors({ui::Color::rgb255(245, 245, 245), ui::Color::rgb255(200, 215, 235)});
        root.layer().addSublayer(gradient);
        auto title = std::make_shared<ui::Label>(ui::Rect{20, 80, 350, 40});
        title->setText(TITLE);
        title->setFont(ui::Font::systemFont(28, ui::FontWeight::medium));
        root.addSubview(title);
        auto guidance = std::make_shared<ui::Label>(ui::Rect{20, 130, 350, 120});
        // This pairs with Qt::TextWordWrap in the bare drawing of the same 350 x 120 box.
        guidance->setNumberOfLines(0);
        guidance->setText(GUIDANCE);
        guidance->setFont(ui::Font::systemFont(17));
        root.addSubview(guidance);
        for (int i = 0; i < 3; ++i) {
            // The three views sit at x = 20, 140 and 260, each 110 wide.
            auto car = std::make_shared<ui::ImageView>(ui::Rect{20.0 + 120 * i, 300, 110, 80});
            car->setContentMode(ui::ContentMode::scaleAspectFit);
            car->setImage(carPicture());
            root.addSubview(car);
        }
        auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::large);
        // The bare side draws its spokes around this same centre.
        spinner->setCenter({195, 700});
        spinner->startAnimating();
        root.addSubview(spinner);
        if (withAlert) {
            alert = std::make_shared<tolvane::app::CustomAlertController>(ALERT_TITLE, ALERT_MESSAGE,
                                                                           tolvane::app::CustomAlertControlerStyle::alert);
            alert->addAction(std::make_shared<tolvane::app::CustomAlertAction>("Retry", tolvane::app::CustomAlertControllerAction::defaultAction, nullptr));
            alert->addAction(std::make_shared<tolvane::app::CustomAlertAction>("End", tolvane::app::CustomAlertControllerAction::cancel, nullptr));
            alert->setModalPresentationStyle(ui::ModalPresentationStyle::custom);
            alert->setTransitioningDelegate(transition);
            screen->present(alert, true);
            // The alert was presented animated, so the virtual clock is moved half a second on
            // before its shadow is set.
            time.advance(0.5);
            // The bare side uses these three shadow settings in its own terms: alpha 38, a blur of
            // 10 times the scale, and a card placed 10 down in its shadow.
            alert->view().layer().setShadowOpacity(0.15);
            alert->view().layer().setShadowRadius(10);
            alert->view().layer().setShadowOffset({0, 10});
        }
        // Pending work is run and the layout settled before any frame is drawn, so BareScreen
        // reads the alert's final rectangle.
        time.runUntilIdle();
        window->layoutIfNeeded();
    }
};

// The same screen drawn straight with QPainter: what the view layer costs over plain drawing.
class BareScreen {
public:
    // The shadow is blurred once here, outside the timed loop, just as renderFrame's first frame
    // builds what the layer keeps.
    BareScreen(const Scene& scene, double scale) : scale_(scale), car_(carPicture().pixels())
    {
        if (scene.alert) {
            // The alert view's bounds are converted with no target view, and the bare side paints
            // the card at that rectangle.
            const ui::Rect card = scene.alert->view().convert(scene.alert->view().bounds(), nullptr);
            card_ = QRectF(card.x(), card.y(), card.width(), card.height());
            // The silhouette has 20 units of margin on every side, so the blur has room to spread.
            // For example, a 270 x 150 card at 3x gives a 930 x 570 image.
            QImage silhouette(static_cast<int>((card_.width() + 40) * scale), static_cast<int>((card_.height() + 40) * scale),
                              QImage::Format_ARGB32_Premultiplied);
            silhouette.fill(Qt::transparent);
            QPainter painter(&silhouette);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(QRectF(20, 20, card_.width(), card_.height()), 12, 12);
            painter.end();
            ui::ShadowCache blur;
            // The alpha of 38 is 0.15 of 255, matching the layer's shadow opacity. The radius is
            // multiplied by the scale because the silhouette is in pixels.
            shadow_ = blur.shadowOf(silhouette, QColor(0, 0, 0, 38), 10 * scale);
        }
    }

    QImage draw() const
    {
        // The gradient below covers the whole 390 x 844 area, so every pixel of this uninitialised
        // image gets written.
        QImage image(static_cast<int>(390 * scale_), static_cast<int>(844 * scale_), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.scale(scale_, scale_);
        QLinearGradient gradient(0, 0, 0, 844);
        gradient.setColorAt(0, QColor(245, 245, 245));
        gradient.setColorAt(1, QColor(200, 215, 235));
        painter.fillRect(QRectF(0, 0, 390, 844), gradient);
        // The font family is named outright, and the pixel sizes 28 and 17 follow the label fonts
        // in Scene.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(28);
        painter.setFont(font);
        painter.drawText(QRectF(20, 80, 350, 40), Qt::AlignLeft | Qt::AlignVCenter, TITLE);
        font.setPixelSize(17);
        painter.setFont(font);
        painter.drawText(QRectF(20, 130, 350, 120), Qt::AlignLeft | Qt::TextWordWrap, GUIDANCE);
        for (int i = 0; i < 3; ++i)
            painter.drawImage(QRectF(20.0 + 120 * i, 300 + 3, 110, 73), car_);
        // Eight grey spokes are drawn 45 degrees apart, each from 8 to 17 units out from the
        // spinner's centre.
        painter.setPen(QPen(QColor(120, 120, 120), 3, Qt::SolidLine, Qt::RoundCap));
        for (int spoke = 0; spoke < 8; ++spoke) {
            painter.save();
            painter.translate(195, 700);
            painter.rotate(45 * spoke);
            painter.drawLine(QPointF(0, 8), QPointF(0, 17));
            painter.restore();
        }
        // card_ stays empty when the scene has no alert, so the overlay, the shadow and the card
        // are all skipped.
        if (!card_.isEmpty()) {
            // The overlay's alpha of 102 is 0.4 of 255.
            painter.fillRect(QRectF(0, 0, 390, 844), QColor(0, 0, 0, 102));
            // The shadow image is the card plus 20 on each side. Drawing it from card.y - 10 puts
            // the card's silhouette at card.y + 10, which is the layer's shadow offset of (0, 10).
            painter.drawImage(QRectF(card_.x() - 20, card_.y() - 10, card_.width() + 40, card_.height() + 40), shadow_);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(card_, 12, 12);
            painter.setPen(Qt::black);
            painter.drawText(card_.adjusted(16, 16, -16, 0), Qt::AlignHCenter | Qt::AlignTop, ALERT_TITLE);
            painter.drawText(card_.adjusted(16, 48, -16, -60), Qt::AlignHCenter | Qt::TextWordWrap, ALERT_MESSAGE);
            // The bottom 50 units of the card are split into two halves, one for each action.
            painter.drawText(QRectF(card_.x(), card_.bottom() - 50, card_.width() / 2, 50), Qt::AlignCenter, "Retry");
            painter.drawText(QRectF(card_.center().x(), card_.bottom() - 50, card_.width() / 2, 50), Qt::AlignCenter, "End");
        }
        return image;
    }

private:
    double scale_;
    QImage car_;
    QRectF card_;
    QImage shadow_;
};

void renderFrame(benchmark::State& state, bool withAlert)
{
    const Scene scene(withAlert);
    // The renderer is given the scene's current virtual time, so every frame in the loop draws the
    // same settled moment, spinner included.
    const ui::LayerRenderer renderer(scene.time.now());
    const double scale = static_cast<double>(state.range(0));
    // The first frame makes the artwork the layer keeps, as the bare side blurs its shadow before.
    benchmark::DoNotOptimize(renderer.renderView(*scene.window, scale).constBits());
    for (auto _ : state) {
        QImage frame = renderer.renderView(*scene.window, scale);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void renderBareFrame(benchmark::State& state, bool withAlert)
{
    const Scene scene(withAlert);
    // No warm-up frame is drawn here: the only costly preparation, the blur, already happened in
    // the constructor.
    const BareScreen bare(scene, static_cast<double>(state.range(0)));
    for (auto _ : state) {
        QImage frame = bare.draw();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_ScreenWithoutAlert(benchmark::State& state)
{
    renderFrame(state, false);
}

void BM_ScreenWithShadowedAlert(benchmark::State& state)
{
    renderFrame(state, true);
}

void BM_BareScreenWithoutAlert(benchmark::State& state)
{
    renderBareFrame(state, false);
}

void BM_BareScreenWithShadowedAlert(benchmark::State& state)
{
    renderBareFrame(state, true);
}

// The argument is the scale, 1 or 3. Process CPU time counts every thread of the process, not just
// this one.
BENCHMARK(BM_ScreenWithoutAlert)->Arg(1)->Arg(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenWithShadowedAlert)->Arg(1)->Arg(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareScreenWithoutAlert)->Arg(1)->Arg(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareScreenWithShadowedAlert)->Arg(1)->Arg(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

class RatioReporter final : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Each view-layer run is set against the bare run of the same screen and scale. For
        // example, "BM_ScreenWithShadowedAlert/3" is compared with
        // "BM_BareScreenWithShadowedAlert/3" under the label "WithShadowedAlert 3x".
        for (const char* screen : {"WithoutAlert", "WithShadowedAlert"})
            for (const char* scale : {"1", "3"})
                printProcessCpuRatio(std::string(screen) + " " + scale + "x", std::string("BM_Screen") + screen + "/" + scale,
                                     std::string("BM_BareScreen") + screen + "/" + scale, 1);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The logs are quieted before the GUI runtime starts, so messages it prints while starting
    // stay out of the results.
    quietTheProgramsLog();
    // Set up as the program is: its GUI application, then one painting helper.
    ui::GuiRuntime::ensure();
    ui::GuiRuntime::keepOnePaintingHelper();
    return runInterleaved<RatioReporter>(argc, argv);
}
