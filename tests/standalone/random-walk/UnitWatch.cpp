/*
 * Follows the simulated unit's output lines incrementally, turning them into the car's current
 * phase, hold, interruption and link state plus running counts of halts, starts, endings, stops
 * and link losses. readOn resumes at next_, so each call reads only lines added since the previous
 * one. Lines other than frames go through keep into a bounded history that tail returns, and
 * describe summarises the current state in one line.
 */
#include "UnitWatch.h"

#include <QRegularExpression>

#include <algorithm>

namespace standalone {
namespace {

const QRegularExpression sentState("\\] tx csr_request (\\S+) (\\S+) (dist=\\d+ (held|released))");
const QRegularExpression interrupted("\\] (halt|stop) (\\w+)$");
const QRegularExpression resumed("\\] resume$");
// The car forgets a halt or stop with the session it belonged to.
const QRegularExpression sessionOver("\\] (session over: |car: the phone starts a run of its own)");
const QRegularExpression link("\\] link: (.*)$");
const QRegularExpression carStarts("\\] car: the car starts ");
const QRegularExpression frames("\\] (rx operation|tx )");

constexpr int kUnitLinesKept = 400;

} // namespace

void UnitWatch::readOn()
{
    const QStringList& lines = unit_.lines();
    for (; next_ < lines.size(); ++next_) {
        const QString& line = lines[next_];
        // This check must come before the frames filter, since each state line also starts with "]
        // tx " and would otherwise be dropped unread.
        if (const QRegularExpressionMatch state = sentState.match(line); state.hasMatch()) {
            scenario_ = state.captured(1);
            // The counters and the phase timer move only when the phase itself changes, so
            // repeated states with the same phase count once.
            if (state.captured(2) != phase_) {
                phase_ = state.captured(2);
                phaseChanged_.start();
                endings_ += phase_ == "completed" || phase_ == "ended-half-way" || phase_ == "stopped";
                stops_ += phase_ == "stopped";
            }
            held_ = state.captured(4) == "held";
            const QString described = phase_ + " " + state.captured(3);
            // The distance counts down while the car moves: a new line only when more than that changes.
            const QString withoutDistance = phase_ + " " + state.captured(4);
            // For example, "operating dist=31 held" followed by "operating dist=30 held" keeps one
            // line, while a later "operating … released" keeps another.
            if (withoutDistance != state_)
                keep(line.section(" [", 0, 0) + " (" + described + ")");
            state_ = withoutDistance;
            // The user's end request ends a halt too.
            if (phase_ == "stopped" && interruption_ && interruption_->kind == "halt")
                interruption_.reset();
            continue;
        }
        if (frames.match(line).hasMatch())
            continue;
        keep(line);
        if (const QRegularExpressionMatch interruption = interrupted.match(line); interruption.hasMatch()) {
            interruption_ = Interruption{interruption.captured(1), interruption.captured(2)};
            halts_ += interruption_->kind == "halt";
            endings_ += interruption_->kind == "stop";
            stops_ += interruption_->kind == "stop";
        }
        else if (resumed.match(line).hasMatch() || sessionOver.match(line).hasMatch())
            interruption_.reset();
        else if (carStarts.match(line).hasMatch())
            ++starts_;
        else if (const QRegularExpressionMatch event = link.match(line); event.hasMatch()) {
            // Any other link event clears linked_, so only the latest event decides it.
            linked_ = event.captured(1) == "phone connected";
            linkLost_ = event.captured(1) == "dropped by the unit" || event.captured(1) == "Bluetooth is off";
            linkLosses_ += linkLost_;
        }
    }
}

void UnitWatch::keep(const QString& line)
{
    notable_.append(line);
    // Drops the oldest line, so at most kUnitLinesKept lines are ever held.
    if (notable_.size() > kUnitLinesKept)
        notable_.removeFirst();
}

QString UnitWatch::describe() const
{
    // For example, phase "operating" with the control held and a halt caused by OBSTACLE gives
    // "operating held, halt OBSTACLE".
    QString described = phase_.isEmpty() ? QString("no state yet") : phase_ + (held_ ? " held" : "");
    if (interruption_)
        described += ", " + interruption_->kind + " " + interruption_->cause;
    return described + (linked_ ? "" : ", not linked");
}

// When count is greater than the number of kept lines, the whole list is returned.
QStringList UnitWatch::tail(int count) const { return notable_.mid(std::max<qsizetype>(0, notable_.size() - count)); }

} // namespace standalone
