/*
 * Checks the region a DamageTracker reports for repainting, and the time it gives for its next
 * change, as a window's layers change under a virtual clock. Each test builds a Scene. It takes
 * one frame to clear the first full paint, changes something, and then checks that the next
 * frame's damage covers where the change shows and nothing far from it. Timed cases also step the
 * VirtualTime and compare `nextChange` with the clock. A frame taken with no change in between is
 * expected to be empty, so each frame reports the changes since the one before it.
 */
#include "foundation/VirtualTime.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BasicAnimation.h"
#include "ui/DamageTracker.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Layer.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// True when every point of `area` lies inside `region`. Taking `region` away from `area` leaves
// nothing: with a region of (0,0,100,100) and an area of (20,20,50,50), the result is empty.
bool covers(const QRegion& region, const QRegion& area)
{
    return area.subtracted(region).isEmpty();
}

// A window with two plain views far apart; every case changes the first one.
struct Scene {
    Scene()
    {
        time.mainLoop();
        window->addSubview(view);
        window->addSubview(bystander);
        view->setBackgroundColor(ui::Color::rgb255(200, 0, 0));
        bystander->setBackgroundColor(ui::Color::rgb255(0, 0, 200));
    }
    // Advances the tracker over the window's root layer at the clock's current time. Each call
    // reports only what changed since the previous call.
    ui::DamageTracker::Frame frame() { return tracker.advance(window->layer(), time.now()); }

    foundation::VirtualTime time;
    // The window is 390 by 844 points. The view at (20,20) and the bystander at (300,700) are far
    // enough apart that damage from one never touches the other.
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
    std::shared_ptr<ui::View> view = std::make_shared<ui::View>(ui::Rect{20, 20, 50, 50});
    std::shared_ptr<ui::View> bystander = std::make_shared<ui::View>(ui::Rect{300, 700, 50, 50});
    ui::DamageTracker tracker;
};

TEST(DamageTrackerTest, RepaintsWhereSomethingChangedAndNothingElse)
{
    // Where the view stands before any change. Most expected regions include it, because whatever
    // leaves or changes there must be repainted.
    const QRegion oldPlace(20, 20, 50, 50);
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        QRegion damaged;
    };
    // A subview's frame is relative to the view at (20,20): (10,10) lands at (30,30) in the window
    // and (60,0) lands at (80,20). The second lies outside the view's bounds and is still expected
    // to be repainted.
    const Case cases[] = {
        {"moved", [](Scene& s) { s.view->setFrame({100, 300, 50, 50}); }, oldPlace.united(QRect(100, 300, 50, 50))},
        {"recoloured", [](Scene& s) { s.view->setBackgroundColor(ui::Color::rgb255(0, 200, 0)); }, oldPlace},
        {"hidden", [](Scene& s) { s.view->setHidden(true); }, oldPlace},
        {"removed", [](Scene& s) { s.view->removeFromSuperview(); }, oldPlace},
        {"a subview added", [](Scene& s) { s.view->addSubview(std::make_shared<ui::View>(ui::Rect{10, 10, 10, 10})); }, QRegion(30, 30, 10, 10)},
        {"a subview outside it added", [](Scene& s) { s.view->addSubview(std::make_shared<ui::View>(ui::Rect{60, 0, 10, 10})); },
         QRegion(80, 20, 10, 10)},
    };
    for (const Case& c : cases) {
        Scene scene;
        // The first frame has no earlier picture to reuse, so it must cover both views.
        const QRegion first = scene.frame().damage;
        EXPECT_TRUE(covers(first, QRect(20, 20, 50, 50)) && covers(first, QRect(300, 700, 50, 50))) << "the first frame";
        // With nothing changed and nothing animating, the frame is empty and asks for no later
        // frame.
        const auto still = scene.frame();
        EXPECT_TRUE(still.damage.isEmpty()) << c.name;
        EXPECT_FALSE(still.nextChange) << c.name;
        c.change(scene);
        const QRegion damage = scene.frame().damage;
        EXPECT_TRUE(covers(damage, c.damaged)) << c.name;
        // The bystander did not change, so no case may touch its rectangle.
        EXPECT_FALSE(damage.intersects(QRect(300, 700, 50, 50))) << c.name << ": the bystander is repainted";
        // Damage is reported once: the frame after the repaint is empty again.
        EXPECT_TRUE(scene.frame().damage.isEmpty()) << c.name << ": repainted twice";
    }
}

