// The stand-alone program from an empty data folder against the simulated unit, on a virtual X
// display, driven only by pointer events sent to its window from outside. Each row walks one road
// and waits on what can be observed: the router's log lines, the frames the unit reports reading,
// the window's pixels, the window manager's state of the window and the history the program keeps.

#include "StandaloneRoad.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace standalone {
namespace {

const QColor startVehicleRed(0xff, 0x5a, 0x4e);
// How long the waiting screen waits for the car's plan.
constexpr int kWaitingTimeOutMs = 30000;
// What the unit says when the phone closes the link: a hang-up, or a reset its read meets when the
// phone left what the car sent unread.
constexpr const char* kPhoneClosedTheLink = "link: (phone hung up|read failed)";
// The program's word that its window went away.
const QRegularExpression enteredTheBackground("applicationDidEnterBackground");

// The start button of a car that asks to park out is the red "Start vehicle", of any other the
// blue "Continue".
QColor startButtonOf(std::string_view scenario) { return scenario == "park-out" ? startVehicleRed : buttonBlue; }

// Where the rig taps on the screens and pop-ups it meets. A point it waits on for a colour lies on a
// button's face clear of its label, since where the letters fall depends on the font; the bar's icons
// are drawn at fixed places.
const QPoint powerButton{316, 69};
const QPoint backwardButton{30, 250};
const QPoint turnTheVehicleOff{90, 412};
const QPoint stopConfirmationOk{300, 493};
const QPoint timeOutOk{90, 473};
const QPoint haltPopupFace{84, 340};
const QPoint termsExit{60, 674};
const QPoint haltExit{150, 489};
const QPoint timeOutExit{300, 473};
const QPoint resumeCancel{90, 500};
const QPoint getIn{90, 456};
const QPoint exitHalfway{90, 456};
const QPoint endScreenExit{60, 774};
const QPoint cancelHalfway{300, 456};
const QPoint menuButton{360, 69};
const QPoint menuBack{29, 69};

// One road: the unit's scenario, the point of the plan to choose (when the car offers a choice
// and recommends none), whether the link drops while the slider is held, the screen it ends on and
// the code its history row is closed with there (none where the run goes on on that screen).
struct Road {
    const char* name;
    const char* scenario;
    std::optional<QPoint> planChoice;
    bool dropWhileHolding;
    const char* closingScreen;
    const char* historyCode;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

class WholeRoad : public StandaloneRoad, public ::testing::WithParamInterface<Road> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start({"--scenario", GetParam().scenario})); }
};

TEST_P(WholeRoad, FromAFirstStartToTheClosingScreen)
{
    const Road& road = GetParam();
    ASSERT_NO_FATAL_FAILURE(walkToThePlan(startButtonOf(road.scenario)));
    ASSERT_NO_FATAL_FAILURE(driveFromThePlan(road.scenario, road.planChoice));
    if (road.dropWhileHolding) {
        // The finger stays down: the new link must still get no held point, and the car stands.
        unit_->write("drop");
        ASSERT_TRUE(unit_->waitForLine(QRegularExpression("link: dropped by the unit")));
        ASSERT_TRUE(unit_->waitForLine(QRegularExpression("halt BT_LOSS"))) << unit_->allOutput().toStdString();
        ASSERT_TRUE(unit_->waitForLine(QRegularExpression("link: phone connected"))) << unit_->allOutput().toStdString();
        ASSERT_TRUE(unit_->waitForLine(releasedFrame)) << unit_->allOutput().toStdString();
        EXPECT_FALSE(unit_->waitForLine(heldFrame, 2000)) << "the car was driven on after the link dropped";
        window_.release();
        return;
    }
    ASSERT_NO_FATAL_FAILURE(letGo());

    ASSERT_NO_FATAL_FAILURE(waitForTheSliderAtRest());
    holdSlider();
    ASSERT_TRUE(waitWhileHolding(*program_, screen(road.closingScreen))) << program_->allOutput().toStdString();
    window_.release();
    if (!road.historyCode)
        return;

    std::optional<QString> code;
    for (const QDeadlineTimer deadline(kPatienceMs); !code && !deadline.hasExpired(); QThread::msleep(200))
        code = closedHistoryCode();
    EXPECT_EQ(code.value_or("not closed").toStdString(), road.historyCode);
}

