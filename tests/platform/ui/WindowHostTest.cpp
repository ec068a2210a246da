#include "foundation/VirtualTime.h"
#include "ui/Button.h"
#include "ui/GuiRuntime.h"
#include "ui/Window.h"
#include "ui/WindowHost.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WindowHostTest, MouseBecomesTouchesAndTheFrameIsPhoneSized)
{
    ui::GuiRuntime::ensure();
    foundation::VirtualTime time;
    time.mainLoop();
    auto window = std::make_shared<ui::Window>();
    auto button = std::make_shared<ui::Button>(ui::Rect{100, 400, 190, 48});
    window->addSubview(button);
    int taps = 0;
    button->addTarget(ui::ControlEvent::touchUpInside, [&](ui::Control&) { ++taps; });
    ui::WindowHost host(window);
    EXPECT_EQ(host.size(), QSize(390, 844));

    const QPointF inside(150, 420);
    QMouseEvent press(QEvent::MouseButtonPress, inside, inside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, inside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &press);
    EXPECT_TRUE(button->isHighlighted());
    QCoreApplication::sendEvent(&host, &release);
    EXPECT_EQ(taps, 1);

    const QImage frame = host.renderFrame();
    EXPECT_EQ(frame.size(), QSize(390, 844) * host.devicePixelRatio());
    EXPECT_EQ(frame.pixelColor(0, 0).alpha(), 255) << "a transparent first picture shows nothing";
}

// The button held as the window went away is released elsewhere, unseen: the next click still taps.
TEST(WindowHostTest, AClickAfterAReleaseTheWindowNeverSawStillTaps)
{
    ui::GuiRuntime::ensure();
    foundation::VirtualTime time;
    time.mainLoop();
    auto window = std::make_shared<ui::Window>();
    auto held = std::make_shared<ui::Button>(ui::Rect{100, 700, 190, 48});
    auto button = std::make_shared<ui::Button>(ui::Rect{100, 400, 190, 48});
    window->addSubview(held);
    window->addSubview(button);
    int heldTaps = 0;
    int taps = 0;
    held->addTarget(ui::ControlEvent::touchUpInside, [&](ui::Control&) { ++heldTaps; });
    button->addTarget(ui::ControlEvent::touchUpInside, [&](ui::Control&) { ++taps; });
    ui::WindowHost host(window);

    auto send = [&host](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&host, &event);
    };
    send(QEvent::MouseButtonPress, {150, 720}, Qt::LeftButton);
    send(QEvent::MouseButtonPress, {150, 420}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {150, 420}, Qt::NoButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(heldTaps, 0);
    EXPECT_FALSE(held->isHighlighted());
}

// What no view covers is black, inside the phone's screen and in the window beyond it alike.
TEST(WindowHostTest, WhatNoViewCoversShowsBlack)
{
    ui::GuiRuntime::ensure();
    foundation::VirtualTime time;
    time.mainLoop();
    auto window = std::make_shared<ui::Window>();
    window->setBackgroundColor(ui::Color::clear());
    auto card = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    card->setBackgroundColor(ui::Color::rgb255(250, 250, 250));
    window->addSubview(card);
    ui::WindowHost host(window);
    for (const QSize size : {QSize(390, 844), QSize(500, 900)}) {
        host.resize(size);
        const QImage frame = host.renderFrame();
        const double ratio = host.devicePixelRatio();
        const auto at = [&](int x, int y) { return frame.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio)); };
        EXPECT_EQ(at(50, 50), QColor(250, 250, 250)) << size.width();
        EXPECT_EQ(at(200, 600), QColor(0, 0, 0)) << size.width();
        EXPECT_EQ(at(size.width() - 1, size.height() - 1), QColor(0, 0, 0)) << size.width();
    }
}

// The first screen's picture waits for the window to stand still: a change starts the wait again.
TEST(WindowHostTest, TellsOnceWhenTheWindowHasShownNothingNewForTheQuietTime)
{
    ui::GuiRuntime::ensure();
    foundation::VirtualTime time;
    time.mainLoop();
    auto window = std::make_shared<ui::Window>();
    auto card = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    window->addSubview(card);
    ui::WindowHost host(window);
    std::vector<double> rests;
    host.whenAtRest(2.0, [&] { rests.push_back(time.now()); });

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