// A view given again what it already shows asks for no repaint: a screen applies each of the
// vehicle's frames to its labels and views, mostly with the texts and states they already show.
TEST(DamageTrackerTest, AViewGivenWhatItAlreadyShowsRepaintsNothing)
{
    // Each case sets a value the label or the view already has: the same text, shown when already
    // shown, hidden when already hidden.
    struct Case {
        const char* name;
        std::function<void(ui::Label& label, ui::View& hidden)> change;
    };
    const Case cases[] = {
        {"its text", [](ui::Label& label, ui::View&) { label.setText("12 m"); }},
        {"shown", [](ui::Label& label, ui::View&) { label.setHidden(false); }},
        {"hidden", [](ui::Label&, ui::View& hidden) { hidden.setHidden(true); }},
    };
    for (const Case& c : cases) {
        Scene scene;
        auto label = std::make_shared<ui::Label>(ui::Rect{100, 100, 80, 20});
        label->setText("12 m");
        auto hidden = std::make_shared<ui::View>(ui::Rect{100, 200, 80, 20});
        hidden->setBackgroundColor(ui::Color::rgb255(0, 200, 0));
        hidden->setHidden(true);
        scene.window->addSubview(label);
        scene.window->addSubview(hidden);
        // Takes in the label's and the hidden view's first damage, so only the repeated setting is
        // measured.
        scene.frame();
        c.change(*label, *hidden);
        EXPECT_TRUE(scene.frame().damage.isEmpty()) << c.name;
    }
}

// The change lies in a 10 by 10 subview, yet the test expects the view grown by 16 points on every
// side, twice the shadow radius: (4, 4, 82, 82).
TEST(DamageTrackerTest, AChangeUnderAShadowRepaintsTheWholeShadow)
{
    Scene scene;
    scene.view->layer().setShadowOpacity(0.5);
    scene.view->layer().setShadowRadius(8);
    auto inner = std::make_shared<ui::View>(ui::Rect{0, 0, 10, 10});
    scene.view->addSubview(inner);
    scene.frame();
    inner->setBackgroundColor(ui::Color::rgb255(0, 200, 0));
    EXPECT_TRUE(covers(scene.frame().damage, QRect(20 - 16, 20 - 16, 50 + 32, 50 + 32)));
}

// A subview that did not change itself but went along with its superview is known where it went:
// its next change repaints there, not where it was.
TEST(DamageTrackerTest, ASubviewMovedWithItsSuperviewIsRepaintedWhereItWent)
{
    Scene scene;
    // In window points the subview starts at 20+40 = 60. After the superview moves to (100,300),
    // it lies at 140,340.
    auto inner = std::make_shared<ui::View>(ui::Rect{40, 40, 30, 30});
    scene.view->addSubview(inner);
    scene.frame();
    scene.view->setFrame({100, 300, 50, 50});
    // Moving the superview repaints the subview's old place and its new one.
    EXPECT_TRUE(covers(scene.frame().damage, QRegion(60, 60, 30, 30).united(QRect(140, 340, 30, 30))));
    inner->setBackgroundColor(ui::Color::rgb255(0, 200, 0));
    const QRegion damage = scene.frame().damage;
    EXPECT_TRUE(covers(damage, QRect(140, 340, 30, 30)));
    // The old place from before the move must not come back in the damage.
    EXPECT_FALSE(damage.intersects(QRect(60, 60, 30, 30)));
}