const QPoint forwardExit{195, 243};

INSTANTIATE_TEST_SUITE_P(Roads, WholeRoad,
                         ::testing::Values(Road{"park_in", "park-in", {}, false, "parkInCompleted", "N001"},
                                           Road{"park_out", "park-out", forwardExit, false, "parkOutCompleted", "N001"},
                                           Road{"forward_backward", "forward-backward", {}, false, "arrival", nullptr}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// A link that drops while the slider is held: the car halts and the program, linked again at once,
// sends it no held point until the finger presses again.
INSTANTIATE_TEST_SUITE_P(LinkFaults, WholeRoad,
                         ::testing::Values(Road{"dropped_link", "park-in", {}, true, "operating", nullptr}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// The power button while the car stands: it stops and asks whether to resume, and turning the
// vehicle off there, confirmed, stops it and ends the run.
TEST_F(StandaloneRoad, ThePowerButtonInterruptsAndTurningTheVehicleOffEndsTheRun)
{
    ASSERT_NO_FATAL_FAILURE(start({"--scenario", "park-in"}, Start::registered));
    ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
    ASSERT_NO_FATAL_FAILURE(driveFromThePlan("park-in"));
    ASSERT_NO_FATAL_FAILURE(letGo());
    window_.click(powerButton.x(), powerButton.y());
    ASSERT_NO_FATAL_FAILURE(waitForUnit("car: interrupt requested"));
    ASSERT_NO_FATAL_FAILURE(clickPopup(turnTheVehicleOff, 3));
    ASSERT_NO_FATAL_FAILURE(clickPopup(stopConfirmationOk, 2));
    ASSERT_NO_FATAL_FAILURE(waitForUnit("car: end requested"));
    ASSERT_NO_FATAL_FAILURE(waitForScreen("warn，CauseId => USER_SELF"));
    ASSERT_NO_FATAL_FAILURE(waitForUnit("link: the car ends the session"));
}

// Let go after moving forward, the car offers the other direction; the switch turns it and it
// moves on backward to its end.
TEST_F(StandaloneRoad, TheDirectionSwitchTurnsTheCarBetweenHolds)
{
    ASSERT_NO_FATAL_FAILURE(start({"--scenario", "forward-backward"}, Start::registered));
    ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
    ASSERT_NO_FATAL_FAILURE(driveFromThePlan("forward-backward"));
    ASSERT_NO_FATAL_FAILURE(letGo());
    ASSERT_NO_FATAL_FAILURE(clickWhen(backwardButton, buttonBlue));
    ASSERT_NO_FATAL_FAILURE(waitForUnit("car: direction switch: the car turns backward"));
    ASSERT_NO_FATAL_FAILURE(waitForTheSliderAtRest());
    holdSlider();
    ASSERT_NO_FATAL_FAILURE(waitForUnitWhileHolding("csr_request forward-backward operating dist=\\d+ held"));
    ASSERT_TRUE(waitWhileHolding(*program_, screen("arrival"))) << program_->allOutput().toStdString();
    window_.release();
}

// A unit that stops reading while the finger holds the slider: once frames have waited 3 s for it
// the phone counts the link as lost, halts with the lost link's pop-up within the watchdog's 3 s and
// ends the run on its end screen 30 s after the halt.
TEST_F(StandaloneRoad, AUnitThatStopsReadingWhileHoldingHaltsAndEndsTheRunAsALostLink)
{
    constexpr int kWatchdogMs = 3000;
    constexpr int kHaltToEndMs = 30000;
    ASSERT_NO_FATAL_FAILURE(start({"--scenario", "park-in"}, Start::registered));
    ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
    ASSERT_NO_FATAL_FAILURE(driveFromThePlan("park-in"));
    unit_->write("fault stall on");
    ASSERT_TRUE(program_->waitForLine(QRegularExpression("The terminal reads nothing; the link counts as stalled\\.")))
        << program_->allOutput().toStdString();
    ASSERT_TRUE(window_.waitForColour(haltPopupFace.x(), haltPopupFace.y(), popupGrey, kExactly, kWatchdogMs + 1000))
        << "no halt pop-up within the watchdog's time";
    ASSERT_TRUE(program_->waitForLine(screen("warn，CauseId => BT_LOSS"), kHaltToEndMs + kPatienceMs))
        << program_->allOutput().toStdString();
    window_.release();
}

// A car whose counter stops while the finger holds the slider: after 3 s of it the phone halts with
// the pop-up, which takes the held point off the link although the finger stays down, and 3 s after
// the halt it ends the run on the counter's end screen. The car drives long enough to be still moving.
TEST_F(StandaloneRoad, AFrozenVehicleCounterWhileHoldingHaltsTheCarAndEndsTheRun)
{
    constexpr int kFixedToHaltMs = 3000;
    constexpr int kHaltToEndMs = 3000;
    ASSERT_NO_FATAL_FAILURE(start({"--scenario", "park-in", "--drive", "60"}, Start::registered));
    ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
    ASSERT_NO_FATAL_FAILURE(driveFromThePlan("park-in"));
    unit_->write("fault frozen-counter on");
    // The halt without buttons is a shorter pop-up than the lost link's.
    const QPoint buttonlessHaltFace{84, 360};
    ASSERT_TRUE(window_.waitForColour(buttonlessHaltFace.x(), buttonlessHaltFace.y(), popupGrey, kExactly, kFixedToHaltMs + 1000))
        << "no halt pop-up within 3 s of a fixed counter";
    ASSERT_TRUE(unit_->waitForLine(releasedFrame)) << "the unit reads no released frame under the halt\n" << unit_->allOutput().toStdString();
    ASSERT_TRUE(program_->waitForLine(screen("warn，CauseId => COUNTER_ANOMALY"), kHaltToEndMs + kPatienceMs))
        << program_->allOutput().toStdString();
    const QStringList unitLines = unit_->allOutput().split('\n');
    const auto faulted = std::find_if(unitLines.begin(), unitLines.end(),
                                      [](const QString& line) { return line.contains("fault frozen-counter on"); });
    const auto firstReleased = std::find_if(faulted, unitLines.end(),
                                            [](const QString& line) { return releasedFrame.match(line).hasMatch(); });
    EXPECT_TRUE(std::none_of(firstReleased, unitLines.end(), [](const QString& line) { return heldFrame.match(line).hasMatch(); }))
        << "a held frame after the halt";
    window_.release();
}

// The seconds the unit stamps each line with, where it is a frame it read.
std::optional<double> frameTime(const QString& unitLine)
{
    static const QRegularExpression frame("^\\[\\s*([0-9.]+)\\] rx operation ");
    const QRegularExpressionMatch match = frame.match(unitLine);
    return match.hasMatch() ? std::optional<double>(match.captured(1).toDouble()) : std::nullopt;
}

// The console's reader stops while the finger holds the slider, as when the terminal is held with
// Ctrl-S or the `| cat` the output goes through is stopped, and never reads again. Nothing of the
// program waits for it: the frames keep their pace, a halt brings its pop-up, and a stop signal ends
// the program in order, the link closed and the run's history row closed as ended from outside.
TEST_F(StandaloneRoad, AConsoleThatStopsReadingHoldsUpNeitherTheRunNorItsEnd)
{
    constexpr double kLongestFrameGap = 0.5;
    ASSERT_NO_FATAL_FAILURE(
        start({"--scenario", "park-in", "--drive", "60"}, Start::registered, WatchedProcess::Output::stoppableConsole));
    ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
    ASSERT_NO_FATAL_FAILURE(driveFromThePlan("park-in"));
    program_->stopReadingTheConsole();
    const qsizetype stoppedAt = unit_->lines().size();
    // Two seconds of held frames, every line the program writes meanwhile meeting a full console.
    for (int frame = 0; frame < 40; ++frame)
        ASSERT_TRUE(unit_->waitForLine(heldFrame)) << unit_->allOutput().toStdString();
    unit_->write("halt OBSTACLE");
    ASSERT_NO_FATAL_FAILURE(waitForUnit("command 'halt OBSTACLE': ok"));
    EXPECT_TRUE(window_.waitForColour(haltExit.x(), haltExit.y(), popupGrey, kExactly)) << "no halt pop-up";
    window_.release();
    ASSERT_TRUE(unit_->waitForLine(releasedFrame)) << unit_->allOutput().toStdString();

    program_->signal(SIGTERM);
    ASSERT_TRUE(program_->waitForEnd()) << "the program did not end";
    EXPECT_EQ(program_->ending().toStdString(), "with exit code 0");
    ASSERT_NO_FATAL_FAILURE(waitForUnit(kPhoneClosedTheLink));
    std::optional<QString> code;
    for (const QDeadlineTimer deadline(kPatienceMs); !code && !deadline.hasExpired(); QThread::msleep(200))
        code = closedHistoryCode();
    EXPECT_EQ(code.value_or("not closed").toStdString(), "L003");

    const QStringList unitLines = unit_->lines().mid(stoppedAt);
    EXPECT_TRUE(std::none_of(unitLines.begin(), unitLines.end(), [](const QString& line) {
        return line.contains("dead man");
    })) << unitLines.join('\n').toStdString();
    std::optional<double> previous;
    double longestGap = 0;
    for (const QString& line : unitLines)
        if (const std::optional<double> time = frameTime(line)) {
            longestGap = std::max(longestGap, previous ? *time - *previous : 0.0);
            previous = time;
        }
    EXPECT_LE(longestGap, kLongestFrameGap) << "the frames stopped for a while";
}

// A car that senses longer than the phone waits: the waiting screen times out, and OK goes back
// to the start of the run.
TEST_F(StandaloneRoad, TheRequestIdWaitingTimesOutAndOkGoesBackToTheStart)
{
    ASSERT_NO_FATAL_FAILURE(start({"--scenario", "park-in", "--sensing", "40"}, Start::registered));
    ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
    ASSERT_NO_FATAL_FAILURE(waitForUnit("car: start requested: the car senses"));
    ASSERT_NO_FATAL_FAILURE(waitForScreen("requestIdWaiting"));
    ASSERT_NO_FATAL_FAILURE(clickPopup(timeOutOk, 2, kWaitingTimeOutMs + kPatienceMs));
    ASSERT_NO_FATAL_FAILURE(waitForScreen("activation"));
}


// A road that takes a turn off the straight way and the unit's options for it; each walks from the
// program's start to the screen or the link event that shows the turn came out right.
class Detours;
struct Detour {
    const char* name;
    StandaloneRoad::Start startAs;
    QStringList unitOptions;
    void (Detours::*walk)();
};

void PrintTo(const Detour& detour, std::ostream* out) { *out << detour.name; }

class Detours : public StandaloneRoad, public ::testing::WithParamInterface<Detour> {
public:
    // A halt's "Exit", confirmed, ends the run on the end screen with nothing left over it.
    void haltExitOk()
    {
        ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
        ASSERT_NO_FATAL_FAILURE(driveFromThePlan("park-in"));
        unit_->write("halt OBSTACLE");
        ASSERT_NO_FATAL_FAILURE(waitForUnit("command 'halt OBSTACLE': ok"));
        window_.release();
        ASSERT_NO_FATAL_FAILURE(clickPopup(haltExit, 1));
        ASSERT_NO_FATAL_FAILURE(clickPopup(stopConfirmationOk, 2));
        ASSERT_NO_FATAL_FAILURE(waitForScreen("warn，CauseId => USER_SELF"));
        EXPECT_TRUE(window_.waitForColour(endScreenExit.x(), endScreenExit.y(), buttonBlue)) << "a pop-up stays over the end screen";
    }

    // The waiting screen's time-out, "Exit" and "OK": the run ends and the link to the car closes.
    void requestIdTimeOutExitOk()
    {
        ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
        ASSERT_NO_FATAL_FAILURE(waitForScreen("requestIdWaiting"));
        ASSERT_NO_FATAL_FAILURE(clickPopup(timeOutExit, 2, kWaitingTimeOutMs + kPatienceMs));
        ASSERT_NO_FATAL_FAILURE(clickPopup(stopConfirmationOk, 2));
        ASSERT_NO_FATAL_FAILURE(waitForUnit(kPhoneClosedTheLink));
    }

    // Minimised and restored on the terms of use, the road goes on to the plan.
    void minimiseOnTheTerms()
    {
        ASSERT_NO_FATAL_FAILURE(waitForScreen("disclaimer"));
        ASSERT_NO_FATAL_FAILURE(minimiseAndRestore());
        ASSERT_NO_FATAL_FAILURE(walkOnFromTheTermsShown());
        ASSERT_NO_FATAL_FAILURE(waitForScreen("planConfirmation"));
    }

    // Minimised and restored on the naming screen of a registration, the road goes on to the plan.
    void minimiseOnTheNamingScreen()
    {
        ASSERT_NO_FATAL_FAILURE(walkToTheNamingScreen());
        ASSERT_NO_FATAL_FAILURE(minimiseAndRestore());
        ASSERT_NO_FATAL_FAILURE(clickWhen({100, 760}, buttonBlue));
        ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
        ASSERT_NO_FATAL_FAILURE(waitForScreen("planConfirmation"));
    }

    // "Exit" on the terms of use closes the link and sends the window away; opened again, the
    // program goes from the terms to the plan and links to the car without stopping.
    void exitOnTheTermsAndReopen()
    {
        ASSERT_NO_FATAL_FAILURE(tap("disclaimer", termsExit, cardWhite));
        ASSERT_NO_FATAL_FAILURE(waitForUnit(kPhoneClosedTheLink));
        ASSERT_TRUE(program_->waitForLine(enteredTheBackground)) << program_->allOutput().toStdString();
        ASSERT_TRUE(window_.waitUntilMinimised()) << "the window manager does not hold the window minimised";
        ASSERT_TRUE(window_.restore()) << "the window manager did not bring the window back";
        ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
        ASSERT_NO_FATAL_FAILURE(waitForScreen("planConfirmation"));
        ASSERT_NO_FATAL_FAILURE(waitForUnit("link: phone connected"));
    }

    // "我要上车" on the interruption pop-up and "Exit": the car stops half-way for the user to get in.
    void getInAndEndHalfway()
    {
        ASSERT_NO_FATAL_FAILURE(clickPopup(getIn, 3));
        ASSERT_NO_FATAL_FAILURE(clickPopup(exitHalfway, 2));
        ASSERT_NO_FATAL_FAILURE(waitForUnit("car: end half-way requested"));
        ASSERT_NO_FATAL_FAILURE(waitForScreen("arrival"));
    }

    // The power button, "取消": the car goes on when held; the power button again, "我要上车" and
    // "Exit": it stops half-way for the user to get in.
    void resumeAndEndHalfway()
    {
        ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
        ASSERT_NO_FATAL_FAILURE(driveFromThePlan("park-in"));
        ASSERT_NO_FATAL_FAILURE(interrupt());
        ASSERT_NO_FATAL_FAILURE(goOnAndHold());
        ASSERT_NO_FATAL_FAILURE(interrupt());
        ASSERT_NO_FATAL_FAILURE(getInAndEndHalfway());
    }

    // "我要上车", then "Cancel": the car still offers to resume, so its pop-up asks again, and "取消"
    // there lets the next hold move the car.
    void getInCancelAsksAgain()
    {
        ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
        ASSERT_NO_FATAL_FAILURE(driveFromThePlan("park-in"));
        ASSERT_NO_FATAL_FAILURE(interrupt());
        ASSERT_NO_FATAL_FAILURE(clickPopup(getIn, 3));
        ASSERT_NO_FATAL_FAILURE(clickPopup(cancelHalfway, 2));
        ASSERT_NO_FATAL_FAILURE(goOnAndHold());
    }

    // The menu and back on the operating screen at rest, then minimised and restored: the operating
    // screen is back under the interruption pop-up, whose "取消" lets the next hold move the car.
    void menuThenMinimiseOnTheOperatingScreen()
    {
        ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
        ASSERT_NO_FATAL_FAILURE(driveFromThePlan("park-in"));
        ASSERT_NO_FATAL_FAILURE(letGo());
        ASSERT_NO_FATAL_FAILURE(clickWhen(menuButton, cardWhite));
        ASSERT_NO_FATAL_FAILURE(waitForScreen("settings"));
        ASSERT_TRUE(window_.waitForStill(QRect(0, 0, 390, 200))) << "the menu does not come to rest";
        window_.click(menuBack.x(), menuBack.y());
        ASSERT_NO_FATAL_FAILURE(waitForUnit("car: interrupt requested"));
        ASSERT_TRUE(window_.waitForColour(getIn.x(), getIn.y(), popupGrey, kExactly)) << "the interruption pop-up is up";
        ASSERT_NO_FATAL_FAILURE(minimiseAndRestore());
        ASSERT_NO_FATAL_FAILURE(waitForScreen("operating"));
        ASSERT_NO_FATAL_FAILURE(goOnAndHold());
    }

    // Minimised and restored while the waiting screen's time-out asks: its pop-up is back, and "OK"
    // goes on as before: to the start again, or to the plan the car offered while the question was up.
    void minimiseOnTheWaitingTimeOut()
    {
        ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
        ASSERT_NO_FATAL_FAILURE(waitForScreen("requestIdWaiting"));
        ASSERT_TRUE(window_.waitForColour(195, timeOutOk.y() + 8, popupButtonLine, kExactly, kWaitingTimeOutMs + kPatienceMs))
            << "no time-out pop-up";
        ASSERT_NO_FATAL_FAILURE(minimiseAndRestore());
        ASSERT_NO_FATAL_FAILURE(clickPopup(timeOutOk, 2));
        ASSERT_NO_FATAL_FAILURE(waitForScreen("(activation|planConfirmation)"));
    }

    // Minimised and restored on the operating screen, the car interrupted meanwhile: back on the
    // operating screen, "我要上车" and "Exit" stop the car half-way, for the user to get in.
    void minimiseOnTheOperatingScreenAndGetIn()
    {
        ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
        ASSERT_NO_FATAL_FAILURE(driveFromThePlan("park-in"));
        ASSERT_NO_FATAL_FAILURE(letGo());
        window_.minimise();
        ASSERT_NO_FATAL_FAILURE(waitForUnit("car: interrupt requested"));
        // The car's offer to resume reached the program while the window was away.
        ASSERT_TRUE(program_->waitForLine(QRegularExpression("backgroundTranstionId：\\(reqDisplayId: RESUME")))
            << program_->allOutput().toStdString();
        window_.restore();
        ASSERT_NO_FATAL_FAILURE(waitForScreen("operating"));
        ASSERT_NO_FATAL_FAILURE(getInAndEndHalfway());
    }

    // The unit away from the terms of use on, so the run waits on Connecting; minimised and
    // restored there, the program is back on Connecting, and the unit, back, is asked to start.
    void minimiseOnConnectingAndTheUnitComesBack()
    {
        ASSERT_NO_FATAL_FAILURE(waitForScreen("disclaimer"));
        unit_.reset();
        ASSERT_NO_FATAL_FAILURE(clickWhen({230, 674}, buttonBlue));
        ASSERT_NO_FATAL_FAILURE(waitForScreen("touchPreConfirmation"));
        ASSERT_TRUE(window_.waitForColour(195, 628, touchBoxGrey));
        ASSERT_TRUE(window_.waitForStill(QRect(135, 570, 117, 117)));
        scratchTheTouchBox();
        ASSERT_NO_FATAL_FAILURE(waitForScreen("connecting"));
        ASSERT_NO_FATAL_FAILURE(minimiseAndRestore());
        ASSERT_TRUE(program_->waitForLine(QRegularExpression("applicationDidBecomeActive"))) << program_->allOutput().toStdString();
        ASSERT_NO_FATAL_FAILURE(startUnit({}));
        ASSERT_NO_FATAL_FAILURE(waitForScreen("activation"));
        const QStringList lines = program_->allOutput().split('\n');
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const QString& line) { return screen("blank").match(line).hasMatch(); }))
            << "Connecting was left for the Blank screen";
    }

protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(GetParam().unitOptions, GetParam().startAs)); }

    // Each step waits on what the window manager keeps for the window, and the program on its word
    // that it heard of it, so a failure says which of them did not come.
    void minimiseAndRestore()
    {
        ASSERT_TRUE(window_.minimise()) << "the window manager did not minimise the window";
        ASSERT_TRUE(program_->waitForLine(enteredTheBackground))
            << "the window manager minimised the window; the program did not enter the background\n"
            << program_->allOutput().toStdString();
        ASSERT_TRUE(window_.restore()) << "the window manager did not bring the window back";
    }

    // "取消" on the interruption pop-up, then the finger on the slider again moves the car; it stays down.
    void goOnAndHold()
    {
        ASSERT_NO_FATAL_FAILURE(clickPopup(resumeCancel, 3));
        ASSERT_NO_FATAL_FAILURE(waitForUnit("car: resume requested"));
        ASSERT_NO_FATAL_FAILURE(waitForTheSliderAtRest());
        holdSlider();
        ASSERT_NO_FATAL_FAILURE(waitForUnitWhileHolding("csr_request park-in operating dist=\\d+ held"));
    }

    // The finger off the slider, then the power button.
    void interrupt()
    {
        ASSERT_NO_FATAL_FAILURE(letGo());
        window_.click(powerButton.x(), powerButton.y());
        ASSERT_NO_FATAL_FAILURE(waitForUnit("car: interrupt requested"));
    }
};

