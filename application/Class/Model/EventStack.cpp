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

void EventStack::push(const std::string& id, EventCode eventCode, const std::string& carName)
{
    loopChecker_.check(typeid(*this));
    if (!stack_.empty() && priority(eventCode) < priority(stack_.back()))
        return;
    std::erase(stack_, eventCode);
    stack_.push_back(eventCode);
    writeTop(id, carName);
}

void EventStack::pop(const std::string& id, EventCode eventCode, const std::string& carName)
{
    loopChecker_.check(typeid(*this));
    if (std::find(stack_.begin(), stack_.end(), eventCode) == stack_.end())
        return;
    std::erase(stack_, eventCode);
    writeTop(id, carName);
}

void EventStack::writeTop(const std::string& id, const std::string& carName)
{
    // Callers go on whatever the row says; the store reports its own failures.
    dataController_.closeHistory(id, stack_.empty() ? EventCode::None : stack_.back(), carName);
}

} // namespace tolvane::app
