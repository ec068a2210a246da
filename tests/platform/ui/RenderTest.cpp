/*
 * Renders view and layer trees with LayerRenderer into images and checks chosen pixels. The areas
 * covered are backgrounds, corners, borders, clipping, hidden and faded views, clipped group
 * fades, shadows, gradients, partly stroked shapes, path arcs, text layout, labels and a stored
 * reference image. Several tests reuse one renderer and one scene across changes and compare each
 * render with a scene built afresh. Anything the renderer or a view keeps between frames must
 * therefore give the same picture as drawing from nothing.
 */
#include "GoldenImage.h"

#include "ui/Font.h"
#include "ui/GradientLayer.h"
#include "ui/GraphicsContext.h"
#include "ui/Label.h"
#include "ui/LayerRenderer.h"
#include "ui/ShapeLayer.h"
#include "ui/TextLayout.h"
#include "ui/View.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace {

using ui::Color;
using ui::Rect;
using ui::View;

QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Draws a fixed text, centred in the rect it is given, for the stored scene below.
class TextView : public View {
public:
    using View::View;
    void draw(ui::GraphicsContext& context, const Rect& rect) const override
    {
        context.drawText("Park in", rect, ui::Font::systemFont(18, ui::FontWeight::medium), Color::label(), ui::TextAlignment::center);
    }
};

// The card spans 10 to 70 with radius 20. Point (11,11) lies about 27 points from the corner
// circle's centre at (30,30), outside the curve, so white shows; (40,11) sits inside the 4-point
// top border. The overflow view covers 60 to 100 by 30 to 40 on the root, past the card's right
// edge at 70.
TEST(RenderTest, BackgroundCornersBorderAndClipping)
{
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    root->setBackgroundColor(Color::white(1));
    auto card = std::make_shared<View>(Rect{10, 10, 60, 60});
    card->setBackgroundColor(Color::rgb255(255, 0, 0));
    card->layer().setCornerRadius(20);
    card->layer().setBorderWidth(4);
    card->layer().setBorderColor(Color::rgb255(0, 0, 255));
    auto overflow = std::make_shared<View>(Rect{50, 20, 40, 10});
    overflow->setBackgroundColor(Color::rgb255(0, 255, 0));
    root->addSubview(card);
    card->addSubview(overflow);

    const QImage open = ui::LayerRenderer(0).renderView(*root, 1);
    EXPECT_EQ(pixel(open, 11, 11), QColor(Qt::white)) << "rounded corner";
    EXPECT_EQ(pixel(open, 40, 40), QColor(Qt::red));
    EXPECT_EQ(pixel(open, 40, 11), QColor(Qt::blue)) << "border";
    EXPECT_EQ(pixel(open, 85, 35), QColor(Qt::green)) << "a subview draws outside its superview";

    // Clipping to bounds cuts the overflow at x = 70 but keeps its part from 60 to 70.
    card->setClipsToBounds(true);
    const QImage clipped = ui::LayerRenderer(0).renderView(*root, 1);
    EXPECT_EQ(pixel(clipped, 85, 35), QColor(Qt::white));
    EXPECT_EQ(pixel(clipped, 60, 35), QColor(Qt::green)) << "inside the card it still shows";
}

// Black boxes on white: the hidden box and the alpha 0 box leave white, and alpha 0.5 gives half
// of 255, about 128, in each channel.
TEST(RenderTest, HiddenAndTransparentViewsAreNotDrawnAndAlphaBlends)
{
    auto root = std::make_shared<View>(Rect{0, 0, 30, 10});
    root->setBackgroundColor(Color::white(1));
    const std::vector<std::pair<Rect, std::function<void(View&)>>> boxes{
        {{0, 0, 10, 10}, [](View& v) { v.setHidden(true); }},
        {{10, 0, 10, 10}, [](View& v) { v.setAlpha(0); }},
        {{20, 0, 10, 10}, [](View& v) { v.setAlpha(0.5); }},
    };
    for (const auto& [frame, change] : boxes) {
        auto box = std::make_shared<View>(frame);
        box->setBackgroundColor(Color::black());
        change(*box);
        root->addSubview(box);
    }
    const QImage image = ui::LayerRenderer(0).renderView(*root, 1);
    EXPECT_EQ(pixel(image, 5, 5), QColor(Qt::white));
    EXPECT_EQ(pixel(image, 15, 5), QColor(Qt::white));
    EXPECT_NEAR(pixel(image, 25, 5).red(), 128, 2);
}