TEST_P(Detours, TakeTheirTurnAndGoOn) { ASSERT_NO_FATAL_FAILURE((this->*GetParam().walk)()); }

using Start = StandaloneRoad::Start;
const QStringList longDrive{"--scenario", "park-in", "--drive", "60"};

INSTANTIATE_TEST_SUITE_P(Turns, Detours,
                         ::testing::Values(Detour{"resume_and_end_half_way", Start::registered, longDrive, &Detours::resumeAndEndHalfway},
                                           Detour{"halt_exit_ok", Start::registered, longDrive, &Detours::haltExitOk},
                                           Detour{"request_id_time_out_exit_ok", Start::registered, {"--sensing", "40"},
                                                  &Detours::requestIdTimeOutExitOk},
                                           Detour{"minimise_on_the_terms", Start::registered, {}, &Detours::minimiseOnTheTerms},
                                           Detour{"minimise_on_the_naming_screen", Start::first, {}, &Detours::minimiseOnTheNamingScreen},
                                           Detour{"exit_on_the_terms_and_reopen", Start::registered, {}, &Detours::exitOnTheTermsAndReopen},
                                           Detour{"minimise_on_the_operating_screen_get_in", Start::registered, longDrive,
                                                  &Detours::minimiseOnTheOperatingScreenAndGetIn},
                                           Detour{"minimise_on_connecting_unit_back", Start::registered, {},
                                                  &Detours::minimiseOnConnectingAndTheUnitComesBack},
                                           Detour{"get_in_cancel_asks_again", Start::registered, longDrive, &Detours::getInCancelAsksAgain},
                                           Detour{"menu_then_minimise_on_the_operating_screen", Start::registered, longDrive,
                                                  &Detours::menuThenMinimiseOnTheOperatingScreen},
                                           Detour{"minimise_on_the_waiting_time_out", Start::registered, {"--sensing", "40"},
                                                  &Detours::minimiseOnTheWaitingTimeOut}),
                         [](const ::testing::TestParamInfo<Detour>& info) { return std::string(info.param.name); });

} // namespace
} // namespace standalone
