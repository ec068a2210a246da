#pragma once

#include "Class/UI/Base/ViewModel/BaseViewModel.h"
#include "Class/UI/ParkOutCompleted/ViewModel/IParkOutCompletedViewModel.h"

#include "Class/Run/RunHandle.h"

#include "foundation/LoopChecker.h"
#include "foundation/Timer.h"

#include <atomic>

namespace tolvane::app {

// After parking out: at load it records the normal end, and shortly after it stops sending and closes
// the link, unless another screen was required first (which withdraws the normal end); its exit
// records the user's leaving and hands control back to the host. Called on the main loop.
class ParkOutCompletedViewModel final : public BaseViewModel, public IParkOutCompletedViewModel {
public:
    // Seconds between load and the closing of the link; also the longest the exit waits for it.
    static constexpr double STOP_SENDING_DELAY = 0.05;

    explicit ParkOutCompletedViewModel(BaseViewModelInjection injection);
    ~ParkOutCompletedViewModel() override;

    rx::Published<ParkOutCompletedAction> actionSubject{ParkOutCompletedAction::none{}};
    // Another screen was required before the link was closed: the link is left to it.
    std::atomic<bool> stopSendingCancelFlg = false;

    // BaseViewModel
    std::string screenName() const override { return "ParkOutCompleted"; }
    bool showsExitButton() const override { return false; }
    bool transition(RequiredDisplayId reqDisplayId, CauseId causeId) override;

    // IParkOutCompletedViewModel
    rx::Publisher<ParkOutCompletedAction> action() const override { return actionSubject.publisher(); }
    void viewDidLoad() override;
    void exit() override;

private:
    void closeLink();
    void finishExit();

    // The delayed close runs as a main-loop timer, so the link is only ever touched on the main loop.
    foundation::TimerRef stopSendingTimer_;
    // The run the screen tells the end of: what its timers do late reaches no later run.
    RunHandle run_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
