/*
 * Carries out the router's show operations and its resets. show() takes one Route and may report
 * the display first. It then asks refuses() whether the guard blocks the change, loads and
 * configures the screen's initial controller, and hands off to two steps. commit() records the
 * display type, updates RunProgress and reports the display id. place() then replaces, pushes or
 * presents the controller on a navigation stack. Deferred moves placement, or both steps, to a
 * later turn of the main run loop. currentDisplay_, lastPlaced_ and dialogBeforeDspConst_ carry
 * state between operations.
 */
#include "Class/Composition/TransitionManager.h"

#include "Class/Model/DataController.h"
#include "Class/Model/ScreenTable.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MyLog.h"
#include "Class/Run/NextRun.h"
#include "Class/Run/RunProgress.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/View/TolvaneBaseViewController.h"
#include "Class/UI/Base/View/WindowPushTransition.h"

#include "ScreenHeaders.h"

#include "Internal/Model/CaseName.h"
#include "Internal/Model/IDisplayModel.h"
#include "di/Container.h"
#include "foundation/FatalError.h"
#include "foundation/IsOneOf.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace tolvane::app {
namespace {

constexpr std::string_view TAG = "页面迁移";

} // namespace

// Expands the display type table into one case per entry, each returning the enumerator's own
// spelling; a value outside the table returns "unknown".
std::string_view caseName(DisplayType display)
{
    switch (display) {
#define TOLVANE_CASE(name, ...) \
    case DisplayType::name: \
        return #name;
        TOLVANE_DISPLAY_TYPES(TOLVANE_CASE)
#undef TOLVANE_CASE
    }
    return "unknown";
}

bool isRunScreen(DisplayType display)
{
    using enum DisplayType;
    // Only these five display types count as run screens: noteRunScreen() passes their display ids
    // to RunProgress.
    return foundation::isOneOf(display, {requestIdWaiting, activation, planConfirmation, operating, arrival});
}

TransitionManager::TransitionManager(std::shared_ptr<IDisplayModel> displayModel, std::shared_ptr<RunProgress> runProgress)
    : displayModel_(std::move(displayModel)), runProgress_(std::move(runProgress))
{
}

// The steps every show operation shares.

void TransitionManager::show(Route route)
{
    loopChecker_.check(typeid(*this));
    // A beforeGuard route reports against the display recorded so far, so its id goes out even
    // when refuses() then blocks it; commit() skips its own report for such routes.
    if (route.report == Report::beforeGuard)
        report(route, currentDisplay_);
    if (refuses(route))
        return;
    log(route.function, "迁移到了" + std::string(route.screen.name) + route.logDetail);
    // The log line is already written, but without a root stack nothing is loaded or recorded:
    // currentDisplay_ keeps its old value, and the next show is judged against it.
    if (!TolvaneIntegrationAppHelper::shared().navigationController) {
        LogManager::print("No navigation stack to show the screen on: " + std::string(route.screen.storyboard.name), LogLevel::warning,
                          {.function = route.function});
        return;
    }
    std::shared_ptr<ui::ViewController> controller = route.screen.storyboard.instantiateInitialViewController();
    if (!controller)
        return;
    if (route.configure)
        route.configure(*controller);
    // With nothing, the display is recorded and the screen placed now. With placement, the display
    // is recorded now, so any show made before the next loop turn is guarded against this screen,
    // and placement waits. With changeAndPlacement, both steps wait, so guards until then still
    // see the old display.
    switch (route.deferred) {
    case Deferred::nothing:
        commit(route);
        place(route, controller, placementTarget(route));
        break;
    case Deferred::placement: {
        commit(route);
        // Where the screen was due when it was recorded: a screen recorded after it covers it.
        ui::NavigationController* top = placementTarget(route);
        // Only a weak reference is kept: a stack freed before the posted step yields a null
        // target, and place() then does nothing.
        std::weak_ptr<ui::ViewController> target = top ? top->weak_from_this() : std::weak_ptr<ui::ViewController>{};
        foundation::RunLoop::main().post(foundation::whileAlive(this, [route, controller, target](TransitionManager& self) {
            const auto alive = std::dynamic_pointer_cast<ui::NavigationController>(target.lock());
            self.place(route, controller, self.stayingTarget(route, alive.get()));
        }));
        break;
    }
    case Deferred::changeAndPlacement:
        foundation::RunLoop::main().post(foundation::whileAlive(this, [route, controller](TransitionManager& self) {
            self.commit(route);
            self.place(route, controller, self.placementTarget(route));
        }));
        break;
    }
}