// Each clip, given in points, becomes a device rect three times larger. The clipped render must
// match the unclipped one there, so the faded group with its translucent inner view looks the same
// inside any clip. Magenta at (0,0), outside all three clips, shows nothing was drawn past the
// clip.
TEST(RenderTest, AFadingGroupDrawnThroughAClipShowsThereWhatTheWholeGroupShows)
{
    auto root = std::make_shared<View>(Rect{0, 0, 60, 40});
    root->setBackgroundColor(Color::white(1));
    auto group = std::make_shared<View>(Rect{5, 4, 44, 30});
    group->setAlpha(0.6);
    group->setBackgroundColor(Color::rgb255(40, 90, 250));
    group->layer().setCornerRadius(9);
    auto inner = std::make_shared<View>(Rect{7.5, 6.25, 25, 17});
    inner->setBackgroundColor(Color::rgb255(200, 40, 40, 0.7));
    inner->layer().setCornerRadius(5);
    group->addSubview(inner);
    root->addSubview(group);
    const auto draw = [&](const QRect& clip) {
        QImage image(180, 120, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(3, 3);
        if (!clip.isEmpty())
            painter.setClipRect(clip);
        ui::LayerRenderer(0).render(root->layer(), painter);
        return image;
    };
    const QImage whole = draw({});
    for (const QRect& clip : {QRect(12, 9, 20, 14), QRect(0, 30, 60, 10), QRect(40, 0, 20, 40)}) {
        const QImage clipped = draw(clip);
        const QRect onDevice(clip.topLeft() * 3, clip.size() * 3);
        EXPECT_EQ(clipped.copy(onDevice), whole.copy(onDevice)) << clip.x() << "," << clip.y();
        EXPECT_EQ(clipped.pixelColor(0, 0), QColor(Qt::magenta));
    }
}

// The card covers 20 to 80 by 20 to 60. Its shadow, moved 10 down, reaches about 70 before blur.
// So (50,65) darkens, (50,15) above stays white, and (50,40) is hidden by the opaque card.
TEST(RenderTest, ShadowFallsBelowTheCardByItsOffset)
{
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    root->setBackgroundColor(Color::white(1));
    auto card = std::make_shared<View>(Rect{20, 20, 60, 40});
    card->setBackgroundColor(Color::white(1));
    card->layer().setShadowOpacity(0.5);
    card->layer().setShadowRadius(4);
    card->layer().setShadowOffset({0, 10});
    root->addSubview(card);
    const QImage image = ui::LayerRenderer(0).renderView(*root, 1);
    EXPECT_LT(pixel(image, 50, 65).red(), 200) << "under the card";
    EXPECT_EQ(pixel(image, 50, 15), QColor(Qt::white)) << "nothing above it";
    EXPECT_EQ(pixel(image, 50, 40), QColor(Qt::white)) << "the card covers its own shadow";
}

// The shadow is kept between frames; whatever it is made from must still show at once.
TEST(RenderTest, AKeptShadowFollowsEveryChangeOfWhatCastsIt)
{
    // Each check renders the kept root and a freshly built scene through one renderer, so whatever
    // the renderer keeps must match a render from nothing.
    const auto scene = [](double shadowOpacity, Rect cardFrame, Color cardColor) {
        auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
        root->setBackgroundColor(Color::white(1));
        auto card = std::make_shared<View>(cardFrame);
        card->setBackgroundColor(cardColor);
        card->layer().setShadowOpacity(shadowOpacity);
        card->layer().setShadowRadius(4);
        card->layer().setShadowOffset({0, 10});
        root->addSubview(card);
        return std::make_pair(root, card);
    };
    auto [root, card] = scene(0.5, Rect{20, 20, 60, 40}, Color::white(1));
    const ui::LayerRenderer renderer(0);
    // Both scales are rendered first, so the kept shadow exists at 1 and at 3 before the changes
    // below.
    for (const double scale : {1.0, 3.0})
        EXPECT_EQ(renderer.renderView(*root, scale), renderer.renderView(*scene(0.5, Rect{20, 20, 60, 40}, Color::white(1)).first, scale));

    card->setFrame(Rect{10, 10, 40, 20});
    EXPECT_EQ(renderer.renderView(*root, 1), renderer.renderView(*scene(0.5, Rect{10, 10, 40, 20}, Color::white(1)).first, 1))
        << "a moved and smaller card";
    card->layer().setShadowOpacity(0.9);
    EXPECT_EQ(renderer.renderView(*root, 1), renderer.renderView(*scene(0.9, Rect{10, 10, 40, 20}, Color::white(1)).first, 1))
        << "a darker shadow";
    // The card's colour alpha changes the shadow, so the shadow kept from the opaque card must not
    // be reused.
    card->setBackgroundColor(Color::rgb255(0, 0, 0, 0.5));
    EXPECT_EQ(renderer.renderView(*root, 1),
              renderer.renderView(*scene(0.9, Rect{10, 10, 40, 20}, Color::rgb255(0, 0, 0, 0.5)).first, 1))
        << "a half transparent card casts a lighter shadow";
}

// A shadowed card whose content did not change is shown from what was kept, without drawing it
// again; a change anywhere inside it, however deep, shows at once.
TEST(RenderTest, AShadowedCardIsDrawnAgainOnlyWhenSomethingInItChanged)
{
    // Counts calls to draw; the counter is mutable because draw is const.
    class CountedView : public View {
    public:
        using View::View;
        void draw(ui::GraphicsContext&, const Rect&) const override { ++draws; }
        mutable int draws = 0;
    };
    const auto scene = [](Color inner) {
        auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
        root->setBackgroundColor(Color::white(1));
        auto card = std::make_shared<View>(Rect{20, 20, 60, 40});
        card->setBackgroundColor(Color::white(1));
        card->layer().setShadowOpacity(0.5);
        card->layer().setShadowRadius(4);
        auto box = std::make_shared<View>(Rect{5, 5, 30, 20});
        auto counted = std::make_shared<CountedView>(Rect{2, 2, 10, 10});
        counted->setBackgroundColor(inner);
        box->addSubview(counted);
        card->addSubview(box);
        root->addSubview(card);
        return std::make_pair(root, counted);
    };
    auto [root, counted] = scene(Color::rgb255(0, 0, 255));
    const ui::LayerRenderer renderer(0);
    // The first render draws the counted view once; rendering again must give the same picture
    // without drawing it.
    const QImage first = renderer.renderView(*root, 1);
    EXPECT_EQ(renderer.renderView(*root, 1), first);
    EXPECT_EQ(counted->draws, 1) << "an unchanged card is not drawn again";
    // Scale 3 draws it again, bringing the count to 2.
    renderer.renderView(*root, 3);
    EXPECT_EQ(counted->draws, 2) << "another scale draws it anew";

    // The change is two levels below the card. Only the kept root's render counts here, since the
    // fresh scene has its own counted view, so one more draw brings the count to 3.
    counted->setBackgroundColor(Color::rgb255(255, 0, 0));
    EXPECT_EQ(renderer.renderView(*root, 1), renderer.renderView(*scene(Color::rgb255(255, 0, 0)).first, 1));
    EXPECT_EQ(counted->draws, 3);
}

// Gradient colours run top to bottom, so row 1 is near black and row 48 near white. The line at y
// = 25 in the shape's frame lies at y = 75 on the root. With strokeEnd 0.5 only x 0 to 50 is
// stroked, and with no root background the rest stays transparent.
TEST(RenderTest, GradientAndPartlyStrokedShape)
{
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto gradient = std::make_shared<ui::GradientLayer>();
    gradient->setFrame({0, 0, 100, 50});
    gradient->setColors({Color::black(), Color::white(1)});
    root->layer().addSublayer(gradient);
    auto shape = std::make_shared<ui::ShapeLayer>();
    shape->setFrame({0, 50, 100, 50});
    ui::Path line;
    line.moveTo({0, 25});
    line.lineTo({100, 25});
    shape->setPath(line);
    shape->setFillColor(Color::clear());
    shape->setStrokeColor(Color::rgb255(255, 0, 0));
    shape->setLineWidth(10);
    shape->setStrokeEnd(0.5);
    root->layer().addSublayer(shape);

    const QImage image = ui::LayerRenderer(0).renderView(*root, 1);
    EXPECT_LT(pixel(image, 50, 1).red(), 10);
    EXPECT_GT(pixel(image, 50, 48).red(), 245);
    EXPECT_EQ(pixel(image, 20, 75), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 80, 75).alpha(), 0) << "the second half is not stroked";
}

