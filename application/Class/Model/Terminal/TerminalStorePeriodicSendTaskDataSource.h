#pragma once

#include "TolvaneIntegrationAppExport.h"
#include "bluetooth/PowerState.h"

#include <memory>

namespace tolvane::app {

class Terminal;

// What the periodic send reads of the terminal store. Called on the main loop.
class TOLVANE_APP_EXPORT TerminalStorePeriodicSendTaskDataSource {
public:
    virtual ~TerminalStorePeriodicSendTaskDataSource() = default;
    virtual std::shared_ptr<Terminal> terminal() const = 0;
    virtual bt::PowerState centralState() const = 0;
};

} // namespace tolvane::app
