#pragma once

#include "Class/Model/Terminal/TerminalStore.h"

#include <memory>
#include <optional>

namespace tolvane::app {

// The process's one link store: made on first use from the environment set for it (the process's
// own when none is), and dropped on request so that the next use makes a new one. Any thread.
class SharedTerminalStore {
public:
    SharedTerminalStore() = delete;

    static std::shared_ptr<TerminalStore> get();
    // Tears the store down, if there is one, and drops it.
    static void destroy();
    static void setEnvironment(std::optional<TerminalStore::Environment> environment);
    // The accessory backend, Bluetooth power and application of this process.
    static TerminalStore::Environment processEnvironment();
};

} // namespace tolvane::app
