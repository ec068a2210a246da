/*
 * Tests the router that places each app screen: every show operation is run against a prepared
 * main stack and checked for the screen it places, the display it records, the "display:" reports
 * it sends to the fake display model, its log line and whether the placement is animated or
 * deferred. prepare() and showRunScreen() reset the stacks and clear the recorded calls, so each
 * row is checked only against what its own operation produces. One table of show operations drives
 * both the placement check and the menu test, which opens or leaves the settings menu in the same
 * turn as each operation and then requires exactly one appeared screen. The remaining tests cover
 * guards that refuse a screen already shown, deferred and animated placements, the reset, pop-ups
 * torn down with their screen, and a missing embedding stack.
 */
#include "ApplicationTest.h"

#include "Class/Composition/TransitionManager.h"
#include "Class/UI/Activation/View/ActivationViewController.h"
#include "Class/UI/Arrival/View/ArrivalViewController.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"
#include "Class/UI/Blank/View/BlankViewController.h"
#include "Class/UI/Connecting/View/ConnectingViewController.h"
#include "Class/UI/ConnectingForRegistration/View/ConnectingForRegistrationViewController.h"
#include "Class/UI/ConnectingForRegistration/ViewModel/ConnectingForRegistrationViewModel.h"
#include "Class/UI/ConnectionCompletionForRegistration/View/ConnectionCompletionForRegistrationViewController.h"
#include "Class/UI/ConnectionConfirmation/View/ConnectionConfirmationViewController.h"
#include "Class/UI/DeleteDevices/View/DeleteDevicesViewController.h"
#include "Class/UI/DeleteDevices/ViewModel/DeleteDevicesViewModel.h"
#include "Class/UI/Disclaimer/View/DisclaimerViewController.h"
#include "Class/UI/EditDevices/View/EditDevicesViewController.h"
#include "Class/UI/EditDevices/ViewModel/EditDevicesViewModel.h"
#include "Class/UI/FirstRegistration/View/FirstRegistrationViewController.h"
#include "Class/UI/Geofence/View/GeofenceViewController.h"
#include "Class/UI/IGONWarn/View/IGONWarnViewController.h"
#include "Class/UI/Operating/View/OperatingViewController.h"
#include "Class/UI/OperationHistory/View/OperationHistoryViewController.h"
#include "Class/UI/OperationHistory/ViewModel/OperationHistoryViewModel.h"
#include "Class/UI/ParkInCompleted/View/ParkInCompletedViewController.h"
#include "Class/UI/ParkOutCompleted/View/ParkOutCompletedViewController.h"
#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"
#include "Class/UI/PreConfirmation/View/PreConfirmationViewController.h"
#include "Class/UI/Registration/View/RegistrationViewController.h"
#include "Class/UI/RegistrationDevices/View/RegistrationDevicesViewController.h"
#include "Class/UI/RequestIdWaiting/View/RequestIdWaitingViewController.h"
#include "Class/UI/Settings/View/SettingsViewController.h"
#include "Class/UI/Settings/ViewModel/SettingsViewModel.h"
#include "Class/UI/TouchPreConfirmation/View/TouchPreConfirmationViewController.h"
#include "Class/UI/Tutorial/View/FirstTutorialFlowViewController.h"
#include "Class/UI/Tutorial/View/TutorialMenuFlowViewController.h"
#include "Class/UI/Tutorial/View/TutorialMenuViewController.h"
#include "Class/UI/Warn/View/WarnViewController.h"

#include "ui/BasicAnimation.h"
#include "ui/Button.h"
#include "ui/Layer.h"

#include <typeindex>

namespace screen_testing {
namespace {

using Texts = std::vector<std::string>;
using enum DisplayType;

// Where a show operation's screen ends up: pushed on the main stack, or inside a navigation stack
// presented modally over it.
enum class Place { push, modal };

// Shared fixture: the main stack is shown before each test, and helpers bring it to a known depth
// and read back what the display model was told.
class TransitionManagerTest : public ApplicationTest {
protected:
    // Starting from a shown stack lets isAppeared() reflect real appearance in every test.
    TransitionManagerTest() { showStack(); }

    // The root screen and one more, the framework told nothing yet.
    void prepare(DisplayType shown)
    {
        // Dismissing first and then popping leaves only the root, with no modal left over from an
        // earlier row to distort later presentedViewController() or depth checks.
        TolvaneIntegrationAppHelper::shared().navigationController->dismiss(false);
        stack->popToRootViewController(false);
        // The dismissal and pop must finish before the push, or the push could be undone by the
        // pending pop.
        settle();
        // Pushed straight on the stack rather than through the router, so the stack is two deep
        // (root plus Connecting) and the router's recorded display is whatever the next line sets:
        // a pushing route then leaves three screens, and a route that pops first leaves two.
        stack->pushViewController(ui::StoryboardRegistry::shared().instantiateInitialViewController("Connecting"), false);
        settle();
        // The display is set without going through a show operation; clearing the calls afterwards
        // means reports() holds only what the operation under test sends.
        transitionManager->setCurrentDisplay(shown);
        displayModel->calls.clear();
    }

