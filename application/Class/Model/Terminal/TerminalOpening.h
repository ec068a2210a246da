#pragma once

#include "Class/Model/Terminal/TerminalStore.h"

#include "foundation/LoopChecker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tolvane::app {

class TerminalLink;
class TerminalOpenRetry;
class TerminalStoreServices;

// When the link store may open a session and what follows: the refusals, one attempt on the target,
// the retries of a failed open, and the report to the screen. Called on the main loop. Work it
// queues holds the store (`owner`) weakly and is dropped once the store is gone.
class TerminalOpening {
public:
    struct Hooks {
        // The terminal of the connected accessory with that serial number, or none.
        std::function<std::shared_ptr<Terminal>(const std::string& udid)> findTerminal;
        // The application's state as its raw number: 0 active, 1 inactive, 2 background.
        std::function<int()> applicationState;
        std::function<void()> startCycle;
    };

    TerminalOpening(TerminalLink& link, const TerminalStoreServices& services, Hooks hooks);
    ~TerminalOpening();

    void open(const std::weak_ptr<const void>& owner, const std::string& udid,
              TerminalStore::ConnectionOpenPattern openPattern, int64_t retryCount, std::function<void(bool)> completion);
    // One attempt on the target.
    bool openTerminal();
    // Opens the target again with the most retries; logs instead when there is no target.
    void reopen(const std::weak_ptr<const void>& owner);
    // Stops the retries without reporting.
    void cancelRetry();
    bool isRetrying() const;

private:
    void sessionOpenSucceeded(std::shared_ptr<Terminal> terminal);
    void sessionOpenFailed();
    void linkCameUp();

    TerminalLink& link_;
    const TerminalStoreServices& services_;
    const Hooks hooks_;
    const std::shared_ptr<TerminalOpenRetry> retry_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
