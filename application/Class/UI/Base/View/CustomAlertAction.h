/*
 * Defines the three button styles of the custom alert as uint8_t cases and the button model that
 * holds a title, a style and a tap handler; CustomAlertController reads these when it lays out its
 * buttons and when one is tapped.
 */
#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolvane::app {

#define TOLVANE_CUSTOM_ALERT_CONTROLLER_ACTIONS(X) \
    X(cancel, 0) \
    X(defaultAction, 1) \
    X(destructive, 2)

// Raw values are cancel 0, defaultAction 1 and destructive 2; only destructive changes how
// CustomAlertController draws a button, since it keeps the button's own title colour and
// background.
enum class CustomAlertControllerAction : uint8_t {
    TOLVANE_CUSTOM_ALERT_CONTROLLER_ACTIONS(FOUNDATION_ENUM_RAW_CASE)
};

// One button of a custom alert: its title, style and what a tap on it does after the alert is gone.
class CustomAlertAction : public std::enable_shared_from_this<CustomAlertAction> {
public:
    using Handler = std::function<void(CustomAlertAction&)>;

    CustomAlertAction(std::optional<std::string> title, CustomAlertControllerAction style, Handler handler)
        : handler_(std::move(handler)), style_(style), title_(std::move(title))
    {
    }

    const Handler& handler() const { return handler_; }
    CustomAlertControllerAction style() const { return style_; }
    const std::optional<std::string>& title() const { return title_; }

private:
    Handler handler_;
    CustomAlertControllerAction style_;
    std::optional<std::string> title_;
};

} // namespace tolvane::app

FOUNDATION_ENUM_CASES(tolvane::app::CustomAlertControllerAction, TOLVANE_CUSTOM_ALERT_CONTROLLER_ACTIONS)
