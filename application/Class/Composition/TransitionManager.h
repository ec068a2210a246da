#pragma once

#include "Class/Model/ITransitionManager.h"

#include "Internal/Model/RequiredDisplayId.h"
#include "foundation/LoopChecker.h"
#include "ui/StoryboardRegistry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class NavigationController;
class ViewController;
}

namespace tolvane {
class IDisplayModel;
}

namespace tolvane::app {

class RunProgress;

// A screen of the screen table as the router shows it: its storyboard, its name in the log lines,
// and the display type showing it records (the settings display for the settings menu's screens).
struct RoutedScreen {
    ui::StoryboardReference<ui::ViewController> storyboard;
    std::string_view name;
    DisplayType display = DisplayType::none;
};

// The application's one screen router. Each show operation loads one screen's storyboard, checks
// that the change is allowed from the screen shown last, tells the framework which vehicle display
// the phone now shows and places the new screen on the embedding entry's navigation stack.
class TransitionManager final : public ITransitionManager, public std::enable_shared_from_this<TransitionManager> {
public:
    TransitionManager(std::shared_ptr<IDisplayModel> displayModel, std::shared_ptr<RunProgress> runProgress);

    DisplayType currentDisplay() const override { return currentDisplay_; }
    void setCurrentDisplay(DisplayType display) override { currentDisplay_ = display; }

    void showFirstRegistration() override;
    void showConnectionConfirmation() override;
    void showWarn(CauseId cause) override;
    void showWarn(InAppWarningKind warnKind) override;
    void showIGONWarn(CauseId cause) override;
    void showParkInActivation() override;
    void showParkOutActivation() override;
    void showParkOutCompleted() override;
    void showParkInCompleted() override;
    void showParkInCompletedForgetHazard() override;
    void showConnectionCompletionForRegistration() override;
    void showArrival() override;
    void showOperating() override;
    void showPlanParkIn() override;
    void showPlanParkOut() override;
    void showPlanForwardBackward() override;
    void showRequestIDWaiting() override;
    void showBlank() override;
    void showFirstTutorialFlow() override;
    void showFirstTutorialFlowFromSetting() override;
    void showRegistrationDevices() override;
    void showConnectingForRegistration() override;
    void showRegistration() override;
    void showDisclaimer() override;
    void showTouchPreConfirmation() override;
    void showGeofence() override;
    void showConnecting() override;
    void showSettings() override;
    void showSettingsFirstRegistration() override;
    void showSettingsDeleteDevices() override;
    void showSettingsEditDevices() override;
    void showSettingsOperationHistory() override;
    void showTutorialConnecting() override;
    void showTutorialParkIn() override;
    void showTutorialParkOut() override;
    void showTutorialMovie() override;
    void showTutorialMenu() override;

    ui::NavigationController& getTopNavigationController(ui::NavigationController& navigationController) const override;
    void resetDispID() override;
    void popToRootViewController() override;
    void popToRootViewController(ui::NavigationController& navigationController) override;

private:
    // Whether a route is refused while its screen's own display type was recorded last, or also
    // while the settings display was.
    enum class Guard { none, whileShown, whileShownOrInSettings };
    enum class Refusal { silent, alreadyShown, activation };
    // When the display is reported: with the change, before the guard (also when refused), or with
    // the change and after a refusal too.
    enum class Report { withChange, beforeGuard, alsoWhenRefused };
    // Which steps wait for a later turn of the main loop.
    enum class Deferred { nothing, placement, changeAndPlacement };
    enum class Placement { push, modal };

    // One show operation, step by step.
    struct Route {
        std::string_view function;
        RoutedScreen screen;
        // Said after the screen's name in the log line.
        std::string logDetail = {};
        Guard guard = Guard::none;
        Refusal refusal = Refusal::silent;
        // Recorded in place of the screen's own display type.
        std::optional<DisplayType> display = std::nullopt;
        std::optional<RequiredDisplayId> displayId = std::nullopt;
        Report report = Report::withChange;
        bool popFirst = false;
        // The stacks presented over the first screen's stack go first: the screen starts the run over.
        bool startsOver = false;
        Placement placement = Placement::push;
        bool animated = false;
        // The window's content slides in from the right before the screen is placed.
        bool slidesWindowIn = false;
        Deferred deferred = Deferred::nothing;
        std::function<void(ui::ViewController&)> configure = {};
        std::function<void()> onRefusal = {};
        // Set for a run's end screen: shows it anew, where a return or the menu's close brings it back.
        std::function<void(ITransitionManager&)> endScreen = {};

        DisplayType recordedDisplay() const { return display.value_or(screen.display); }
    };

    void show(Route route);
    bool refuses(const Route& route);
    void commit(const Route& route);
    // The stack a route places its screen on: the first screen's, or the top one.
    ui::NavigationController* placementTarget(const Route& route) const;
    void place(const Route& route, std::shared_ptr<ui::ViewController> controller, ui::NavigationController* target);
    // The stack `target` unless it is on its way out: then the stack it uncovers.
    ui::NavigationController* stayingTarget(const Route& route, ui::NavigationController* target) const;
    // The screen placed last, unless it is one of the menu's own, stays on show as the menu leaves.
    void keepScreenShownLastAsTheMenuLeaves();
    void replaceAllButTheFirst(ui::NavigationController& stack, std::shared_ptr<ui::ViewController> controller, bool animated);
    void presentAsStack(ui::NavigationController& top, std::shared_ptr<ui::ViewController> controller, bool animated);
    void noteRunScreen(const Route& route);
    // A run begins where the user starts one: the run before ends first if it has not.
    void beginRun();
    // Dismisses the stacks presented over `navigationController`, with their pop-ups.
    void dismissStacksOver(ui::NavigationController& navigationController);
    void log(std::string_view function, const std::string& text) const;
    void report(const Route& route, DisplayType shownBefore);
    // Whether the stack presented on top is still on its way in.
    bool isTopStackOpening() const;
    void report(RequiredDisplayId displayId);

    // The screen placed last and how: the menu's leave keeps it on show.
    struct LastPlaced {
        Route route;
        std::weak_ptr<ui::ViewController> screen;
    };
    std::optional<LastPlaced> lastPlaced_;
    std::shared_ptr<IDisplayModel> displayModel_;
    std::shared_ptr<RunProgress> runProgress_;
    foundation::LoopChecker loopChecker_;
    DisplayType currentDisplay_ = DisplayType::none;
    // The display reported with the last screen shown outside the settings menu.
    RequiredDisplayId dialogBeforeDspConst_ = RequiredDisplayId::DEF;
};

} // namespace tolvane::app