bool TransitionManager::refuses(const Route& route)
{
    // For example, showOperating() while operating is already recorded is refused by the first
    // test, and showRequestIDWaiting() while settings is recorded is refused by the second.
    // Guard::none never refuses.
    const bool screenShown = route.guard != Guard::none && currentDisplay_ == route.screen.display;
    const bool inSettings = route.guard == Guard::whileShownOrInSettings && currentDisplay_ == DisplayType::settings;
    if (!screenShown && !inSettings)
        return false;
    const std::string shown(caseName(currentDisplay_));
    if (route.refusal == Refusal::alreadyShown)
        log(route.function, "当前已显示" + shown + "，返回");
    else if (route.refusal == Refusal::activation)
        log(route.function, "要迁移到activation，但当前显示的是 " + shown + " 因此返回");
    if (route.onRefusal)
        route.onRefusal();
    if (route.report == Report::alsoWhenRefused)
        report(route, currentDisplay_);
    return true;
}

void TransitionManager::commit(const Route& route)
{
    const DisplayType shownBefore = currentDisplay_;
    // recordedDisplay() prefers the route's display override, so the tutorial opened from the menu
    // records settings rather than its own type.
    currentDisplay_ = route.recordedDisplay();
    noteRunScreen(route);
    // The settings menu's own screens keep the display of the screen under the menu.
    if (route.displayId && currentDisplay_ != DisplayType::settings)
        dialogBeforeDspConst_ = *route.displayId;
    if (route.report != Report::beforeGuard)
        report(route, shownBefore);
}

ui::NavigationController* TransitionManager::placementTarget(const Route& route) const
{
    const auto& root = TolvaneIntegrationAppHelper::shared().navigationController;
    if (!root)
        return nullptr;
    // A route that starts over goes on the root stack, since dismissStacksOver() then removes
    // everything above it; other routes go on the topmost stack that is not being dismissed.
    return route.startsOver ? root.get() : &getTopNavigationController(*root);
}

ui::NavigationController* TransitionManager::stayingTarget(const Route& route, ui::NavigationController* target) const
{
    return target && target->isBeingDismissed() ? placementTarget(route) : target;
}

void TransitionManager::place(const Route& route, std::shared_ptr<ui::ViewController> controller, ui::NavigationController* target)
{
    if (!target)
        return;
    // Recorded before placing, with only a weak reference to the controller, so resetDispID() can
    // move this screen later without keeping it alive.
    lastPlaced_ = LastPlaced{route, controller};
    ui::NavigationController& top = *target;
    if (route.slidesWindowIn)
        if (ui::Window* window = top.view().window())
            addPushTransition(*window, PushSubtype::fromRight);
    if (route.popFirst && !top.viewControllers().empty())
        replaceAllButTheFirst(top, std::move(controller), route.animated);
    else if (route.placement == Placement::push)
        top.pushViewController(std::move(controller), route.animated);
    else
        presentAsStack(top, std::move(controller), route.animated);
    // Once the stack under them holds the new screen: the screen they uncover would bind again.
    if (route.startsOver)
        dismissStacksOver(top);
}

void TransitionManager::replaceAllButTheFirst(ui::NavigationController& stack, std::shared_ptr<ui::ViewController> controller, bool animated)
{
    auto first = stack.viewControllers().front();
    // The first screen must not appear in passing, it would act. On show, the new screen is pushed
    // over the one it replaces, which leaves as a covered screen does, its pop-ups with it; under a
    // stack presented over it, nothing appears.
    if (!dynamic_cast<ui::NavigationController*>(stack.presentedViewController()))
        stack.pushViewController(controller, animated);
    // Leaves exactly the first screen and the new one, without animation: a stack [A, B, C] given
    // D becomes [A, D].
    stack.setViewControllers({std::move(first), std::move(controller)}, false);
}

void TransitionManager::presentAsStack(ui::NavigationController& top, std::shared_ptr<ui::ViewController> controller, bool animated)
{
    auto stack = std::make_shared<BaseUINavigationController>(std::move(controller));
    stack->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    // The pop-up over the screen it covers makes way, and comes back with that screen.
    if (auto* covered = dynamic_cast<TolvaneBaseViewController*>(top.topViewController()))
        covered->setPopupAside();
    top.present(stack, animated);
}

void TransitionManager::dismissStacksOver(ui::NavigationController& navigationController)
{
    ui::ViewController* presented = navigationController.presentedViewController();
    if (!presented)
        return;
    if (auto* presentedStack = dynamic_cast<ui::NavigationController*>(presented)) {
        // Innermost stacks go first, so each level's pop-ups are cleared before its presenter
        // dismisses it.
        dismissStacksOver(*presentedStack);
        TolvaneBaseViewController::clearStackAlerts(*presentedStack);
    }
    // Through the presenter: the presented stack's own dismissal is still under way.
    navigationController.dismiss(false);
}

