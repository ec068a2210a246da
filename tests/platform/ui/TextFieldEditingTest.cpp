/*
 * Tests a text field hosted in a real Qt window, feeding it key presses, input-method events and
 * touches as the window system would deliver them. The fixture sends Qt events to the WindowHost,
 * records the text on every editingChanged, and renders the window to check the caret's pixels.
 * Each test checks the text and the selected range after each step, and some check the clipboard
 * or the caret's blink timing on virtual time. The GUI runtime must exist before the host is
 * constructed, which the member order and SetUpTestSuite ensure.
 */
#include "foundation/VirtualTime.h"
#include "ui/GuiRuntime.h"
#include "ui/LayerRenderer.h"
#include "ui/TextField.h"
#include "ui/TouchDriver.h"
#include "ui/Window.h"
#include "ui/WindowHost.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::Rect;
using ui::TextRange;

// A name field in a window host: keys and input-method text arrive as the window system sends them.
class TextFieldEditingTest : public ::testing::Test {
protected:
    // Before the fixture's members: the host is a window of Qt's GUI application.
    static void SetUpTestSuite() { ui::GuiRuntime::ensure(); }

    // Runs the main loop on virtual time so the caret blink follows advance, and records the text
    // at each edit.
    TextFieldEditingTest()
    {
        time.mainLoop();
        field->setFont(ui::Font::systemFont(18));
        window->addSubview(field);
        field->addTarget(ui::ControlEvent::editingChanged, [this](ui::Control&) { changes.push_back(field->text()); });
    }

    // Sends a key press to the host; text carries the character the key types, or a control code
    // for shortcuts.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(&host, &event);
    }
    // Types each character as its own key press, with the key code taken from the character's
    // Unicode value.
    void type(const QString& text)
    {
        for (const QChar character : text)
            press(character.unicode(), Qt::NoModifier, character);
    }
    // Sends an input-method event: preedit becomes marked text, and a commit string replaces it.
    void compose(const QString& preedit, const QString& commit = {})
    {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(&host, &event);
    }
    // Whether the caret's middle is drawn, in the tint colour, at that time.
    bool caretShownAt(double at)
    {
        // Renders the window at that time at scale 1, and reads the pixel at the caret's middle in
        // window coordinates.
        const QImage image = ui::LayerRenderer(at).renderView(*window, 1);
        const Rect caret = field->convert(field->caretRect(), window.get());
        const QColor pixel = image.pixelColor(static_cast<int>(caret.midX()), static_cast<int>(caret.midY()));
        return pixel.blue() > 200 && pixel.red() < 120;
    }

    // Before the window host, which needs Qt's application object.
    int guiRuntime = (ui::GuiRuntime::ensure(), 0);
    foundation::VirtualTime time;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    std::shared_ptr<ui::TextField> field = std::make_shared<ui::TextField>(Rect{20, 100, 300, 40});
    ui::WindowHost host{window};
    std::vector<std::string> changes;
};

TEST_F(TextFieldEditingTest, KeysMoveTheCaretSelectAndTypedTextReplacesTheSelection)
{
    window->setBackgroundColor(ui::Color::white(1));
    field->setText("Family car");
    // x 315 is inside the field (20 to 320) and past the end of the text.
    ui::TouchDriver(*window).tap({315, 120});
    ASSERT_TRUE(field->isEditing());
    EXPECT_EQ(field->selectedRange(), (TextRange{10, 0})) << "a tap after the text puts the caret at its end";

    struct Step {
        const char* name;
        std::function<void()> keys;
        std::string text;
        TextRange selection;
    };
    // Shift and Home from the caret at 3 selects 0 to 3, "Blu", so typing "Gr" leaves "Gre".
    // Backspace then removes the r, and Delete removes the e after the caret.
    const Step steps[] = {
        {"select all", [&] { press(Qt::Key_A, Qt::ControlModifier, "\x01"); }, "Family car", {0, 10}},
        {"typing replaces it", [&] { type("B"); }, "B", {1, 0}},
        {"typing goes on", [&] { type("lue"); }, "Blue", {4, 0}},
        {"Home", [&] { press(Qt::Key_Home); }, "Blue", {0, 0}},
        {"shift and right twice", [&] { press(Qt::Key_Right, Qt::ShiftModifier), press(Qt::Key_Right, Qt::ShiftModifier); }, "Blue", {0, 2}},
        {"right collapses the selection to its end", [&] { press(Qt::Key_Right); }, "Blue", {2, 0}},
        {"End", [&] { press(Qt::Key_End); }, "Blue", {4, 0}},
        {"left", [&] { press(Qt::Key_Left); }, "Blue", {3, 0}},
        {"shift and Home", [&] { press(Qt::Key_Home, Qt::ShiftModifier); }, "Blue", {0, 3}},
        {"typing in the middle replaces the selection", [&] { type("Gr"); }, "Gre", {2, 0}},
        {"backspace", [&] { press(Qt::Key_Backspace); }, "Ge", {1, 0}},
        {"delete", [&] { press(Qt::Key_Delete); }, "G", {1, 0}},
        {"delete at the end does nothing", [&] { press(Qt::Key_Delete); }, "G", {1, 0}},
        {"a control key types nothing", [&] { press(Qt::Key_B, Qt::ControlModifier, "\x02"); }, "G", {1, 0}},
    };
    for (const auto& step : steps) {
        step.keys();
        EXPECT_EQ(field->text(), step.text) << step.name;
        EXPECT_EQ(field->selectedRange(), step.selection) << step.name;
    }
    // Only edits that changed the text are recorded; moves, no-op deletes and control keys add
    // nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"B", "Bl", "Blu", "Blue", "Ge", "Gre", "Ge", "G"}));
}

