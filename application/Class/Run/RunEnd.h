#pragma once

#include "Class/Run/RunHandle.h"
#include "Class/Run/TerminalRunEndClose.h"

#include "Class/Model/EventCode.h"

#include "Internal/Model/CauseId.h"
#include "Internal/Model/RequiredDisplayId.h"
#include "foundation/Clock.h"
#include "foundation/LoopChecker.h"
#include "foundation/Timer.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace tolvane {
class ISdkModel;
}

namespace ui {
class ViewController;
}

namespace tolvane::app {

class ITransitionManager;
class RunHost;
class RunProgress;
class TerminalStore;

// The end of a run as one operation: once begun, whatever began it, it asks the framework to
// finish, closes the link, takes the screens down and marks the run over. It rides no screen or
// view model, so the Blank screen, a cleared stack or a screen going away cannot drop it, and a
// second cause while it runs adds nothing. The screens' pauses (the host's dismissal, the moment
// before leaving after an answer) are its first steps. Every end belongs to the run it began in:
// once that run has ended, nothing late of it begins a second end, and nothing of it touches a run
// begun since: what acts for a run later holds its handle (`currentRun`). Main loop only.
class RunEnd : public std::enable_shared_from_this<RunEnd> {
public:
    // Between the framework's finish request and the closing of the link.
    static constexpr foundation::Seconds CLOSE_DELAY = 0.3;
    // The close forces the streams shut after about 2.9 s; past this the end finishes without it.
    static constexpr foundation::Seconds CLOSE_BOUND = 4.0;

    RunEnd(std::shared_ptr<RunProgress> runProgress, std::shared_ptr<ITransitionManager> router,
           std::shared_ptr<ISdkModel> sdkModel, std::shared_ptr<RunHost> host);
    ~RunEnd();

    // The run now under way, for what acts for it later.
    RunHandle currentRun();

    // Leaves the feature for the host that presented it, then ends the run. Stand-alone there is no
    // host to leave for: nothing happens and the answer is false.
    bool leave();
    // As leave(); stand-alone, the run ends at once, so that no screen stays with nothing to show.
    void end();
    // The user ends the run on show: its row gets `eventCode` with the selected car's name, then
    // leave() or end().
    bool leaveAs(EventCode eventCode);
    void endAs(EventCode eventCode);
    // As end(), once `pause` has passed; the run counts as ending from now on.
    void endAfter(foundation::Seconds pause);
    // The exit cycle itself, at once, under a busy indicator: once per run.
    void exit();

    // The car stopped the run: the phone operates it no more, so that nothing it sends asks the car
    // to wait or to go on, while the screen that tells of the stop keeps the link as its own rules say.
    void carStopped();
    // The run's session with the car ends while what the run shows stays: the framework finishes,
    // the car hears it, then the link closes. Once per run.
    void endSession();
    // The vehicle reported an end of the run that no screen shows: in the background, or over a
    // screen that stays where it is (`onScreen`). Its link closes a moment later.
    void carEndedUnseen(bool onScreen, std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId);
    // The user leaves the run on show to register a new car: a run that went on without an end of
    // its own is closed as the user's own end, its session with the car ends and it is over, while
    // the screens stay for the registration.
    void leaveHalfway();
    // The run's link is lost for good: it shuts, a fresh one starts and the first screen comes back,
    // unless the run is over by then.
    void restartOnLinkLoss();
    // The framework gave up: once `pause` has passed, the link shuts, a fresh one starts and the
    // first screen comes back.
    void restartAfterTimeOut(foundation::Seconds pause);
    // Who begins a next run while the run before went on with the car.
    enum class Leaving : uint8_t {
        // "Change vehicle", the tutorial's "Start Tolvane", the menu's restart.
        byTheUser,
        // The start over after the framework timed out.
        byTheProgram,
    };
    // A next run begins. An end still under way finishes now, without touching what the next run
    // shows, and a run that went on with the car and was left without its end ends here, its session
    // with the car ended; one the user leaves half-way is closed as the user's own end.
    void endBeforeNextRun(Leaving leaving);

    RunProgress& runProgress() const { return *runProgress_; }
    RunHost& host() const { return *host_; }

private:
    static void checkLoop();
    void exitRun(uint64_t run);
    void cancelPause();
    void closeLink(uint64_t generation);
    void finish(uint64_t generation);
    void handOverToNextRun();
    void hideBusyIndicator();
    // A run left while it went on, with no end of its own, ends as the user's own end.
    void closeAsLeftByTheUser();
    void restartNow();

    const std::shared_ptr<RunProgress> runProgress_;
    const std::shared_ptr<ITransitionManager> router_;
    const std::shared_ptr<ISdkModel> sdkModel_;
    const std::shared_ptr<RunHost> host_;
    TerminalRunEndClose unseenEnd_;
    foundation::TimerRef pause_;
    foundation::TimerRef closeDelay_;
    foundation::TimerRef closeBound_;
    // Counts the exits begun, so that what is late from one never finishes the next.
    uint64_t generation_ = 0;
    bool exiting_ = false;
    bool takingDown_ = false;
    // The last run whose exit cycle began, and the last whose session with the car was ended.
    std::optional<uint64_t> exitedRun_;
    std::optional<uint64_t> sessionEndedRun_;
    // The link store the exit closes: only that one is released at its finish.
    std::weak_ptr<TerminalStore> closingStore_;
    // The screen that shows the exit's busy indicator.
    std::weak_ptr<ui::ViewController> busyScreen_;
};

} // namespace tolvane::app
