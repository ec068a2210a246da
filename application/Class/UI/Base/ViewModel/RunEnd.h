#pragma once

#include "foundation/Clock.h"
#include "foundation/LoopChecker.h"
#include "foundation/Timer.h"

#include <cstdint>
#include <memory>

namespace tolvane {
class ISdkModel;
}

namespace tolvane::app {

class ITransitionManager;
class RunProgress;

// The end of a run as one operation: once begun, whatever began it, it asks the framework to
// finish, closes the link, takes the screens down and marks the run over. It rides no screen or
// view model, so the Blank screen, a cleared stack or a screen going away cannot drop it, and a
// second cause while it runs adds nothing. The screens' pauses (the host's dismissal, the moment
// before leaving after an answer) are its first steps. Main loop only.
class RunEnd : public std::enable_shared_from_this<RunEnd> {
public:
    // Between the framework's finish request and the closing of the link.
    static constexpr foundation::Seconds CLOSE_DELAY = 0.3;
    // The close forces the streams shut after about 2.9 s; past this the end finishes without it.
    static constexpr foundation::Seconds CLOSE_BOUND = 4.0;

    RunEnd(std::shared_ptr<RunProgress> runProgress, std::shared_ptr<ITransitionManager> router,
           std::shared_ptr<ISdkModel> sdkModel);
    ~RunEnd();

    // Leaves the feature for the host that presented it, then ends the run. Stand-alone there is no
    // host to leave for: nothing happens and the answer is false.
    bool leave();
    // As leave(); stand-alone, the run ends at once, so that no screen stays with nothing to show.
    void end();
    // As end(), once `pause` has passed; the run counts as ending from now on.
    void endAfter(foundation::Seconds pause);
    // The exit cycle itself, at once.
    void exit();

private:
    static void checkLoop();
    void cancelPause();
    void closeLink(uint64_t generation);
    void finish(uint64_t generation);

    const std::shared_ptr<RunProgress> runProgress_;
    const std::shared_ptr<ITransitionManager> router_;
    const std::shared_ptr<ISdkModel> sdkModel_;
    foundation::TimerRef pause_;
    foundation::TimerRef closeDelay_;
    foundation::TimerRef closeBound_;
    // Counts the exits begun, so that what is late from one never finishes the next.
    uint64_t generation_ = 0;
    bool exiting_ = false;
};

} // namespace tolvane::app
