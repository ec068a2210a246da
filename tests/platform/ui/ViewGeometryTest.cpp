/*
 * Checks the geometry of ui::View: how frame, bounds and center derive from one another, how a
 * transform widens the frame, and how points and rects convert through offsets, bounds origins and
 * transforms. It also checks how the view tree tracks its window, superview and subview order,
 * that tint is inherited, and that Color::rgb255 clamps its inputs.
 */
#include "ui/View.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using ui::AffineTransform;
using ui::Point;
using ui::Rect;
using ui::View;

TEST(ViewGeometryTest, FrameBoundsAndCentreFollowEachOther)
{
    View view(Rect{10, 20, 100, 50});
    // The centre is the frame's midpoint, (10+100/2, 20+50/2).
    EXPECT_EQ(view.center(), (Point{60, 45}));
    EXPECT_EQ(view.bounds(), (Rect{0, 0, 100, 50}));

    view.setCenter({0, 0});
    EXPECT_EQ(view.frame(), (Rect{-50, -25, 100, 50}));

    // A new bounds size keeps the centre at (0,0), so a 20 by 10 bounds gives a frame origin of
    // (-10,-5).
    view.setBounds({0, 0, 20, 10});
    EXPECT_EQ(view.frame(), (Rect{-10, -5, 20, 10}));
}

TEST(ViewGeometryTest, ScaleTransformGrowsTheFrameAboutTheCentre)
{
    View view(Rect{0, 0, 20, 20});
    view.setTransform(AffineTransform::scale(3, 3));
    // The scale acts about the centre (10,10), so the 20 by 20 box grows to 60 by 60 and its
    // origin moves to (-20,-20).
    EXPECT_EQ(view.frame(), (Rect{-20, -20, 60, 60}));
    EXPECT_EQ(view.bounds(), (Rect{0, 0, 20, 20}));
}

// A frame set on a transformed view is the box the transformed bounds fill: the bounds take the size
// that the transform grows into it.
TEST(ViewGeometryTest, AFrameSetOnATransformedViewIsTheBoxOfItsTransformedBounds)
{
    struct Case {
        const char* name;
        AffineTransform transform;
        ui::Size bounds;
    };
    // The bounds are the frame size divided by the transform's scale: 390/3=130 and 843/3=281, or
    // 390/2=195 and 843/0.5=1686. A quarter turn swaps width and height. A translation leaves the
    // size as plain scaling gives it.
    const Case cases[] = {
        {"scaled", AffineTransform::scale(3, 3), {130, 281}},
        {"stretched", AffineTransform::scale(2, 0.5), {195, 1686}},
        {"quarter turn", AffineTransform::rotation(std::numbers::pi / 2), {843, 390}},
        {"scaled and moved", AffineTransform{3, 0, 0, 3, 10, -20}, {130, 281}},
    };
    for (const auto& c : cases) {
        View view(Rect{0, 0, 60, 60});
        view.setTransform(c.transform);
        view.setFrame({0, 0, 390, 843});
        const Rect frame = view.frame();
        // The results are compared with a tolerance because the rotation goes through pi in
        // floating point.
        EXPECT_NEAR(frame.origin.x, 0, 1e-9) << c.name;
        EXPECT_NEAR(frame.origin.y, 0, 1e-9) << c.name;
        EXPECT_NEAR(frame.size.width, 390, 1e-9) << c.name;
        EXPECT_NEAR(frame.size.height, 843, 1e-9) << c.name;
        EXPECT_NEAR(view.bounds().size.width, c.bounds.width, 1e-9) << c.name;
        EXPECT_NEAR(view.bounds().size.height, c.bounds.height, 1e-9) << c.name;
    }
}