// A clockwise arc of radius 10 around the origin from angle 0 to pi/2 runs from (10,0) to (0,10),
// boxed by 0 to 10. Counter-clockwise takes the three-quarter way round, reaching (0,-10).
TEST(PathTest, ArcsRunClockwiseThroughIncreasingAngles)
{
    ui::Path quarter;
    quarter.addArc({0, 0}, 10, 0, std::numbers::pi / 2, true);
    const Rect box = quarter.boundingBox();
    EXPECT_NEAR(box.x(), 0, 1e-6);
    EXPECT_NEAR(box.y(), 0, 1e-6);
    EXPECT_NEAR(box.maxX(), 10, 1e-6);
    EXPECT_NEAR(box.maxY(), 10, 1e-6);

    ui::Path longWay;
    longWay.addArc({0, 0}, 10, 0, std::numbers::pi / 2, false);
    EXPECT_NEAR(longWay.boundingBox().y(), -10, 1e-6) << "counter-clockwise goes over the top";
}

// A line limit of 0 leaves lines unlimited, as the one-line and wrapped layouts show. A limit of 2
// cuts the text and ends the last line with an ellipsis. Height is the line height times the line
// count, rounded up. Empty text measures 0 by 0, and the empty line between two newlines still
// counts, giving 3 lines.
TEST(TextLayoutTest, WrapsAtTheWidthAndCutsAtTheLineLimit)
{
    const auto font = ui::Font::systemFont(14);
    const std::string text = "The vehicle stopped because an obstacle was detected near the rear bumper";
    const ui::TextLayout oneLine(text, font, ui::TextLayout::unlimitedWidth, 0);
    const ui::TextLayout wrapped(text, font, 120, 0);
    const ui::TextLayout limited(text, font, 120, 2);

    EXPECT_EQ(oneLine.lines().size(), 1u);
    EXPECT_GT(wrapped.lines().size(), 3u);
    for (const auto& line : wrapped.lines())
        EXPECT_LE(line.width, 120.0);
    EXPECT_EQ(limited.lines().size(), 2u);
    EXPECT_TRUE(limited.lines().back().text.endsWith(QChar(0x2026)));
    EXPECT_DOUBLE_EQ(wrapped.size().height, std::ceil(font.lineHeight() * static_cast<double>(wrapped.lines().size())));
    EXPECT_EQ(ui::TextLayout("", font, 100, 0).size(), (ui::Size{0, 0}));
    EXPECT_EQ(ui::TextLayout("a\n\nb", font, 100, 0).lines().size(), 3u);
}

