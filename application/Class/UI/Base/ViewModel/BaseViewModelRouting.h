#pragma once

#include "Internal/Model/CauseId.h"
#include "Internal/Model/RequiredDisplayId.h"

namespace tolvane::app {

class BaseViewModel;

// The base view model's routing decision: which requests of the vehicle it acts on, which alerts
// they drop and which screen the router shows next, and the common road to the two end screens.
// Called on the main loop.
class BaseViewModelRouting {
public:
    BaseViewModelRouting() = delete;

    // Routes every pair of the framework's combined stream, and the latest pair again when the
    // application comes back to the foreground.
    static void setBinding(BaseViewModel& viewModel);

    // A display request worth acting on: a screen of the run without a cause, or an interruption or
    // end with one.
    static bool isValidPair(RequiredDisplayId reqDisplayId, CauseId causeId);
    // True exactly when a final screen (arrival, a completed screen or the end) is under way.
    static bool transition(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId);
    static void transitionToWarn(BaseViewModel& viewModel, bool isIGONWarn, CauseId causeId);
    // Shows the run's screen that `reqDisplayId` asked for once more, after the Blank screen took its
    // place; not a new request of the vehicle, so its open question stays open.
    static void returnToRunScreen(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId);
    // Shows the end the vehicle asked for once more, without recording it again: the run's history
    // row has its reason already.
    static void returnToRunsEnd(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId);
    // The user's next step on a screen that does not follow the vehicle's requests: when the vehicle
    // ended the run while it showed, that end shows as on a screen that follows them, and the answer
    // is true; the user is never walked on through a run that is over.
    static bool showEndAskedMeanwhile(BaseViewModel& viewModel);
    // The decision of the screens that never follow vehicle requests: ends the link when the pair
    // ends the run, changes no screen, and returns false.
    static bool transitionWithoutScreenChange(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId);

private:
    static void actOnDisplayId(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId);
    static void transitionToStop(BaseViewModel& viewModel, CauseId causeId);
};

} // namespace tolvane::app
