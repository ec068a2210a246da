/*
 * Drives one end-to-end road: it starts a scaled display, a simulated unit process and the program
 * under test in a private folder and environment, then walks the program's screens. It clicks
 * fixed points once they show an expected colour and waits for log lines. start must run first. It
 * fills environment_, which startUnit reuses, and creates program_ and holdGuard_, which later
 * steps dereference. Screen changes are read from the program's log and the unit's reactions from
 * the unit's log. While the slider is held, waitWhileHolding also watches the guard and presses
 * again when it reports that the hold ended.
 */
#include "StandaloneRoad.h"

#include "support/ClosedHistory.h"
#include "support/RegisteredUnit.h"

#include <QDeadlineTimer>
#include <QRect>

#include <cstdio>

namespace standalone {

// Unset, non-numeric, zero or negative values give 1; for example "2" gives 2 and "0" gives 1.
int drawingScale()
{
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("QT_SCALE_FACTOR", &ok);
    return ok && scale > 0 ? scale : 1;
}

// The name must be followed by end of line or a full-width comma, so "registration" does not match
// a line naming "registrationDevices".
QRegularExpression screen(const QString& name) { return QRegularExpression("迁移到了" + name + "($|，)"); }

// window_ opens on display_'s name, so display_ must be declared before window_ for this
// initialiser order to hold.
StandaloneRoad::StandaloneRoad() : display_(drawingScale()), window_(display_.name(), drawingScale()) {}

void StandaloneRoad::start(const QStringList& unitOptions, Start startAs, WatchedProcess::Output programOutput)
{
    ASSERT_TRUE(folder_.isValid());
    // Registration is written into the data folder before the unit or the program starts.
    if (startAs == Start::registered)
        testing_support::registerTheUnit(dataFolder());
    // A bare ":" means the display got no number.
    ASSERT_FALSE(display_.name() == ":") << "Xvfb did not start";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The inherited platform override is dropped so the program uses the DISPLAY set below.
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("DISPLAY", display_.name());
    environment.insert("TOLVANE_DATA_DIR", dataFolder());
    environment.insert("TOLVANE_ACCESSORY_DIR", folder_.filePath("accessories"));
    environment.insert("XDG_RUNTIME_DIR", folder_.path());
    environment.insert("TOLVANE_NMEA_LOG", TOLVANE_NMEA_DRIVE);
    environment.insert("TOLVANE_LOCATION_AUTHORIZATION", "authorizedWhenInUse");
    // Kept for startUnit, which reuses it for every unit start.
    environment_ = environment;
    // The unit must report ready before the program starts.
    ASSERT_NO_FATAL_FAILURE(startUnit(unitOptions));
    program_ = std::make_unique<WatchedProcess>(TOLVANE_PROGRAM, QStringList{}, environment,
                                                folder_.filePath("program.log"), programOutput);
    // holdGuard_ collects the program's holdGuardEnded lines, which holdSlider and
    // waitWhileHolding consume.
    holdGuard_ = std::make_unique<LineWatch>(*program_, holdGuardEnded);
    ASSERT_TRUE(window_.findWindow("Tolvane Control")) << program_->allOutput().toStdString();
}

void StandaloneRoad::startUnit(const QStringList& unitOptions)
{
    // Each start gets its own log (unit-1.log, unit-2.log, ...), so a restart never overwrites an
    // earlier log.
    const QString log = folder_.filePath(QString("unit-%1.log").arg(++unitStarts_));
    unit_ = std::make_unique<WatchedProcess>(TOLVANE_VEHICLE_SIM, QStringList{"--dir", folder_.filePath("accessories")} + unitOptions,
                                             environment_, log);
    ASSERT_TRUE(unit_->waitForLine(QRegularExpression("unit VIN0001 ready"))) << unit_->allOutput().toStdString();
}

void StandaloneRoad::TearDown()
{
    // A failed road keeps the program's and the unit's whole output and its data folder.
    if (HasFailure()) {
        folder_.setAutoRemove(false);
        std::printf("output and data kept in %s\n", qPrintable(folder_.path()));
    }
}

void StandaloneRoad::waitForScreen(const QString& name)
{
    ASSERT_TRUE(program_->waitForLine(screen(name))) << name.toStdString() << "\n" << program_->allOutput().toStdString();
}

void StandaloneRoad::clickWhen(QPoint point, QColor colour)
{
    ASSERT_TRUE(window_.waitForColour(point.x(), point.y(), colour)) << "nothing to click at " << point.x() << "," << point.y();
    // Waits until an 8-pixel band across the 390-wide window, centred on the click row, stops
    // changing, so the click does not land mid-transition.
    ASSERT_TRUE(window_.waitForStill(QRect(0, point.y() - 4, 390, 8))) << "the screen does not come to rest";
    window_.click(point.x(), point.y());
}

void StandaloneRoad::waitForUnit(const QString& line)
{
    ASSERT_TRUE(unit_->waitForLine(QRegularExpression(line))) << line.toStdString() << "\n" << unit_->allOutput().toStdString();
}

void StandaloneRoad::clickPopup(QPoint point, int buttons, int patienceMs)
{
    // For two buttons, it checks the button line at x 195, 8 pixels below point: point (100, 500)
    // checks (195, 508). Otherwise it checks point itself for popupGrey. Either way clickWhen then
    // requires popupGrey at point.
    const QPoint face = buttons == 2 ? QPoint(195, point.y() + 8) : point;
    ASSERT_TRUE(window_.waitForColour(face.x(), face.y(), buttons == 2 ? popupButtonLine : popupGrey, kExactly, patienceMs))
        << "no pop-up at " << point.x() << "," << point.y();
    ASSERT_NO_FATAL_FAILURE(clickWhen(point, popupGrey));
}

void StandaloneRoad::tap(const QString& name, QPoint point, QColor colour)
{
    ASSERT_NO_FATAL_FAILURE(waitForScreen(name));
    ASSERT_NO_FATAL_FAILURE(clickWhen(point, colour));
}

void StandaloneRoad::walkToTheNamingScreen()
{
    ASSERT_NO_FATAL_FAILURE(pageThroughTheFirstTutorial());
    ASSERT_NO_FATAL_FAILURE(tap("firstRegistration", {60, 696}));
    ASSERT_NO_FATAL_FAILURE(tap("registrationDevices", {330, 307}, cardWhite));
    ASSERT_NO_FATAL_FAILURE(tap("connectionCompletionForRegistration", {100, 760}));
    ASSERT_NO_FATAL_FAILURE(waitForScreen("registration"));
}

void StandaloneRoad::walkToThePlan(QColor startButton)
{
    ASSERT_NO_FATAL_FAILURE(walkToTheNamingScreen());
    ASSERT_NO_FATAL_FAILURE(clickWhen({100, 760}, buttonBlue));
    ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan(startButton));
}