TEST_F(TextFieldEditingTest, CutCopyAndPasteGoThroughTheSystemClipboard)
{
    field->setText("Weekend van");
    field->becomeFirstResponder();
    QGuiApplication::clipboard()->setText("old");

    press(Qt::Key_Home);
    // Seven shift-right presses from the start select "Weekend".
    for (int i = 0; i < 7; ++i)
        press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_C, Qt::ControlModifier, "\x03");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Weekend");
    EXPECT_EQ(field->text(), "Weekend van");

    press(Qt::Key_End);
    press(Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(field->text(), "Weekend vanWeekend");

    press(Qt::Key_A, Qt::ControlModifier, "\x01");
    press(Qt::Key_X, Qt::ControlModifier, "\x18");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Weekend vanWeekend");

    QGuiApplication::clipboard()->setText("Two\nlines");
    press(Qt::Key_V, Qt::ControlModifier, "\x16");
    // The pasted line break is turned into a space.
    EXPECT_EQ(field->text(), "Two lines") << "one line";
}

TEST_F(TextFieldEditingTest, InputMethodTextComposesAtTheCaretInPlaceOfTheSelection)
{
    field->setText("My car");
    field->becomeFirstResponder();
    press(Qt::Key_Left, Qt::ShiftModifier);
    press(Qt::Key_Left, Qt::ShiftModifier);
    press(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(field->selectedText(), "car");

    // The marked text replaces the selected "car".
    compose("く");
    compose("くる");
    EXPECT_EQ(field->text(), "My くる");
    EXPECT_EQ(field->markedText(), "くる");
    compose("", "車");
    EXPECT_EQ(field->text(), "My 車");
    EXPECT_FALSE(field->markedText().has_value());
    EXPECT_EQ(field->selectedRange(), (TextRange{4, 0}));
    compose("", "的");
    press(Qt::Key_Home);
    // The preedit goes in at the caret, now at the start after Home.
    compose("新", "");
    compose("", "新");
    EXPECT_EQ(field->text(), "新My 車的");
    // Committing "新" over the same marked text leaves the text unchanged yet still reports a
    // change.
    EXPECT_EQ(changes, (std::vector<std::string>{"My く", "My くる", "My 車", "My 車的", "新My 車的", "新My 車的"}));

    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImSurroundingText);
    QCoreApplication::sendEvent(&host, &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool()) << "the input method composes only for a window that takes text";
    EXPECT_EQ(query.value(Qt::ImSurroundingText).toString(), "新My 車的");
}

TEST_F(TextFieldEditingTest, TheCaretBlinksOnTheClockAndRestartsOnEachEdit)
{
    window->setBackgroundColor(ui::Color::white(1));
    field->setText("Van");
    EXPECT_FALSE(caretShownAt(0)) << "no caret before editing";
    field->becomeFirstResponder();
    // Ten seconds on, so the blink timing below is set by the edit, not by the start of editing.
    time.advance(10);
    type("s");
    const double typed = time.now();
    EXPECT_TRUE(caretShownAt(typed + 0.2));
    EXPECT_FALSE(caretShownAt(typed + 0.7));
    EXPECT_TRUE(caretShownAt(typed + 1.2));
    // The caret is shown for the first half-second after the edit and hidden for the next, so from
    // typed + 0.7 the next change is at typed + 1.0.
    EXPECT_EQ(field->nextContentChange(typed + 0.7), typed + 1.0);
    press(Qt::Key_A, Qt::ControlModifier, "\x01");
    EXPECT_FALSE(caretShownAt(typed + 0.2)) << "a selection shows no caret";
    // With a selection there is no caret and so no timed change.
    EXPECT_EQ(field->nextContentChange(typed + 0.2), std::nullopt);
}

TEST_F(TextFieldEditingTest, TheFingerOrMousePlacesTheCaretAndADragSelects)
{
    field->setText("Family car");
    // The field's text starts 4 points in from its left edge, at x 24 in the window.
    const double afterFamily = 24 + QFontMetricsF(field->font().qfont()).horizontalAdvance("Family");
    ui::TouchDriver driver(*window);
    struct Press {
        const char* name;
        std::vector<double> path;
        TextRange selection;
    };
    // Clicks at x 22, left of where the text begins, give 0. A drag back from x 310 keeps the
    // anchor at 10 and ends at 7, selecting "car".
    const Press presses[] = {
        {"a click before the text", {22}, {0, 0}},
        {"a click just after a word", {afterFamily + 2}, {6, 0}},
        {"a click past the end", {310}, {10, 0}},
        {"a drag over all of it", {22, 60, 310}, {0, 10}},
        {"a drag back over the last word", {310, 200, afterFamily + 3}, {7, 3}},
    };
    for (const auto& press : presses) {
        auto touch = driver.begin({press.path.front(), 120});
        for (size_t i = 1; i < press.path.size(); ++i)
            driver.move(touch, {press.path[i], 121});
        driver.end(touch);
        EXPECT_EQ(field->selectedRange(), press.selection) << press.name;
    }
    type("van");
    // Typing replaces the selected "car".
    EXPECT_EQ(field->text(), "Family van");
}

} // namespace