    // Keeps only display reports, in order, with the eight-character "display:" prefix stripped,
    // so "display:STOP" yields "STOP"; other calls such as "outside:" are dropped.
    Texts reports() const
    {
        Texts result;
        for (const auto& call : displayModel->calls)
            if (call.starts_with("display:"))
                result.push_back(call.substr(8));
        return result;
    }
};

// One row of the show-operation table, built by aggregate initialisation in field order; rows that
// stop early take the defaults push, not animated, not popping first.
struct ShowOperation {
    std::string name;
    // The text expected in the log after the "[页面迁移] " prefix, matched as a whole line up to its
    // newline.
    std::string log;
    std::function<void(ITransitionManager&)> show;
    // The display the router must have recorded afterwards; it can differ from the screen, as for
    // the settings routes, which all leave settings recorded.
    DisplayType after;
    Texts reports;
    // The dynamic type expected for the placed screen, compared against typeid of the shown
    // controller.
    std::type_index screen;
    Place place = Place::push;
    // True when the placement is animated, so right after the deferred work runs the screen has
    // not appeared yet and only settle() makes it appear.
    bool animated = false;
    // True when the route pops the top screen before pushing, so the main stack stays two deep
    // instead of growing to three.
    bool popFirst = false;
};

// Every show operation of the router, with what it shows and reports from a run screen.
std::vector<ShowOperation> everyShowOperation()
{
    using R = ITransitionManager;
    // Each row is a different route; several share a screen but differ in report, such as the two
    // activation rows (START_PARK_IN, START_PARK_OUT). The blank row has no report at all, and the
    // two modal rows are registrationDevices and settings.
    return {
        {"firstRegistration", "迁移到了firstRegistration", [](R& r) { r.showFirstRegistration(); }, firstRegistration, {"DEF"}, typeid(FirstRegistrationViewController), Place::push, true},
        {"connectionConfirmation", "迁移到了connectionConfirmation", [](R& r) { r.showConnectionConfirmation(); }, connectionConfirmation, {"DEF"}, typeid(ConnectionConfirmationViewController), Place::push, false, true},
        {"warn(cause)", "迁移到了warn，CauseId => BT_LOSS", [](R& r) { r.showWarn(CauseId::BT_LOSS); }, warn, {"STOP"}, typeid(WarnViewController)},
        {"warn(kind)", "迁移到了warn，InAppWarningKind => timedOutCloseTerminal", [](R& r) { r.showWarn(InAppWarningKind::timedOutCloseTerminal); }, warn, {"STOP"}, typeid(WarnViewController)},
        {"igonWarn", "迁移到了igonWarn，CauseId => DEAD_LOCK", [](R& r) { r.showIGONWarn(CauseId::DEAD_LOCK); }, IGOnWarn, {"STOP"}, typeid(IGONWarnViewController)},
        {"parkInActivation", "迁移到了activation", [](R& r) { r.showParkInActivation(); }, activation, {"START_PARK_IN"}, typeid(ActivationViewController)},
        {"parkOutActivation", "迁移到了activation", [](R& r) { r.showParkOutActivation(); }, activation, {"START_PARK_OUT"}, typeid(ActivationViewController)},
        {"parkOutCompleted", "迁移到了parkOutCompleted", [](R& r) { r.showParkOutCompleted(); }, parkOutCompleted, {"COMPLETE_PARK_OUT"}, typeid(ParkOutCompletedViewController)},
        {"parkInCompleted", "迁移到了parkInCompleted", [](R& r) { r.showParkInCompleted(); }, parkInCompleted, {"COMPLETE_PARK_IN"}, typeid(ParkInCompletedViewController)},
        {"parkInCompletedForgetHazard", "迁移到了parkInCompleted", [](R& r) { r.showParkInCompletedForgetHazard(); }, parkInCompleted,
         {"COMPLETE_PARK_IN_FORGET_HAZARD"}, typeid(ParkInCompletedViewController)},
        {"connectionCompletionForRegistration", "迁移到了connectionCompletionForRegistration", [](R& r) { r.showConnectionCompletionForRegistration(); }, connectionCompletionForRegistration,
         {"DEF"}, typeid(ConnectionCompletionForRegistrationViewController), Place::push, true},
        {"arrival", "迁移到了arrival", [](R& r) { r.showArrival(); }, arrival, {"REACH_POINT"}, typeid(ArrivalViewController)},
        {"operating", "迁移到了operating", [](R& r) { r.showOperating(); }, operating, {"OPERATE"}, typeid(OperatingViewController), Place::push, false, true},
        {"planParkIn", "迁移到了planConfirmation", [](R& r) { r.showPlanParkIn(); }, planConfirmation, {"SEL_PARK_IN"}, typeid(PlanConfirmationViewController), Place::push, false, true},
        {"planParkOut", "迁移到了planConfirmation", [](R& r) { r.showPlanParkOut(); }, planConfirmation, {"SEL_PARK_OUT"}, typeid(PlanConfirmationViewController), Place::push, false, true},
        {"planForwardBackward", "迁移到了planConfirmation", [](R& r) { r.showPlanForwardBackward(); }, planConfirmation, {"SEL_FORWARD_BACKWARD"},
         typeid(PlanConfirmationViewController), Place::push, false, true},
        {"requestIDWaiting", "迁移到了requestIdWaiting", [](R& r) { r.showRequestIDWaiting(); }, requestIdWaiting, {"SENSING"}, typeid(RequestIdWaitingViewController)},
        {"blank", "迁移到了blank", [](R& r) { r.showBlank(); }, blank, {}, typeid(BlankViewController), Place::push, false, true},
        {"firstTutorialFlow", "迁移到了firstTutorialFlow", [](R& r) { r.showFirstTutorialFlow(); }, firstTutorialFlow, {"DEF"}, typeid(FirstTutorialFlowViewController),
         Place::push, false, true},
        {"firstTutorialFlowFromSetting", "迁移到了firstTutorialFlow", [](R& r) { r.showFirstTutorialFlowFromSetting(); }, settings, {"DEF"},
         typeid(FirstTutorialFlowViewController), Place::push, true},
        {"registrationDevices", "迁移到了registrationDevices", [](R& r) { r.showRegistrationDevices(); }, registrationDevices, {"DEF"}, typeid(RegistrationDevicesViewController),
         Place::modal, true},
        {"connectingForRegistration", "迁移到了connectingForRegistration", [](R& r) { r.showConnectingForRegistration(); }, connectingForRetistration, {"DEF"},
         typeid(ConnectingForRegistrationViewController), Place::push, true},
        {"registration", "迁移到了registration", [](R& r) { r.showRegistration(); }, registration, {"DEF"}, typeid(RegistrationViewController), Place::push, true},
        {"disclaimer", "迁移到了disclaimer", [](R& r) { r.showDisclaimer(); }, disclaimer, {"DEF"}, typeid(DisclaimerViewController)},
        {"touchPreConfirmation", "迁移到了touchPreConfirmation", [](R& r) { r.showTouchPreConfirmation(); }, touchPreConfirmation, {"DEF"}, typeid(TouchPreConfirmationViewController)},
        {"geofence", "迁移到了geofence", [](R& r) { r.showGeofence(); }, geofence, {"DEF"}, typeid(GeofenceViewController)},
        {"connecting", "迁移到了connecting", [](R& r) { r.showConnecting(); }, connecting, {"DEF"}, typeid(ConnectingViewController)},
        {"settings", "迁移到了settings", [](R& r) { r.showSettings(); }, settings, {"DEF"}, typeid(SettingsViewController), Place::modal},
        {"settingsFirstRegistration", "迁移到了firstRegistration", [](R& r) { r.showSettingsFirstRegistration(); }, firstRegistration, {"DEF"}, typeid(FirstRegistrationViewController)},
        {"settingsDeleteDevices", "迁移到了deleteDevices", [](R& r) { r.showSettingsDeleteDevices(); }, settings, {"DEF"}, typeid(DeleteDevicesViewController), Place::push, true},
        {"settingsEditDevices", "迁移到了editDevices", [](R& r) { r.showSettingsEditDevices(); }, settings, {"DEF"}, typeid(EditDevicesViewController), Place::push, true},
        {"settingsOperationHistory", "迁移到了operationHistory", [](R& r) { r.showSettingsOperationHistory(); }, settings, {"DEF"}, typeid(OperationHistoryViewController),
         Place::push, true},
        {"tutorialConnecting", "迁移到了tutorialConnectionFlow", [](R& r) { r.showTutorialConnecting(); }, settings, {"DEF"}, typeid(TutorialConnectionFlowViewController), Place::push, true},
        {"tutorialParkIn", "迁移到了tutorialParkInFlow", [](R& r) { r.showTutorialParkIn(); }, settings, {"DEF"}, typeid(TutorialParkInFlowViewController), Place::push, true},
        {"tutorialParkOut", "迁移到了tutorialParkOutFlow", [](R& r) { r.showTutorialParkOut(); }, settings, {"DEF"}, typeid(TutorialParkOutFlowViewController), Place::push, true},
        {"tutorialMovie", "迁移到了tutorialMovieFlow", [](R& r) { r.showTutorialMovie(); }, settings, {"DEF"}, typeid(TutorialMovieFlowViewController), Place::push, true},
        {"tutorialMenu", "迁移到了tutorialMenu", [](R& r) { r.showTutorialMenu(); }, settings, {"DEF"}, typeid(TutorialMenuViewController), Place::push, true},
    };
}

// Every row starts from prepare(none), so the router has recorded no display and each row sees the
// same two-screen stack.
TEST_F(TransitionManagerTest, EveryShowOperationPlacesItsScreenReportsItsDisplayAndRecordsIt)
{
    for (const auto& row : everyShowOperation()) {
        prepare(none);
        // The operation runs inside myLogLines, and the text returned is searched for the full
        // expected log line.
        const std::string printed = myLogLines([&] { row.show(*transitionManager); });
        EXPECT_NE(printed.find("[页面迁移] " + row.log + "\n"), std::string::npos) << row.name << ": " << printed;
        // Runs work deferred to the next turn, which is where some routes push, before the
        // display, reports and placement are checked.
        time.runUntilIdle();
        EXPECT_EQ(transitionManager->currentDisplay(), row.after) << row.name;
        EXPECT_EQ(reports(), row.reports) << row.name;

        ui::ViewController* shown = nullptr;
        // A modal route must present a full-screen BaseUINavigationController holding only its
        // screen, while the main stack keeps its two screens because nothing is pushed.
        if (row.place == Place::modal) {
            auto* presented = dynamic_cast<BaseUINavigationController*>(stack->presentedViewController());
            ASSERT_NE(presented, nullptr) << row.name;
            EXPECT_EQ(presented->modalPresentationStyle(), ui::ModalPresentationStyle::fullScreen) << row.name;
            ASSERT_EQ(presented->viewControllers().size(), 1u) << row.name;
            shown = presented->viewControllers().front().get();
            EXPECT_EQ(stack->viewControllers().size(), 2u) << row.name;
        } else {
            // For example, connectionConfirmation has popFirst set, so it replaces Connecting and
            // leaves two screens; arrival pushes and leaves three.
            EXPECT_EQ(stack->viewControllers().size(), row.popFirst ? 2u : 3u) << row.name;
            shown = stack->topViewController();
        }
        // typeid on the dereferenced pointer gives the dynamic type, so a row fails if a different
        // controller subclass was placed.
        EXPECT_EQ(std::type_index(typeid(*shown)), row.screen) << row.name;
        // Checks the animation flag both ways: an animated row must not have appeared yet, and a
        // non-animated row must already have appeared.
        EXPECT_NE(shown->isAppeared(), row.animated) << row.name << ": an animated change is still under way";
        // After settle() every placement has finished, so every row's screen must have appeared.
        settle();
        EXPECT_TRUE(shown->isAppeared()) << row.name;
    }
}

// The menu tapped, or left, in the same turn as a show operation: the screens that appeared and
// the display the framework last took in while it had the screen.
class MenuInTheSameTurnTest : public TransitionManagerTest {
protected:
    // A run screen shown by the router, the framework in control of the screen.
    void showRunScreen()
    {
        // Goes through the router, unlike prepare(), so the router itself has connecting recorded
        // and its Connecting screen on the stack; the calls are cleared only after the screen has
        // settled.
        transitionManager->popToRootViewController();
        settle();
        transitionManager->showConnecting();
        settle();
        displayModel->calls.clear();
    }