void StandaloneRoad::walkFromTheTermsToThePlan(QColor startButton)
{
    ASSERT_NO_FATAL_FAILURE(waitForScreen("disclaimer"));
    ASSERT_NO_FATAL_FAILURE(walkOnFromTheTermsShown(startButton));
}

void StandaloneRoad::walkOnFromTheTermsShown(QColor startButton)
{
    ASSERT_NO_FATAL_FAILURE(clickWhen({230, 674}, buttonBlue));
    ASSERT_NO_FATAL_FAILURE(waitForScreen("touchPreConfirmation"));
    ASSERT_TRUE(window_.waitForColour(195, 628, touchBoxGrey));
    ASSERT_TRUE(window_.waitForStill(QRect(135, 570, 117, 117)));
    scratchTheTouchBox();
    ASSERT_NO_FATAL_FAILURE(tap("activation", {100, 696}, startButton));
}

void StandaloneRoad::pageThroughTheFirstTutorial()
{
    ASSERT_NO_FATAL_FAILURE(waitForScreen("firstTutorialFlow"));
    const QPoint start{100, 766};
    // At most nine swipes. The loop ends early once (100, 766) shows buttonBlue within tolerance
    // 24, checked without waiting. Each swipe runs right to left along y 500 after that band
    // settles.
    for (int page = 1; page < 10 && !window_.waitForColour(start.x(), start.y(), buttonBlue, 24, 0); ++page) {
        ASSERT_TRUE(window_.waitForStill(QRect(0, 496, 390, 8))) << "the tutorial's page does not come to rest";
        window_.stroke({{340, 500}, {300, 500}, {200, 500}, {100, 500}, {40, 500}});
    }
    ASSERT_NO_FATAL_FAILURE(clickWhen(start, buttonBlue));
}

// One finger over the grey box through a grid of points 30 apart, each move sent on its own.
// The window system merges pointer moves that come faster than the program reads them and the
// test counts only the points it is given: a path sent in one burst reached it as a dozen points
// in a line. Every cell is within reach of several points, so a few merged moves still pass.
void StandaloneRoad::scratchTheTouchBox() const
{
    // The grid is 4 by 4: x and y each take four values, so there are 16 separate moves after the
    // press.
    window_.press(140, 575);
    for (int y = 585; y <= 675; y += 30)
        for (int x = 150; x <= 240; x += 30)
            window_.moveTo(x, y);
    window_.release();
}