// A label keeps the layout it last made; whatever changed after it was measured and drawn, it draws
// what a label made afresh with the new settings draws.
TEST(RenderTest, AMeasuredLabelDrawsWhatItHoldsNow)
{
    // Each case builds a label, measures it and renders it so it keeps a layout. It then changes
    // one setting, sets every setting again and measures again, and the label must render as a new
    // label would. The nothing case sets the same values again.
    struct Settings {
        std::string text = "The vehicle stopped because an obstacle was detected";
        ui::Font font = ui::Font::systemFont(13);
        int numberOfLines = 3;
        double width = 150;
    };
    const auto scene = [](const Settings& settings) {
        auto root = std::make_shared<View>(Rect{0, 0, 200, 80});
        root->setBackgroundColor(Color::white(1));
        auto label = std::make_shared<ui::Label>();
        label->setText(settings.text);
        label->setFont(settings.font);
        label->setNumberOfLines(settings.numberOfLines);
        label->setFrame({4, 4, settings.width, 70});
        root->addSubview(label);
        return std::make_pair(root, label);
    };
    struct Case {
        const char* change;
        std::function<void(Settings&)> apply;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Settings&) {}},
        {"the text", [](Settings& s) { s.text = "Another reason, somewhat shorter"; }},
        {"the font", [](Settings& s) { s.font = ui::Font::systemFont(15, ui::FontWeight::bold); }},
        {"the line limit", [](Settings& s) { s.numberOfLines = 1; }},
        {"the width", [](Settings& s) { s.width = 90; }},
    };
    const ui::LayerRenderer renderer(0);
    for (const Case& c : cases) {
        Settings settings;
        auto [root, label] = scene(settings);
        label->sizeThatFits({settings.width, 70});
        renderer.renderView(*root, 1);
        c.apply(settings);
        label->setText(settings.text);
        label->setFont(settings.font);
        label->setNumberOfLines(settings.numberOfLines);
        label->setFrame({4, 4, settings.width, 70});
        label->sizeThatFits({settings.width, 70});
        EXPECT_EQ(renderer.renderView(*root, 1), renderer.renderView(*scene(settings).first, 1)) << c.change;
    }
}

