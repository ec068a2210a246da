#include "Class/Model/EventStack.h"

#include "Class/Model/DataController.h"

#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"

#include <algorithm>

namespace tolvane::app {
EventStack::EventStack(IDataController& dataController) : dataController_(dataController) {}

EventStack& EventStack::shared()
{
    static EventStack stack(DataController::shared());
    return stack;
}

int EventStack::priority(EventCode code)
{
    switch (code) {
#define TOLVANE_CASE(name, priority) \
    case EventCode::name: \
        return priority;
        TOLVANE_EVENT_CODES(TOLVANE_CASE)
#undef TOLVANE_CASE
    }
    return 0;
}

void EventStack::setStack(std::vector<EventCode> stack)
{
    loopChecker_.check(typeid(*this));
    stack_ = std::move(stack);
    closedRow_.reset();
}

void EventStack::push(const std::string& id, EventCode eventCode, const std::string& carName)
{
    loopChecker_.check(typeid(*this));
    if (isClosed(id))
        return;
    if (!stack_.empty() && priority(eventCode) < priority(stack_.back()))
        return;
    std::erase(stack_, eventCode);
    stack_.push_back(eventCode);
    writeTop(id, carName);
}

void EventStack::close(const std::string& id, EventCode eventCode, const std::string& carName)
{
    loopChecker_.check(typeid(*this));
    if (isClosed(id))
        return;
    push(id, eventCode, carName);
    // Refused under a reason of higher priority, the code is not the row's to keep.
    if (!stack_.empty() && stack_.back() == eventCode)
        closedRow_ = ClosedRow{id, eventCode};
}

void EventStack::pop(const std::string& id, EventCode eventCode, const std::string& carName)
{
    loopChecker_.check(typeid(*this));
    const bool closed = isClosed(id);
    if (closed && eventCode != closedRow_->code)
        return;
    if (std::find(stack_.begin(), stack_.end(), eventCode) == stack_.end())
        return;
    // The run's end withdrawn: the run went on, and its row takes what comes next.
    if (closed)
        closedRow_.reset();
    std::erase(stack_, eventCode);
    writeTop(id, carName);
}

bool EventStack::isClosed(const std::string& id) const
{
    return closedRow_ && closedRow_->id == id;
}

void EventStack::writeTop(const std::string& id, const std::string& carName)
{
    // Callers go on whatever the row says; the store reports its own failures.
    dataController_.closeHistory(id, stack_.empty() ? EventCode::None : stack_.back(), carName);
}

} // namespace tolvane::app
