#include "foundation/VirtualTime.h"
#include "ui/BasicAnimation.h"
#include "ui/FramePainter.h"
#include "ui/GuiRuntime.h"
#include "ui/Layer.h"
#include "ui/View.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using ui::Color;
using ui::Rect;
using ui::View;

// A screen with a pulse that changes on every frame, a card drawn under it (with a label inside),
// a knob drawn over it and a hidden view.
struct PulseScreen {
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 100, 100});
    std::shared_ptr<View> card = std::make_shared<View>(Rect{10, 10, 80, 60});
    std::shared_ptr<View> label = std::make_shared<View>(Rect{5, 5, 20, 10});
    std::shared_ptr<View> pulse = std::make_shared<View>(Rect{30, 30, 40, 40});
    std::shared_ptr<View> knob = std::make_shared<View>(Rect{45, 45, 30, 30});
    std::shared_ptr<View> asleep = std::make_shared<View>(Rect{0, 80, 20, 20});
    int step = 0;

    PulseScreen()
    {
        root->setBackgroundColor(Color::white(1));
        card->setBackgroundColor(Color::rgb255(200, 40, 40));
        card->layer().setCornerRadius(8);
        label->setBackgroundColor(Color::rgb255(0, 0, 0));
        pulse->setBackgroundColor(Color::rgb255(40, 90, 250, 0.5));
        pulse->layer().setCornerRadius(20);
        knob->setBackgroundColor(Color::rgb255(20, 160, 60, 0.8));
        knob->layer().setCornerRadius(15);
        card->addSubview(label);
        root->addSubview(card);
        root->addSubview(pulse);
        root->addSubview(knob);
        asleep->setHidden(true);
        root->addSubview(asleep);
    }

    // A hidden view beside the pulse changes with it, showing nothing.
    void pulseOnce()
    {
        asleep->setBackgroundColor(Color::rgb255(step, 0, 0));
        ++step;
        pulse->setFrame({30.0 - step, 30.0 - step, 40.0 + 2 * step, 40.0 + 2 * step});
    }
};

// Fades from opaque to clear over a second, again and again.
ui::BasicAnimation blink()
{
    ui::BasicAnimation blink("opacity");
    blink.fromValue = 1;
    blink.toValue = 0;
    blink.duration = 1;
    blink.repeatCount = 1e9;
    return blink;
}

// A frame painted at 2 pixels a point, as a window paints it, all of it or only `clip` (in pixels).
QImage paint(ui::FramePainter& frames, const View& root, double time = 0, std::optional<QRect> clip = std::nullopt)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    if (clip)
        painter.setClipRect(*clip);
    painter.scale(2, 2);
    frames.paint(painter, root.layer(), time);
    return image;
}

// The same frame drawn straight, with nothing kept.
QImage drawnStraight(const View& root, double time = 0)
{
    ui::FramePainter fresh;
    return paint(fresh, root, time);
}

// Colours may differ by rounding where kept pixels are laid over the branch, never by more.
bool nearlyEqual(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 || std::abs(qBlue(p) - qBlue(q)) > 1)
                return false;
        }
    return true;
}

