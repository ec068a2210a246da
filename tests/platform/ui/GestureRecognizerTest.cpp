/*
 * Checks long-press and tap gesture recognizers fed by a TouchDriver under a virtual clock. A
 * fixture places a ViewTouches ring at (100,200) in a window and installs a recognizer whose
 * action logs its state and the touch location relative to the ring. Each test then plays touches
 * and compares that log with the phases the ring itself received. This shows whether a recognizer
 * fired, and whether it took the touch away from the view.
 */
#include "foundation/VirtualTime.h"
#include "ui/LongPressGestureRecognizer.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/Touch.h"
#include "ui/TouchDriver.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = ui::GestureRecognizerState;
using ui::Point;
using ui::Rect;

// Turns a state into text for the logs. "?" covers any value outside the listed states.
std::string name(State state)
{
    switch (state) {
    case State::possible: return "possible";
    case State::began: return "began";
    case State::changed: return "changed";
    case State::ended: return "ended";
    case State::cancelled: return "cancelled";
    case State::failed: return "failed";
    }
    return "?";
}

// Records which touch callbacks reached the view itself rather than a recognizer.
class ViewTouches : public ui::View {
public:
    using View::View;
    std::vector<std::string> phases;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { phases.push_back("began"); }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { phases.push_back("ended"); }
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override { phases.push_back("cancelled"); }
};

// Lets any pair of recognizers work on one touch together.
class AlwaysTogether : public ui::IGestureRecognizerDelegate {
public:
    bool shouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override { return true; }
};

class GestureRecognizerTest : public ::testing::Test {
protected:
    foundation::VirtualTime time;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    std::shared_ptr<ViewTouches> ring = std::make_shared<ViewTouches>(Rect{100, 200, 100, 100});
    ui::TouchDriver driver{*window};

    void SetUp() override
    {
        time.mainLoop();
        window->addSubview(ring);
    }

    // Records each action call as "<state>@<x>,<y>" with the location in the ring.
    template <class Recognizer>
    std::shared_ptr<Recognizer> install(std::vector<std::string>& log)
    {
        // The action captures `log` by reference, so `log` must outlive every touch the recognizer
        // sees. Window point (110,220) reads as 10,20 in the ring, whose origin is (100,200).
        auto recognizer = std::make_shared<Recognizer>([&log, this](ui::GestureRecognizer& r) {
            const Point p = r.location(ring.get());
            log.push_back(name(r.state()) + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        });
        // Attaching the recognizer makes `ring` its view.
        ring->addGestureRecognizer(recognizer);
        return recognizer;
    }
};

TEST_F(GestureRecognizerTest, LongPressWithNoMinimumBeginsAsTheFingerLandsAndFollowsItOutside)
{
    std::vector<std::string> log;
    auto press = install<ui::LongPressGestureRecognizer>(log);
    // With no minimum, the press begins as soon as the finger lands.
    press->setMinimumPressDuration(0);

    auto touch = driver.begin({110, 220});
    driver.move(touch, {150, 250});
    // (400,100) lies outside the ring, at (300,-100) in its coordinates, and the press keeps
    // reporting there.
    driver.move(touch, {400, 100});
    driver.end(touch);

    EXPECT_EQ(log, (std::vector<std::string>{"began@10,20", "changed@50,50", "changed@300,-100", "ended@300,-100"}));
    // After ending, the press returns to possible, ready for the next touch.
    EXPECT_EQ(press->state(), State::possible) << "ready for the next touch";
    EXPECT_EQ(press->view(), ring.get());
    EXPECT_TRUE(ring->phases.empty()) << "the press took the touch before the view saw it";
}

TEST_F(GestureRecognizerTest, LongPressWaitsItsMinimumOnTheClock)
{
    std::vector<std::string> log;
    // The default minimum is left in place: the press has not begun at 0.4 s and has begun by 0.5
    // s.
    install<ui::LongPressGestureRecognizer>(log);

    auto touch = driver.begin({110, 220});
    time.advance(0.4);
    EXPECT_TRUE(log.empty());
    time.advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"began@10,20"}));
    driver.end(touch);
    EXPECT_EQ(log.back(), "ended@10,20");
    // The view saw the touch begin, then lost it as a cancel once the press began.
    EXPECT_EQ(ring->phases, (std::vector<std::string>{"began", "cancelled"})) << "the view lost the touch to the press";
}

