/*
 * Helpers for view model tests: describe turns each BaseAction alternative into a readable line.
 * ActionRecorder subscribes to an action publisher and keeps every action after the first. Tests
 * then read the actions as text, either all at once or only those added since the last take. They
 * can also pull the newest alert buttons, which tap and titles work on, and run the newest
 * removeAllStackAlert completion.
 */
#include "ScreenFrameworkFakes.h"

#include "foundation/Overloaded.h"

#include <gtest/gtest.h>

namespace screen_testing {
namespace {

std::string pair(RequiredDisplayId displayId, CauseId cause)
{
    return caseName(displayId) + ", " + caseName(cause);
}

std::string buttons(const AlertActions& actions)
{
    std::string text = "[";
    for (size_t i = 0; i < actions.size(); ++i)
        text += (i ? "|" : "") + actions[i]->title().value_or("");
    return text + "]";
}

std::string priorityName(DisplayPriority priority)
{
    // Indexed by the enum's value minus one, so the nine names cover values 1 to 9; a value of 1
    // reads as checkBluetoothError.
    static const char* const names[] = {"checkBluetoothError", "checkCommunicationDisruptedError", "stopConfirmation",
                                        "dcuCsrError",         "dcuIdtError",                      "communicationDisrupted",
                                        "checkSumError",       "fixedClearSonerCounterError",      "mekDisplayError"};
    return names[static_cast<int>(priority) - 1];
}

// Only addStack, showAlertInApp and showAlertByPriority carry alert actions, and any other kind
// gives null. The pointer refers into the given action.
const AlertActions* alertActionsOf(const BaseAction& action)
{
    if (const auto* add = std::get_if<BaseAction::addStack>(&action.value))
        return &add->alertActions;
    if (const auto* inApp = std::get_if<BaseAction::showAlertInApp>(&action.value))
        return &inApp->alertActions;
    if (const auto* byPriority = std::get_if<BaseAction::showAlertByPriority>(&action.value))
        return &byPriority->alertActions;
    return nullptr;
}

} // namespace

std::string describe(const BaseAction& action)
{
    // std::visit needs a lambda for every alternative of the action variant, so each action kind
    // has a line here. removeAllStackAlert shows (then) when a completion is attached.
    return std::visit(
        foundation::Overloaded{
            [](const BaseAction::setNavigationBarHidden& a) { return std::string("setNavigationBarHidden(") + (a.isHidden ? "true" : "false") + ")"; },
            [](const BaseAction::addStack& a) { return "addStack(" + pair(a.requiredDisplayId, a.causeId) + ", " + buttons(a.alertActions) + ")"; },
            [](const BaseAction::removeStack& a) { return "removeStack(" + priorityName(a.displayPriority) + ")"; },
            [](const BaseAction::removeOtherStack& a) { return "removeOtherStack(" + pair(a.requiredDisplayId, a.causeId) + ")"; },
            [](const BaseAction::removeAllStackAlert& a) { return std::string(a.completion ? "removeAllStackAlert(then)" : "removeAllStackAlert"); },
            [](const BaseAction::showAlertByPriority& a) {
                return "showAlertByPriority(" + pair(a.requiredDisplayId, a.causeId) + ", " + buttons(a.alertActions) + ")";
            },
            [](const BaseAction::showAlertInApp& a) {
                return "showAlertInApp(" + std::string(caseName(a.appWarningKind)) + ", " + buttons(a.alertActions) + ")";
            },
            [](const BaseAction::none&) { return std::string("none"); },
            [](const BaseAction::presentAlert& a) { return "presentAlert(" + a.title + ", " + buttons(a.alertActions) + ")"; },
            [](const BaseAction::setNavigationBarLeftButton&) { return std::string("setNavigationBarLeftButton"); },
            [](const BaseAction::setNavigationBarSettingButton&) { return std::string("setNavigationBarSettingButton"); },
            [](const BaseAction::setNavigationBarExitButton&) { return std::string("setNavigationBarExitButton"); },
            [](const BaseAction::hideIndicator&) { return std::string("hideIndicator"); },
            [](const BaseAction::setIndicator&) { return std::string("setIndicator"); },
            [](const BaseAction::setCurrentAlertDismissForWarn&) { return std::string("setCurrentAlertDismissForWarn"); },
            [](const BaseAction::showConnectionFailureAlert&) { return std::string("showConnectionFailureAlert"); },
            [](const BaseAction::terminateAllViewControllers&) { return std::string("terminateAllViewControllers"); },
        },
        action.value);
}

// dropFirst leaves out the first action the publisher sends after subscribing; every later one is
// kept in order. The subscription is owned here, so the captured this lives as long as it does.
ActionRecorder::ActionRecorder(const rx::Publisher<BaseAction>& publisher)
    : subscription_(publisher.dropFirst().sink([this](const BaseAction& action) { actions_.push_back(action); }))
{
}

std::vector<std::string> ActionRecorder::texts() const
{
    std::vector<std::string> result;
    for (const auto& action : actions_)
        result.push_back(describe(action));
    return result;
}

// Describes only the actions since the previous call and advances taken_ past them. texts() reads
// them all without moving taken_.
std::vector<std::string> ActionRecorder::takeTexts()
{
    std::vector<std::string> result;
    for (; taken_ < actions_.size(); ++taken_)
        result.push_back(describe(actions_[taken_]));
    return result;
}

// The newest action with a non-empty button list wins, so a request made with no buttons is
// skipped. Returns a copy, or an empty list when there is none.
AlertActions ActionRecorder::lastAlertActions() const
{
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
        if (const auto* actions = alertActionsOf(*it); actions && !actions->empty())
            return *actions;
    return {};
}

// Runs the completion of the newest removeAllStackAlert only; if that one has no completion, the
// search ends without running anything. The test fails only when no such action was published.
void ActionRecorder::completeLastRemoveAll() const
{
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        if (const auto* removeAll = std::get_if<BaseAction::removeAllStackAlert>(&it->value)) {
            if (removeAll->completion)
                removeAll->completion();
            return;
        }
    }
    ADD_FAILURE() << "no removeAllStackAlert was published";
}

// Runs the handler of the first button with that title, passing the button itself. A button
// without a handler does nothing, and no match fails the test.
void tap(const AlertActions& actions, const std::string& title)
{
    for (const auto& action : actions) {
        if (action->title() == title) {
            if (action->handler())
                action->handler()(*action);
            return;
        }
    }
    ADD_FAILURE() << "no button titled " << title;
}

std::vector<std::string> titles(const AlertActions& actions)
{
    std::vector<std::string> result;
    // A missing title reads as empty.
    for (const auto& action : actions)
        result.push_back(action->title().value_or(""));
    return result;
}

} // namespace screen_testing