TEST(ViewGeometryTest, PointsAndRectsConvertBetweenViewsAndTheWindow)
{
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    auto card = std::make_shared<View>(Rect{50, 100, 200, 200});
    auto button = std::make_shared<View>(Rect{10, 20, 30, 40});
    auto other = std::make_shared<View>(Rect{5, 5, 10, 10});
    window->addSubview(card);
    card->addSubview(button);
    window->addSubview(other);

    EXPECT_EQ(button->convert(Point{1, 2}, nullptr), (Point{61, 122}));
    // The button's (1,2) is window (61,122). Taking away other's origin (5,5) gives (56,117).
    EXPECT_EQ(button->convert(Point{1, 2}, other.get()), (Point{56, 117}));
    EXPECT_EQ(button->convertFrom(Point{61, 122}, nullptr), (Point{1, 2}));
    // The frame is converted from the card's own coordinates: (10,20) plus the card's (50,100).
    EXPECT_EQ(card->convert(button->frame(), nullptr), (Rect{60, 120, 30, 40}));
    // The button's origin is window (60,120), and less other's (5,5) that is (55,115).
    EXPECT_EQ(other->convertFrom(Rect{0, 0, 30, 40}, button.get()), (Rect{55, 115, 30, 40}));
}

TEST(ViewGeometryTest, BoundsOriginShiftsTheSubviewsAsAScrollOffsetDoes)
{
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    auto scroller = std::make_shared<View>(Rect{0, 100, 390, 300});
    auto row = std::make_shared<View>(Rect{0, 200, 390, 44});
    window->addSubview(scroller);
    scroller->addSubview(row);
    scroller->setBounds({0, 150, 390, 300});

    // The row's window y is 100 for the scroller, plus 200 for the row, less the bounds origin of
    // 150, which makes 150.
    EXPECT_EQ(row->convert(Point{0, 0}, nullptr), (Point{0, 150}));
}

TEST(ViewGeometryTest, ConversionGoesThroughTransforms)
{
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    auto scaled = std::make_shared<View>(Rect{100, 100, 20, 20});
    window->addSubview(scaled);
    scaled->setTransform(AffineTransform::scale(2, 2));

    // Scaling by 2 about the centre (110,110) spreads the 20-point view over 90..130. Local (0,0)
    // maps to (90,90) and window (130,130) maps back to (20,20).
    EXPECT_EQ(scaled->convert(Point{0, 0}, nullptr), (Point{90, 90}));
    EXPECT_EQ(scaled->convertFrom(Point{130, 130}, nullptr), (Point{20, 20}));
}

TEST(ViewGeometryTest, TreeKnowsItsWindowAndOrder)
{
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    auto a = std::make_shared<View>();
    auto b = std::make_shared<View>();
    auto child = std::make_shared<View>();
    a->addSubview(child);
    EXPECT_EQ(child->window(), nullptr);

    window->addSubview(a);
    window->addSubview(b);
    EXPECT_EQ(child->window(), window.get());
    EXPECT_TRUE(child->isDescendant(window.get()));

    window->bringSubviewToFront(a.get());
    EXPECT_EQ(window->subviews().back(), a);
    window->sendSubviewToBack(a.get());
    EXPECT_EQ(window->subviews().front(), a);

    // Adding the child to b takes it out of a's subviews.
    b->addSubview(child);
    EXPECT_TRUE(a->subviews().empty());
    EXPECT_EQ(child->superview(), b.get());

    child->removeFromSuperview();
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->window(), nullptr);
}

TEST(ViewGeometryTest, TintIsInheritedFromTheNearestView)
{
    auto outer = std::make_shared<View>();
    auto inner = std::make_shared<View>();
    outer->addSubview(inner);
    outer->setTintColor(ui::Color::rgb255(66, 129, 255));
    EXPECT_EQ(inner->tintColor(), ui::Color::rgb255(66, 129, 255));
}

TEST(ColorTest, ComponentsFrom0To255AreClampedButAlphaIsNot)
{
    struct Case {
        int component;
        double expected;
    };
    // Each component is divided by 255 and clamped to 0..1: -1 gives 0, 256 gives 1, and 54 gives
    // 54/255.
    for (const auto& c : {Case{-1, 0.0}, Case{0, 0.0}, Case{255, 1.0}, Case{256, 1.0}, Case{54, 54 / 255.0}})
        EXPECT_DOUBLE_EQ(ui::Color::rgb255(c.component, 0, 0).red, c.expected) << c.component;
    const auto color = ui::Color::rgb255(300, -5, 255, 0.5);
    EXPECT_EQ(color, (ui::Color{1.0, 0.0, 1.0, 0.5}));
    // 116/255 is about 0.4549.
    EXPECT_NEAR(ui::Color::rgb255(54, 116, 186).green, 0.4549, 1e-4);
}

} // namespace
