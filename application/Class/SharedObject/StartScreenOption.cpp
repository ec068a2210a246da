#include "Class/SharedObject/StartScreenOption.h"

#include "Class/Model/AppCauseId.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/View/TolvaneBaseViewController.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"

#include "R.h"

#include "Internal/Model/CaseName.h"
#include "foundation/EnumCases.h"
#include "foundation/LogText.h"
#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"
#include "ui/NavigationController.h"
#include "ui/StoryboardRegistry.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tolvane::app {
namespace {

// How often the program looks whether the road before the touch test is behind.
constexpr foundation::Seconds ROAD_POLL = 0.1;

template <class E>
std::optional<E> caseNamed(std::string_view name)
{
    for (const E value : foundation::allCases<E>())
        if (caseName(value) == name)
            return value;
    return std::nullopt;
}

std::optional<CauseId> causeNamed(std::string_view name)
{
    if (name == "EPS_UNLEARNED")
        return EPS_UNLEARNED;
    return caseNamed<CauseId>(name);
}

template <class E>
void appendCaseNames(std::vector<std::string>& names)
{
    for (const E value : foundation::allCases<E>())
        names.emplace_back(caseName(value));
}

std::vector<std::string> causeNames()
{
    std::vector<std::string> names;
    appendCaseNames<CauseId>(names);
    names.emplace_back("EPS_UNLEARNED");
    return names;
}

std::vector<std::string> causeAndWarningKindNames()
{
    std::vector<std::string> names = causeNames();
    appendCaseNames<InAppWarningKind>(names);
    return names;
}

// "; it takes one of a, b, c": what a refused value could have been.
std::string takes(const std::vector<std::string>& names)
{
    std::string text = "; it takes one of ";
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    return text;
}

// A screen that needs an argument, opened through its route; nothing when the argument names nothing.
struct ScreenWithArgument {
    std::string_view name;
    std::string_view argumentHint;
    std::function<std::vector<std::string>()> argumentsTaken;
    std::function<std::optional<StartScreenOption::Open>(std::string_view argument)> read;
};

const ScreenWithArgument screensWithArgument[] = {
    {R::storyboard::warn.name, "a cause or a warning kind", causeAndWarningKindNames,
     [](std::string_view argument) -> std::optional<StartScreenOption::Open> {
         if (const auto cause = causeNamed(argument))
             return [cause = *cause](ITransitionManager& router) {
                 router.showWarn(cause);
                 return std::string();
             };
         if (const auto kind = caseNamed<InAppWarningKind>(argument))
             return [kind = *kind](ITransitionManager& router) {
                 router.showWarn(kind);
                 return std::string();
             };
         return std::nullopt;
     }},
    {R::storyboard::igonWarn.name, "a cause", causeNames,
     [](std::string_view argument) -> std::optional<StartScreenOption::Open> {
         if (const auto cause = causeNamed(argument))
             return [cause = *cause](ITransitionManager& router) {
                 router.showIGONWarn(cause);
                 return std::string();
             };
         return std::nullopt;
     }},
};

// Every screen a value may name, a screen that needs an argument with what its argument is.
std::vector<std::string> screenNames()
{
    std::vector<std::string> names = ui::StoryboardRegistry::shared().names();
    for (std::string& name : names)
        for (const auto& screen : screensWithArgument)
            if (screen.name == name)
                name += ":<" + std::string(screen.argumentHint) + ">";
    return names;
}

std::string openStoryboard(const std::string& name, ITransitionManager& router)
{
    auto controller = ui::StoryboardRegistry::shared().instantiateInitialViewController(name);
    if (!controller)
        return "no screen named " + foundation::quotedLogText(name);
    auto& stack = TolvaneIntegrationAppHelper::shared().navigationController;
    if (!stack)
        return "no first screen to open " + foundation::quotedLogText(name) + " over";
    auto& top = router.getTopNavigationController(*stack);
    // A flow with a stack of its own cannot be pushed onto another stack.
    if (std::dynamic_pointer_cast<ui::NavigationController>(controller))
        top.present(controller, false);
    else
        top.pushViewController(controller, false);
    return {};
}

// A screen of the road before this run's touch test: one whose view model keeps it while the
// application is away. The first-run tutorial is not one: before a car is registered there is no car
// to reach, and the registration that follows it is.
bool isOnTheRoadBeforeTheTouchTest(const ui::ViewController& screen)
{
    const auto* own = dynamic_cast<const TolvaneBaseViewController*>(&screen);
    const auto* viewModel = own ? dynamic_cast<const BaseViewModel*>(own->baseViewModel.get()) : nullptr;
    return viewModel && viewModel->staysWhileAway();
}

// The road before this run's touch test is behind: the screen on top is another than the start
// screen, shown, nothing (the terms of use) waits over it, and no stack, the presented ones
// included, holds a screen of that road (the touch test stays under the screens it leads to).
bool theRoadBeforeTheTouchTestIsBehind(ITransitionManager& router)
{
    const auto& stack = TolvaneIntegrationAppHelper::shared().navigationController;
    if (!stack || stack->viewControllers().empty())
        return false;
    const ui::NavigationController& navigation = router.getTopNavigationController(*stack);
    const ui::ViewController* top = navigation.topViewController();
    if (!top || top == stack->viewControllers().front().get() || !top->isAppeared() || navigation.presentedViewController() ||
        top->presentedViewController())
        return false;
    for (const ui::NavigationController* each = stack.get(); each;
         each = dynamic_cast<const ui::NavigationController*>(each->presentedViewController()))
        if (std::ranges::any_of(each->viewControllers(), [](const auto& screen) { return isOnTheRoadBeforeTheTouchTest(*screen); }))
            return false;
    return true;
}

} // namespace