    // The menu is a navigation controller presented over the main stack, with the settings screen
    // first; the screen's own leave button is tapped, as a user would do.
    void leaveTheMenu()
    {
        // A null result fails the assertion and returns from the helper before the cast below is
        // attempted.
        auto* menuStack = dynamic_cast<ui::NavigationController*>(stack->presentedViewController());
        ASSERT_NE(menuStack, nullptr);
        dynamic_cast<SettingsViewController&>(*menuStack->viewControllers().front()).tapNavigationButtonLeave();
    }

    // The screens of the stacks; a pop-up goes with the screen it stands over.
    std::vector<std::string> screensOnShow() const
    {
        // Walks the presentation chain from the main stack outwards and lists every appeared
        // screen in any navigation controller along it; pop-ups in the chain are skipped, but the
        // walk goes on past them.
        std::vector<std::string> shown;
        for (ui::ViewController* presenter = stack.get(); presenter; presenter = presenter->presentedViewController())
            if (auto* navigation = dynamic_cast<ui::NavigationController*>(presenter))
                for (const auto& screen : navigation->viewControllers()) {
                    const ui::ViewController& controller = *screen;
                    // Only appeared screens count, so a screen still in a stack but covered by a
                    // presented stack is not listed.
                    if (controller.isAppeared())
                        shown.push_back(typeid(controller).name());
                }
        return shown;
    }

