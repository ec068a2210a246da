/*
 * Defines each show operation as one Route handed to show(). The operations differ in the screen,
 * the guard and refusal, when the display id is reported, whether the stack is trimmed or reset,
 * and how and when the screen is placed. The screens come from the screen table, expanded into one
 * TableScreen constant per entry. configureAs() turns a setter on the screen's own controller
 * class into the route's configure step. A few operations act around show(): two begin a run
 * first, the disclaimer may pop to the root first, and blank tells RunProgress afterwards when it
 * newly took over the display.
 */
#include "Class/Composition/TransitionManager.h"

#include "Class/Model/ScreenTable.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Run/RunProgress.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"

#include "R.h"
#include "ScreenHeaders.h"

#include "Internal/Model/CaseName.h"
#include "ui/NavigationController.h"

namespace tolvane::app {
namespace {

// A screen of the screen table with its controller's class, for the routes that set the new
// controller up or look for one on the stack.
template <class Controller>
struct TableScreen : RoutedScreen {
    // The controller's class name as written in the table, used in log lines.
    std::string_view controllerName;

    static Controller* controllerIn(ui::ViewController& controller) { return dynamic_cast<Controller*>(&controller); }
};

// The screens of the screen table, by their storyboard accessors. The first screen is the stack's
// root and never routed to.
namespace screens {
// Each entry yields a constant named after its accessor. The constant holds that accessor's
// storyboard, the accessor's spelling as the logged name, the display type and the controller
// class's spelling. Entries that no operation routes to stay unused without a warning.
#define TOLVANE_SCREEN(display, accessor, name, Controller, ...) \
    [[maybe_unused]] constexpr TableScreen<Controller> accessor{ \
        {R::storyboard::accessor, #accessor, DisplayType::display}, #Controller};
TOLVANE_SCREENS(TOLVANE_SCREEN)
#undef TOLVANE_SCREEN
} // namespace screens

// Sets up the new controller as the screen's own class.
template <class Controller, class Configure>
std::function<void(ui::ViewController&)> configureAs(const TableScreen<Controller>&, Configure configure)
{
    // The screen argument only fixes Controller; a controller of another class is left as loaded,
    // without error.
    return [configure = std::move(configure)](ui::ViewController& controller) {
        if (Controller* own = TableScreen<Controller>::controllerIn(controller))
            configure(*own);
    };
}

} // namespace

// The show operations.

void TransitionManager::showFirstRegistration()
{
    // Refused silently while the first registration display is recorded;
    // showSettingsFirstRegistration() loads the same screen without that guard.
    show({.function = "showFirstRegistration()", .screen = screens::firstRegistration, .guard = Guard::whileShown,
          .displayId = RequiredDisplayId::DEF, .animated = true});
}

void TransitionManager::showConnectionConfirmation()
{
    // A run starts over from here: the screens of the one before, the menu among them, go.
    beginRun();
    // popFirst with startsOver: the root stack keeps its first screen and this one, then every
    // stack presented over it is dismissed.
    show({.function = "showConnectionConfirmation()", .screen = screens::connectionConfirmation, .guard = Guard::whileShown,
          .displayId = RequiredDisplayId::DEF, .popFirst = true, .startsOver = true});
}

void TransitionManager::showWarn(CauseId cause)
{
    // With no guard, each call loads a new warn screen even while one is shown. endScreen calls
    // back with the same cause, so RunProgress can show this warning again.
    show({.function = "showWarn(cause:)", .screen = screens::warn, .logDetail = "，CauseId => " + caseName(cause),
          .displayId = RequiredDisplayId::STOP, .configure = configureAs(screens::warn, [cause](auto& warn) { warn.causeId = cause; }),
          .endScreen = [cause](ITransitionManager& router) { router.showWarn(cause); }});
}

void TransitionManager::showWarn(InAppWarningKind warnKind)
{
    show({.function = "showWarn(warnKind:)", .screen = screens::warn,
          .logDetail = "，InAppWarningKind => " + std::string(caseName(warnKind)), .displayId = RequiredDisplayId::STOP,
          .configure = configureAs(screens::warn, [warnKind](auto& warn) { warn.inAppWarningKind = warnKind; }),
          .endScreen = [warnKind](ITransitionManager& router) { router.showWarn(warnKind); }});
}

void TransitionManager::showIGONWarn(CauseId cause)
{
    // The display is recorded and reported at once. The screen is placed on a later loop turn,
    // onto the stack that is on top now, or onto the one it uncovers if that stack is leaving by
    // then.
    show({.function = "showIGONWarn(cause:)", .screen = screens::igonWarn, .logDetail = "，CauseId => " + caseName(cause),
          .displayId = RequiredDisplayId::STOP, .deferred = Deferred::placement,
          .configure = configureAs(screens::igonWarn, [cause](auto& warn) { warn.causeId = cause; }),
          .endScreen = [cause](ITransitionManager& router) { router.showIGONWarn(cause); }});
}

void TransitionManager::showParkInActivation()
{
    // Both activations share the activation display type, so once either is recorded the other is
    // refused too, with the activation log line.
    show({.function = "showParkInActivation()", .screen = screens::activation, .guard = Guard::whileShown, .refusal = Refusal::activation,
          .displayId = RequiredDisplayId::START_PARK_IN});
}

void TransitionManager::showParkOutActivation()
{
    show({.function = "showParkOutActivation()", .screen = screens::activation, .guard = Guard::whileShown, .refusal = Refusal::activation,
          .displayId = RequiredDisplayId::START_PARK_OUT});
}

void TransitionManager::showParkOutCompleted()
{
    // Unlike park-in completion there is no guard, so each call shows the screen again.
    show({.function = "showParkOutCompleted()", .screen = screens::parkOutCompleted, .displayId = RequiredDisplayId::COMPLETE_PARK_OUT,
          .endScreen = [](ITransitionManager& router) { router.showParkOutCompleted(); }});
}

void TransitionManager::showParkInCompleted()
{
    // The id is reported even when refused: a second call while this screen's display type is
    // recorded reports COMPLETE_PARK_IN again and loads nothing.
    show({.function = "showParkInCompleted()", .screen = screens::parkInCompleted, .guard = Guard::whileShown,
          .displayId = RequiredDisplayId::COMPLETE_PARK_IN, .report = Report::beforeGuard,
          .endScreen = [](ITransitionManager& router) { router.showParkInCompleted(); }});
}

void TransitionManager::showParkInCompletedForgetHazard()
{
    // This is the same screen, so it has the same display type as showParkInCompleted(). Called
    // right after it, this route is refused yet still reports the forget-hazard id.
    show({.function = "showParkInCompletedForgetHazard()", .screen = screens::parkInCompleted, .guard = Guard::whileShown,
          .displayId = RequiredDisplayId::COMPLETE_PARK_IN_FORGET_HAZARD, .report = Report::beforeGuard,
          .endScreen = [](ITransitionManager& router) { router.showParkInCompletedForgetHazard(); }});
}

void TransitionManager::showConnectionCompletionForRegistration()
{
    show({.function = "showConnectionCompletionForRegistration()", .screen = screens::connectionCompletionForRegistration,
          .displayId = RequiredDisplayId::DEF, .animated = true});
}

void TransitionManager::showArrival()
{
    show({.function = "showArrival()", .screen = screens::arrival, .displayId = RequiredDisplayId::REACH_POINT});
}

void TransitionManager::showOperating()
{
    // popFirst: the new operating screen replaces everything above the first screen of the top
    // stack.
    show({.function = "showOperating()", .screen = screens::operating, .guard = Guard::whileShown, .refusal = Refusal::alreadyShown,
          .displayId = RequiredDisplayId::OPERATE, .report = Report::beforeGuard, .popFirst = true});
}

void TransitionManager::showPlanParkIn()
{
    // The three plan operations share one display type. Switching plans while a plan is shown is
    // refused and logged, and the new plan's id is still reported after the refusal.
    show({.function = "showPlanParkIn()", .screen = screens::planConfirmation, .guard = Guard::whileShown, .refusal = Refusal::alreadyShown,
          .displayId = RequiredDisplayId::SEL_PARK_IN, .report = Report::alsoWhenRefused, .popFirst = true});
}

void TransitionManager::showPlanParkOut()
{
    show({.function = "showPlanParkOut()", .screen = screens::planConfirmation, .guard = Guard::whileShown,
          .refusal = Refusal::alreadyShown, .displayId = RequiredDisplayId::SEL_PARK_OUT, .report = Report::alsoWhenRefused,
          .popFirst = true});
}

void TransitionManager::showPlanForwardBackward()
{
    show({.function = "showPlanForwardBackward()", .screen = screens::planConfirmation, .guard = Guard::whileShown,
          .refusal = Refusal::alreadyShown, .displayId = RequiredDisplayId::SEL_FORWARD_BACKWARD, .report = Report::alsoWhenRefused,
          .popFirst = true});
}

void TransitionManager::showRequestIDWaiting()
{
    // Also refused while settings is recorded; any refusal sets the terminal store's background
    // flag to false.
    show({.function = "showRequestIDWaiting()", .screen = screens::requestIdWaiting, .guard = Guard::whileShownOrInSettings,
          .refusal = Refusal::alreadyShown, .displayId = RequiredDisplayId::SENSING,
          .onRefusal = [] { TerminalStore::shared()->setBackground(false); }});
}

void TransitionManager::showBlank()
{
    // Read before show(), so RunProgress hears of the cover only when this call itself moved the
    // display to blank, not when it was refused or found no stack.
    const bool wasShown = currentDisplay_ == DisplayType::blank;
    show({.function = "showBlank()", .screen = screens::blank, .guard = Guard::whileShownOrInSettings, .refusal = Refusal::alreadyShown,
          .popFirst = true});
    if (!wasShown && currentDisplay_ == DisplayType::blank)
        runProgress_->runScreenCovered();
}

void TransitionManager::showFirstTutorialFlow()
{
    // Without a guard, the display is recorded and reported, and the screen placed, only on a
    // later loop turn.
    show({.function = "showFirstTutorialFlow()", .screen = screens::firstTutorialFlow, .displayId = RequiredDisplayId::DEF,
          .popFirst = true, .deferred = Deferred::changeAndPlacement});
}

void TransitionManager::showFirstTutorialFlowFromSetting()
{
    // Settings is recorded instead of the tutorial's own type. So dialogBeforeDspConst_ keeps the
    // id from before the menu, and RunProgress is not told of the change.
    show({.function = "showFirstTutorialFlowFromSetting()", .screen = screens::firstTutorialFlow, .display = DisplayType::settings,
          .displayId = RequiredDisplayId::DEF, .animated = true,
          .configure = configureAs(screens::firstTutorialFlow, [](auto& tutorial) { tutorial.isFromSetting = true; })});
}

void TransitionManager::showRegistrationDevices()
{
    // Presented, animated, in a stack of its own over the top stack.
    show({.function = "showRegistrationDevices()", .screen = screens::registrationDevices, .displayId = RequiredDisplayId::DEF,
          .placement = Placement::modal, .animated = true});
}

void TransitionManager::showConnectingForRegistration()
{
    show({.function = "showConnectingForRegistration()", .screen = screens::connectingForRegistration, .displayId = RequiredDisplayId::DEF,
          .animated = true});
}

void TransitionManager::showRegistration()
{
    show({.function = "showRegistration()", .screen = screens::registration, .displayId = RequiredDisplayId::DEF, .animated = true});
}

void TransitionManager::showDisclaimer()
{
    // Every run passes the terms of use.
    beginRun();
    // A disclaimer already in the stack is dropped with everything above it, for a fresh one.
    if (const auto root = TolvaneIntegrationAppHelper::shared().navigationController) {
        // Only the top stack's screens are searched. A disclaimer found there makes the router pop
        // to the root, which also records none, before the fresh disclaimer is shown.
        for (const auto& controller : getTopNavigationController(*root).viewControllers()) {
            if (screens::disclaimer.controllerIn(*controller)) {
                log("showDisclaimer()", "当前已显示" + std::string(screens::disclaimer.controllerName) + "，退回到根控制器");
                popToRootViewController();
                break;
            }
        }
    }
    show({.function = "showDisclaimer()", .screen = screens::disclaimer, .displayId = RequiredDisplayId::DEF});
}

void TransitionManager::showTouchPreConfirmation()
{
    show({.function = "showTouchPreConfirmation()", .screen = screens::touchPreConfirmation, .displayId = RequiredDisplayId::DEF});
}

void TransitionManager::showGeofence()
{
    show({.function = "showGeofence()", .screen = screens::geofence, .displayId = RequiredDisplayId::DEF});
}

void TransitionManager::showConnecting()
{
    show({.function = "showConnecting()", .screen = screens::connecting, .displayId = RequiredDisplayId::DEF});
}

void TransitionManager::showSettings()
{
    // Presented modally after the window's content slides in from the right; a
    // TolvaneBaseViewController on top of the covered stack sets its pop-up aside.
    show({.function = "showSettings()", .screen = screens::settings, .displayId = RequiredDisplayId::DEF, .placement = Placement::modal,
          .slidesWindowIn = true});
}

void TransitionManager::showSettingsFirstRegistration()
{
    show({.function = "showSettingsFirstRegistration()", .screen = screens::firstRegistration, .displayId = RequiredDisplayId::DEF});
}

void TransitionManager::showSettingsDeleteDevices()
{
    // The device screens are pushed animated onto the top stack, record their own display types
    // and report DEF.
    show({.function = "showSettingsDeleteDevices()", .screen = screens::deleteDevices, .displayId = RequiredDisplayId::DEF,
          .animated = true});
}

void TransitionManager::showSettingsEditDevices()
{
    show({.function = "showSettingsEditDevices()", .screen = screens::editDevices, .displayId = RequiredDisplayId::DEF, .animated = true});
}

void TransitionManager::showSettingsOperationHistory()
{
    show({.function = "showSettingsOperationHistory()", .screen = screens::operationHistory, .displayId = RequiredDisplayId::DEF,
          .animated = true});
}

void TransitionManager::showTutorialConnecting()
{
    // The tutorial screens are pushed the same way: animated, onto the top stack, reporting DEF.
    show({.function = "showTutorialConnecting()", .screen = screens::tutorialConnectionFlow, .displayId = RequiredDisplayId::DEF,
          .animated = true});
}

void TransitionManager::showTutorialParkIn()
{
    show({.function = "showTutorialParkIn()", .screen = screens::tutorialParkInFlow, .displayId = RequiredDisplayId::DEF,
          .animated = true});
}

void TransitionManager::showTutorialParkOut()
{
    show({.function = "showTutorialParkOut()", .screen = screens::tutorialParkOutFlow, .displayId = RequiredDisplayId::DEF,
          .animated = true});
}

void TransitionManager::showTutorialMovie()
{
    show({.function = "showTutorialMovie()", .screen = screens::tutorialMovieFlow, .displayId = RequiredDisplayId::DEF, .animated = true});
}

void TransitionManager::showTutorialMenu()
{
    show({.function = "showTutorialMenu()", .screen = screens::tutorialMenu, .displayId = RequiredDisplayId::DEF, .animated = true});
}

} // namespace tolvane::app