// The pictures under and over a changing branch are made once it has changed alone twice running.
// A change outside it is drawn into them where it shows, in whole squares of 64 pixels, even when
// the frame that comes first repaints only the pulse; they are made again only when another layer
// starts animating beside it. A change that shows nothing redraws nothing.
TEST(FramePainterTest, PicturesAroundTheChangingBranchAreRedrawnWhereAChangeOutsideItShows)
{
    ui::GuiRuntime::ensure();
    foundation::VirtualTime time;
    time.mainLoop();
    struct Case {
        const char* name;
        std::function<void(PulseScreen&)> change;
        unsigned made;
        std::uint64_t pixelsRedrawn;
    };
    const Case cases[] = {
        {"only the pulse, a hidden view changing beside it", [](PulseScreen&) {}, 1, 0},
        {"a view under it", [](PulseScreen& s) { s.card->setBackgroundColor(Color::rgb255(250, 200, 0)); }, 1, 192 * 192},
        {"a view inside a view under it", [](PulseScreen& s) { s.label->setBackgroundColor(Color::rgb255(0, 0, 255)); }, 1, 128 * 64},
        {"a view over it", [](PulseScreen& s) { s.knob->setFrame({50, 50, 30, 30}); }, 1, 128 * 128},
        {"the root's own background", [](PulseScreen& s) { s.root->setBackgroundColor(Color::rgb255(230, 230, 230)); }, 1, 200 * 200},
        {"a view added", [](PulseScreen& s) { s.root->addSubview(std::make_shared<View>(Rect{0, 0, 10, 10})); }, 1, 64 * 64},
        // Shown, it changes with the pulse on every frame, and is drawn into the pictures each time.
        {"the hidden view shown", [](PulseScreen& s) { s.asleep->setHidden(false); }, 1, 4 * 64 * 72},
        {"a view over it starting to blink", [](PulseScreen& s) { s.knob->layer().addAnimation(blink(), "blink"); }, 2, 0},
    };
    for (const Case& c : cases) {
        PulseScreen screen;
        ui::FramePainter frames;
        for (int frame = 0; frame < 3; ++frame) {
            screen.pulseOnce();
            paint(frames, *screen.root);
        }
        ASSERT_EQ(frames.picturesMade(), 1u) << c.name;

        EXPECT_TRUE(nearlyEqual(paint(frames, *screen.root), drawnStraight(*screen.root))) << c.name << ": nothing changed";
        c.change(screen);
        screen.pulseOnce();
        // As a window does when the change comes after it asked for the pulse's frame.
        paint(frames, *screen.root, 0, QRect(50, 50, 100, 100));
        for (int frame = 0; frame < 3; ++frame) {
            screen.pulseOnce();
            EXPECT_TRUE(nearlyEqual(paint(frames, *screen.root), drawnStraight(*screen.root))) << c.name << ", frame " << frame;
        }
        EXPECT_EQ(frames.picturesMade(), c.made) << c.name;
        EXPECT_EQ(frames.pixelsRedrawn(), c.pixelsRedrawn) << c.name;
    }
}

// A blinking view inside a hidden view beside the pulse is left out of the pictures, and drawn on
// every frame once the hidden view shows, even where it lies beyond that view's bounds.
TEST(FramePainterTest, ABlinkingViewInsideAHiddenViewIsDrawnOnceItShows)
{
    ui::GuiRuntime::ensure();
    foundation::VirtualTime time;
    time.mainLoop();
    PulseScreen screen;
    auto shelf = std::make_shared<View>(Rect{10, 85, 1, 1});
    shelf->setHidden(true);
    auto blinking = std::make_shared<View>(Rect{60, 0, 16, 12});
    blinking->setBackgroundColor(Color::rgb255(0, 0, 0));
    blinking->layer().addAnimation(blink(), "blink");
    shelf->addSubview(blinking);
    screen.root->addSubview(shelf);
    ui::FramePainter frames;
    for (const double at : {0.0, 0.1, 0.2}) {
        screen.pulseOnce();
        paint(frames, *screen.root, at);
    }
    ASSERT_EQ(frames.picturesMade(), 1u);
    shelf->setHidden(false);
    for (const double at : {0.3, 0.4, 0.5, 0.6}) {
        screen.pulseOnce();
        EXPECT_TRUE(nearlyEqual(paint(frames, *screen.root, at), drawnStraight(*screen.root, at))) << at;
    }
}

// Pictures made while a whole screen changed with the pulse, as when it comes in, are made again
// around the pulse once it goes on changing alone, and then kept.
TEST(FramePainterTest, PicturesAroundAWideBranchAreMadeAgainAroundTheNarrowerBranchThatGoesOnChanging)
{
    ui::GuiRuntime::ensure();
    PulseScreen screen;
    auto stage = std::make_shared<View>(Rect{0, 0, 100, 100});
    for (const auto& view : {screen.card, screen.pulse, screen.knob}) {
        view->removeFromSuperview();
        stage->addSubview(view);
    }
    screen.root->insertSubview(stage, 0);
    ui::FramePainter frames;
    for (int frame = 0; frame < 3; ++frame) {
        stage->setBackgroundColor(Color::rgb255(240, 240, 250 - frame));
        screen.pulseOnce();
        EXPECT_TRUE(nearlyEqual(paint(frames, *screen.root), drawnStraight(*screen.root))) << "coming in, frame " << frame;
    }
    ASSERT_EQ(frames.picturesMade(), 1u);
    for (int frame = 0; frame < 4; ++frame) {
        screen.pulseOnce();
        EXPECT_TRUE(nearlyEqual(paint(frames, *screen.root), drawnStraight(*screen.root))) << "pulsing, frame " << frame;
    }
    EXPECT_EQ(frames.picturesMade(), 2u);
}