    // The pop-ups over the screens, each with whether nothing covers it: only then its buttons act.
    std::vector<std::string> popUpsOnShow() const
    {
        // Walks the same chain but keeps only appeared controllers that are not navigation
        // controllers, adding " covered" when something is presented over one, so an uncovered
        // pop-up is listed by its type name alone.
        std::vector<std::string> shown;
        for (ui::ViewController* presented = stack->presentedViewController(); presented; presented = presented->presentedViewController())
            if (!dynamic_cast<ui::NavigationController*>(presented) && presented->isAppeared()) {
                const ui::ViewController& popup = *presented;
                shown.push_back(std::string(typeid(popup).name()) + (presented->presentedViewController() ? " covered" : ""));
            }
        return shown;
    }

    // What the car is told: reports made while another screen than the menu's has the framework's ear.
    std::string displayTheFrameworkHeard() const
    {
        // Replays the recorded calls in order: each "outside:" call sets whether the reports that
        // follow are ignored, and the last display report made while not outside wins. For
        // example, "display:DEF", "outside:true", "display:STOP" yields "DEF"; with no counted
        // report the result is "nothing".
        std::string heard = "nothing";
        bool outside = false;
        for (const auto& call : displayModel->calls) {
            if (call.starts_with("outside:"))
                outside = call == "outside:true";
            else if (call.starts_with("display:") && !outside)
                heard = call.substr(8);
        }
        return heard;
    }
};

// For every show operation and each of four orderings with the settings menu in the same turn,
// exactly one screen must end up appeared, and the framework must have last heard the display that
// belongs to it.
TEST_F(MenuInTheSameTurnTest, OneScreenActsAndIsTheOneReported)
{
    // Before and After give the order of the menu action relative to the operation; opening has
    // nothing settled in between, while leaving follows a menu already settled.
    enum class Moment { menuOpenedBefore, menuOpenedAfter, menuLeftBefore, menuLeftAfter };
    const struct {
        Moment moment;
        const char* name;
    } moments[] = {{Moment::menuOpenedBefore, "menu opened, then"}, {Moment::menuOpenedAfter, "menu opened after"},
                   {Moment::menuLeftBefore, "menu left, then"}, {Moment::menuLeftAfter, "menu left after"}};
    // Type names are compared because screensOnShow() reports typeid names.
    const std::string menu = typeid(SettingsViewController).name();
    const std::string runScreen = typeid(ConnectingViewController).name();
    for (const auto& moment : moments) {
        for (const auto& operation : everyShowOperation()) {
            // Skipped because opening the menu is already part of every ordering.
            if (operation.name == "settings")
                continue;
            // Default expectation: the operation's own screen is shown and its last report is
            // heard; an operation with no report, such as blank, expects "DEF".
            std::string expectedScreen = operation.screen.name();
            std::string expectedDisplay = operation.reports.empty() ? "DEF" : operation.reports.back();
            showRunScreen();
            switch (moment.moment) {
            // With the menu opened first, the requestIdWaiting and blank routes are refused as
            // over the settings, as in the guard table, so the menu stays and "DEF" is heard;
            // every other route wins over the menu.
            case Moment::menuOpenedBefore:
                transitionManager->showSettings();
                operation.show(*transitionManager);
                // Refused over the menu.
                if (operation.after == requestIdWaiting || operation.after == blank) {
                    expectedScreen = menu;
                    expectedDisplay = "DEF";
                }
                break;
            // When the menu follows the operation, the menu is shown for every route except
            // firstTutorialFlow, whose placement waits for the next turn, lands after the menu and
            // is the one shown. In all cases "DEF" is heard.
            case Moment::menuOpenedAfter:
                operation.show(*transitionManager);
                transitionManager->showSettings();
                // Its change waits for the next turn: the menu came first.
                if (operation.after != firstTutorialFlow)
                    expectedScreen = menu;
                expectedDisplay = "DEF";
                break;
            // Leaving a settled menu just before the operation must not undo it, so the default
            // expectations stand.
            case Moment::menuLeftBefore:
                transitionManager->showSettings();
                settle();
                leaveTheMenu();
                operation.show(*transitionManager);
                break;
            // An operation made while the menu is up goes with the menu when it is refused there
            // (requestIdWaiting, blank) or records settings itself; leaving the menu then returns
            // to the Connecting screen with "DEF".
            case Moment::menuLeftAfter:
                transitionManager->showSettings();
                settle();
                operation.show(*transitionManager);
                leaveTheMenu();
                // Refused over the menu, or the menu's own screen: it goes with the menu.
                if (operation.after == requestIdWaiting || operation.after == blank || operation.after == settings) {
                    expectedScreen = runScreen;
                    expectedDisplay = "DEF";
                }
                break;
            }
            // Lets every animation and deferred step finish before the single-screen and
            // heard-display checks.
            settle();
            EXPECT_EQ(screensOnShow(), std::vector<std::string>{expectedScreen}) << moment.name << " " << operation.name;
            EXPECT_EQ(displayTheFrameworkHeard(), expectedDisplay) << moment.name << " " << operation.name;
        }
    }
}

// A pop-up raised on a screen in the same turn as the menu opens must not stand over or under the
// menu; after the menu is left it comes back over its screen, or is dropped, and its screen's
// display is heard again.
TEST_F(MenuInTheSameTurnTest, APopUpRaisedAsTheMenuOpensComesBackWithItsScreen)
{
    // One pop-up case: the route that shows its screen, how to raise the pop-up on that screen,
    // the pop-up type expected afterwards and the display expected after leaving the menu.
    struct Row {
        const char* popup;
        std::function<void(ITransitionManager&)> showScreen;
        std::function<void(TolvaneBaseViewController&)> raise;
        // Null for a pop-up the screen drops as it is covered: it starts afresh when it is back.
        const char* comesBack;
        const char* display;
    };
    // Turns a call on BaseViewModel into a raise step that takes the screen, reaching the model
    // through the screen's baseViewModel.
    const auto raiseOnViewModel = [](auto raise) {
        return [raise](TolvaneBaseViewController& screen) { raise(*std::dynamic_pointer_cast<BaseViewModel>(screen.baseViewModel)); };
    };
    // The first three rows expect an alert back with HALT, OPERATE and DEF heard. The last two are
    // dropped when covered, yet their screen's display (OPERATE, SEL_PARK_IN) is still heard once
    // the menu is gone.
    const Row rows[] = {
        {"halt", [](ITransitionManager& r) { r.showArrival(); },
         raiseOnViewModel([](BaseViewModel& model) { model.displayWarnConfirmation(RequiredDisplayId::HALT, CauseId::OBSTACLE); }),
         typeid(InteruptCustomAlertController).name(), "HALT"},
        {"stop confirmation", [](ITransitionManager& r) { r.showOperating(); },
         raiseOnViewModel([](BaseViewModel& model) { model.displayWarnConfirmation(InAppWarningKind::cancelConfrim); }),
         typeid(InteruptCustomAlertController).name(), "OPERATE"},
        {"connection failure", [](ITransitionManager& r) { r.showConnecting(); },
         raiseOnViewModel([](BaseViewModel& model) { model.baseAction.send(BaseAction::showConnectionFailureAlert{}); }),
         typeid(CustomAlertController).name(), "DEF"},
        {"operating end half-way", [](ITransitionManager& r) { r.showOperating(); },
         [](TolvaneBaseViewController& screen) { dynamic_cast<OperatingViewController&>(screen).viewModel->didRequestEndHalfway(); }, nullptr,
         "OPERATE"},
        {"plan obstacle", [](ITransitionManager& r) { r.showPlanParkIn(); },
         [](TolvaneBaseViewController& screen) {
             dynamic_cast<PlanConfirmationViewController&>(screen).viewModel->updateObstaclePopup(true, RequiredDisplayId::SEL_PARK_IN);
         },
         nullptr, "SEL_PARK_IN"},
    };
    const std::string menu = typeid(SettingsViewController).name();
    // The interruption pop-ups look the display service up as they are made: this test's, also when it runs alone.
    provide<IDisplayModel>(displayModel);
    // Both orders are checked: the pop-up raised just after or just before the menu opens, with
    // nothing settled in between.
    for (const bool menuFirst : {false, true}) {
        for (const Row& row : rows) {
            const std::string name = std::string(row.popup) + (menuFirst ? " after the menu" : " before the menu");
            // Each row starts from the root with its screen placed by the router and settled, then
            // takes that screen from the top of the main stack.
            transitionManager->popToRootViewController();
            settle();
            row.showScreen(*transitionManager);
            settle();
            auto screen = std::dynamic_pointer_cast<TolvaneBaseViewController>(stack->viewControllers().back());
            ASSERT_NE(screen, nullptr) << name;
            // The screen's name is read from its dynamic type now, while it is still the top
            // screen, for the check after the menu is left.
            const ui::ViewController& shownScreen = *screen;
            const std::string screenName = typeid(shownScreen).name();
            // Only calls from the menu onwards are judged, so the screen's own earlier report
            // cannot satisfy the heard-display checks.
            displayModel->calls.clear();

            if (menuFirst)
                transitionManager->showSettings();
            row.raise(*screen);
            if (!menuFirst)
                transitionManager->showSettings();
            // While the menu is up it must be the only appeared screen, no pop-up may be on show
            // anywhere in the chain, and "DEF" must be the last display heard.
            settle();
            EXPECT_EQ(screensOnShow(), std::vector<std::string>{menu}) << name;
            EXPECT_EQ(popUpsOnShow(), std::vector<std::string>{}) << name << ": nothing stands over the menu or under it";
            EXPECT_EQ(displayTheFrameworkHeard(), "DEF") << name;

            // Leaving the menu must bring back the covered screen alone, with its pop-up uncovered
            // if the row expects one.
            leaveTheMenu();
            settle();
            EXPECT_EQ(screensOnShow(), std::vector<std::string>{screenName}) << name;
            EXPECT_EQ(popUpsOnShow(), row.comesBack ? std::vector<std::string>{row.comesBack} : std::vector<std::string>{})
                << name << ": asked again over its screen";
            EXPECT_EQ(displayTheFrameworkHeard(), row.display) << name;
            // When an alert is back, tapping its first button must close it. The weak pointer lets
            // the check pass whether the alert was destroyed or only stopped being presented, and
            // it never touches a freed controller.
            if (auto* popup = dynamic_cast<CustomAlertController*>(stack->presentedViewController())) {
                const std::weak_ptr<ui::ViewController> answered = popup->weak_from_this();
                popup->firstButton().tap();
                settle();
                const auto stillShown = answered.lock();
                EXPECT_TRUE(!stillShown || stack->presentedViewController() != stillShown.get()) << name << ": its buttons act";
            }
        }
    }
}

// With the display already recorded, each route must push nothing, keep the recorded display and
// print no success log; some guards still send a report, such as OPERATE for operating.
TEST_F(TransitionManagerTest, GuardsRefuseTheScreenShownAlreadyWithTheirLogsAndReports)
{
    struct Row {
        std::string name;
        std::function<void(ITransitionManager&)> show;
        DisplayType shown;
        std::string log;
        Texts reports;
    };
    using R = ITransitionManager;
    // An empty log means the refusal's text is not checked. The two rows "over the settings" show
    // that the same guards also refuse these routes while the settings are recorded.
    const Row rows[] = {
        {"firstRegistration", [](R& r) { r.showFirstRegistration(); }, firstRegistration, "", {}},
        {"connectionConfirmation", [](R& r) { r.showConnectionConfirmation(); }, connectionConfirmation, "", {}},
        {"parkInActivation", [](R& r) { r.showParkInActivation(); }, activation, "要迁移到activation，但当前显示的是 activation 因此返回", {}},
        {"parkOutActivation", [](R& r) { r.showParkOutActivation(); }, activation, "要迁移到activation，但当前显示的是 activation 因此返回", {}},
        {"parkInCompleted", [](R& r) { r.showParkInCompleted(); }, parkInCompleted, "", {"COMPLETE_PARK_IN"}},
        {"parkInCompletedForgetHazard", [](R& r) { r.showParkInCompletedForgetHazard(); }, parkInCompleted, "", {"COMPLETE_PARK_IN_FORGET_HAZARD"}},
        {"operating", [](R& r) { r.showOperating(); }, operating, "当前已显示operating，返回", {"OPERATE"}},
        {"planParkIn", [](R& r) { r.showPlanParkIn(); }, planConfirmation, "当前已显示planConfirmation，返回", {"SEL_PARK_IN"}},
        {"planParkOut", [](R& r) { r.showPlanParkOut(); }, planConfirmation, "当前已显示planConfirmation，返回", {"SEL_PARK_OUT"}},
        {"planForwardBackward", [](R& r) { r.showPlanForwardBackward(); }, planConfirmation, "当前已显示planConfirmation，返回",
         {"SEL_FORWARD_BACKWARD"}},
        {"requestIDWaiting", [](R& r) { r.showRequestIDWaiting(); }, requestIdWaiting, "当前已显示requestIdWaiting，返回", {}},
        {"requestIDWaiting over the settings", [](R& r) { r.showRequestIDWaiting(); }, settings, "当前已显示settings，返回", {}},
        {"blank", [](R& r) { r.showBlank(); }, blank, "当前已显示blank，返回", {}},
        {"blank over the settings", [](R& r) { r.showBlank(); }, settings, "当前已显示settings，返回", {}},
    };
    for (const auto& row : rows) {
        prepare(row.shown);
        const auto* top = stack->topViewController();
        const std::string printed = myLogLines([&] { row.show(*transitionManager); });
        time.runUntilIdle();
        EXPECT_EQ(stack->topViewController(), top) << row.name;
        EXPECT_EQ(stack->viewControllers().size(), 2u) << row.name;
        EXPECT_EQ(transitionManager->currentDisplay(), row.shown) << row.name;
        EXPECT_EQ(reports(), row.reports) << row.name;
        // An empty expected log is skipped because find() on an empty string always matches at
        // position 0 and would check nothing.
        if (!row.log.empty()) {
            EXPECT_NE(printed.find(row.log), std::string::npos) << row.name << ": " << printed;
        }
        // The success text starts every expected log in the show-operation table, so its absence
        // shows that no route completed.
        EXPECT_EQ(printed.find("迁移到了"), std::string::npos) << row.name;
    }
}

// Refusing showRequestIDWaiting while the settings are recorded still clears the store's
// background flag, which was set just before the call.
TEST_F(TransitionManagerTest, RefusingTheRequestIdScreenOverTheSettingsBringsTheLinkBackFromTheBackground)
{
    prepare(settings);
    store->setBackground(true);
    transitionManager->showRequestIDWaiting();
    EXPECT_FALSE(store->isBackground());
}

TEST_F(TransitionManagerTest, ScreensGetTheirPropertiesBeforeTheyArePushed)
{
    prepare(none);
    // Warn screens are read straight after the call, without running the next turn, so their
    // properties must already be in place when they are pushed.
    transitionManager->showWarn(CauseId::OBSTACLE);
    auto* warn = dynamic_cast<WarnViewController*>(stack->topViewController());
    ASSERT_NE(warn, nullptr);
    EXPECT_EQ(warn->causeId, CauseId::OBSTACLE);

    transitionManager->showWarn(InAppWarningKind::failedToOpenTerminal);
    warn = dynamic_cast<WarnViewController*>(stack->topViewController());
    ASSERT_NE(warn, nullptr);
    EXPECT_EQ(warn->inAppWarningKind, InAppWarningKind::failedToOpenTerminal);

    transitionManager->showIGONWarn(CauseId::LOW_BATTERY);
    // showIGONWarn pushes only on the next turn, as the deferred test shows, so the queue runs
    // before the top screen is read.
    time.runUntilIdle();
    auto* igonWarn = dynamic_cast<IGONWarnViewController*>(stack->topViewController());
    ASSERT_NE(igonWarn, nullptr);
    EXPECT_EQ(igonWarn->causeId, CauseId::LOW_BATTERY);

    // The flag must be set on the tutorial by the time it is on top; the plain first-tutorial
    // route, in contrast, leaves the settings out of it.
    transitionManager->showFirstTutorialFlowFromSetting();
    auto* tutorial = dynamic_cast<FirstTutorialFlowViewController*>(stack->topViewController());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isFromSetting);
}

// Presenting the settings adds a "transition" animation to the window's layer that moves
// position.x from one window width right of centre back to centre over 0.3 s. For example, a
// 375-wide window centred at 187.5 animates from 562.5 to 187.5, and settle() removes the
// animation.
TEST_F(TransitionManagerTest, TheSettingsArriveWithTheWholeWindowSlidingInFromTheRight)
{
    prepare(none);
    transitionManager->showSettings();
    const ui::BasicAnimation* slide = window->layer().animation("transition");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->keyPath(), "position.x");
    EXPECT_EQ(slide->fromValue, window->center().x + window->bounds().width());
    EXPECT_EQ(slide->toValue, window->center().x);
    EXPECT_DOUBLE_EQ(slide->duration, 0.3);
    settle();
    EXPECT_EQ(window->layer().animation("transition"), nullptr);

