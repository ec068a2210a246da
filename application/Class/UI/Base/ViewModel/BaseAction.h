/*
 * Defines the single command type a view model sends to its screen as a variant of tag structs,
 * one for each case. The view model publishes these on its baseAction stream, and the screen's
 * controller follows that stream and carries out each command. Cases without fields only name an
 * action; the others carry the alert's display id, cause, priority, buttons or completion.
 */
#pragma once

#include "Class/Model/DisplayPriority.h"
#include "Class/Model/InAppWarningKind.h"

#include "Internal/Model/CauseId.h"
#include "Internal/Model/RequiredDisplayId.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tolvane::app {

class CustomAlertAction;

using AlertActions = std::vector<std::shared_ptr<CustomAlertAction>>;

// One command of a view model to its screen, carried out in the order published. Every publication
// counts, equal ones included.
struct BaseAction {
    struct setNavigationBarHidden {
        bool isHidden;
    };
    struct addStack {
        RequiredDisplayId requiredDisplayId;
        CauseId causeId;
        AlertActions alertActions;
    };
    struct removeStack {
        DisplayPriority displayPriority;
    };
    struct removeOtherStack {
        RequiredDisplayId requiredDisplayId;
        CauseId causeId;
    };
    struct removeAllStackAlert {
        // Popups code sends this case with no completion, so the callable may be empty.
        std::function<void()> completion;
    };
    struct showAlertByPriority {
        RequiredDisplayId requiredDisplayId;
        CauseId causeId;
        AlertActions alertActions;
    };
    struct showAlertInApp {
        InAppWarningKind appWarningKind;
        AlertActions alertActions;
    };
    // The no-op case: the initial value of a view model's command stream, and what resetBaseAction
    // publishes.
    struct none {};
    // A pop-up of the screen's own, out of the interruption alerts' stack.
    struct presentAlert {
        std::string title;
        AlertActions alertActions;
    };
    struct setNavigationBarLeftButton {};
    struct setNavigationBarSettingButton {};
    struct setNavigationBarExitButton {};
    struct hideIndicator {};
    struct setIndicator {};
    struct setCurrentAlertDismissForWarn {};
    struct showConnectionFailureAlert {};
    struct terminateAllViewControllers {};

    using Case = std::variant<setNavigationBarHidden, addStack, removeStack, removeOtherStack, removeAllStackAlert,
                              showAlertByPriority, showAlertInApp, none, presentAlert, setNavigationBarLeftButton,
                              setNavigationBarSettingButton, setNavigationBarExitButton, hideIndicator, setIndicator,
                              setCurrentAlertDismissForWarn, showConnectionFailureAlert, terminateAllViewControllers>;

    // The implicit conversion lets a bare case such as BaseAction::setIndicator{} be sent where a
    // BaseAction is expected. BaseAction is not one of the variant's cases, so this template never
    // matches a BaseAction and copies still use the implicit copy constructor.
    template <class C>
        requires std::is_constructible_v<Case, C>
    BaseAction(C value) : value(std::move(value))
    {
    }

    Case value;
};

} // namespace tolvane::app
