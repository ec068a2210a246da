/*
 * Checks which view a point hits and how touches then reach views. TouchRecordingView logs each
 * phase it gets, the first touch's location in its own coordinates, and the size of the event's
 * allTouches. CardScreen builds the tree window > back > card > button. Each test drives fingers
 * through a TouchDriver with begin, move, end or tap, then reads those logs. The tests check that
 * a touch stays with the view it began in, and that unhandled touches climb to a superview.
 */
#include "ui/Event.h"
#include "ui/Touch.h"
#include "ui/TouchDriver.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::Point;
using ui::Rect;
using ui::TouchSet;

class TouchRecordingView : public ui::View {
public:
    using View::View;
    std::vector<std::string> phases;
    std::vector<Point> locations;
    size_t allTouchesOfLastEvent = 0;

    void touchesBegan(const TouchSet& t, const ui::Event& e) override { record("began", t, e); }
    void touchesMoved(const TouchSet& t, const ui::Event& e) override { record("moved", t, e); }
    void touchesEnded(const TouchSet& t, const ui::Event& e) override { record("ended", t, e); }
    void touchesCancelled(const TouchSet& t, const ui::Event& e) override { record("cancelled", t, e); }

private:
    void record(const char* phase, const TouchSet& touches, const ui::Event& event)
    {
        phases.push_back(phase);
        // Only the first touch of the set is logged, in this view's coordinates. A finger at
        // window (70,120) on the button logs (10,10): back sits at (0,0), card at (50,100) and the
        // button 10 further in, at window (60,110).
        locations.push_back(touches.front()->location(this));
        // allTouches counts every finger on the glass, not just the ones sent to this view, so
        // other fingers' touches are counted too.
        allTouchesOfLastEvent = event.allTouches().size();
    }
};

// In window coordinates the card covers x 50..250 and y 100..300. The button covers x 60..110 and
// y 110..140.
struct CardScreen {
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    std::shared_ptr<TouchRecordingView> back = std::make_shared<TouchRecordingView>(Rect{0, 0, 390, 844});
    std::shared_ptr<TouchRecordingView> card = std::make_shared<TouchRecordingView>(Rect{50, 100, 200, 200});
    std::shared_ptr<TouchRecordingView> button = std::make_shared<TouchRecordingView>(Rect{10, 10, 50, 30});
    CardScreen()
    {
        window->addSubview(back);
        back->addSubview(card);
        card->addSubview(button);
    }
};

