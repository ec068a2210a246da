/*
 * Rebuilds the device list from a fetch, posting the list-changed event after the list is emptied
 * and after each terminal is added.
 */
#include "Class/Model/Terminal/TerminalList.h"

#include "Class/Model/Terminal/TerminalStore.h"

#include "foundation/NotificationCenter.h"

namespace tolvane::app {

void TerminalList::refresh(const std::function<std::vector<std::shared_ptr<Terminal>>()>& fetch)
{
    loopChecker_.check(typeid(*this));
    auto& center = foundation::NotificationCenter::defaultCenter();
    terms_.clear();
    center.post(TerminalStore::eventTerminalListChangedKey);
    // The fetch runs after the first post, so observers see the empty list before any terminal is
    // added.
    for (auto& terminal : fetch()) {
        terms_.push_back(std::move(terminal));
        center.post(TerminalStore::eventTerminalListChangedKey);
    }
}

} // namespace tolvane::app
