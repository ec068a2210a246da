/*
 * Tests StartScreenOption, which reads a start-screen value into either an Opening or a refusal
 * text. An Opening is then either opened at once through the router or the storyboard, or held by
 * openWhenDue until the start checks are behind. The fixture shows the stack, reads the screen on
 * top of the transition manager's top navigation stack, and collects the failures openWhenDue
 * reports. Two free helpers split a refusal at its list marker, so tests can compare the reason
 * alone and read each name the refusal lists back as an Opening. Tests cover routed warnings,
 * storyboard screens, escaped and cut refusals, and opening only once the road reaches the first
 * screen.
 */
#include "application/ScreenFramework/ApplicationTest.h"

#include "Class/SharedObject/StartScreenOption.h"
#include "Class/UI/Connecting/View/ConnectingViewController.h"
#include "Class/UI/ConnectionConfirmation/View/ConnectionConfirmationViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerPopViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerViewController.h"
#include "Class/UI/FirstRegistration/View/FirstRegistrationViewController.h"
#include "Class/UI/Geofence/View/GeofenceViewController.h"
#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"
#include "Class/UI/Settings/View/SettingsViewController.h"
#include "Class/UI/TouchPreConfirmation/View/TouchPreConfirmationViewController.h"

#include "ui/Button.h"
#include "ui/NavigationController.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

namespace screen_testing {
namespace {

// Marks where a refusal's reason ends and its list of accepted names begins; both helpers split on
// it.
constexpr std::string_view kNamesTaken = "; it takes one of ";

// A refusal without the names it lists.
std::string withoutTheNamesTaken(const std::string& failure)
{
    // When the marker is absent, find gives npos and substr(0, npos) keeps the whole text, so a
    // refusal without a list comes back unchanged.
    return failure.substr(0, failure.find(kNamesTaken));
}

// The names a refusal lists after its reason.
std::vector<std::string> namesListed(const std::string& failure)
{
    // Finds where the list of accepted names starts, if the refusal has one.
    const size_t at = failure.find(kNamesTaken);
    // No marker means no list, so the result is empty rather than one empty name.
    if (at == std::string::npos)
        return {};
    std::vector<std::string> names;
    // A view into failure, which lives for the whole call; each name is copied into its own string
    // before it is returned.
    std::string_view rest = std::string_view(failure).substr(at + kNamesTaken.size());
    // Each pass takes the text before the next ", " and then drops it and the two separator
    // characters; for "A, B, C" the loop yields "A" and "B".
    for (size_t comma; (comma = rest.find(", ")) != std::string_view::npos; rest.remove_prefix(comma + 2))
        names.emplace_back(rest.substr(0, comma));
    // The last name has no separator after it, so it is added after the loop ("C" in the example);
    // a marker with nothing after it yields one empty name.
    names.emplace_back(rest);
    return names;
}

class StartScreenOptionTest : public ApplicationTest {
protected:
    // showStack runs before every test body, so each test starts from the stack it sets up.
    StartScreenOptionTest() { showStack(); }

    // A fatal assertion here only returns from this helper, not from the test; any failure
    // openWhenDue reports later is collected in failures for the test to check.
    void openWhenDue(std::string_view value)
    {
        auto request = StartScreenOption::read(value);
        ASSERT_TRUE(std::holds_alternative<StartScreenOption::Opening>(request)) << value;
        StartScreenOption::openWhenDue(std::get<StartScreenOption::Opening>(request), router,
                                       [this](const std::string& failure) { failures.push_back(failure); });
    }

    // The navigation controller that the transition manager finds on top of the stack, which may
    // be a presented one rather than the stack itself.
    ui::NavigationController& topStack() { return transitionManager->getTopNavigationController(*stack); }

    // Gives the name of the dynamic type of the top screen, which tests compare against
    // typeid(...).name(), or "no screen" when the top stack is empty.
    std::string topScreen()
    {
        ui::ViewController* screen = topStack().topViewController();
        return screen ? typeid(*screen).name() : "no screen";
    }

    bool settingsOpened()
    {
        const auto& screens = topStack().viewControllers();
        // Looks through the whole top stack, not just its top, so an opened Settings screen buried
        // under later screens still counts.
        return std::ranges::any_of(screens, [](const auto& screen) { return dynamic_cast<SettingsViewController*>(screen.get()); });
    }

