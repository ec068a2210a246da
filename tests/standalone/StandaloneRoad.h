#pragma once

#include "EndToEndRig.h"

#include <QColor>
#include <QPoint>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace standalone {

// The scale the program draws at, as the environment gives it to the program (QT_SCALE_FACTOR): a
// whole number, 1 unless one is set.
int drawingScale();

// The router's line for a screen shown.
QRegularExpression screen(const QString& name);

// A frame the unit read with a finger on the slider: the operation on and a point off the origin.
inline const QRegularExpression heldFrame("rx operation act=on btn=\\w+ (?!x=0 y=0 )x=\\d+ y=\\d+ ");
// The first frame after the finger is lifted: the point back at the origin.
inline const QRegularExpression releasedFrame("rx operation act=\\w+ btn=\\w+ x=0 y=0 ");
// The program's line when its hold guard ends a hold that the finger still holds.
inline const QRegularExpression holdGuardEnded("the hold is over until the touch lifts");

// Colours the screens settle on where the rig clicks.
inline const QColor buttonBlue(0x2f, 0x7d, 0xf6);
inline const QColor cardWhite(0xff, 0xff, 0xff);
// The touch test's box, once it has come in.
inline const QColor touchBoxGrey(0x8a, 0x94, 0xa6);
// A pop-up's face, a shade away from the screens' background, and the line between the two
// buttons of a pop-up that has two.
inline const QColor popupGrey(0xf2, 0xf2, 0xf2);
inline const QColor popupButtonLine(0xd9, 0xd9, 0xd9);
constexpr int kExactly = 2;

// The stand-alone program from an empty data folder against the simulated unit, on a virtual X
// display of its own, at the scale the environment gives the program (QT_SCALE_FACTOR), and the
// walks a user takes through its screens.
class StandaloneRoad : public ::testing::Test {
public:
    enum class Start { first, registered };

protected:
    StandaloneRoad();

    void start(const QStringList& unitOptions, Start startAs = Start::first,
               WatchedProcess::Output programOutput = WatchedProcess::Output::file);
    // The unit listed in the accessory folder; each start logs to a file of its own.
    void startUnit(const QStringList& unitOptions);
    void TearDown() override;

    QString dataFolder() const { return folder_.filePath("data"); }
    void waitForScreen(const QString& name);
    // Clicks once the screen has settled where the rig is about to click: a click while a screen
    // still slides in can be lost with the screen it opens. The point lies on a button's or card's
    // face clear of its label: where the letters fall depends on the font.
    void clickWhen(QPoint point, QColor colour);
    void waitForUnit(const QString& line);
    // Clicks a button of the pop-up that has just come up: one with two buttons shows the line
    // between them.
    void clickPopup(QPoint point, int buttons, int patienceMs = kPatienceMs);
    void tap(const QString& name, QPoint point, QColor colour = buttonBlue);

    // The first-run tutorial and registering the unit, up to its naming screen.
    void walkToTheNamingScreen();
    // The first-run tutorial, registering the unit, the disclaimer, the touch test and the start, up
    // to the plan.
    void walkToThePlan(QColor startButton);
    // The terms of use, the touch test and the start, up to the plan.
    void walkFromTheTermsToThePlan(QColor startButton = buttonBlue);
    void walkOnFromTheTermsShown(QColor startButton = buttonBlue);
    // Swipes to the last page, the one with the start button, and presses it.
    void pageThroughTheFirstTutorial();

    // From the plan to the operating screen with the car moving under the finger, which stays down.
    void driveFromThePlan(const char* scenario, std::optional<QPoint> planChoice = std::nullopt);
    void letGo();
    // A press while the knob still slides back can miss it.
    void waitForTheSliderAtRest() const;
    // The finger on the slider's knob, dragged up onto the marked area and kept there.
    void holdSlider();
    // The first line from `process` that matches, while the finger holds the slider. Where the
    // program's hold guard ends the hold, the rig does what a user does: lifts the finger and
    // presses again, and says so in the road's output. Nothing once `patienceMs` is over.
    std::optional<QString> waitWhileHolding(WatchedProcess& process, const QRegularExpression& pattern, int patienceMs = kPatienceMs);
    void waitForUnitWhileHolding(const QString& line);

    // The code of the newest history row once it is closed.
    std::optional<QString> closedHistoryCode() const;
    // How many rows of runs before the newest that reached the terms of use have no close code.
    std::optional<int> earlierRunsWithoutACode() const;
    std::optional<QString> newestHistoryCode() const;

    void scratchTheTouchBox() const;

    QTemporaryDir folder_;
    QProcessEnvironment environment_;
    int unitStarts_ = 0;
    VirtualDisplay display_;
    WindowDriver window_;
    std::unique_ptr<WatchedProcess> unit_;
    std::unique_ptr<WatchedProcess> program_;

private:
    void pressAgain(const QString& guardLine);

    std::unique_ptr<LineWatch> holdGuard_;
};

} // namespace standalone