TEST(HitTestTest, DeepestViewThatTakesTouchesWins)
{
    struct Case {
        const char* name;
        std::function<void(CardScreen&)> change;
        Point point;
        const char* expected;
    };
    // (60,110) is the button's top-left corner and counts as inside. (110,120) lies on its right
    // edge, 60+50, and falls to the card. Moving the button to card x 250 puts it at window x
    // 300..350, beyond the card's right edge at 250, so (310,110) reaches back. The cover is added
    // last to back, which puts it in front.
    const std::vector<Case> cases{
        {"on the button", [](CardScreen&) {}, {70, 120}, "button"},
        {"on the card", [](CardScreen&) {}, {200, 250}, "card"},
        {"outside the card", [](CardScreen&) {}, {10, 10}, "back"},
        {"left and top edges are inside", [](CardScreen&) {}, {60, 110}, "button"},
        {"right edge is outside", [](CardScreen&) {}, {110, 120}, "card"},
        {"hidden button", [](CardScreen& x) { x.button->setHidden(true); }, {70, 120}, "card"},
        {"transparent button", [](CardScreen& x) { x.button->setAlpha(0.005); }, {70, 120}, "card"},
        {"button without interaction", [](CardScreen& x) { x.button->setUserInteractionEnabled(false); }, {70, 120}, "card"},
        {"card without interaction hides its subviews", [](CardScreen& x) { x.card->setUserInteractionEnabled(false); }, {70, 120}, "back"},
        {"subview outside its superview's bounds is not hit", [](CardScreen& x) { x.button->setFrame({250, 0, 50, 30}); }, {310, 110}, "back"},
        {"front sibling wins", [](CardScreen& x) { x.back->addSubview(std::make_shared<TouchRecordingView>(Rect{0, 0, 390, 844})); }, {70, 120}, "cover"},
    };
    for (const auto& c : cases) {
        CardScreen screen;
        c.change(screen);
        ui::View* hit = screen.window->hitTest(c.point, nullptr);
        // Any view that is none of the three, the added cover among them, is named "cover".
        const std::string name = hit == screen.button.get() ? "button"
                                 : hit == screen.card.get() ? "card"
                                 : hit == screen.back.get() ? "back"
                                                            : "cover";
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

TEST(TouchDeliveryTest, TouchStaysBoundToTheViewItBeganIn)
{
    CardScreen s;
    ui::TouchDriver driver(*s.window);
    auto touch = driver.begin({70, 120});
    // (300,700) is over back, but the touch stays with the button. There it reads (240,590):
    // 300-60 and 700-110.
    driver.move(touch, {300, 700});
    driver.end(touch);

    EXPECT_EQ(touch->view(), s.button.get());
    EXPECT_EQ(s.button->phases, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(s.button->locations, (std::vector<Point>{{10, 10}, {240, 590}, {240, 590}}));
    EXPECT_TRUE(s.back->phases.empty()) << "the view under the finger later sees nothing";
    // With nullptr the previous location is given in window coordinates. After end it is the last
    // move's point.
    EXPECT_EQ(touch->previousLocation(nullptr), (Point{300, 700}));
}

TEST(TouchDeliveryTest, EventCarriesEveryFingerOnTheGlass)
{
    CardScreen s;
    ui::TouchDriver driver(*s.window);
    auto first = driver.begin({70, 120});
    // The second finger lands on back, and its event holds both fingers. The first finger does not
    // move, so its phase turns stationary.
    auto second = driver.begin({10, 10});
    EXPECT_EQ(s.back->allTouchesOfLastEvent, 2u);
    EXPECT_EQ(first->phase(), ui::TouchPhase::stationary);

    driver.end(first);
    // The lifting finger is still counted in its own ended event. It is gone from the next one, so
    // moving the second finger counts 1.
    EXPECT_EQ(s.button->allTouchesOfLastEvent, 2u) << "the lifting finger is still in its own event";
    driver.move(second, {20, 20});
    EXPECT_EQ(s.back->allTouchesOfLastEvent, 1u);
}

TEST(TouchDeliveryTest, AViewKeepingItsLastTouchesIsFreedOnceTheFingerHasLiftedAndTheViewIsGone)
{
    // As a control that publishes its last touch event keeps it.
    class KeepingView final : public ui::View {
    public:
        using View::View;
        void touchesBegan(const TouchSet& t, const ui::Event&) override { last = t; }
        void touchesEnded(const TouchSet& t, const ui::Event&) override { last = t; }
        TouchSet last;
    };
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    auto view = std::make_shared<KeepingView>(Rect{0, 0, 100, 100});
    window->addSubview(view);
    ui::TouchDriver driver(*window);
    auto touch = driver.begin({10, 10});
    driver.end(touch);
    EXPECT_EQ(touch->view(), view.get()) << "still named while its view lives";

    // The window let go of the view on removeFromSuperview, and reset drops the test's reference.
    // Expiry then shows that the touch, kept inside the view's own last set, does not keep its
    // view alive, and touch->view() turns null.
    std::weak_ptr<KeepingView> watched = view;
    view->removeFromSuperview();
    view.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(touch->view(), nullptr);
}

TEST(TouchDeliveryTest, UnhandledTouchesGoUpTheResponderChain)
{
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    auto container = std::make_shared<TouchRecordingView>(Rect{0, 0, 390, 844});
    auto plain = std::make_shared<ui::View>(Rect{0, 0, 100, 100});
    window->addSubview(container);
    container->addSubview(plain);

    // A plain View does not override the touch handlers, so began and ended both reach its
    // superview, container.
    ui::TouchDriver(*window).tap({10, 10});
    EXPECT_EQ(container->phases, (std::vector<std::string>{"began", "ended"}));
}

TEST(TouchDeliveryTest, TouchOutsideEveryViewIsBoundToNone)
{
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    window->setUserInteractionEnabled(false);
    ui::TouchDriver driver(*window);
    // The window takes no interaction, so no view is hit. The touch still exists with no view, and
    // ending it still takes it out of touchesDown.
    auto touch = driver.begin({10, 10});
    EXPECT_EQ(touch->view(), nullptr);
    driver.end(touch);
    EXPECT_TRUE(driver.touchesDown().empty());
}

} // namespace