TEST_F(GestureRecognizerTest, LongPressFailsWhenTheFingerMovesOrLiftsTooEarly)
{
    std::vector<std::string> log;
    auto press = install<ui::LongPressGestureRecognizer>(log);

    auto moved = driver.begin({110, 220});
    // A 20-point move before the minimum fails the press.
    driver.move(moved, {130, 220});
    EXPECT_EQ(press->state(), State::failed);
    driver.end(moved);

    // The tap lifts before the minimum, so even a full second later the press logs nothing.
    driver.tap({110, 220});
    time.advance(1.0);
    EXPECT_TRUE(log.empty());
    // The press never began in either touch, so the view received both touches in full.
    EXPECT_EQ(ring->phases, (std::vector<std::string>{"began", "ended", "began", "ended"}));
}

TEST_F(GestureRecognizerTest, CancelledTouchCancelsABegunPress)
{
    std::vector<std::string> log;
    auto press = install<ui::LongPressGestureRecognizer>(log);
    press->setMinimumPressDuration(0);
    // Cancelling a touch the press has already begun on cancels the press at the same place.
    driver.cancel(driver.begin({110, 220}));
    EXPECT_EQ(log, (std::vector<std::string>{"began@10,20", "cancelled@10,20"}));
}

TEST_F(GestureRecognizerTest, TapIsRecognisedOnLiftAndFailsWhenTheFingerWanders)
{
    std::vector<std::string> log;
    install<ui::TapGestureRecognizer>(log);

    driver.tap({150, 250});
    EXPECT_EQ(log, (std::vector<std::string>{"ended@50,50"}));

    auto touch = driver.begin({150, 250});
    // A 20-point wander fails the tap, so the lift adds nothing to the log.
    driver.move(touch, {150, 270});
    driver.end(touch);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(GestureRecognizerTest, RecognisersExcludeEachOtherUnlessTheDelegateAllows)
{
    // Runs once without the delegate and once with it, each time with a fresh view and fresh
    // recognizers.
    for (const bool together : {false, true}) {
        auto view = std::make_shared<ViewTouches>(Rect{0, 0, 50, 50});
        window->addSubview(view);
        std::vector<std::string> log;
        auto press = std::make_shared<ui::LongPressGestureRecognizer>([&](ui::GestureRecognizer& r) { log.push_back("press " + name(r.state())); });
        auto tap = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer& r) { log.push_back("tap " + name(r.state())); });
        press->setMinimumPressDuration(0);
        auto delegate = std::make_shared<AlwaysTogether>();
        if (together)
            press->setDelegate(delegate);
        view->addGestureRecognizer(press);
        // The press sits on a 50 by 50 subview and the tap on the window, so a touch at (10,10)
        // reaches both.
        window->addGestureRecognizer(tap);

        driver.tap({10, 10});
        // Without the delegate, the press wins and the tap logs nothing. With it, both report.
        const std::vector<std::string> expected = together ? std::vector<std::string>{"press began", "press ended", "tap ended"}
                                                           : std::vector<std::string>{"press began", "press ended"};
        EXPECT_EQ(log, expected) << "together: " << together;
        // Removes this pass's view and tap so the next pass starts clean.
        view->removeFromSuperview();
        window->removeGestureRecognizer(tap.get());
    }
}

TEST_F(GestureRecognizerTest, DisabledRecogniserIgnoresTouchesAndMovingItChangesItsView)
{
    std::vector<std::string> log;
    auto tap = install<ui::TapGestureRecognizer>(log);
    // Disabled, the tap's action is never called.
    tap->setEnabled(false);
    driver.tap({150, 250});
    EXPECT_TRUE(log.empty());

    auto other = std::make_shared<ui::View>();
    // Adding the tap to another view moves it there and removes it from the ring's list.
    other->addGestureRecognizer(tap);
    EXPECT_EQ(tap->view(), other.get());
    EXPECT_TRUE(ring->gestureRecognizers().empty());
}

} // namespace