void TransitionManager::beginRun()
{
    // The run's end takes the screens down through this router, so it is made after it and looked up
    // when a run begins.
    const auto runEnd = di::Container::defaultContainer().resolve<RunEnd>();
    // A null RunEnd ends the process. Otherwise the next run begins, with
    // RunEnd::Leaving::byTheUser as the way the run before is left.
    if (!runEnd)
        foundation::fatalError("The run's end is not registered");
    beginNextRun(*runEnd, DataController::shared(), *displayModel_, RunEnd::Leaving::byTheUser);
}

void TransitionManager::noteRunScreen(const Route& route)
{
    // A run screen passes its display id to RunProgress. Otherwise, a route with an endScreen
    // action hands it over, so RunProgress can show that screen again. Any other screen except
    // settings and blank tells RunProgress the run screen is gone.
    if (isRunScreen(currentDisplay_)) {
        if (route.displayId)
            runProgress_->runScreenShown(*route.displayId);
    } else if (route.endScreen) {
        runProgress_->endScreenShown(route.endScreen);
    } else if (!foundation::isOneOf(currentDisplay_, {DisplayType::settings, DisplayType::blank})) {
        runProgress_->runScreenGone();
    }
}

void TransitionManager::log(std::string_view function, const std::string& text) const
{
    myLog(TAG, text, false, function);
}

void TransitionManager::report(const Route& route, DisplayType shownBefore)
{
    // Routes without a display id, such as showBlank(), report nothing.
    if (!route.displayId)
        return;
    // A screen that overtakes the menu's opening gives the framework back the screen the menu took,
    // so that the car hears what is on show.
    if (shownBefore == DisplayType::settings && route.recordedDisplay() != DisplayType::settings && isTopStackOpening())
        displayModel_->notifyDisplayOutsideSdkControl(false);
    report(*route.displayId);
}

bool TransitionManager::isTopStackOpening() const
{
    const auto& root = TolvaneIntegrationAppHelper::shared().navigationController;
    if (!root)
        return false;
    const ui::NavigationController& top = getTopNavigationController(*root);
    return &top != root.get() && top.transitionCoordinator();
}

void TransitionManager::report(RequiredDisplayId displayId)
{
    displayModel_->notifyTransitionDisplay(displayId);
}

// Navigation stacks and the reset.

ui::NavigationController& TransitionManager::getTopNavigationController(ui::NavigationController& navigationController) const
{
    // A stack on its way out would take the screen along: the one it uncovers is the top.
    auto* presented = dynamic_cast<ui::NavigationController*>(navigationController.presentedViewController());
    if (presented && !presented->isBeingDismissed())
        return getTopNavigationController(*presented);
    return navigationController;
}

void TransitionManager::resetDispID()
{
    loopChecker_.check(typeid(*this));
    log("resetDispID()", "重置了");
    // Clearing the display means no guard refuses the next show. The id reported is the one saved
    // from the last screen outside the settings menu, or DEF if none was saved.
    currentDisplay_ = DisplayType::none;
    report(dialogBeforeDspConst_);
    keepScreenShownLastAsTheMenuLeaves();
}

void TransitionManager::keepScreenShownLastAsTheMenuLeaves()
{
    // Nothing is moved when no screen has been placed yet, or when the last one recorded settings.
    if (!lastPlaced_ || lastPlaced_->route.recordedDisplay() == DisplayType::settings)
        return;
    // Moved once the menu's stack is on its way out, which would take the screen along.
    foundation::RunLoop::main().post(foundation::whileAlive(this, [last = *lastPlaced_](TransitionManager& self) {
        const auto screen = last.screen.lock();
        ui::NavigationController* leaving = screen ? screen->navigationController() : nullptr;
        // Acts only when the screen still exists and its stack is already being dismissed;
        // otherwise the screen stays where it is.
        if (!leaving || !leaving->isBeingDismissed())
            return;
        auto staying = leaving->viewControllers();
        // The screen is taken off the leaving stack first. place() then puts it on the target,
        // which getTopNavigationController() picks below the stack on its way out.
        std::erase(staying, screen);
        leaving->setViewControllers(std::move(staying), false);
        self.place(last.route, screen, self.placementTarget(last.route));
    }));
}

void TransitionManager::popToRootViewController()
{
    loopChecker_.check(typeid(*this));
    currentDisplay_ = DisplayType::none;
    log("popToRootViewController()", "返回到第一个页面");
    if (const auto root = TolvaneIntegrationAppHelper::shared().navigationController)
        popToRootViewController(*root);
}

void TransitionManager::popToRootViewController(ui::NavigationController& navigationController)
{
    loopChecker_.check(typeid(*this));
    // Presented stacks are dismissed and alerts cleared before the stack pops to its root without
    // animation; then RunProgress hears that no run screen is shown.
    dismissStacksOver(navigationController);
    TolvaneBaseViewController::clearStackAlerts(navigationController);
    navigationController.popToRootViewController(false);
    currentDisplay_ = DisplayType::none;
    runProgress_->runScreenGone();
}

} // namespace tolvane::app
