/*
 * Plays back a queue of scripted answers, one per request, each delivered by a one-shot main-loop
 * timer after its delay.
 */
#include "location/ScriptedPositionSource.h"

#include "foundation/RunLoop.h"

namespace location {

void ScriptedPositionSource::answerNextRequest(Answer answer, foundation::Seconds delay)
{
    loopChecker_.check(typeid(*this));
    script_.push_back({std::move(answer), delay});
}

void ScriptedPositionSource::requestUpdate(Completion completion)
{
    loopChecker_.check(typeid(*this));
    // Counted even when unscripted, so a test can see requests that get no answer.
    ++requestCount_;
    if (script_.empty())
        return;
    // The oldest step answers first, so answers match requests in order.
    Step step = std::move(script_.front());
    script_.pop_front();
    foundation::RunLoop::main().scheduleTimer(step.delay, false,
                                              [answer = std::move(step.answer), completion = std::move(completion)](foundation::Timer&) {
                                                  completion(answer);
                                              });
}

} // namespace location