    // Every refusal that openWhenDue reports through its callback, in the order it was reported.
    std::vector<std::string> failures;
};

TEST_F(StartScreenOptionTest, ScreensWithAnArgumentGoThroughTheirRoute)
{
    // Each value paired with the one router call it must cause; IGONWarn takes only causes, while
    // Warn also takes a warning kind such as timedOutCloseTerminal.
    const std::pair<std::string, std::string> rows[] = {
        {"Warn:VEHICLE_FAIL_OUT", "showWarn(VEHICLE_FAIL_OUT)"},
        {"Warn:timedOutCloseTerminal", "showWarn(timedOutCloseTerminal)"},
        {"IGONWarn:BREAK_TIMEOUT", "showIGONWarn(BREAK_TIMEOUT)"},
        {"IGONWarn:EPS_UNLEARNED", "showIGONWarn(CauseId(255))"},
    };
    for (const auto& [value, call] : rows) {
        // Cleared for each row, so the expected single call is the one that row caused.
        router->calls.clear();
        // An empty text from open means it was accepted.
        EXPECT_EQ(StartScreenOption::open(value, *router), "") << value;
        EXPECT_EQ(router->calls, std::vector<std::string>{call}) << value;
    }
}

TEST_F(StartScreenOptionTest, AStoryboardNameOpensItsScreenOverTheFirstScreen)
{
    // A storyboard name is opened through the stack rather than through the router.
    EXPECT_EQ(StartScreenOption::open("Settings", *router), "");
    settle();
    // The first screen plus Settings pushed over it; checked fatally because the next line
    // dereferences the top.
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    const auto& top = *stack->topViewController();
    EXPECT_EQ(typeid(top), typeid(SettingsViewController));
}

TEST_F(StartScreenOptionTest, AValueThatNamesNothingSaysWhyAndOpensNothing)
{
    // Each value paired with the reason it is refused for, with the accepted names stripped off.
    // Long values are quoted only up to their first 60 bytes, followed by "..." and the full byte
    // count; control bytes are written as \x escapes.
    const std::pair<std::string, std::string> rows[] = {
        {"Nowhere", "no screen named \"Nowhere\""},
        {"Warn:NOWHERE", "\"Warn\" needs a cause or a warning kind after a colon, not \"NOWHERE\""},
        {"Warn", "\"Warn\" needs a cause or a warning kind after a colon, not \"\""},
        {"IGONWarn:timedOutCloseTerminal", "\"IGONWarn\" needs a cause after a colon, not \"timedOutCloseTerminal\""},
        {"Settings:deep", "\"Settings\" takes no argument"},
        {std::string(100000, 'x'), "no screen named \"" + std::string(60, 'x') + "...\" (100000 bytes)"},
        // A terminal would act on these: clear the screen, retitle the window.
        {"\x1B[2J\x1B]0;owned\x07", "no screen named \"\\x1B[2J\\x1B]0;owned\\x07\""},
        {"Warn:\x1B[31m", "\"Warn\" needs a cause or a warning kind after a colon, not \"\\x1B[31m\""},
        {std::string(59, 'x') + "\x1B" + std::string(50, 'y'),
         "no screen named \"" + std::string(59, 'x') + "\\x1B...\" (110 bytes)"},
    };
    // The list of accepted names is stripped before comparing; the next test checks the lists
    // themselves.
    for (const auto& [value, failure] : rows)
        EXPECT_EQ(withoutTheNamesTaken(StartScreenOption::open(value, *router)), failure) << value;
    // Settling after every refusal shows that none of them queued anything: no router call and
    // still only the first screen.
    settle();
    EXPECT_TRUE(router->calls.empty());
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(StartScreenOptionTest, ARefusalListsTheNamesItTakesAndEachOfThemIsTaken)
{
    // One refused value, a prefix to put before each name it lists, names that must be listed, and
    // names that must not be.
    struct Row {
        std::string value;
        // What a listed name is taken after.
        std::string screen;
        std::vector<std::string> amongThem;
        std::vector<std::string> notAmongThem;
    };
    // A bare name lists argument screens with a placeholder instead of bare Warn or IGONWarn; an
    // empty value is refused as well; after "IGONWarn:" the warning kinds that only Warn takes are
    // left out.
    const Row rows[] = {
        {"Nowhere", "", {"Activation", "Settings", "TutorialMenu", "IGONWarn:<a cause>", "Warn:<a cause or a warning kind>"}, {"Warn", "IGONWarn"}},
        {"", "", {"PlanConfirmation"}, {}},
        {"Warn:NOWHERE", "Warn:", {"DEF", "DEAD_LOCK", "EPS_UNLEARNED", "timedOutCloseTerminal", "none"}, {}},
        {"IGONWarn:", "IGONWarn:", {"DEF", "BREAK_TIMEOUT", "EPS_UNLEARNED"}, {"timedOutCloseTerminal"}},
    };
    for (const Row& row : rows) {
        const auto refusal = StartScreenOption::read(row.value);
        // Fatal, because std::get on the next line needs the refusal alternative.
        ASSERT_TRUE(std::holds_alternative<std::string>(refusal)) << row.value;
        const std::vector<std::string> listed = namesListed(std::get<std::string>(refusal));
        for (const std::string& name : row.amongThem)
            EXPECT_TRUE(std::ranges::find(listed, name) != listed.end()) << name << " for " << row.value;
        for (const std::string& name : row.notAmongThem)
            EXPECT_TRUE(std::ranges::find(listed, name) == listed.end()) << name << " for " << row.value;
        for (const std::string& name : listed) {
            // A screen that needs an argument is listed with what its argument is.
            if (name.ends_with(">"))
                continue;
            // Each listed name, put after its prefix, must read as an Opening; for example "Warn:"
            // + "DEAD_LOCK" reads as "Warn:DEAD_LOCK".
            EXPECT_TRUE(std::holds_alternative<StartScreenOption::Opening>(StartScreenOption::read(row.screen + name)))
                << row.screen << name;
        }
    }
}

TEST_F(StartScreenOptionTest, AScreenOfTheRoadOpensOverTheFirstScreenTheStartChecksHandOverToAndAnEndScreenAtOnce)
{
    // Settings is held here until the start checks have handed over to a first screen.
    openWhenDue("Settings");
    settle();
    settle();
    // Two settles with no first screen pushed must leave only the root.
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "the start checks are still on";

    // A plain view controller pushed as the first screen, with another one presented over it for
    // the terms.
    const auto first = std::make_shared<ui::ViewController>();
    stack->pushViewController(first, false);
    const auto terms = std::make_shared<ui::ViewController>();
    first->present(terms, false);
    settle();
    // While something is presented over the first screen, the held opening still waits.
    EXPECT_EQ(stack->viewControllers().size(), 2u) << "the terms of use wait over the first screen";
    terms->dismiss(false);
    settle();
    // Dismissing the terms lets the held Settings screen be pushed over the first screen, which
    // stays at index 1.
    ASSERT_EQ(stack->viewControllers().size(), 3u);
    EXPECT_EQ(stack->viewControllers()[1], first);
    const auto& top = *stack->topViewController();
    EXPECT_EQ(typeid(top), typeid(SettingsViewController));
    settle();
    // A further settle must not push Settings a second time.
    EXPECT_EQ(stack->viewControllers().size(), 3u) << "once";

    // Once the held opening has been used, a Warn value is routed at once and reports no failure.
    openWhenDue("Warn:disconnectAtIGONWarn");
    EXPECT_EQ(router->calls, std::vector<std::string>{"showWarn(disconnectAtIGONWarn)"});
    EXPECT_TRUE(failures.empty());
}

TEST_F(StartScreenOptionTest, AScreenOfTheRoadWaitsUntilTheRunsTouchTestIsBehind)
{
    openWhenDue("Settings");
    // Runs the real road from the disclaimer, so the opening has to wait through each of its
    // screens.
    transitionManager->showDisclaimer();
    settle();
    ASSERT_EQ(topScreen(), typeid(DisclaimerViewController).name());
    // The terms are presented over the top stack, not pushed onto it.
    auto* terms = dynamic_cast<DisclaimerPopViewController*>(topStack().presentedViewController());
    ASSERT_TRUE(terms);
    terms->okButton->sendActions(ui::ControlEvent::touchUpInside);
    settle();
    settle();
    EXPECT_EQ(topScreen(), typeid(TouchPreConfirmationViewController).name()) << "the touch test is not passed over";
    EXPECT_FALSE(settingsOpened());

    swipeTheTouchTestArea();
    settle();
    settle();
    EXPECT_EQ(topScreen(), typeid(ConnectingViewController).name());
    // Reaching the connecting screen is not enough while the terms and the touch test are still on
    // the stack.
    EXPECT_FALSE(settingsOpened()) << "the terms and the touch test are still on the stack";

    transitionManager->showPlanParkIn();
    settle();
    // The road has been replaced by the plan screens: plan confirmation at index 1, with Settings
    // opened over it.
    ASSERT_EQ(stack->viewControllers().size(), 3u);
    const ui::ViewController& underTheOpened = *stack->viewControllers()[1];
    EXPECT_EQ(typeid(underTheOpened), typeid(PlanConfirmationViewController));
    EXPECT_EQ(topScreen(), typeid(SettingsViewController).name());
    EXPECT_TRUE(failures.empty());
}

TEST_F(StartScreenOptionTest, EveryScreenOfTheRoadBeforeTheTouchTestHoldsAScreenOfTheRoadBack)
{
    struct Row {
        // A road step to run and the screen it must leave on top.
        std::function<void(ITransitionManager&)> show;
        std::type_index screen;
    };
    const Row rows[] = {
        {[](ITransitionManager& road) { road.showFirstRegistration(); }, typeid(FirstRegistrationViewController)},
        {[](ITransitionManager& road) { road.showConnectionConfirmation(); }, typeid(ConnectionConfirmationViewController)},
        {[](ITransitionManager& road) { road.showGeofence(); }, typeid(GeofenceViewController)},
    };
    // Held once for every row; if any row opened it, settingsOpened would show Settings on a later
    // row's stack.
    openWhenDue("Settings");
    for (const auto& [show, screen] : rows) {
        // Each row starts again from the root so that only its own step is on the stack.
        transitionManager->popToRootViewController();
        show(*transitionManager);
        settle();
        settle();
        // After two settles the step's own screen must still be on top, with the held Settings
        // opening not yet used.
        EXPECT_EQ(topScreen(), screen.name());
        EXPECT_FALSE(settingsOpened()) << screen.name();
    }
}

} // namespace
} // namespace screen_testing