// A layer that animates outside the branch is drawn on every frame at that frame's time, between
// the kept pictures, without their being made again.
TEST(FramePainterTest, AnAnimatedLayerBesideTheBranchIsDrawnAtEachFramesTime)
{
    ui::GuiRuntime::ensure();
    foundation::VirtualTime time;
    time.mainLoop();
    PulseScreen screen;
    auto blinking = std::make_shared<View>(Rect{60, 5, 30, 30});
    blinking->setBackgroundColor(Color::rgb255(0, 0, 0));
    screen.root->insertSubview(blinking, 2);
    blinking->layer().addAnimation(blink(), "blink");
    ui::FramePainter frames;
    for (const double at : {0.0, 0.1, 0.2, 0.3, 0.4, 0.5}) {
        screen.pulseOnce();
        EXPECT_TRUE(nearlyEqual(paint(frames, *screen.root, at), drawnStraight(*screen.root, at))) << at;
    }
    EXPECT_EQ(frames.picturesMade(), 1u);
}

// The branch is drawn alone where and as far as the whole tree would draw it, and what is kept over
// it is laid as drawn, whether it covers whole squares of the picture or parts of them.
TEST(FramePainterTest, TheBranchAndWhatLiesOverItAreLaidAsTheWholeTreeDrawsThem)
{
    ui::GuiRuntime::ensure();
    struct Case {
        const char* name;
        std::function<void(PulseScreen&)> arrange;
    };
    const Case cases[] = {
        // At 2 pixels a point it covers whole squares; its edges and the translucent knob, parts.
        {"an opaque cap over the pulse",
         [](PulseScreen& s) {
             auto cap = std::make_shared<View>(Rect{30, 30, 36, 36});
             cap->setBackgroundColor(Color::rgb255(90, 60, 30));
             s.root->insertSubview(cap, 2);
         }},
        {"the pulse deep inside views that move, turn and clip it",
         [](PulseScreen& s) {
             auto frame = std::make_shared<View>(Rect{15, 20, 70, 60});
             frame->setClipsToBounds(true);
             frame->layer().setCornerRadius(12);
             frame->setTransform(ui::AffineTransform::rotation(0.2));
             auto inner = std::make_shared<View>(Rect{-10, 5, 60, 50});
             inner->setClipsToBounds(true);
             inner->addSubview(std::make_shared<View>(Rect{0, 0, 10, 10}));
             frame->addSubview(inner);
             s.pulse->removeFromSuperview();
             inner->addSubview(s.pulse);
             s.root->insertSubview(frame, 1);
         }},
    };
    for (const Case& c : cases) {
        PulseScreen screen;
        c.arrange(screen);
        ui::FramePainter frames;
        for (int frame = 0; frame < 6; ++frame) {
            screen.pulseOnce();
            EXPECT_TRUE(nearlyEqual(paint(frames, *screen.root), drawnStraight(*screen.root))) << c.name << ", frame " << frame;
        }
        EXPECT_EQ(frames.picturesMade(), 1u) << c.name;
    }
}

// A branch drawn into an off-screen group (a half transparent view around it) keeps no pictures.
TEST(FramePainterTest, ABranchInsideATranslucentGroupKeepsNoPictures)
{
    ui::GuiRuntime::ensure();
    PulseScreen screen;
    screen.card->setAlpha(0.5);
    screen.pulse->removeFromSuperview();
    screen.card->addSubview(screen.pulse);
    ui::FramePainter frames;
    for (int frame = 0; frame < 4; ++frame) {
        screen.pulseOnce();
        EXPECT_EQ(paint(frames, *screen.root), drawnStraight(*screen.root));
    }
    EXPECT_EQ(frames.picturesMade(), 0u);
}

} // namespace
