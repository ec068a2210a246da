/*
 * Holds the run's phase, its screen, the open question and the requested end, changed by notes
 * from the router and by the vehicle's requests. Every getter and note asserts the main loop.
 * begin resets everything but carries the run count forward and, when the run before was ending,
 * keeps the ending phase. finish drops the lifetime token and clears the screens and the question.
 * While ending, noteRequest and runScreenShown change nothing.
 */
#include "Class/Run/RunProgress.h"

#include "Class/Model/CurrentHistoryId.h"

#include "foundation/IsOneOf.h"

namespace tolvane::app {
namespace {

using enum RequiredDisplayId;

bool isQuestion(RequiredDisplayId reqDisplayId)
{
    return reqDisplayId == RESUME || reqDisplayId == HALT;
}

bool isEnd(RequiredDisplayId reqDisplayId)
{
    return foundation::isOneOf(reqDisplayId, {COMPLETE_PARK_IN, COMPLETE_PARK_IN_FORGET_HAZARD, COMPLETE_PARK_OUT, STOP});
}

} // namespace

std::optional<RequiredDisplayId> RunProgress::runScreen() const
{
    checkLoop();
    return runScreen_;
}

std::optional<RunProgress::Request> RunProgress::openQuestion() const
{
    checkLoop();
    return openQuestion_;
}

std::optional<RunProgress::Request> RunProgress::end() const
{
    checkLoop();
    return end_;
}

const RunProgress::EndScreen* RunProgress::endScreen() const
{
    checkLoop();
    return endScreen_ ? &endScreen_ : nullptr;
}

bool RunProgress::hasEnded() const
{
    checkLoop();
    return endScreen_ || end_ || runScreen_ == REACH_POINT;
}

void RunProgress::begin()
{
    checkLoop();
    // This is read before the reset wipes phase_. For example, run_ 3 while ending gives a fresh
    // state with run_ 4, still ending. The reset also makes a new lifetime token and releases the
    // old one.
    const bool ending = isEnding();
    const uint64_t next = run_ + 1;
    *this = RunProgress{};
    run_ = next;
    if (ending)
        phase_ = Phase::ending;
}

bool RunProgress::hasUsedHistoryRow(const std::string& historyRow) const
{
    checkLoop();
    return !usedHistoryRow_.empty() && historyRow == usedHistoryRow_;
}

bool RunProgress::hasGoneOn() const
{
    checkLoop();
    return goneOn_;
}

void RunProgress::noteEndHalfwayAsked()
{
    checkLoop();
    endedHalfway_ = true;
}

bool RunProgress::isEndedHalfway() const
{
    checkLoop();
    return endedHalfway_;
}

void RunProgress::noteRequest(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    checkLoop();
    // What the vehicle says after the run ended belongs to no run the user can still act on.
    if (isEnding() || reqDisplayId == DEF)
        return;
    // Any request other than RESUME or HALT clears the open question.
    openQuestion_ = isQuestion(reqDisplayId) ? std::optional(Request{reqDisplayId, causeId}) : std::nullopt;
    if (isEnd(reqDisplayId)) {
        end_ = Request{reqDisplayId, causeId};
        goneOn_ = true;
        usedHistoryRow_ = currentHistoryId().copy();
    }
    else if (!isQuestion(reqDisplayId))
        end_.reset();
}

void RunProgress::runScreenShown(RequiredDisplayId reqDisplayId)
{
    checkLoop();
    if (isEnding())
        return;
    phase_ = Phase::underWay;
    goneOn_ = true;
    usedHistoryRow_ = currentHistoryId().copy();
    runScreen_ = reqDisplayId;
    endScreen_ = nullptr;
}

void RunProgress::runScreenGone()
{
    checkLoop();
    runScreen_.reset();
    endScreen_ = nullptr;
    returnPending_ = false;
}

void RunProgress::endScreenShown(EndScreen showAgain)
{
    checkLoop();
    // runScreenGone also nulls endScreen_, so the new end screen must be set after this call.
    runScreenGone();
    endScreen_ = std::move(showAgain);
    // However the end came, the run has a session to end and a row of its own that is closed.
    if (!isEnding()) {
        goneOn_ = true;
        usedHistoryRow_ = currentHistoryId().copy();
    }
}

void RunProgress::runScreenCovered()
{
    checkLoop();
    returnPending_ = runScreen_.has_value();
}

std::optional<RunProgress::Request> RunProgress::takeQuestionForReturn()
{
    checkLoop();
    // exchange clears the pending flag, so the question is handed out at most once per covering by
    // the Blank screen.
    if (!std::exchange(returnPending_, false))
        return std::nullopt;
    return openQuestion_;
}

void RunProgress::beginEnding()
{
    checkLoop();
    if (phase_ != Phase::over)
        phase_ = Phase::ending;
}

void RunProgress::finish()
{
    checkLoop();
    phase_ = Phase::over;
    // Resetting the token expires every weak_ptr that lifetime() handed out for this run.
    lifetime_.reset();
    runScreen_.reset();
    endScreen_ = nullptr;
    openQuestion_.reset();
    returnPending_ = false;
}

} // namespace tolvane::app