// Also when a frame falls where the layer shows nothing for the moment: as a fade-in starts, or
// where a fade that comes back turns.
TEST(DamageTrackerTest, ALayerAnimationRepaintsEveryFrameUntilItEnds)
{
    struct Case {
        const char* name;
        double from;
        double to;
        double duration;
        bool autoreverses;
    };
    // Each case lasts one second: 1 to 0.5 over 1 s, 0 to 1 over 1 s, and 1 to 0 over 0.5 s played
    // back again.
    for (const Case& c : {Case{"half faded", 1, 0.5, 1, false}, Case{"faded in from nothing", 0, 1, 1, false},
                          Case{"faded out and back", 1, 0, 0.5, true}}) {
        Scene scene;
        // Taken before the animation is added, so every later damage comes from the fade.
        scene.frame();
        ui::BasicAnimation fade("opacity");
        fade.fromValue = c.from;
        fade.toValue = c.to;
        fade.duration = c.duration;
        fade.autoreverses = c.autoreverses;
        scene.view->layer().addAnimation(fade, "fade");
        for (int step = 0; step < 8; ++step) {
            const auto frame = scene.frame();
            EXPECT_TRUE(covers(frame.damage, QRect(20, 20, 50, 50))) << c.name << ", frame " << step;
            // A `nextChange` equal to now asks for another frame at once, for as long as the
            // animation runs.
            EXPECT_EQ(frame.nextChange, scene.time.now()) << c.name << ": as soon as the display can show it";
            scene.time.advance(0.125);
        }
        // Eight steps of 0.125 s bring the clock to 1.0 s, and 0.25 s more puts it past every
        // case's end. That frame still repaints, and the one after it must not.
        scene.time.advance(0.25);
        EXPECT_TRUE(covers(scene.frame().damage, QRect(20, 20, 50, 50))) << c.name << ": the last frame";
        const auto after = scene.frame();
        EXPECT_TRUE(after.damage.isEmpty()) << c.name;
        EXPECT_FALSE(after.nextChange) << c.name;
    }
}

// A GIF holds its first picture for 0.3 s and its second for 0.1 s, as the frames of an animated
// image repeat a picture to hold it: a frame rate of its own, far below the display's.
TEST(DamageTrackerTest, AnAnimatedImageRepaintsOnlyWhenItsPictureChanges)
{
    Scene scene;
    auto picture = [](QRgb colour) {
        QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(colour);
        return ui::Image(pixels);
    };
    const ui::Image first = picture(0xffff0000), second = picture(0xff0000ff);
    // Four pictures over a 0.4 s loop give 0.1 s each, so `first` shows for 0.3 s and `second` for
    // 0.1 s.
    auto image = std::make_shared<ui::ImageView>(ui::Image::animated({first, first, first, second}, 0.4));
    image->setFrame({100, 100, 40, 40});
    scene.window->addSubview(image);
    const double start = scene.time.now();
    // The first frame schedules the next one for the first change of picture, 0.3 s in.
    EXPECT_NEAR(*scene.frame().nextChange, start + 0.3, 1e-9);

    int repaints = 0;
    // 117 display frames of 1/60 s cover 1.95 s. The picture changes at 0.3, 0.7, 1.1, 1.5 and 1.9
    // s (to `second`) and at 0.4, 0.8, 1.2 and 1.6 s (back to `first`), which makes 9 repaints.
    for (int displayFrame = 1; displayFrame <= 117; ++displayFrame) {
        scene.time.advance(1.0 / 60);
        const QRegion damage = scene.frame().damage;
        if (damage.isEmpty())
            continue;
        ++repaints;
        EXPECT_TRUE(covers(damage, QRect(100, 100, 40, 40)));
        // The image view is 40 points wide, so a width under 60 shows that only the picture was
        // repainted.
        EXPECT_LT(damage.boundingRect().width(), 60) << "more than the picture";
    }
    EXPECT_EQ(repaints, 9) << "at 0.3 and 0.4 s into each of the 0.4 s loops in 1.95 s";
}

TEST(DamageTrackerTest, ASpinnerRepaintsWhenItsLeadingSpokeMoves)
{
    Scene scene;
    auto spinner = std::make_shared<ui::ActivityIndicatorView>();
    scene.window->addSubview(spinner);
    // A stopped spinner has nothing scheduled.
    EXPECT_FALSE(scene.frame().nextChange) << "stopped";
    spinner->startAnimating();
    // Eight spokes a turn at a turn a second put each step 1/8 = 0.125 s after now.
    EXPECT_NEAR(*scene.frame().nextChange, scene.time.now() + 0.125, 1e-9) << "eight spokes a turn, a turn a second";
    spinner->stopAnimating();
    // Stopping clears the schedule on the next frame.
    EXPECT_FALSE(scene.frame().nextChange);
}

} // namespace
