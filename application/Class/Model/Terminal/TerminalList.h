#pragma once

#include "foundation/LoopChecker.h"

#include <functional>
#include <memory>
#include <vector>

namespace tolvane::app {

class Terminal;

// The terminals of the connected accessories that speak the unit's protocol, for the device list.
// Called on the main loop.
class TerminalList {
public:
    // Empties the list and fills it again from `fetch`, announcing the change on the default
    // notification centre once when emptied and once for every terminal added.
    void refresh(const std::function<std::vector<std::shared_ptr<Terminal>>()>& fetch);
    const std::vector<std::shared_ptr<Terminal>>& terms() const { return terms_; }

private:
    std::vector<std::shared_ptr<Terminal>> terms_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
