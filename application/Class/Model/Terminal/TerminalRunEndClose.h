#pragma once

#include "Internal/Model/CauseId.h"
#include "Internal/Model/RequiredDisplayId.h"
#include "foundation/Clock.h"
#include "foundation/LoopChecker.h"

#include <functional>
#include <optional>
#include <string_view>

namespace tolvane::app {

class TerminalStoreServices;

// Ends the link when the vehicle reports a display and cause that end the run, whether or not a
// screen shows them: the link is marked stopped, the framework is asked to finish, and the shared
// store's close sequence runs a moment later. A missing display id or cause counts as DEF.
// Called on the main loop.
class TerminalRunEndClose {
public:
    static constexpr foundation::Seconds FINISH_CLOSE_DELAY = 0.3;

    struct Hooks {
        std::function<void()> markConnectionStopped;
        // Runs on the shared store when the delay is over, whichever store that is by then.
        std::function<void()> closeSharedStore;
    };

    TerminalRunEndClose(const TerminalStoreServices& services, Hooks hooks);

    // Only while the application is in the background.
    void inBackground(bool isBackground, std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId);
    // For a screen that stays where it is; the close hops to the main queue once the delay is over.
    void withoutTransition(std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId);

private:
    static bool endsTheRun(std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId);
    void finishAndCloseLater(std::string_view function, bool hopToMain);

    const TerminalStoreServices& services_;
    const Hooks hooks_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
