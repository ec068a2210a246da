#pragma once

#include "Class/UI/Base/ViewModel/BaseAction.h"

#include "foundation/LoopChecker.h"
#include "rx/Cancellable.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class ActivityIndicatorView;
class NavigationController;
} // namespace ui

namespace tolvane::app {

class AlertStack;
class IBaseViewModel;
class InteruptCustomAlertController;
class PopupTransition;

// The base of every screen. Each time the screen is about to be shown it follows its view model's
// command stream and carries out each command: the navigation bar and its leave, settings and exit
// buttons, a full-screen activity indicator, the stack of interruption alerts (an AlertStack of its
// own), the connection-failure alert and the tearing down of the screens. It is the transitioning
// delegate of every pop-up it presents. Called on the main loop.
class TolvaneBaseViewController : public ui::ViewController {
public:
    TolvaneBaseViewController();
    ~TolvaneBaseViewController() override;

    std::shared_ptr<IBaseViewModel> baseViewModel;
    // The screen's subscriptions. What it holds when the screen first appears was bound as the view
    // loaded and lives as long as the screen; what is added later ends when the screen is covered.
    rx::CancellableSet cancellables;
    std::shared_ptr<ui::ActivityIndicatorView> indicator;
    // Oldest first; no two carry the same display priority.
    const std::vector<std::shared_ptr<InteruptCustomAlertController>>& stackAlert() const;

    // Shows the most urgent stacked alert when the view model allows stacked alerts.
    virtual void showAlert();
    virtual void setNavigationBarLeftButton();
    virtual void setNavigationBarSettingButton();
    virtual void setNavigationBarExitButton();
    virtual void setupNavigationBar();
    virtual void setIndicator();
    virtual void addStack(RequiredDisplayId requiredDisplayId, CauseId causeId, AlertActions alertActions);
    virtual void pushAlert(std::shared_ptr<InteruptCustomAlertController> alert);
    virtual void removeStack(DisplayPriority displayPriority);
    virtual void removeOtherStack(RequiredDisplayId requiredDisplayId, CauseId causeId);
    virtual void removeAllStackAlert(std::function<void()> completion);
    virtual void showAlertByPriority(RequiredDisplayId requiredDisplayId, CauseId causeId, AlertActions alertActions);
    virtual void showAlertInApp(InAppWarningKind appWarningKind, AlertActions alertActions);
    // Empties the stack without closing anything; screens with timers stop them here too.
    virtual void clearStackAlert();
    virtual void showConnectionFailureAlert();
    virtual void terminateAllViewControllers();
    virtual void dismissAndPopToRoot(ui::ViewController& viewController);

    virtual void tapNavigationButtonLeave();
    virtual void tapNavigationButtonSetting();
    virtual void tapNavigationButtonExit() {}

    void hideIndicator();
    // Presents a pop-up over the dimmed screen, fading in, with this screen as its transitioning delegate.
    void presentPopup(std::shared_ptr<ui::ViewController> popup);
    // A custom alert headed by `title`, with no message, and these buttons in order.
    void presentAlert(const std::string& title, const AlertActions& actions);

    // Empties the alert stack of every screen of `navigationController`, top first.
    static void clearStackAlerts(ui::NavigationController& navigationController);
    // A screen of its own is about to cover this one: the pop-up over it waits until it is back.
    void setPopupAside();
    // A stack presented over this screen hides it; its pop-ups wait until it is back.
    bool isCoveredByAScreen() const;
    // Takes down the pop-up over this screen, also one waiting for it to come back; a screen over it stays.
    void dismissPopup();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    // Every presentation first removes the activity indicator.
    void present(std::shared_ptr<ui::ViewController> controller, bool animated, Completion completion = {}) override;

protected:
    // Hands control back to the host that presented the feature, ending the application cycle once
    // it has dismissed it; nothing in the stand-alone application.
    void leaveForHost();
    // The transition of the pop-ups this screen presents.
    const std::shared_ptr<PopupTransition>& popupTransition() const { return popupTransition_; }

private:
    void carryOut(const BaseAction& action);
    // Covered by a screen of its own, the screen still stacks the pop-ups its view model asks for.
    void carryOutWhileCovered(const BaseAction& action);
    void addBarButton(const char* imageName, std::function<void()> action, bool onTheRight);

    std::shared_ptr<PopupTransition> popupTransition_;
    const std::unique_ptr<AlertStack> alertStack_;
    rx::CancellableSet loadBindings_;
    // A pop-up asked for while a screen of its own covered this one, shown again when this one is back.
    std::shared_ptr<ui::ViewController> popupAside_;
    rx::Cancellable coveredBinding_;
    bool hasAppeared_ = false;
    // Ends at the first cover, so that only the screen on top runs the exit cycle when the
    // application ends.
    rx::Cancellable terminateObservation_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
