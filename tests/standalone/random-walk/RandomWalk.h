#pragma once

#include "ProgramWatch.h"
#include "StandaloneRoad.h"
#include "UnitWatch.h"
#include "WindowLook.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace standalone {

// One thing a user can do now: what the walk's log calls it, its kind for the tally, and how often
// the walk picks it beside the others.
struct UserAction {
    QString name;
    QString kind;
    int weight;
    std::function<void()> take;
};

// Random walks of what a user does in the program's window against the simulated unit, one run
// from a fresh start at the terms of use: at each step one of the things the user can do there (a
// button of the screen or the pop-up on show, the slider, the menu and its pages, leaving the
// window and coming back) or an event of the car typed to the unit. After each step it checks that
// the user is left where something acts: the Blank screen never shows while the window does, the
// car's open question (resume, halt, the waiting screen's time-out) has a pop-up that asks it, a
// hold moves a car that takes holds, and no grey veil or waiting screen stays with nothing to wait
// for, a halt's pop-up stays until the user answers it, and a stop the program was told of shows
// its end screen: one told while the terms of use or the touch test showed, which do not follow the
// car, at the user's next step there (Agree, the touch test's pass), and nothing walks the user on
// through the run it ended. Once the run is over (an end screen, the first screen, the tutorial's
// restart or the registration of another car) the walk goes on there and checks that no screen of the run comes
// back and that a run that ended normally is never shown as canceled, until the user begins the next
// run; once the car's manoeuvre ended (completed, ended half-way, stopped), that the car never moves
// again in the same run; that a disconnect the user asked for is never taken for a lost link; and, as
// the user begins the next run, that the rows of the runs before are closed with a code and that the
// next run never meets the stop of the last one. Where the run ended, on an end screen or the get-in
// screen, the menu opened over a lost link and a leave within a second of its close bring back no
// black screen, no pop-up over the ended run and no end screen that says nothing. A walk ends at its
// step budget or time, or at the first broken rule, which fails the test with the seed, the steps
// from the start, the logs' tails and a picture.
class RandomWalk : public StandaloneRoad {
protected:
    struct Plan {
        quint64 seed;
        int steps;
        QDeadlineTimer deadline;
        // A folder for the failure's report and picture besides the run's kept folder; empty: none.
        QString findings;
    };

    void walk(const Plan& plan);

private:
    QStringList chooseUnitOptions();
    void observe();
    WindowLook settledLook();
    // Pictures until one satisfies `wanted`; none once `patienceMs` is over.
    std::optional<WindowLook> waitForLook(const std::function<bool(const WindowLook&)>& wanted, int patienceMs);
    bool waitForRoute(const QString& screen, int patienceMs);
    const UserAction& pick(const QList<UserAction>& actions);
    int between(int low, int high);

    QList<UserAction> actionsNow(const WindowLook& look);
    void addWindowActions(QList<UserAction>& actions, const WindowLook& look);
    void addScreenActions(QList<UserAction>& actions, const WindowLook& look);
    void addCarEvents(QList<UserAction>& actions);
    QStringList popupButtonNames(const Popup& popup) const;

    void tap(QPoint point);
    void tapWhenStill(QPoint point);
    void back();
    void scratch();
    void pressAndHold();
    void keepHolding();
    void liftFinger();
    void minimiseAndRestore(int awayMs);
    void switchDesktopAndBack(int awayMs);
    void otherWindowInFront(int awayMs);
    void menuAndBack();
    void menuPageAndBack();
    void tutorialToStartTolvane();
    void disconnectForANewRegistration();
    void menuOverALostLinkThenAway();
    void answerThePopup(QPoint button);
    void beginTheNextRun();
    void takeStopsTold();
    void startTheCar(QPoint point);
    void twoInARow(const WindowLook& look);
    void tellTheUnit(const QString& command);

    bool carTakesHolds(const WindowLook& look);
    std::optional<QString> openQuestion() const;
    void check();
    std::optional<QString> walkedOnPastAStop();
    // Something worth a look that breaks none of the rules, said once a walk.
    void note(const QString& seen);
    void fail(const QString& rule);
    void report(const Plan& plan, const QStringList& unitOptions);

    std::mt19937_64 random_;
    std::unique_ptr<ProgramWatch> programWatch_;
    std::unique_ptr<UnitWatch> unitWatch_;
    int scale_ = 1;
    QStringList steps_;
    QMap<QString, int> tally_;
    bool fingerDown_ = false;
    bool bluetoothOff_ = false;
    // The waiting screen's time-out pop-up came up and the run has not left that screen since.
    bool timeOutAsked_ = false;
    // The last link loss whose pop-up showed, and the last halt whose pop-up the user answered.
    int lostLinkAsked_ = 0;
    int haltAnswered_ = 0;
    // A screen of the run showed since the user began it; it is over once it rests where runs end.
    bool runUnderWay_ = false;
    bool runOver_ = false;
    // The walk typed something to the unit since the user began this run.
    bool carToldSinceTheRunBegan_ = false;
    bool endedNormally_ = false;
    // Where the run that is over ended.
    std::optional<QString> ending_;
    // The car's endings and the program's stops before the user began this run; the car's stops by
    // the time a run ended, and by the time the run before this one ended.
    int carEndingsBefore_ = 0;
    int programStopsBefore_ = 0;
    // The program's stops already judged against what the car said when they came.
    int stopsJudged_ = 0;
    int carStopsByTheEnd_ = 0;
    int carStopsBefore_ = 0;
    // How the car's manoeuvre of this run ended, and how often it had started until then.
    std::optional<QString> carEnding_;
    int carStartsAtItsEnd_ = 0;
    // The user disconnected for a new registration, and the link was not lost since.
    bool disconnectAsked_ = false;
    // The stops told that the walk has looked at, and the first one told while a screen that does
    // not follow the car showed (the terms of use, the touch test), until its end screen shows or
    // the run is left: the user's next step there leads to that end screen, and nowhere on in the run.
    int stopsLookedAt_ = 0;
    std::optional<ProgramWatch::ToldStop> stopWhileDeaf_;
    int stopsBeforeTheOneWhileDeaf_ = 0;
    QStringList notes_;
    std::optional<QString> failure_;
    QImage failurePicture_;
};

} // namespace standalone