    // The other modal route must present without adding the window animation.
    prepare(none);
    transitionManager->showRegistrationDevices();
    EXPECT_EQ(window->layer().animation("transition"), nullptr) << "only the settings slide the window";
    settle();
}

// Two kinds of deferral: showIGONWarn records its display at once but pushes on the next turn, so
// the display is IGOnWarn while the stack is still two deep; showFirstTutorialFlow changes nothing
// and reports nothing until the next turn.
TEST_F(TransitionManagerTest, DeferredPlacementsSeeTheNewOrTheOldDisplayInBetween)
{
    prepare(connecting);
    transitionManager->showIGONWarn(CauseId::DEAD_LOCK);
    EXPECT_EQ(transitionManager->currentDisplay(), IGOnWarn);
    EXPECT_EQ(stack->viewControllers().size(), 2u) << "pushed on the next turn";
    time.runUntilIdle();
    EXPECT_EQ(stack->viewControllers().size(), 3u);

    prepare(connecting);
    transitionManager->showFirstTutorialFlow();
    EXPECT_EQ(transitionManager->currentDisplay(), connecting);
    EXPECT_TRUE(displayModel->calls.empty());
    time.runUntilIdle();
    EXPECT_EQ(transitionManager->currentDisplay(), firstTutorialFlow);
    // The tutorial replaces Connecting rather than adding to it, which keeps the stack at two
    // screens.
    EXPECT_EQ(stack->viewControllers().size(), 2u);
}