std::variant<StartScreenOption::Opening, std::string> StartScreenOption::read(std::string_view value)
{
    foundation::LoopChecker::mainLoop().check(typeid(StartScreenOption));
    const auto colon = value.find(':');
    const std::string_view name = value.substr(0, colon);
    for (const auto& screen : screensWithArgument) {
        if (screen.name != name)
            continue;
        const std::string_view argument = colon == std::string_view::npos ? std::string_view{} : value.substr(colon + 1);
        if (auto open = screen.read(argument))
            return Opening{.open = std::move(*open), .afterTheTouchTest = false};
        return foundation::quotedLogText(name) + " needs " + std::string(screen.argumentHint) + " after a colon, not " +
               foundation::quotedLogText(argument) + takes(screen.argumentsTaken());
    }
    if (colon != std::string_view::npos)
        return foundation::quotedLogText(name) + " takes no argument";
    if (!ui::StoryboardRegistry::shared().contains(std::string(name)))
        return "no screen named " + foundation::quotedLogText(name) + takes(screenNames());
    return Opening{.open = [name = std::string(name)](ITransitionManager& router) { return openStoryboard(name, router); },
                   .afterTheTouchTest = true};
}

std::string StartScreenOption::open(std::string_view value, ITransitionManager& router)
{
    foundation::LoopChecker::mainLoop().check(typeid(StartScreenOption));
    auto request = read(value);
    if (const auto* failure = std::get_if<std::string>(&request))
        return *failure;
    return std::get<Opening>(request).open(router);
}

void StartScreenOption::openWhenDue(Opening opening, std::shared_ptr<ITransitionManager> router,
                                    std::function<void(const std::string&)> failed)
{
    foundation::LoopChecker::mainLoop().check(typeid(StartScreenOption));
    auto openNow = [open = std::move(opening.open), router, failed = std::move(failed)] {
        if (const std::string failure = open(*router); !failure.empty())
            failed(failure);
    };
    if (!opening.afterTheTouchTest) {
        openNow();
        return;
    }
    foundation::RunLoop::main().scheduleTimer(ROAD_POLL, true, [openNow = std::move(openNow), router](foundation::Timer& timer) {
        if (!theRoadBeforeTheTouchTestIsBehind(*router))
            return;
        timer.invalidate();
        openNow();
    });
}

} // namespace tolvane::app
