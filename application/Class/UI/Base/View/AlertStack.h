#pragma once

#include "Class/UI/Base/ViewModel/BaseAction.h"

#include "foundation/LoopChecker.h"

#include <functional>
#include <memory>
#include <vector>

namespace tolvane::app {

class CustomAlertController;
class InteruptCustomAlertController;
class PopupTransition;
class TolvaneBaseViewController;

// The interruption alerts of one screen: at most one per display priority, the most urgent shown
// over the screen, and a shown alert dismissed when a more urgent one comes or its entry goes.
// Called on the main loop.
class AlertStack {
public:
    using Alerts = std::vector<std::shared_ptr<InteruptCustomAlertController>>;

    // `screen` owns the stack and presents its alerts, with `transition` as their transitioning delegate.
    AlertStack(TolvaneBaseViewController& screen, std::shared_ptr<PopupTransition> transition);

    // Oldest first; no two carry the same display priority.
    const Alerts& alerts() const { return alerts_; }

    void add(RequiredDisplayId requiredDisplayId, CauseId causeId, AlertActions alertActions);
    // Stacks the alert and shows the most urgent one.
    void showByPriority(RequiredDisplayId requiredDisplayId, CauseId causeId, AlertActions alertActions);
    void showInApp(InAppWarningKind appWarningKind, AlertActions alertActions);
    void push(std::shared_ptr<InteruptCustomAlertController> alert);
    // Shows the most urgent stacked alert when the screen's view model allows stacked alerts.
    void show();
    void remove(DisplayPriority displayPriority);
    // Keeps only the alerts of that display and cause.
    void removeOthers(RequiredDisplayId requiredDisplayId, CauseId causeId);
    // Empties the stack and dismisses the shown alert, then calls the completion.
    void removeAll(std::function<void()> completion);
    // Empties the stack without closing anything.
    void clear() { alerts_.clear(); }
    InteruptCustomAlertController* presentedAlert() const;

private:
    std::shared_ptr<InteruptCustomAlertController> makeAlert() const;
    std::shared_ptr<InteruptCustomAlertController> makeRequestAlert(RequiredDisplayId requiredDisplayId, CauseId causeId,
                                                                     AlertActions alertActions) const;
    std::shared_ptr<InteruptCustomAlertController> makeInAppAlert(InAppWarningKind appWarningKind, AlertActions alertActions) const;
    // After a removal: the shown alert goes, then the best of what remains is shown.
    void reevaluate();
    void dismissForBetterAlert(CustomAlertController& shown);
    std::weak_ptr<TolvaneBaseViewController> weakScreen() const;

    TolvaneBaseViewController& screen_;
    const std::shared_ptr<PopupTransition> transition_;
    Alerts alerts_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
