#pragma once

#include "EndToEndRig.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

namespace standalone {

// The program's state as its log tells it, read on from where the last reading stopped: the
// screen the router shows, whether the program is active, and the lines a person reading the log
// after a failure looks at first.
class ProgramWatch {
public:
    explicit ProgramWatch(WatchedProcess& program) : program_(program) {}

    // Reads the lines written since the last call.
    void readOn();
    // The menu goes back to the run's screen, and its pages to the menu, without a line of the
    // router's: the walk that took them back says so.
    void wentBackTo(const QString& screen) { screen_ = screen, screenDetail_.clear(); }
    // The last screen shown that is neither the Blank screen nor the menu or one of its pages.
    const QString& runScreen() const { return runScreen_; }

    // The storyboard name of the screen the router last showed ("operating"), and its detail
    // ("CauseId => USER_SELF") where it gives one.
    const QString& screen() const { return screen_; }
    const QString& screenDetail() const { return screenDetail_; }
    // How long ago the router last showed a screen, the one it already showed included.
    qint64 msSinceRoute() const { return routed_.elapsed(); }
    int routes() const { return routes_; }
    // The screens the router went to, in order: `screensShown()` of them so far, and those after the
    // first `count`.
    int screensShown() const { return static_cast<int>(shown_.size()); }
    QStringList screensShownSince(int count) const { return shown_.mid(count); }
    // The routes to the Blank screen taken while the program was active, since the last call.
    QStringList takeBlankWhileActive();
    // The hold guard's lines since the last call.
    QStringList takeHoldGuardEnds();
    // The halts and stops for a lost link that the screens were told of, since the last call.
    QStringList takeLinkLossesTold();
    // A stop the screens were told of: its cause, the screen on show then, and how many screens the
    // router had shown by then.
    struct ToldStop {
        QString cause;
        QString screen;
        int screensShown;
    };
    // How many stops the screens were told of, each of them, the cause of the last one, and how long ago.
    int stops() const { return static_cast<int>(stopsTold_.size()); }
    const QList<ToldStop>& stopsTold() const { return stopsTold_; }
    QString lastStop() const { return stopsTold_.isEmpty() ? QString() : stopsTold_.last().cause; }
    qint64 msSinceStop() const { return stopped_.elapsed(); }
    // The last `count` lines about screens, pop-ups, the program's life and the user's taps: the
    // log without its link traffic.
    QStringList tail(int count) const;

private:
    WatchedProcess& program_;
    qsizetype next_ = 0;
    QString screen_;
    QString screenDetail_;
    QString runScreen_;
    QElapsedTimer routed_;
    int routes_ = 0;
    QStringList shown_;
    bool active_ = false;
    QStringList blankWhileActive_;
    QStringList holdGuardEnds_;
    QStringList linkLossesTold_;
    QList<ToldStop> stopsTold_;
    QElapsedTimer stopped_;
    QStringList notable_;
};

} // namespace standalone
