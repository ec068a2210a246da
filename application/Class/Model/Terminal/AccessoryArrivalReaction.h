#pragma once

#include "accessory/Accessory.h"

#include <memory>

namespace tolvane::app {

class Terminal;

// Whether the link store acts on an accessory that arrives or leaves, each decision logged: an
// arrival counts while the application is active and when the accessory speaks a supported
// protocol; a departure counts when it is the unit of the session. Called on the main loop.
class AccessoryArrivalReaction {
public:
    AccessoryArrivalReaction() = delete;

    static bool arrivalCounts(bool applicationIsActive, const accessory::AccessoryRef& accessory);
    static bool departureEndsSession(const std::shared_ptr<Terminal>& current, const accessory::AccessoryRef& accessory);
};

} // namespace tolvane::app