TEST_F(TransitionManagerTest, ARouterGoneBeforeItsDeferredPlacementPlacesNothing)
{
    prepare(connecting);
    // A separate router over the same display model and run progress, so it alone owns the
    // deferred push.
    auto router = std::make_shared<TransitionManager>(displayModel, runProgress);
    router->showIGONWarn(CauseId::DEAD_LOCK);
    // The router is released before its next-turn push runs, and the deferred step must then place
    // nothing.
    router.reset();
    time.runUntilIdle();
    EXPECT_EQ(stack->viewControllers().size(), 2u);
}

// A second disclaimer request, with another screen pushed in between, must leave root plus a new
// disclaimer instance, not the old one raised or a third screen.
TEST_F(TransitionManagerTest, ADisclaimerAlreadyInTheStackIsReplacedByAFreshOneOnTheRoot)
{
    prepare(none);
    transitionManager->showDisclaimer();
    settle();
    auto first = stack->viewControllers().back();
    transitionManager->showConnecting();
    settle();
    transitionManager->showDisclaimer();
    settle();
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_NE(stack->viewControllers().back(), first);
    const auto& top = *stack->viewControllers().back();
    EXPECT_EQ(std::type_index(typeid(top)), std::type_index(typeid(DisclaimerViewController)));
    EXPECT_EQ(transitionManager->currentDisplay(), disclaimer);
}

