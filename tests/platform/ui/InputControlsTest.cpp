/*
 * Drives a switch, a slider, a text field and an image file picker through a window and a
 * TouchDriver, and collects the values each control hands to its target callbacks. The tests rely
 * on setters called in code sending no events, while touches and typing do. The slider test also
 * renders the window and samples single pixels.
 */
#include "ui/ImageFilePicker.h"
#include "ui/LayerRenderer.h"
#include "ui/Slider.h"
#include "ui/Switch.h"
#include "ui/TextField.h"
#include "ui/TouchDriver.h"
#include "ui/Window.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ui::Rect;

TEST(SwitchTest, TapFlipsItAndReportsTheChange)
{
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    auto toggle = std::make_shared<ui::Switch>();
    window->addSubview(toggle);
    std::vector<bool> values;
    // The callback receives the base Control and casts it back to Switch; it is registered for
    // valueChanged only.
    toggle->addTarget(ui::ControlEvent::valueChanged, [&](ui::Control& c) { values.push_back(static_cast<ui::Switch&>(c).isOn()); });
    toggle->setOn(true, false);
    EXPECT_TRUE(values.empty()) << "setting it in code sends nothing";
    // The switch was on, so the single value reported by the tap is false.
    ui::TouchDriver(*window).tap({10, 10});
    EXPECT_EQ(values, (std::vector<bool>{false}));
}

TEST(SliderTest, FingerSetsTheValueAlongTheTrackAndEachChangeIsSent)
{
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    auto slider = std::make_shared<ui::Slider>(Rect{0, 100, 228, 40});
    window->addSubview(slider);
    std::vector<float> values;
    slider->addTarget(ui::ControlEvent::valueChanged, [&](ui::Control& c) { values.push_back(static_cast<ui::Slider&>(c).value()); });
    ui::TouchDriver driver(*window);
    // The track runs from x 14 (value 0) to x 214 (value 1), which is 200 points, so x 114 gives
    // 0.5 and x 500 is clamped to 1.
    auto touch = driver.begin({14, 120});
    driver.move(touch, {114, 120});
    driver.move(touch, {500, 120});
    driver.end(touch);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f})) << "the first touch at the start changes nothing";

    // Setting the value in code clamps 3.0 to 1.0 and adds no entry to values.
    slider->setValue(3.0f);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(values.size(), 2u);
}

TEST(SliderTest, TheThumbStandsOutOnAWhiteRowAndADisabledSliderIsGrey)
{
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 240, 40});
    window->setBackgroundColor(ui::Color::white(1));
    auto slider = std::make_shared<ui::Slider>(Rect{0, 0, 228, 40});
    slider->setTintColor(ui::Color::rgb255(66, 129, 255));
    window->addSubview(slider);
    // Each call renders the window again at scale 1, so a sample reflects the slider's state at
    // that moment.
    const auto pixel = [&](int x, int y) { return ui::LayerRenderer(0).renderView(*window, 1).pixelColor(x, y); };

    // At the end of the track the thumb's middle is at x 214, y 20, 28 points across.
    slider->setValue(1);
    // The 28-point thumb spans y 6 to 34, so y 6 is its rim and y 36 is just below it, where only
    // a shadow can darken the white row.
    EXPECT_LT(pixel(214, 6).lightness(), 245) << "an edge at the top of the thumb";
    EXPECT_LT(pixel(214, 36).lightness(), 245) << "a shadow below it";
    EXPECT_EQ(pixel(214, 20), QColor(Qt::white)) << "the thumb itself is white";

    slider->setValue(0.5f);
    // At 0.5 the thumb's middle is at x 114, so x 60 lies on the filled part of the track.
    const QColor enabled = pixel(60, 20);
    EXPECT_EQ(enabled, QColor(66, 129, 255)) << "the part of the track up to the value, in the tint colour";
    slider->setEnabled(false);
    const QColor disabled = pixel(60, 20);
    EXPECT_LT(std::abs(disabled.red() - disabled.blue()), 10) << "grey, not blue";
    EXPECT_GT(disabled.lightness(), 150);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "and still at its value";
}

TEST(TextFieldTest, CompositionIsPartOfTheTextUntilCommittedAndEveryChangeIsSent)
{
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    auto field = std::make_shared<ui::TextField>(Rect{20, 100, 300, 40});
    field->setPlaceholder("Vehicle name");
    window->addSubview(field);
    std::vector<std::string> changes;
    field->addTarget(ui::ControlEvent::editingChanged, [&](ui::Control& c) { changes.push_back(static_cast<ui::TextField&>(c).text()); });

    // The tap falls inside the field's frame (x 20–320, y 100–140), which starts editing and makes
    // the field the window's focused field.
    ui::TouchDriver(*window).tap({50, 120});
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(window->focusedTextField(), field.get());
    field->insertText("My ");
    // Each new marked text replaces the previous one instead of being appended, and each change
    // sends editingChanged.
    field->setMarkedText("く");
    field->setMarkedText("くる");
    EXPECT_EQ(field->text(), "My くる");
    EXPECT_EQ(field->markedText(), "くる");
    // Inserting text commits it in place of the marked text, so "くる" becomes "車" and nothing stays
    // marked.
    field->insertText("車");
    EXPECT_FALSE(field->markedText().has_value());
    // One deleteBackward removes the whole character "車", which is several UTF-8 bytes, as the
    // last expected change shows.
    field->deleteBackward();
    EXPECT_EQ(changes, (std::vector<std::string>{"My ", "My く", "My くる", "My 車", "My "}));

    window->endEditing(true);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(window->focusedTextField(), nullptr);
}

TEST(ImageFilePickerTest, PickedFileBecomesAnImageAndNoChooserMeansUnavailable)
{
    ui::ImageFilePicker picker;
    // Without a chooser the picker reports itself unavailable.
    EXPECT_FALSE(picker.isAvailable());
    QTemporaryDir dir;
    const QString path = dir.path() + "/car.png";
    // Only the size is checked, so the pixel contents of the saved image do not matter.
    QImage(8, 6, QImage::Format_ARGB32).save(path);
    picker.setChooser([path] { return std::optional<std::string>(path.toStdString()); });
    std::optional<ui::Image> picked;
    // The callback runs before pick returns, since the result is asserted immediately afterwards.
    picker.pick([&](std::optional<ui::Image> image) { picked = std::move(image); });
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->size(), (ui::Size{8, 6}));

    // A chooser that returns no path counts as cancelled: the callback gets an empty optional,
    // which replaces the earlier image.
    picker.setChooser([] { return std::optional<std::string>(); });
    picker.pick([&](std::optional<ui::Image> image) { picked = std::move(image); });
    EXPECT_FALSE(picked.has_value()) << "cancelled";
}

} // namespace
