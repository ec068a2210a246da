#include "ProgramWatch.h"

#include "StandaloneRoad.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace standalone {
namespace {

const QRegularExpression routed("迁移到了([^，\\s]+)(?:，(.*))?$");
const QRegularExpression alreadyShown("当前已显示(\\S+)，返回");
// The run ends as an embedded one does: back to the first screen, which the router never names.
const QRegularExpression exitCycle("\\[exitAppCycle\\(\\)\\]");
// A screen told of the car's halt or stop: "transition->STOP:LOSE_PATH".
const QRegularExpression toldOfAnInterruption("transition->(HALT|STOP):(\\w+)");
const QRegularExpression becameActive("applicationDidBecomeActive\\(_:restart:\\) 被调用");
const QRegularExpression resigned("applicationWillResignActive\\(_:\\) 被调用");
// The link's traffic, some lines every 50 ms, which says nothing about screens.
const QRegularExpression linkTraffic("data_receive\\]|data_transmission\\]|\\[蓝牙数据\\]");
// A stamped line: its time, then columns of version, device, run, category, level and source
// before the function and the text.
const QRegularExpression stamped("^\\S+ (\\S+)\\t(?:[^\\t]*\\t){6}([^\\t]*)\\t(.*)$");

constexpr int kProgramLinesKept = 400;

// The menu and the pages it opens.
const QStringList menuScreens{"settings", "firstTutorialFlow", "operationHistory"};

} // namespace

void ProgramWatch::readOn()
{
    const QStringList& lines = program_.lines();
    for (; next_ < lines.size(); ++next_) {
        const QString& line = lines[next_];
        if (linkTraffic.match(line).hasMatch())
            continue;
        const QRegularExpressionMatch stamp = stamped.match(line);
        notable_.append(stamp.hasMatch() ? stamp.captured(1) + " " + stamp.captured(2) + " " + stamp.captured(3) : line);
        if (notable_.size() > kProgramLinesKept)
            notable_.removeFirst();
        if (const QRegularExpressionMatch route = routed.match(line); route.hasMatch()) {
            screen_ = route.captured(1);
            screenDetail_ = route.captured(2);
            routed_.start();
            ++routes_;
            shown_.append(screen_);
            if (screen_ == "blank" && active_)
                blankWhileActive_.append(line);
            if (screen_ != "blank" && !menuScreens.contains(screen_))
                runScreen_ = screen_;
        } else if (alreadyShown.match(line).hasMatch()) {
            routed_.start();
            ++routes_;
        } else if (exitCycle.match(line).hasMatch()) {
            screen_ = runScreen_ = "preConfirmation";
            screenDetail_.clear();
        } else if (becameActive.match(line).hasMatch()) {
            active_ = true;
        } else if (resigned.match(line).hasMatch()) {
            active_ = false;
        } else if (holdGuardEnded.match(line).hasMatch()) {
            holdGuardEnds_.append(line);
        } else if (const QRegularExpressionMatch told = toldOfAnInterruption.match(line); told.hasMatch()) {
            if (told.captured(2) == "BT_LOSS")
                linkLossesTold_.append(notable_.last());
            if (told.captured(1) == "STOP") {
                stopsTold_.append({told.captured(2), screen_, screensShown()});
                stopped_.start();
            }
        }
    }
}

QStringList ProgramWatch::takeBlankWhileActive() { return std::exchange(blankWhileActive_, {}); }

QStringList ProgramWatch::takeHoldGuardEnds() { return std::exchange(holdGuardEnds_, {}); }

QStringList ProgramWatch::takeLinkLossesTold() { return std::exchange(linkLossesTold_, {}); }

QStringList ProgramWatch::tail(int count) const { return notable_.mid(std::max<qsizetype>(0, notable_.size() - count)); }

} // namespace standalone
