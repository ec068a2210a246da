#pragma once

#include "Class/Run/RunHandle.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"
#include "Class/UI/ParkInCompleted/ViewModel/IParkInCompletedViewModel.h"
#include "foundation/LoopChecker.h"

namespace tolvane::app {

// After parking in: at load it records the normal end, then, while the link is up, waits (at most the
// link store's close time) for the vehicle to end the session and shows the finished state; another
// screen required before the vehicle ended the session withdraws the normal end. Follows the
// vehicle's wish to show the hazard-lamp note. Called on the main loop.
class ParkInCompletedViewModel final : public BaseViewModel, public IParkInCompletedViewModel {
public:
    explicit ParkInCompletedViewModel(BaseViewModelInjection injection);

    rx::Published<ParkInCompletedAction> actionSubject{ParkInCompletedAction::none{}};
    // Stays false: nothing on this screen changes it.
    bool isViewCompleted = false;
    bool isForgetHazard = false;

    // BaseViewModel
    std::string screenName() const override { return "ParkInCompleted"; }
    bool showsExitButton() const override { return false; }
    bool transition(RequiredDisplayId reqDisplayId, CauseId causeId) override;
    void onSessionDidEndEncounter() override;
    void onSessionCloseTimeout() override;
    void transitionToWarn(bool isIGONWarn, CauseId causeId) override;

    // IParkInCompletedViewModel
    rx::Publisher<ParkInCompletedAction> action() const override { return actionSubject.publisher(); }
    void viewDidLoad() override;

private:
    void displayCompletedView();
    void withdrawRunEnd();
    void applyRequiredDisplay(RequiredDisplayId reqDisplayId);

    // The normal end is recorded and the vehicle has not ended the session yet.
    bool waitingForSessionEnd_ = false;
    // The run the screen was loaded in: what it writes or ends later is that run's alone.
    RunHandle run_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
