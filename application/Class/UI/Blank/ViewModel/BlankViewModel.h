#pragma once

#include "Class/UI/Base/ViewModel/BaseViewModel.h"
#include "Class/UI/Blank/ViewModel/IBlankViewModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolvane {
class ISdkStateData;
}

namespace tolvane::app {

// The screen shown while the application is away with the link in use. In the background it keeps
// the vehicle's last valid display request instead of changing screens, and replays it when the
// application becomes active with the link ended; once the framework timed out it follows nothing.
class BlankViewModel final : public BaseViewModel, public IBlankViewModel {
public:
    struct DisplayRequest {
        RequiredDisplayId reqDisplayId;
        CauseId causeId;
        bool operator==(const DisplayRequest&) const = default;
    };

    BlankViewModel(BaseViewModelInjection injection, std::shared_ptr<ISdkStateData> sdkStateData);

    const std::shared_ptr<ISdkStateData> sdkStateData;
    bool isTimeout = false;
    rx::CancellableSet myCancellables;
    std::optional<DisplayRequest> backgroundTranstionId;

    bool showsExitButton() const override { return false; }
    bool showsStackedAlerts() const override { return true; }
    bool transition(RequiredDisplayId reqDisplayId, CauseId causeId) override;
    bool transitionEnabled(RequiredDisplayId reqDisplayId) override;

    void setBindings() override;
    void clearMyCancellables() override { myCancellables.removeAll(); }

private:
    void applicationDidBecomeActive();
    // A run that rests on its end screen comes back on it: what the car says of the ended run, a
    // halt, a stop or a screen, is not routed. False while the run has not ended there.
    bool bringsBackTheRunsEndScreen();
    // Shows the run's screen this one replaced; it asks the vehicle's open question once it binds.
    void bringBackRunScreen(RequiredDisplayId run);
    // Shows the end the vehicle asked for, the screen of a run it ended.
    void bringBackRunsEnd(RequiredDisplayId end, CauseId causeId);
    // Once the return has been told everything: whether the framework timed out meanwhile, and what
    // the car asks now. A run that timed out or is ending shows none of its screens again, and a
    // screen that took this one's place meanwhile stays.
    void onceTheReturnSettles(std::function<void(BlankViewModel&)> bringBack);
};

} // namespace tolvane::app