void StandaloneRoad::driveFromThePlan(const char* scenario, std::optional<QPoint> planChoice)
{
    ASSERT_NO_FATAL_FAILURE(waitForScreen("planConfirmation"));
    // Without a choice, the plan already shown is confirmed.
    if (planChoice) {
        ASSERT_NO_FATAL_FAILURE(clickWhen(*planChoice, buttonBlue));
    }
    ASSERT_NO_FATAL_FAILURE(clickWhen({165, 766}, buttonBlue));
    ASSERT_NO_FATAL_FAILURE(waitForScreen("operating"));
    ASSERT_NO_FATAL_FAILURE(waitForTheSliderAtRest());
    // The press stays down; the caller must call letGo to release it.
    holdSlider();
    ASSERT_TRUE(waitWhileHolding(*unit_, heldFrame)) << unit_->allOutput().toStdString();
    // Any distance digits are accepted, and the scenario name must match exactly.
    ASSERT_NO_FATAL_FAILURE(waitForUnitWhileHolding(QString("csr_request %1 operating dist=\\d+ held").arg(scenario)));
}

void StandaloneRoad::letGo()
{
    window_.release();
    // The unit must log releasedFrame after the finger lifts.
    ASSERT_TRUE(unit_->waitForLine(releasedFrame)) << unit_->allOutput().toStdString();
}

void StandaloneRoad::waitForTheSliderAtRest() const
{
    ASSERT_TRUE(window_.waitForColour(175, 771, buttonBlue)) << "no slider";
    ASSERT_TRUE(window_.waitForStill(QRect(0, 767, 390, 8))) << "the slider does not come to rest";
}

void StandaloneRoad::holdSlider()
{
    // A hold the guard ended before this press is over already.
    holdGuard_->skipWritten();
    // Presses the slider's centre and drags it up in four steps, from 771 to 630.
    window_.press(195, 771);
    for (const int y : {740, 700, 660, 630})
        window_.moveTo(195, y);
}

std::optional<QString> StandaloneRoad::waitWhileHolding(WatchedProcess& process, const QRegularExpression& pattern, int patienceMs)
{
    // How long the rig looks for the line before it looks at the guard again.
    constexpr int kGlanceMs = 100;
    const QDeadlineTimer deadline(patienceMs);
    // A line found returns at once. Otherwise it gives up only after the deadline expires or the
    // process exits, so one glance may run up to 100 ms past the deadline.
    for (;;) {
        if (std::optional<QString> line = process.waitForLine(pattern, kGlanceMs))
            return line;
        if (const std::optional<QString> guardLine = holdGuard_->next()) {
            pressAgain(*guardLine);
            // A fatal assertion inside pressAgain only returns from pressAgain, so it is checked
            // here to stop waiting.
            if (HasFatalFailure())
                return std::nullopt;
        }
        if (deadline.hasExpired() || !process.running())
            return std::nullopt;
    }
}

void StandaloneRoad::waitForUnitWhileHolding(const QString& line)
{
    ASSERT_TRUE(waitWhileHolding(*unit_, QRegularExpression(line))) << line.toStdString() << "\n" << unit_->allOutput().toStdString();
}

void StandaloneRoad::pressAgain(const QString& guardLine)
{
    std::printf("The program ended the hold while the finger held the slider; the finger lifts and presses again. "
                "The program said: %s\n",
                qPrintable(guardLine));
    std::fflush(stdout);
    // Lifting first lets the slider return to rest, which waitForTheSliderAtRest requires before
    // the new press.
    window_.release();
    ASSERT_NO_FATAL_FAILURE(waitForTheSliderAtRest());
    holdSlider();
}

// Read from a copy of the store: a reader of the store itself holds a lock the program's own
// writes fail on ("database is locked").
std::optional<QString> StandaloneRoad::closedHistoryCode() const
{
    return testing_support::newestClosedHistoryCode(dataFolder(), folder_.path());
}

std::optional<int> StandaloneRoad::earlierRunsWithoutACode() const
{
    // Reads with the same data folder and copy folder as closedHistoryCode.
    return testing_support::earlierRunsWithoutACode(dataFolder(), folder_.path());
}

std::optional<QString> StandaloneRoad::newestHistoryCode() const
{
    return testing_support::newestHistoryCode(dataFolder(), folder_.path());
}

} // namespace standalone