TEST(RenderTest, ComposedSceneMatchesTheStoredImage)
{
    auto root = std::make_shared<View>(Rect{0, 0, 200, 160});
    auto gradient = std::make_shared<ui::GradientLayer>();
    gradient->setFrame({0, 0, 200, 160});
    gradient->setColors({Color::rgb255(54, 116, 186), Color::rgb255(242, 242, 242)});
    root->layer().addSublayer(gradient);
    auto card = std::make_shared<TextView>(Rect{30, 30, 140, 60});
    card->setBackgroundColor(Color::rgb255(242, 242, 242));
    card->layer().setCornerRadius(10);
    card->layer().setShadowOpacity(0.15);
    card->layer().setShadowRadius(10);
    card->layer().setShadowOffset({0, 10});
    root->addSubview(card);
    auto ring = std::make_shared<ui::ShapeLayer>();
    ring->setFrame({80, 110, 40, 40});
    ui::Path circle;
    circle.addArc({20, 20}, 16, -std::numbers::pi / 2, std::numbers::pi, true);
    ring->setPath(circle);
    ring->setFillColor(Color::clear());
    ring->setStrokeColor(Color::rgb255(66, 129, 255));
    ring->setLineWidth(4);
    ring->setLineCap(ui::LineCap::round);
    root->layer().addSublayer(ring);

    // Rendered at scale 2 against the stored composed-scene image. The ring runs clockwise from
    // -pi/2 to pi, three quarters of a circle, with round caps.
    EXPECT_TRUE(uitest::matchesGolden(ui::LayerRenderer(0).renderView(*root, 2), "composed-scene"));
}

} // namespace
