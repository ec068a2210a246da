#include "RandomWalk.h"

#include "RunStartRule.h"

#include "OtherWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QThread>
#include <QTime>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace standalone {
namespace {

const QStringList kScenarios{"park-in", "park-out", "forward-backward"};
// Halts the car says in its control-state request. Those of its verification message are left out:
// "Resume" on ABNORMAL_KEY_IN_CAR starts the run again from the activation screen, under a car that
// still halts, which the walk's rules do not know.
const QStringList kHaltCauses{"OBSTACLE", "OPEN_DOOR", "OUT_AREA", "KEY_IN_CAR", "ROUTE_LOST", "CAN_LOSS"};
// The halts whose pop-up only tells, with "确定": once told, the car waits for its cause to go.
// Every other halt asks, with "Exit", as long as it lasts.
const QStringList kToldHalts{"BT_LOSS", "OUT_AREA", "CAN_LOSS", "WRONG_WAY", "KEYS_NO_DETECT"};
const QStringList kStopCauses{"VEHICLE_FAIL_OUT", "LOSE_PATH", "USER_DRIVE", "TIMEOUT_CONTROL"};
const QStringList kObstaclePlaces{"FRONT_LEFT", "FRONT_RIGHT_SIDE", "REAR_LEFT_CENTER", "REAR_RIGHT"};
const QStringList kObstacleBands{"SHORT", "MIDDLE", "LONG", "NONE"};

// Where the walk taps on the bar at the top of the screens.
const QPoint kBack{29, 69};
const QPoint kPower{316, 69};
const QPoint kMenu{360, 69};
const QRect kBar(0, 40, 390, 60);
// The menu's "Edit the registered vehicle information", and "+" on the registered vehicles.
const QPoint kEditVehicles{100, 232};
const QPoint kAddVehicle{338, 792};

// A screen's own buttons, by the router's name of the screen.
struct ScreenButton {
    const char* screen;
    const char* name;
    QPoint point;
    int weight;
};
const ScreenButton kScreenButtons[] = {
    {"disclaimer", "Agree", {230, 674}, 20},
    {"disclaimer", "Exit", {110, 674}, 1},
    {"activation", "the start button", {195, 696}, 20},
    {"activation", "Change vehicle", {195, 764}, 2},
    {"connectionConfirmation", "Connect", {195, 764}, 20},
    {"planConfirmation", "Continue", {256, 766}, 20},
    {"planConfirmation", "Stop", {80, 766}, 3},
    {"firstRegistration", "Exit", {195, 764}, 10},
    {"settings", "Tutorial", {45, 290}, 3},
    {"settings", "Operation history", {85, 339}, 3},
};

// The plans a car offers to choose among, by scenario.
struct PlanChoice {
    const char* scenario;
    const char* name;
    QPoint point;
};
const PlanChoice kPlanChoices[] = {
    {"park-out", "exit to the left", {105, 243}},
    {"park-out", "exit straight", {195, 243}},
    {"park-out", "exit to the right", {285, 243}},
    {"forward-backward", "forward", {195, 243}},
    {"forward-backward", "backward", {195, 599}},
};

// The pop-ups a walk meets, told apart by their buttons and where their face starts and ends.
struct PopupKind {
    int top;
    int bottom;
    QStringList buttons;
};
const PopupKind kPopupKinds[] = {
    {322, 521, {"关闭车辆电源", "我要上车", "取消"}},
    {366, 477, {"Exit", "Cancel"}},
    {349, 494, {"OK", "Exit"}},
    {329, 514, {"Cancel", "OK"}},
    {326, 517, {"确定"}},
    {356, 488, {"Cancel", "OK"}},
};

// The end screens: the run is over there.
bool isEndScreen(const QString& screen)
{
    return screen == "warn" || screen == "igonWarn" || screen == "parkInCompleted" || screen == "parkOutCompleted";
}

// The screens of the run itself, where the car's question must be asked; the menu and its pages
// are detours from them.
bool isRunScreen(const QString& screen)
{
    return screen == "activation" || screen == "requestIdWaiting" || screen == "planConfirmation" || screen == "operating" ||
           screen == "arrival";
}

bool isMenuPage(const QString& screen) { return screen == "firstTutorialFlow" || screen == "operationHistory"; }

// The screens that lead the car's manoeuvre up to its end point.
bool isManoeuvreScreen(const QString& screen)
{
    return screen == "activation" || screen == "requestIdWaiting" || screen == "planConfirmation" || screen == "operating";
}

// The screens that do not follow the car: a stop told while one shows, shows at the user's next step.
bool followsNoCar(const QString& screen) { return screen == "disclaimer" || screen == "touchPreConfirmation"; }

// The screens that take a run on from its terms of use toward the car's manoeuvre.
bool takesTheRunOn(const QString& screen)
{
    return screen == "touchPreConfirmation" || screen == "connecting" || isRunScreen(screen);
}

// Where a run that is over rests until the user begins the next one: the first screen, the terms of
// use it leads to, the screen of the tutorial's restart, or an end screen.
bool isBeforeARun(const QString& screen)
{
    return screen == "preConfirmation" || screen == "disclaimer" || screen == "connectionConfirmation" || screen == "firstRegistration";
}

// The screens of the run before the car's manoeuvre, where the menu's vehicle rows act.
bool allowsARegistration(const QString& screen) { return screen == "touchPreConfirmation" || screen == "activation"; }

// The buttons that begin the next run.
bool beginsARun(const QString& button) { return button == "Agree" || button == "Connect"; }

bool startsTheCar(const QString& button) { return button == "the start button"; }

bool isOver(const QString& phase) { return phase == "completed" || phase == "ended-half-way" || phase == "stopped"; }

const QRegularExpression carHeldOrDone("tx csr_request \\S+ (operating dist=\\d+ held|completed)");
const QRegularExpression never("(?!)");

bool sameLook(const WindowLook& a, const WindowLook& b)
{
    return a.popup() == b.popup() && a.veiled() == b.veiled() && a.black() == b.black() && a.showsBack() == b.showsBack() &&
           a.showsMenu() == b.showsMenu() && a.showsPower() == b.showsPower();
}

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

void RandomWalk::walk(const Plan& plan)
{
    random_.seed(plan.seed);
    scale_ = drawingScale();
    const QStringList unitOptions = chooseUnitOptions();
    say(QString("walk seed=%1 scale=%2: unit options %3").arg(plan.seed).arg(scale_).arg(unitOptions.join(' ')));
    ASSERT_NO_FATAL_FAILURE(start(unitOptions, Start::registered));
    programWatch_ = std::make_unique<ProgramWatch>(*program_);
    unitWatch_ = std::make_unique<UnitWatch>(*unit_);
    ASSERT_NO_FATAL_FAILURE(waitForScreen("disclaimer"));

    QElapsedTimer clock;
    clock.start();
    QString ending = "its step budget";
    for (int step = 1; step <= plan.steps; ++step) {
        if (plan.deadline.hasExpired()) {
            ending = "the walk's time";
            break;
        }
        observe();
        const WindowLook look = settledLook();
        const QList<UserAction> actions = actionsNow(look);
        const UserAction& action = pick(actions);
        const QString screen = programWatch_->screen() + (programWatch_->screenDetail().isEmpty() ? "" : " " + programWatch_->screenDetail());
        const QString line = QString("%1. %2 [%3 | car %4 | %5%6] %7")
                                 .arg(step)
                                 .arg(QTime::currentTime().toString("HH:mm:ss.zzz"))
                                 .arg(screen, unitWatch_->describe(), look.describe(), fingerDown_ ? " | finger down" : "", action.name);
        steps_.append(line);
        say(line);
        ++tally_[action.kind];
        action.take();
        if (HasFatalFailure())
            return;
        if (!failure_)
            check();
        if (failure_) {
            ending = "a broken rule";
            break;
        }
    }
    if (fingerDown_)
        window_.release();
    QStringList kinds;
    for (auto kind = tally_.cbegin(); kind != tally_.cend(); ++kind)
        kinds << QString("%1 %2").arg(kind.key()).arg(kind.value());
    say(QString("walk seed=%1 scale=%2: %3 actions in %4 s, ended by %5%6; actions by kind: %7")
            .arg(plan.seed)
            .arg(scale_)
            .arg(steps_.size())
            .arg(clock.elapsed() / 1000)
            .arg(ending, failure_ ? ": " + *failure_ : QString(), kinds.join(", ")));
    for (const QString& seen : notes_)
        say(QString("walk seed=%1 scale=%2 note: %3").arg(plan.seed).arg(scale_).arg(seen));
    if (failure_)
        report(plan, unitOptions);
}

// Each scenario, a drive long enough to stop, halt and leave on the way and sometimes short
// enough to finish, and now and then a car that senses past the waiting screen's time-out, stops
// when let go too long or keeps its session past the completed screen's time-out.
QStringList RandomWalk::chooseUnitOptions()
{
    QStringList options{"--scenario", kScenarios[between(0, 2)]};
    const int drive = between(1, 6);
    options << "--drive" << (drive == 1 ? "6" : drive <= 3 ? "20" : "60");
    const int sensing = between(1, 16);
    if (sensing <= 2)
        options << "--sensing" << "8";
    else if (sensing <= 5)
        options << "--sensing" << "40";
    else if (sensing == 6)
        options << "--sensing" << "300";
    if (between(1, 8) == 1)
        options << "--control-timeout" << "20";
    if (between(1, 8) == 1)
        options << "--keep-session" << "15";
    return options;
}

int RandomWalk::between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

void RandomWalk::observe()
{
    programWatch_->readOn();
    unitWatch_->readOn();
    takeStopsTold();
    const QString& screen = programWatch_->screen();
    if (screen != "requestIdWaiting" && screen != "blank")
        timeOutAsked_ = false;
    // The end screen of a stop told while the terms or the touch test showed is the end of the run
    // the user went on to, which shows no screen of its own before it.
    if (stopWhileDeaf_ && isEndScreen(screen) && !runOver_)
        runUnderWay_ = true;
    if (isRunScreen(screen) && !runOver_)
        runUnderWay_ = true;
    if (runUnderWay_ && (isEndScreen(screen) || isBeforeARun(screen))) {
        runOver_ = true;
        runUnderWay_ = false;
        carStopsByTheEnd_ = unitWatch_->stops();
        if (!ending_)
            ending_ = screen + (programWatch_->screenDetail().isEmpty() ? "" : " " + programWatch_->screenDetail());
    }
    if (runOver_ && (screen == "parkInCompleted" || screen == "parkOutCompleted"))
        endedNormally_ = true;
    if (!carEnding_ && unitWatch_->endings() > carEndingsBefore_) {
        carEnding_ = unitWatch_->describe();
        carStartsAtItsEnd_ = unitWatch_->starts();
    }
}

void RandomWalk::takeStopsTold()
{
    const QList<ProgramWatch::ToldStop>& told = programWatch_->stopsTold();
    for (; stopsLookedAt_ < told.size(); ++stopsLookedAt_) {
        if (!stopWhileDeaf_ && followsNoCar(told[stopsLookedAt_].screen)) {
            stopWhileDeaf_ = told[stopsLookedAt_];
            stopsBeforeTheOneWhileDeaf_ = stopsLookedAt_;
        }
    }
}

// The user begins the next run: the rows of the runs before are closed, and what the walk knew of
// the last one's end no longer holds.
void RandomWalk::beginTheNextRun()
{
    if (const std::optional<int> open = earlierRunsWithoutACode(); open && *open > 0)
        return fail(QString("%1 history row(s) of ended runs have no close code as the next run begins").arg(*open));
    runOver_ = endedNormally_ = false;
    ending_.reset();
    carEnding_.reset();
    carEndingsBefore_ = unitWatch_->endings();
    carStopsBefore_ = carStopsByTheEnd_;
    programStopsBefore_ = programWatch_->stops();
    carToldSinceTheRunBegan_ = false;
    // A stop told while this run's terms showed is this run's end, which Agree leads to.
    if (stopWhileDeaf_) {
        programStopsBefore_ = stopsBeforeTheOneWhileDeaf_;
        carEnding_ = QString("stopped (%1) while the terms of use showed").arg(stopWhileDeaf_->cause);
        carStartsAtItsEnd_ = unitWatch_->starts();
    }
}

// Nothing of a run before comes back to a run whose car was told nothing since it began.
void RandomWalk::startTheCar(QPoint point)
{
    constexpr int kToThePlanMs = 5000;
    const int shownBefore = programWatch_->screensShown();
    const bool carOnlyAnswers = !carToldSinceTheRunBegan_ && !bluetoothOff_ && unitWatch_->linked();
    tapWhenStill(point);
    if (!carOnlyAnswers)
        return;
    const bool planShown = waitForRoute("planConfirmation", kToThePlanMs);
    if (const auto broken = brokenRunStart(programWatch_->screensShownSince(shownBefore), planShown, newestHistoryCode()))
        fail(*broken);
}

// A pop-up coming up or a screen sliding in is read once two pictures a moment apart agree.
WindowLook RandomWalk::settledLook()
{
    constexpr int kApartMs = 200;
    const QDeadlineTimer deadline(3000);
    std::optional<WindowLook> last;
    for (;;) {
        WindowLook look(window_.picture(), scale_);
        if ((last && sameLook(*last, look)) || deadline.hasExpired())
            return look;
        last = std::move(look);
        QThread::msleep(kApartMs);
    }
}

std::optional<WindowLook> RandomWalk::waitForLook(const std::function<bool(const WindowLook&)>& wanted, int patienceMs)
{
    const QDeadlineTimer deadline(patienceMs);
    do {
        observe();
        WindowLook look = settledLook();
        if (wanted(look))
            return look;
    } while (!deadline.hasExpired());
    return std::nullopt;
}

bool RandomWalk::waitForRoute(const QString& screen, int patienceMs)
{
    constexpr int kPollMs = 50;
    const QDeadlineTimer deadline(patienceMs);
    do {
        observe();
        if (programWatch_->screen() == screen)
            return true;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return false;
}

const UserAction& RandomWalk::pick(const QList<UserAction>& actions)
{
    std::vector<int> weights;
    for (const UserAction& action : actions)
        weights.push_back(action.weight);
    std::discrete_distribution<qsizetype> choose(weights.begin(), weights.end());
    return actions[choose(random_)];
}

QList<UserAction> RandomWalk::actionsNow(const WindowLook& look)
{
    QList<UserAction> actions;
    addCarEvents(actions);
    if (window_.isMinimised()) {
        actions.append({"bring the window back from the task bar", "window", 30, [this] { window_.restore(); }});
        return actions;
    }
    if (fingerDown_) {
        actions.append({"lift the finger", "hold", 30, [this] { liftFinger(); }});
        actions.append({"keep holding", "hold", 25, [this] { keepHolding(); }});
        const int awayMs = between(1000, 4000);
        actions.append({QString("minimise with the finger down, restore after %1 ms").arg(awayMs), "window", 2,
                        [this, awayMs] { minimiseAndRestore(awayMs); }});
        return actions;
    }
    addWindowActions(actions, look);
    if (const std::optional<Popup>& popup = look.popup()) {
        const QStringList names = popupButtonNames(*popup);
        for (qsizetype i = 0; i < popup->buttons.size(); ++i) {
            const QPoint point = popup->buttons[i];
            actions.append({"pop-up: " + names[i], "pop-up", 12, [this, point] { answerThePopup(point); }});
        }
        return actions;
    }
    // Taps on a veil land nowhere.
    if (!look.veiled())
        addScreenActions(actions, look);
    return actions;
}

void RandomWalk::addWindowActions(QList<UserAction>& actions, const WindowLook& look)
{
    const int awayMs = between(1000, 5000);
    actions.append({QString("minimise, restore after %1 ms").arg(awayMs), "window", 6, [this, awayMs] { minimiseAndRestore(awayMs); }});
    actions.append({QString("switch to another desktop, back after %1 ms").arg(awayMs), "window", 4,
                    [this, awayMs] { switchDesktopAndBack(awayMs); }});
    actions.append({QString("another window in front, the program's back after %1 ms").arg(awayMs), "window", 2,
                    [this, awayMs] { otherWindowInFront(awayMs); }});
    const int waitMs = between(2000, 10000);
    actions.append({QString("look for %1 ms").arg(waitMs), "wait", 3, [waitMs] { QThread::msleep(waitMs); }});
    actions.append({"two of leaving and the menu in a row", "window", 2, [this, look] { twoInARow(look); }});
}

void RandomWalk::addScreenActions(QList<UserAction>& actions, const WindowLook& look)
{
    const QString& screen = programWatch_->screen();
    for (const ScreenButton& button : kScreenButtons)
        if (screen == button.screen)
            actions.append({button.name, "screen", button.weight,
                            [this, point = button.point, begins = beginsARun(button.name), starts = startsTheCar(button.name)] {
                                if (begins)
                                    beginTheNextRun();
                                if (starts)
                                    startTheCar(point);
                                else
                                    tapWhenStill(point);
                            }});
    if (screen == "touchPreConfirmation")
        actions.append({"rub the touch test's box", "screen", 20, [this] { scratch(); }});
    if (screen == "planConfirmation")
        for (const PlanChoice& choice : kPlanChoices)
            if (unitWatch_->scenario() == choice.scenario)
                actions.append({QString("plan: ") + choice.name, "screen", 8, [this, point = choice.point] { tapWhenStill(point); }});
    if (screen == "operating") {
        actions.append({"hold the slider", "hold", 30, [this] { pressAndHold(); }});
        if (unitWatch_->scenario() == "forward-backward")
            actions.append({"the direction button", "screen", 4, [this] { tapWhenStill({30, 250}); }});
    }
    if (look.showsPower())
        actions.append({"the power button", "screen", 8, [this] { tap(kPower); }});
    // The menu and its pages have little else to tap.
    if (look.showsBack())
        actions.append({"<", "screen", screen == "settings" || isMenuPage(screen) ? 15 : 4, [this] { back(); }});
    if (look.showsMenu()) {
        actions.append({"the menu", "detour", 2, [this] { tapWhenStill(kMenu); }});
        actions.append({"the menu, <", "detour", 4, [this] { menuAndBack(); }});
        actions.append({"the menu, a page of it, <, <", "detour", 2, [this] { menuPageAndBack(); }});
        actions.append({"the menu, Tutorial, its last page, Start Tolvane", "detour", 1, [this] { tutorialToStartTolvane(); }});
        if (allowsARegistration(screen))
            actions.append({"the menu, Edit the registered vehicle information, +, OK", "detour", 1,
                            [this] { disconnectForANewRegistration(); }});
        if ((isEndScreen(screen) || screen == "arrival") && !bluetoothOff_)
            actions.append({"the menu, power off, <, away within a second", "detour", 3, [this] { menuOverALostLinkThenAway(); }});
    }
}

void RandomWalk::addCarEvents(QList<UserAction>& actions)
{
    const QString& phase = unitWatch_->phase();
    const auto& interruption = unitWatch_->interruption();
    const auto command = [this](const QString& line, int weight) {
        return UserAction{"car: " + line, "car", weight, [this, line] { tellTheUnit(line); }};
    };
    if (!interruption && !isOver(phase))
        actions.append(command("halt " + kHaltCauses[between(0, int(kHaltCauses.size()) - 1)], 2));
    if (interruption && interruption->kind == "halt")
        actions.append(command("resume", 5));
    if (!isOver(phase))
        actions.append(command("stop " + kStopCauses[between(0, int(kStopCauses.size()) - 1)], 1));
    actions.append(command("drop", 1));
    if (phase == "operating")
        actions.append(command(QString("obstacle %1 %2")
                                   .arg(kObstaclePlaces[between(0, int(kObstaclePlaces.size()) - 1)],
                                        kObstacleBands[between(0, int(kObstacleBands.size()) - 1)]),
                               1));
    if (programWatch_->screen() == "activation")
        actions.append(command("scenario " + kScenarios[between(0, int(kScenarios.size()) - 1)], 3));
    actions.append(bluetoothOff_ ? command("power on", 8) : command("power off", 1));
}

QStringList RandomWalk::popupButtonNames(const Popup& popup) const
{
    constexpr int kTolerance = 3;
    for (const PopupKind& kind : kPopupKinds)
        if (kind.buttons.size() == popup.buttons.size() && std::abs(kind.top - popup.face.top()) <= kTolerance &&
            std::abs(kind.bottom - popup.face.bottom()) <= kTolerance)
            return kind.buttons;
    // A halt's pop-up grows with the words of its cause.
    const auto& interruption = unitWatch_->interruption();
    if (popup.buttons.size() == 1 && interruption && interruption->kind == "halt")
        return {kToldHalts.contains(interruption->cause) ? "确定" : "Exit"};
    QStringList names;
    for (qsizetype i = 0; i < popup.buttons.size(); ++i)
        names << QString("button %1 of %2 (%3..%4)").arg(i + 1).arg(popup.buttons.size()).arg(popup.face.top()).arg(popup.face.bottom());
    return names;
}

void RandomWalk::tap(QPoint point) { window_.click(point.x(), point.y()); }

// As a person looks before tapping: a tap while the screen still slides in can be lost with it.
void RandomWalk::tapWhenStill(QPoint point)
{
    constexpr int kStillMs = 3000;
    window_.waitForStill(QRect(0, point.y() - 4, 390, 8), kStillMs);
    tap(point);
}

void RandomWalk::back()
{
    constexpr int kRouteMs = 1500;
    const QString from = programWatch_->screen();
    const int routes = programWatch_->routes();
    tapWhenStill(kBack);
    if (from != "settings" && !isMenuPage(from))
        return;
    const QDeadlineTimer deadline(kRouteMs);
    do {
        QThread::msleep(50);
        observe();
    } while (programWatch_->routes() == routes && !deadline.hasExpired());
    if (programWatch_->routes() != routes)
        return;
    if (isMenuPage(from)) {
        programWatch_->wentBackTo("settings");
        return;
    }
    // The run's screens show the menu button, or a pop-up over it; the menu does not.
    const WindowLook look = settledLook();
    if (look.showsMenu() || look.popup())
        programWatch_->wentBackTo(programWatch_->runScreen());
}

void RandomWalk::scratch()
{
    constexpr int kBoxMs = 5000;
    window_.waitForColour(195, 628, touchBoxGrey, 24, kBoxMs);
    window_.waitForStill(QRect(135, 570, 117, 117), kBoxMs);
    scratchTheTouchBox();
}

bool RandomWalk::carTakesHolds(const WindowLook& look)
{
    observe();
    return unitWatch_->phase() == "operating" && !unitWatch_->interruption() && unitWatch_->linked() &&
           programWatch_->screen() == "operating" && !look.popup() && !look.veiled() && !window_.isMinimised();
}

void RandomWalk::pressAndHold()
{
    constexpr int kMoveMs = 3000;
    const bool takesHolds = carTakesHolds(settledLook());
    window_.waitForColour(175, 771, buttonBlue, 24, kMoveMs);
    window_.waitForStill(QRect(0, 767, 390, 8), kMoveMs);
    unit_->skipWritten();
    holdSlider();
    fingerDown_ = true;
    if (!takesHolds)
        return;
    if (!waitWhileHolding(*unit_, heldFrame, kMoveMs))
        return fail("the car takes holds and the finger holds the slider: the unit reads no held point in 3 s");
    if (!waitWhileHolding(*unit_, carHeldOrDone, kMoveMs))
        fail("the car takes holds and reads the held point: it does not move in 3 s");
}

void RandomWalk::keepHolding()
{
    constexpr int kMoveMs = 3000;
    // Time passes as the finger stays down; where the hold guard ends the hold, the finger lifts
    // and presses again, as a user's does.
    waitWhileHolding(*program_, never, between(1500, 6000));
    if (!carTakesHolds(settledLook()))
        return;
    unit_->skipWritten();
    if (!waitWhileHolding(*unit_, carHeldOrDone, kMoveMs))
        fail("the finger holds the slider of a car that takes holds: it does not move");
}

void RandomWalk::liftFinger()
{
    constexpr int kStopMs = 2000;
    observe();
    const bool moving = unitWatch_->held() && unitWatch_->linked();
    unit_->skipWritten();
    window_.release();
    fingerDown_ = false;
    if (moving && !unit_->waitForLine(releasedFrame, kStopMs))
        fail("the finger lifted: the unit still reads a held point 2 s later");
}

void RandomWalk::minimiseAndRestore(int awayMs)
{
    window_.minimise();
    QThread::msleep(awayMs);
    window_.restore();
}

void RandomWalk::switchDesktopAndBack(int awayMs)
{
    window_.showDesktop(1);
    QThread::msleep(awayMs);
    window_.showDesktop(0);
    window_.restore();
}

void RandomWalk::otherWindowInFront(int awayMs)
{
    OtherWindow other(display_.name());
    if (!other.inFront())
        note("another window did not come to the front");
    QThread::msleep(awayMs);
    window_.restore();
}

void RandomWalk::menuAndBack()
{
    constexpr int kRouteMs = 5000;
    tapWhenStill(kMenu);
    if (!waitForRoute("settings", kRouteMs))
        return;
    window_.waitForStill(kBar, kRouteMs);
    back();
}

void RandomWalk::menuPageAndBack()
{
    constexpr int kRouteMs = 5000;
    tapWhenStill(kMenu);
    if (!waitForRoute("settings", kRouteMs))
        return;
    const bool tutorial = between(0, 1) == 0;
    tapWhenStill(tutorial ? QPoint(45, 290) : QPoint(85, 339));
    if (!waitForRoute(tutorial ? "firstTutorialFlow" : "operationHistory", kRouteMs))
        return;
    window_.waitForStill(kBar, kRouteMs);
    back();
    if (programWatch_->screen() != "settings")
        return;
    window_.waitForStill(kBar, kRouteMs);
    back();
}

// The tutorial's restart: the run under way is left for the screen that connects anew.
void RandomWalk::tutorialToStartTolvane()
{
    constexpr int kRouteMs = 5000;
    const QPoint start{100, 766};
    tapWhenStill(kMenu);
    if (!waitForRoute("settings", kRouteMs))
        return;
    tapWhenStill({45, 290});
    if (!waitForRoute("firstTutorialFlow", kRouteMs))
        return;
    for (int page = 1; page < 10 && !window_.waitForColour(start.x(), start.y(), buttonBlue, 24, 0); ++page) {
        if (!window_.waitForStill(QRect(0, 496, 390, 8), kRouteMs))
            return note("the tutorial's page does not come to rest");
        window_.stroke({{340, 500}, {300, 500}, {200, 500}, {100, 500}, {40, 500}});
    }
    if (!window_.waitForColour(start.x(), start.y(), buttonBlue, 24, kRouteMs))
        return note("the tutorial's last page shows no \"Start Tolvane\"");
    tap(start);
}

// The disconnect for a new registration: the run under way is left for the registration of another car.
void RandomWalk::disconnectForANewRegistration()
{
    constexpr int kRouteMs = 5000;
    tapWhenStill(kMenu);
    if (!waitForRoute("settings", kRouteMs))
        return;
    tapWhenStill(kEditVehicles);
    if (!waitForRoute("editDevices", kRouteMs))
        return note("the menu's \"Edit the registered vehicle information\" opens nothing");
    tapWhenStill(kAddVehicle);
    const std::optional<WindowLook> question = waitForLook([](const WindowLook& seen) { return seen.popup().has_value(); }, kRouteMs);
    if (!question || question->popup()->buttons.size() != 2)
        return note("\"+\" on the registered vehicles asks nothing: no linked car to disconnect");
    // "OK" is the question's second button, on the right.
    tap(question->popup()->buttons.last());
    disconnectAsked_ = true;
    waitForRoute("firstRegistration", kRouteMs);
}

// Where the run ended, on an end screen or the get-in screen: the menu, Bluetooth off under it and,
// once the lost link's halt came, "<"; the window left within a second and back 2.5 s later. The
// return shows the run's end, or its get-in screen telling of the lost link: never the Blank or a
// black screen, a pop-up over the ended run, or an end screen that says nothing.
void RandomWalk::menuOverALostLinkThenAway()
{
    constexpr int kRouteMs = 5000;
    constexpr int kHaltMs = 3500;
    constexpr int kAwayMs = 2500;
    tapWhenStill(kMenu);
    if (!waitForRoute("settings", kRouteMs))
        return;
    tellTheUnit("power off");
    QThread::msleep(kHaltMs);
    window_.waitForStill(kBar, kRouteMs);
    back();
    QThread::msleep(between(0, 1000));
    minimiseAndRestore(kAwayMs);
    const WindowLook look = settledLook();
    observe();
    const QString& screen = programWatch_->screen();
    if (screen == "blank" || look.black())
        fail("back after the menu over a lost link where the run ended, the window shows a black screen" +
             QString(look.popup() ? " with a pop-up over it" : "") + " (" + screen + ")");
    else if (look.popup() && screen != "arrival")
        fail("back after the menu over a lost link where the run ended, a pop-up stands over " + screen);
    else if (screen == "warn" && programWatch_->screenDetail().contains("CAN_LOSS"))
        fail("back after the menu over a lost link where the run ended, the end screen says nothing: warn " + programWatch_->screenDetail());
}

void RandomWalk::answerThePopup(QPoint button)
{
    observe();
    if (unitWatch_->interruption() && unitWatch_->interruption()->kind == "halt")
        haltAnswered_ = unitWatch_->halts();
    tap(button);
}

// Two of leaving the window and the menu's detour one right after the other, with no look between.
void RandomWalk::twoInARow(const WindowLook& look)
{
    const std::function<void()> ways[] = {
        [this] { minimiseAndRestore(1000); },
        [this] { switchDesktopAndBack(1000); },
        [this, &look] {
            if (look.showsMenu())
                menuAndBack();
        },
    };
    const int first = between(0, 2), second = between(0, 2);
    steps_.last() += QString(" (ways %1 and %2: minimise, desktop, menu)").arg(first + 1).arg(second + 1);
    ways[first]();
    ways[second]();
}

void RandomWalk::tellTheUnit(const QString& command)
{
    unit_->write(command);
    carToldSinceTheRunBegan_ = true;
    if (command.startsWith("power"))
        bluetoothOff_ = command == "power off";
    // From now on a lost link is the world's.
    if (command == "power off" || command == "drop")
        disconnectAsked_ = false;
}

std::optional<QString> RandomWalk::openQuestion() const
{
    const QString& phase = unitWatch_->phase();
    const auto& interruption = unitWatch_->interruption();
    const bool underWay = phase == "operating" || phase == "resume-offered";
    // Once answered, a lost link asks nothing more: the run waits for the link or its end.
    if (unitWatch_->linkLost() && unitWatch_->linkLosses() != lostLinkAsked_ && underWay)
        return QString("the link to a car under way is lost");
    if (timeOutAsked_ && programWatch_->screen() == "requestIdWaiting")
        return QString("the waiting screen timed out and was not answered");
    // What the car asks reaches only a linked phone.
    if (!unitWatch_->linked())
        return std::nullopt;
    // A halt's cause is what the car shows while it lasts, over its offer to resume.
    if (phase == "resume-offered" && !interruption)
        return QString("the car offers to resume");
    // A car halted before it starts is only noted: it asks nothing of a run that has not started.
    if (interruption && interruption->kind == "halt" && underWay &&
        (!kToldHalts.contains(interruption->cause) || unitWatch_->halts() != haltAnswered_))
        return "the car halts: " + interruption->cause + (kToldHalts.contains(interruption->cause) ? ", its pop-up unanswered" : "");
    return std::nullopt;
}

void RandomWalk::check()
{
    constexpr int kAnswerMs = 5000;
    constexpr int kVeilMs = 10000;
    constexpr qint64 kWaitingMs = 45000;
    constexpr qint64 kScreenAfterCarMs = 10000;
    // As long as a person takes to see what a tap did.
    constexpr int kLookMs = 800;
    QThread::msleep(kLookMs);
    observe();
    if (!program_->running())
        // Nothing of the walk ends the unit: ended with it, both were ended from outside the walk.
        return fail("the program ended " + program_->ending() + (unit_->running() ? "" : ", and the unit with it: ended from outside"));
    if (const QStringList blanks = programWatch_->takeBlankWhileActive(); !blanks.isEmpty())
        return fail("the router showed the Blank screen while the window was on show: " + blanks.first());
    for (const QString& line : programWatch_->takeHoldGuardEnds())
        say("   the hold guard ended a hold: " + line);
    const bool shown = !window_.isMinimised();
    const WindowLook look = settledLook();
    const QString& screen = programWatch_->screen();
    const QString& phase = unitWatch_->phase();
    // The wait's question comes only after the car sensed for the wait's 30 s; a two-button pop-up
    // before is another question (the stop confirmation over a halt's pop-up).
    constexpr qint64 kSensedForTheTimeOutMs = 29000;
    if (shown && screen == "requestIdWaiting" && look.popup() && look.popup()->buttons.size() == 2 && phase == "sensing" &&
        unitWatch_->msSincePhaseChange() >= kSensedForTheTimeOutMs)
        timeOutAsked_ = true;
    if (shown && screen == "blank" &&
        !waitForLook([this](const WindowLook&) { return programWatch_->screen() != "blank"; }, kAnswerMs))
        return fail("the Blank screen stays on show");
    if (shown && isRunScreen(screen) && !look.popup()) {
        if (const std::optional<QString> question = openQuestion();
            question && !waitForLook([](const WindowLook& seen) { return seen.popup().has_value(); }, kAnswerMs)) {
            observe();
            if (openQuestion() && isRunScreen(programWatch_->screen()))
                return fail(*question + "; no pop-up asks it over " + programWatch_->screen());
        }
    }
    if ((look.popup() || settledLook().popup()) && unitWatch_->linkLost())
        lostLinkAsked_ = unitWatch_->linkLosses();
    if (unitWatch_->interruption() && unitWatch_->interruption()->kind == "halt" && unitWatch_->linked() &&
        (phase == "selecting" || phase == "sensing") && shown && isRunScreen(screen) && !look.popup())
        note(QString("the car halts (%1) before it starts; no pop-up over %2").arg(unitWatch_->interruption()->cause, screen));
    if (shown && look.veiled()) {
        const int routes = programWatch_->routes();
        const auto unveiled = [&](const WindowLook& seen) { return !seen.veiled() || programWatch_->routes() != routes; };
        // A car halted with a cause it only tells of answers nothing until the cause goes: a veil
        // that waits for it leaves the user nothing to do.
        if (const auto& halt = unitWatch_->interruption(); halt && halt->kind == "halt" && kToldHalts.contains(halt->cause) &&
                                                           programWatch_->screen() == "operating" && !waitForLook(unveiled, kAnswerMs))
            return fail(QString("a grey veil stays up 5 s over operating while the car halts (%1) and answers nothing").arg(halt->cause));
        if (!waitForLook(unveiled, kVeilMs)) {
            // A car halted with a question answers nothing until its cause goes: the veil waits for that.
            if (const auto& halt = unitWatch_->interruption(); halt && halt->kind == "halt")
                note(QString("a grey veil over %1 waits while the car halts (%2), with no word of it").arg(programWatch_->screen(), halt->cause));
            else
                return fail("a grey veil stays up 10 s with nothing on screen changing, over " + programWatch_->screen());
        }
    }
    if (const std::optional<QString> broken = walkedOnPastAStop())
        return fail(*broken);
    if (runOver_ && shown && isRunScreen(programWatch_->screen()) &&
        !waitForLook([this](const WindowLook&) { return !isRunScreen(programWatch_->screen()); }, kAnswerMs))
        return fail(QString("the run ended on %1 and the program shows its screen %2").arg(*ending_, programWatch_->screen()));
    if (endedNormally_ && programWatch_->screen() == "warn" && programWatch_->screenDetail().startsWith("CauseId"))
        return fail(QString("the run that ended normally (%1) is shown as canceled: warn %2").arg(*ending_, programWatch_->screenDetail()));
    if (const QStringList lost = programWatch_->takeLinkLossesTold(); disconnectAsked_ && !lost.isEmpty())
        return fail("the disconnect for a new registration was taken for a lost link: " + lost.first());
    if (carEnding_ && unitWatch_->starts() > carStartsAtItsEnd_)
        return fail(QString("the car's manoeuvre ended (%1) and the car starts again without a new run's terms and touch test").arg(*carEnding_));
    // The program hears the car's end only over a link.
    if (carEnding_ && shown && unitWatch_->linked() && isManoeuvreScreen(programWatch_->screen()) &&
        !waitForLook([this](const WindowLook&) { return !isManoeuvreScreen(programWatch_->screen()); }, kAnswerMs))
        return fail(QString("the car's manoeuvre ended (%1) and the program shows %2 of a manoeuvre").arg(*carEnding_, programWatch_->screen()));
    if (programWatch_->stops() > programStopsBefore_ && shown && isRunScreen(programWatch_->screen()) &&
        !waitForLook([this](const WindowLook&) { return !isRunScreen(programWatch_->screen()); }, kAnswerMs))
        return fail(QString("the program was told of the car's stop (%1) %2 s ago and still shows %3")
                        .arg(programWatch_->lastStop())
                        .arg(programWatch_->msSinceStop() / 1000)
                        .arg(programWatch_->screen()));
    // The phone's own stops for the link, lost or off, come from no word of the car; a car that stands
    // stopped outside any session says its stop anew to every link. The unit's own line of a stop may
    // come a moment after the program's.
    const std::optional<UnitWatch::Interruption>& carStop = unitWatch_->interruption();
    const bool carStandsStopped = carStop && carStop->kind == "stop" && carStop->cause == programWatch_->lastStop();
    if (programWatch_->stops() > stopsJudged_ && !programWatch_->lastStop().startsWith("BT_") && !carStandsStopped &&
        !waitForLook([this](const WindowLook&) { return unitWatch_->stops() > carStopsBefore_; }, kAnswerMs))
        return fail("the run meets a stop (" + programWatch_->lastStop() + ") the car said before the last run ended, and none since");
    // A stop judged the car's word when the program took it stays so once the car's session ends.
    stopsJudged_ = programWatch_->stops();
    if (shown && screen == "requestIdWaiting" && !look.popup() && programWatch_->msSinceRoute() > kWaitingMs)
        return fail("the waiting screen shows 45 s with no pop-up");
    if (shown && isOver(phase) && unitWatch_->msSincePhaseChange() > kScreenAfterCarMs && !look.popup() &&
        (screen == "operating" || screen == "planConfirmation" || screen == "requestIdWaiting" || screen == "activation"))
        return fail(QString("the car is %1 since %2 s and the run stays on %3").arg(phase).arg(unitWatch_->msSincePhaseChange() / 1000).arg(screen));
}

// A stop told while the terms or the touch test showed shows at the user's next step there (Agree,
// the touch test's pass): until its end screen shows or the run is left, no screen takes the run
// on. The exit cycle routes no screen: the first screen it leaves the run on is seen where it rests.
std::optional<QString> RandomWalk::walkedOnPastAStop()
{
    if (!stopWhileDeaf_)
        return std::nullopt;
    for (const QString& next : programWatch_->screensShownSince(stopWhileDeaf_->screensShown)) {
        if (takesTheRunOn(next) && next != stopWhileDeaf_->screen)
            return QString("the program was told of a stop (%1) while %2 showed, and the user's next step there leads on "
                           "to %3, not to its end screen")
                .arg(stopWhileDeaf_->cause, stopWhileDeaf_->screen, next);
        if (isEndScreen(next) || isBeforeARun(next)) {
            stopWhileDeaf_.reset();
            return std::nullopt;
        }
    }
    if (isBeforeARun(programWatch_->screen()) && programWatch_->screen() != stopWhileDeaf_->screen)
        stopWhileDeaf_.reset();
    return std::nullopt;
}

void RandomWalk::note(const QString& seen)
{
    if (notes_.contains(seen))
        return;
    notes_.append(seen);
    say("   note: " + seen);
}

void RandomWalk::fail(const QString& rule)
{
    failure_ = rule;
    failurePicture_ = window_.picture();
}

void RandomWalk::report(const Plan& plan, const QStringList& unitOptions)
{
    constexpr int kProgramLines = 80, kUnitLines = 40;
    const QString name = QString("seed-%1-scale-%2").arg(plan.seed).arg(scale_);
    const QString pictureFile = (plan.findings.isEmpty() ? folder_.path() : plan.findings) + "/" + name + ".png";
    QDir().mkpath(QFileInfo(pictureFile).path());
    failurePicture_.save(pictureFile);
    QStringList lines;
    lines << QString("FAILURE seed=%1 scale=%2 at step %3: %4").arg(plan.seed).arg(scale_).arg(steps_.size()).arg(*failure_);
    lines << "unit options: " + unitOptions.join(' ');
    lines << "steps from the start at the terms of use, each with what showed before it:";
    for (const QString& step : steps_)
        lines << "  " + step;
    lines << QString("the program's log, its last %1 lines without the link's traffic:").arg(kProgramLines);
    for (const QString& line : programWatch_->tail(kProgramLines))
        lines << "  " + line;
    lines << QString("the unit's log, its last %1 lines without the frames:").arg(kUnitLines);
    for (const QString& line : unitWatch_->tail(kUnitLines))
        lines << "  " + line;
    lines << "picture: " + pictureFile;
    const QString text = lines.join('\n');
    if (!plan.findings.isEmpty()) {
        QFile file(plan.findings + "/" + name + ".txt");
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8() + '\n');
    }
    ADD_FAILURE() << text.toStdString();
}

} // namespace standalone
