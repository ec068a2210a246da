#pragma once

#include "Class/Model/InAppWarningKind.h"
#include "Class/Model/ScreenTable.h"

#include "Internal/Model/CauseId.h"
#include "Internal/Model/RequiredDisplayId.h"
#include "foundation/EnumCases.h"

#include <cstdint>
#include <string_view>

namespace ui {
class NavigationController;
}

namespace tolvane::app {

// The screen the router showed last; its guards test it: none, or one of the screens of the screen
// table with a display type of their own, in the table's order.
#define TOLVANE_DISPLAY_TYPES(X) \
    X(none) \
    TOLVANE_SCREENS_WITH_DISPLAY(X)

enum class DisplayType : uint8_t {
    TOLVANE_DISPLAY_TYPES(FOUNDATION_ENUM_CASE)
};

std::string_view caseName(DisplayType display);
// The screens of a run under way: request-id waiting, activation, plan, operating and arrival.
bool isRunScreen(DisplayType display);

// The application's single screen router: one show operation per screen, each guarded by the screen
// shown last, plus the reset to the first screen. Called on the main loop.
class ITransitionManager {
public:
    using DisplayType = app::DisplayType;

    virtual ~ITransitionManager() = default;

    virtual DisplayType currentDisplay() const = 0;
    virtual void setCurrentDisplay(DisplayType display) = 0;

    virtual void showFirstRegistration() = 0;
    virtual void showConnectionConfirmation() = 0;
    virtual void showWarn(CauseId cause) = 0;
    virtual void showWarn(InAppWarningKind warnKind) = 0;
    virtual void showIGONWarn(CauseId cause) = 0;
    virtual void showParkInActivation() = 0;
    virtual void showParkOutActivation() = 0;
    virtual void showParkOutCompleted() = 0;
    virtual void showParkInCompleted() = 0;
    virtual void showParkInCompletedForgetHazard() = 0;
    virtual void showConnectionCompletionForRegistration() = 0;
    virtual void showArrival() = 0;
    virtual void showOperating() = 0;
    virtual void showPlanParkIn() = 0;
    virtual void showPlanParkOut() = 0;
    virtual void showPlanForwardBackward() = 0;
    virtual void showRequestIDWaiting() = 0;
    virtual void showBlank() = 0;
    virtual void showFirstTutorialFlow() = 0;
    virtual void showFirstTutorialFlowFromSetting() = 0;
    virtual void showRegistrationDevices() = 0;
    virtual void showConnectingForRegistration() = 0;
    virtual void showRegistration() = 0;
    virtual void showDisclaimer() = 0;
    virtual void showTouchPreConfirmation() = 0;
    virtual void showGeofence() = 0;
    virtual void showConnecting() = 0;
    virtual void showSettings() = 0;
    virtual void showSettingsFirstRegistration() = 0;
    virtual void showSettingsDeleteDevices() = 0;
    virtual void showSettingsEditDevices() = 0;
    virtual void showSettingsOperationHistory() = 0;
    virtual void showTutorialConnecting() = 0;
    virtual void showTutorialParkIn() = 0;
    virtual void showTutorialParkOut() = 0;
    virtual void showTutorialMovie() = 0;
    // Pushes the tutorial menu on the top-most stack; no screen opens it yet.
    virtual void showTutorialMenu() = 0;

    // The top-most navigation controller presented from `navigationController`, following presented
    // navigation controllers only.
    virtual ui::NavigationController& getTopNavigationController(ui::NavigationController& navigationController) const = 0;
    // No screen counts as shown, so that none is refused as shown already, and the framework hears
    // again the display of the last screen shown outside the settings menu.
    virtual void resetDispID() = 0;
    // Back to the first screen of the embedding entry's stack.
    virtual void popToRootViewController() = 0;
    // Back to the first screen of the given stack, dismissing what it presents.
    virtual void popToRootViewController(ui::NavigationController& navigationController) = 0;
};

} // namespace tolvane::app

FOUNDATION_ENUM_CASES(tolvane::app::DisplayType, TOLVANE_DISPLAY_TYPES)
