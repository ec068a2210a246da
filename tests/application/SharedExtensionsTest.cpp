/*
 * Tests the shared view helpers: GIF frame timing and playback, and how label and button
 * attributes scale with screen height against a 926-point reference. It also covers button shadow
 * and aspect settings, the tinted template for disabled backgrounds, and the deferred
 * shrink-to-fit of a label loaded from an interface file. TearDown resets the shared screen
 * metrics, because one test changes the screen size.
 */
#include "Class/UI/Base/View/ButtonAttributes.h"
#include "Class/UI/Base/View/GifImage.h"
#include "Class/UI/Base/View/LabelAttributes.h"

#include "foundation/VirtualTime.h"
#include "platform/ui/GifBytes.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Layer.h"
#include "ui/ScreenMetrics.h"

#include <gtest/gtest.h>

namespace {

using tolvane::app::ButtonAttributes;
using tolvane::app::GifImage;
using tolvane::app::LabelAttributes;

class SharedExtensionsTest : public ::testing::Test {
protected:
    void TearDown() override { ui::ScreenMetrics::shared().resetToDefaults(); }
};

// Delays are stored in hundredths and read back in milliseconds, and each frame repeats delay /
// gcd times. For example, 100, 200 and 100 ms share a gcd of 100, giving 1+2+1 = 4 entries over
// 0.4 s. 70 and 30 ms share a gcd of 10, giving 7+3 = 10 entries over 0.1 s. A frame without
// timing reads as 1000 ms, and a stored 0 reads as 100 ms.
TEST_F(SharedExtensionsTest, GifFramesRepeatByTheirDelaysOverTheGreatestCommonDivisor)
{
    struct Case {
        const char* name;
        std::vector<std::optional<int>> storedHundredths;
        std::vector<long> delaysMs;
        size_t entries;
        double duration;
    };
    const std::vector<Case> cases{
        {"100, 200, 100 ms", {10, 20, 10}, {100, 200, 100}, 4, 0.4},
        {"70 and 30 ms", {7, 3}, {70, 30}, 10, 0.1},
        {"one frame without timing", {std::nullopt}, {1000}, 1, 1.0},
        {"stored 0 takes the clamped 100 ms", {0}, {100}, 1, 0.1},
        {"no frames", {}, {}, 0, 0.0},
    };
    for (const auto& c : cases) {
        const auto data = uitest::gifWithDelays(c.storedHundredths);
        EXPECT_EQ(GifImage::frameDelays(data), c.delaysMs) << c.name;
        ui::ImageView view;
        GifImage::setGifImage(view, data);
        ASSERT_TRUE(view.image().has_value()) << c.name;
        // With no frames the frame list is not read; the image still exists, with zero duration.
        EXPECT_EQ(c.entries == 0 ? 0u : view.image()->frames().size(), c.entries) << c.name;
        EXPECT_DOUBLE_EQ(view.image()->duration(), c.duration) << c.name;
    }
}

TEST_F(SharedExtensionsTest, DataThatIsNoImageClearsTheView)
{
    // Starts with an image, so the test shows that bad data clears it rather than leaving it.
    ui::ImageView view(ui::Image(QImage(2, 2, QImage::Format_ARGB32_Premultiplied)));
    GifImage::setGifImage(view, {'n', 'o', 'p', 'e'});
    EXPECT_FALSE(view.image().has_value());
}

TEST_F(SharedExtensionsTest, FontsCornersAndBordersScaleWithTheScreenHeight)
{
    struct Case {
        double height;
        double font17;
        double border2;
    };
    // At the 926-point reference height sizes are unchanged. At 844, a 17-point font becomes 15
    // and a 2-point border becomes 2 × 844 / 926 ≈ 1.82.
    for (const auto& c : {Case{926, 17, 2.0}, Case{844, 15, 2.0 * 844 / 926}}) {
        ui::ScreenMetrics::shared().setScreenSize({390, c.height});
        ui::Label label(ui::Rect{0, 0, 100, 40});
        label.setFont(ui::Font::systemFont(17));
        LabelAttributes::setAdjustFontSize(label, true);
        EXPECT_EQ(label.font().pointSize(), c.font17) << c.height;
        LabelAttributes::setAdjustFontSize(label, false);
        EXPECT_EQ(label.font().pointSize(), c.font17) << "false changes nothing";
        LabelAttributes::setCornerRadiusPercent(label, 0.25);
        // Height ratio × label height × percent: at 926 this is 1 × 40 × 0.25 = 10.
        EXPECT_DOUBLE_EQ(label.layer().cornerRadius(), c.height / 926 * 40 * 0.25);
        EXPECT_TRUE(label.clipsToBounds());

        ui::Button button(ui::Rect{0, 0, 200, 50});
        ButtonAttributes::setBorderWidth(button, 2);
        EXPECT_DOUBLE_EQ(button.layer().borderWidth(), c.border2);
        ButtonAttributes::setCornerRadius(button, false);
        EXPECT_EQ(button.layer().cornerRadius(), 0);
        ButtonAttributes::setCornerRadius(button, true);
        // At 926 this is 25, half the 50-point button height, scaled by the same ratio.
        EXPECT_DOUBLE_EQ(button.layer().cornerRadius(), c.height / 926 * 25);
    }
}

TEST_F(SharedExtensionsTest, ShadowAppliesWhateverTheValueAndKeepAspectFills)
{
    ui::Button button;
    // Even false applies the shadow: 0.15 opacity, radius 10, offset 10 down, unmasked.
    ButtonAttributes::setShadow(button, false);
    EXPECT_EQ(button.layer().shadowOpacity(), 0.15);
    EXPECT_EQ(button.layer().shadowRadius(), 10.0);
    EXPECT_EQ(button.layer().shadowOffset(), (ui::Size{0, 10}));
    EXPECT_FALSE(button.layer().masksToBounds());

    ButtonAttributes::setKeepAspect(button, false);
    EXPECT_EQ(button.contentHorizontalAlignment(), ui::ContentAlignment::center);
    // Keep aspect gives an aspect-fit image with vertical fill, while false only centres
    // horizontally.
    ButtonAttributes::setKeepAspect(button, true);
    EXPECT_EQ(button.imageView().contentMode(), ui::ContentMode::scaleAspectFit);
    EXPECT_EQ(button.contentVerticalAlignment(), ui::ContentAlignment::fill);
}

TEST_F(SharedExtensionsTest, DisabledBackgroundBecomesATintedTemplate)
{
    ui::Button plain;
    // A button with no disabled background gains none.
    ButtonAttributes::applyCornerAndShadow(plain);
    EXPECT_FALSE(plain.backgroundImage(ui::ControlState::disabled).has_value());

    ui::Button button;
    button.setBackgroundImage(ui::Image(QImage(4, 4, QImage::Format_ARGB32_Premultiplied)), ui::ControlState::disabled);
    ButtonAttributes::applyCornerAndShadow(button);
    // An existing disabled background becomes an always-template image, tinted rgb(66, 129, 255).
    EXPECT_EQ(button.backgroundImage(ui::ControlState::disabled)->renderingMode(), ui::ImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(button.imageView().tintColor(), ui::Color::rgb255(66, 129, 255));
}

// awakeFromNib defers the shrink to the main loop, so it stays off until the loop runs.
TEST_F(SharedExtensionsTest, LabelFromAnInterfaceFileShrinksFromTheNextTurn)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto label = std::make_shared<ui::Label>();
    LabelAttributes::awakeFromNib(*label);
    EXPECT_FALSE(label->adjustsFontSizeToFitWidth());
    time.runUntilIdle();
    EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
}

} // namespace
