#pragma once

#include "EndToEndRig.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <optional>

namespace standalone {

// The simulated car's state as the unit's lines tell it, read on from where the last reading
// stopped: the phase of its manoeuvre from the state it sends, whether the control is held, the
// halt or stop it was told, and whether a phone is linked.
class UnitWatch {
public:
    struct Interruption {
        QString kind;
        QString cause;
    };

    explicit UnitWatch(WatchedProcess& unit) : unit_(unit) {}

    // Reads the lines written since the last call.
    void readOn();

    // "park-in", "park-out" or "forward-backward": what the car does now.
    const QString& scenario() const { return scenario_; }
    // "operating", "resume-offered", ...; empty before the car sent its first state.
    const QString& phase() const { return phase_; }
    bool held() const { return held_; }
    qint64 msSincePhaseChange() const { return phaseChanged_.elapsed(); }
    // The halt ("halt") or stop ("stop") the car is under, with its cause.
    const std::optional<Interruption>& interruption() const { return interruption_; }
    bool linked() const { return linked_; }
    // The link went down on the car's or the phone's Bluetooth side, not by the phone's hanging up.
    bool linkLost() const { return linkLost_; }
    // How often the link was lost so, how often the car halted, and how often it started to move.
    int linkLosses() const { return linkLosses_; }
    int halts() const { return halts_; }
    int starts() const { return starts_; }
    // How often the car's manoeuvre ended (completed, ended half-way or stopped, a stop it was told
    // included), and how often it stopped.
    int endings() const { return endings_; }
    int stops() const { return stops_; }
    // "operating dist=31 held, halt OBSTACLE, linked".
    QString describe() const;
    // The last `count` lines without the frames read and sent, each state the car sent once.
    QStringList tail(int count) const;

private:
    void keep(const QString& line);

    WatchedProcess& unit_;
    qsizetype next_ = 0;
    QString scenario_;
    QString phase_;
    QString state_;
    bool held_ = false;
    QElapsedTimer phaseChanged_;
    std::optional<Interruption> interruption_;
    bool linked_ = false;
    bool linkLost_ = false;
    int linkLosses_ = 0;
    int halts_ = 0;
    int starts_ = 0;
    int endings_ = 0;
    int stops_ = 0;
    QStringList notable_;
};

} // namespace standalone