// The device list is presented from the settings' own presented stack, so the reset must dismiss
// two nested presentations and pop the main stack to its root, recording none.
TEST_F(TransitionManagerTest, TheResetDismissesNestedStacksAndPopsTheRoot)
{
    prepare(none);
    transitionManager->showSettings();
    settle();
    transitionManager->showRegistrationDevices();
    settle();
    auto* settingsStack = dynamic_cast<ui::NavigationController*>(stack->presentedViewController());
    ASSERT_NE(settingsStack, nullptr);
    ASSERT_NE(dynamic_cast<ui::NavigationController*>(settingsStack->presentedViewController()), nullptr)
        << "the device list is presented from the settings' stack";

    transitionManager->popToRootViewController();
    settle();
    EXPECT_EQ(stack->presentedViewController(), nullptr);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(transitionManager->currentDisplay(), none);
}

// For each pop-up presented over the top screen, showBlank, which pops that screen first, must
// leave no pop-up presented over the blank screen.
TEST_F(TransitionManagerTest, AScreenThatIsPoppedTakesThePopUpItPresentedAlong)
{
    // A screen on top of the stack a route pops, its pop-up presented over it.
    struct Row {
        const char* popup;
        std::function<void()> present;
    };
    // The last screen of whichever navigation controller is topmost, the main stack or a presented
    // one such as the device list's.
    const auto topScreen = [this] { return transitionManager->getTopNavigationController(*stack).viewControllers().back(); };
    // Builds one case per dialog kind: the geofence screen is shown, its checkCompleteFlag is set
    // before it settles, and then the dialog of that kind is raised.
    const auto geofencePopup = [this, topScreen](GeofenceDialog kind) {
        return [this, topScreen, kind] {
            transitionManager->showGeofence();
            auto geofence = std::dynamic_pointer_cast<GeofenceViewController>(topScreen());
            geofence->checkCompleteFlag = true;
            settle();
            geofence->showPopup(kind);
        };
    };
    const Row rows[] = {
        {"terms of use", [this] { transitionManager->showDisclaimer(); }},
        {"geofence warning area", geofencePopup(GeofenceDialog::warningArea)},
        {"geofence failed position", geofencePopup(GeofenceDialog::failedGPS)},
        {"geofence caution area", geofencePopup(GeofenceDialog::cautionArea)},
        {"geofence location permission", geofencePopup(GeofenceDialog::locationUsePermit)},
        {"touch test failure",
         [this, topScreen] {
             transitionManager->showTouchPreConfirmation();
             settle();
             std::dynamic_pointer_cast<TouchPreConfirmationViewController>(topScreen())
                 ->viewModel->action()
                 .send(TouchPreConfirmationAction::waitRestart);
         }},
        {"registration connection failure",
         [this, topScreen] {
             // Placed inside the presented device-list stack, so the popped screen and its pop-up
             // belong to a presented stack rather than the main one.
             transitionManager->showRegistrationDevices();
             settle();
             transitionManager->showConnectingForRegistration();
             settle();
             auto screen = std::dynamic_pointer_cast<ConnectingForRegistrationViewController>(topScreen());
             using Action = ConnectingForRegistrationViewModel::Action;
             std::dynamic_pointer_cast<ConnectingForRegistrationViewModel>(screen->viewModel)
                 ->action.send(Action{Action::showConnectionFailure{}});
         }},
        {"connection failure",
         [this, topScreen] {
             transitionManager->showConnecting();
             settle();
             std::dynamic_pointer_cast<BaseViewModel>(std::dynamic_pointer_cast<TolvaneBaseViewController>(topScreen())->baseViewModel)
                 ->baseAction.send(BaseAction::showConnectionFailureAlert{});
         }},
        {"plan obstacle",
         [this, topScreen] {
             transitionManager->showPlanParkIn();
             settle();
             std::dynamic_pointer_cast<PlanConfirmationViewController>(topScreen())
                 ->viewModel->updateObstaclePopup(true, RequiredDisplayId::SEL_PARK_IN);
         }},
        {"operating end half-way",
         [this, topScreen] {
             transitionManager->showOperating();
             settle();
             std::dynamic_pointer_cast<OperatingViewController>(topScreen())->viewModel->didRequestEndHalfway();
         }},
        {"stop confirmation",
         [this, topScreen] {
             transitionManager->showArrival();
             settle();
             std::dynamic_pointer_cast<TolvaneBaseViewController>(topScreen())->baseViewModel->displayWarnConfirmation(
                 InAppWarningKind::cancelConfrim);
         }},
    };
    for (const Row& row : rows) {
        // prepare() dismisses any presented stack, which clears the previous row's device list and
        // pop-ups.
        prepare(none);
        row.present();
        settle();
        // The row must really have raised a pop-up on the top stack, or the check after showBlank
        // would pass without testing anything.
        ASSERT_NE(transitionManager->getTopNavigationController(*stack).presentedViewController(), nullptr) << row.popup;

        transitionManager->showBlank();
        settle();
        const ui::NavigationController& top = transitionManager->getTopNavigationController(*stack);
        // Blank must be the top screen of the topmost stack, and nothing may be presented over it.
        EXPECT_TRUE(dynamic_cast<BlankViewController*>(top.topViewController())) << row.popup;
        EXPECT_EQ(top.presentedViewController(), nullptr) << row.popup << " outlived its screen";
    }
}

