#pragma once

#include "Internal/Model/CauseId.h"
#include "Internal/Model/RequiredDisplayId.h"
#include "foundation/Clock.h"

#include <optional>
#include <string_view>

namespace tolvane {
class ISdkModel;
}

namespace tolvane::app {

class RunHandle;

// Ends the run's link when the vehicle reports a display and cause that end the run while no screen
// shows them: the link is marked stopped, the framework is asked to finish, and the run's link runs
// its close sequence a moment later. Nothing of it happens once the run is over. A missing display
// id or cause counts as DEF. Called on the main loop.
class TerminalRunEndClose {
public:
    static constexpr foundation::Seconds FINISH_CLOSE_DELAY = 0.3;

    explicit TerminalRunEndClose(ISdkModel& sdkModel) : sdkModel_(sdkModel) {}

    // Only while the application is in the background.
    void inBackground(const RunHandle& run, std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId);
    // For a screen that stays where it is; the close hops to the main queue once the delay is over.
    void withoutTransition(const RunHandle& run, std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId);

private:
    static bool endsTheRun(std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId);
    void finishAndCloseLater(const RunHandle& run, std::string_view function, bool hopToMain);

    ISdkModel& sdkModel_;
};

} // namespace tolvane::app
