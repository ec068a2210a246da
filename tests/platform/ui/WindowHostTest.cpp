/*
 * Checks WindowHost, which shows a ui::Window in Qt. Mouse events sent to the host become touches
 * on the window's buttons. renderFrame gives a picture sized in device pixels, with black wherever
 * no view draws. whenAtRest calls back once after the picture has stayed unchanged for the quiet
 * time. The fixture builds the window on the virtual-time main loop, and show() makes the host
 * only after the test has added its views.
 */
#include "foundation/VirtualTime.h"
#include "ui/Button.h"
#include "ui/GuiRuntime.h"
#include "ui/Window.h"
#include "ui/WindowHost.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A window on the main loop of virtual time, shown in a host when the test has filled it.
class WindowHostTest : public ::testing::Test {
protected:
    WindowHostTest()
    {
        ui::GuiRuntime::ensure();
        time.mainLoop();
        window = std::make_shared<ui::Window>();
    }

    std::shared_ptr<ui::Button> addButton(ui::Rect frame, int& taps)
    {
        auto button = std::make_shared<ui::Button>(frame);
        // taps is captured by reference and counts each touchUpInside. It must outlive the button.
        button->addTarget(ui::ControlEvent::touchUpInside, [&taps](ui::Control&) { ++taps; });
        window->addSubview(button);
        return button;
    }

    ui::WindowHost& show()
    {
        host = std::make_unique<ui::WindowHost>(window);
        return *host;
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        // The same point serves as both the local and the window position. buttons is the state
        // after the event: LeftButton on a press, NoButton on a release.
        QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(host.get(), &event);
    }

    foundation::VirtualTime time;
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<ui::WindowHost> host;
};

TEST_F(WindowHostTest, MouseBecomesTouchesAndTheFrameIsPhoneSized)
{
    int taps = 0;
    const auto button = addButton({100, 400, 190, 48}, taps);
    ui::WindowHost& shown = show();
    EXPECT_EQ(shown.size(), QSize(390, 844));

    mouse(QEvent::MouseButtonPress, {150, 420}, Qt::LeftButton);
    EXPECT_TRUE(button->isHighlighted());
    mouse(QEvent::MouseButtonRelease, {150, 420}, Qt::NoButton);
    EXPECT_EQ(taps, 1);

    const QImage frame = shown.renderFrame();
    // The picture is sized in device pixels: the host's size in points times its device pixel
    // ratio.
    EXPECT_EQ(frame.size(), QSize(390, 844) * shown.devicePixelRatio());
    EXPECT_EQ(frame.pixelColor(0, 0).alpha(), 255) << "a transparent first picture shows nothing";
}

// The button held as the window went away is released elsewhere, unseen: the next click still taps.
TEST_F(WindowHostTest, AClickAfterAReleaseTheWindowNeverSawStillTaps)
{
    int heldTaps = 0;
    int taps = 0;
    const auto held = addButton({100, 700, 190, 48}, heldTaps);
    addButton({100, 400, 190, 48}, taps);
    show();

    mouse(QEvent::MouseButtonPress, {150, 720}, Qt::LeftButton);
    // A second press with no release in between leaves the first finger with no end from the
    // mouse. The window must still let it go, so that the next click taps.
    mouse(QEvent::MouseButtonPress, {150, 420}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {150, 420}, Qt::NoButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(heldTaps, 0);
    EXPECT_FALSE(held->isHighlighted());
}

// What no view covers is black, inside the phone's screen and in the window beyond it alike.
TEST_F(WindowHostTest, WhatNoViewCoversShowsBlack)
{
    window->setBackgroundColor(ui::Color::clear());
    auto card = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    card->setBackgroundColor(ui::Color::rgb255(250, 250, 250));
    window->addSubview(card);
    ui::WindowHost& shown = show();
    for (const QSize size : {QSize(390, 844), QSize(500, 900)}) {
        shown.resize(size);
        const QImage frame = shown.renderFrame();
        const double ratio = shown.devicePixelRatio();
        // Positions are given in points and scaled by the device pixel ratio to read the picture's
        // pixels.
        const auto at = [&](int x, int y) { return frame.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio)); };
        EXPECT_EQ(at(50, 50), QColor(250, 250, 250)) << size.width();
        EXPECT_EQ(at(200, 600), QColor(0, 0, 0)) << size.width();
        // At 500 by 900 this corner lies beyond the 390 by 844 phone screen, and it must be black
        // too.
        EXPECT_EQ(at(size.width() - 1, size.height() - 1), QColor(0, 0, 0)) << size.width();
    }
}

// The first screen's picture waits for the window to stand still: a change starts the wait again.
TEST_F(WindowHostTest, TellsOnceWhenTheWindowHasShownNothingNewForTheQuietTime)
{
    auto card = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    window->addSubview(card);
    std::vector<double> rests;
    // With changes at +1.5 and +3.0, the 2-second quiet time ends at +5.0. The expected 1005.0
    // thus means that virtual time stood at 1000 when the host was shown.
    show().whenAtRest(2.0, [&] { rests.push_back(time.now()); });

    time.advance(1.5);
    card->setBackgroundColor(ui::Color::rgb255(250, 0, 0));
    time.advance(1.5);
    card->setBackgroundColor(ui::Color::rgb255(0, 250, 0));
    time.advance(1.9);
    EXPECT_TRUE(rests.empty()) << "each change starts the quiet time again";
    time.advance(0.2);
    EXPECT_EQ(rests, std::vector<double>{1005.0});

    card->setBackgroundColor(ui::Color::rgb255(0, 0, 250));
    time.advance(5.0);
    EXPECT_EQ(rests.size(), 1u) << "told once";
}

} // namespace