TEST_F(TransitionManagerTest, SettingsScreensRecordTheSettingsSoTheVehicleCannotReplaceThem)
{
    prepare(none);
    transitionManager->showSettingsFirstRegistration();
    settle();
    // Depth is taken after the settings route has settled; the vehicle's request for the same
    // screen must then push nothing.
    const size_t depth = stack->viewControllers().size();
    transitionManager->showFirstRegistration();
    settle();
    // The guard table shows showFirstRegistration refused, without a log, while firstRegistration
    // is recorded; here it must likewise add no screen.
    EXPECT_EQ(stack->viewControllers().size(), depth) << "refused silently";
}

TEST_F(TransitionManagerTest, WithoutTheEmbeddingStackNothingIsShownAndTheResetOnlyForgetsTheScreen)
{
    // Releases the shared embedding navigation controller, so the router has no stack to place
    // screens on for the rest of this test.
    TolvaneIntegrationAppHelper::shared().navigationController.reset();
    displayModel->calls.clear();
    transitionManager->setCurrentDisplay(connecting);
    transitionManager->showArrival();
    // The route does nothing at all: the recorded display stays connecting and nothing is
    // reported.
    EXPECT_EQ(transitionManager->currentDisplay(), connecting);
    EXPECT_TRUE(displayModel->calls.empty());
    // With no stack to pop, the reset still clears the recorded display to none.
    transitionManager->popToRootViewController();
    EXPECT_EQ(transitionManager->currentDisplay(), none);
}

} // namespace
} // namespace screen_testing
