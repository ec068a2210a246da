/*
 * Declares the custom pop-up controller and its button layouts. Callers set the texts, the style,
 * an optional nib animation and the hooks through public fields, then add actions; the controller
 * builds the card when the platform lays it out.
 */
#pragma once

#include "CustomAlertAction.h"

#include "foundation/EnumCases.h"
#include "ui/Rect.h"
#include "ui/ViewController.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Button;
class Label;
class View;
}

namespace tolvane {
class IDisplayModel;
}

namespace tolvane::app {

// Raw values are alert 0, upperRight 1 and alertUpDown 2; layoutPopUp draws buttons only for alert
// and alertUpDown.
#define TOLVANE_CUSTOM_ALERT_CONTROLER_STYLES(X) \
    X(alert, 0) \
    X(upperRight, 1) \
    X(alertUpDown, 2)

enum class CustomAlertControlerStyle : uint8_t {
    TOLVANE_CUSTOM_ALERT_CONTROLER_STYLES(FOUNDATION_ENUM_RAW_CASE)
};

// The application's own pop-up dialog: title, message, an optional animation view and up to three
// buttons on a light grey card centred on the screen. It tells the framework when it comes on screen
// and when it goes away.
class CustomAlertController : public ui::ViewController {
public:
    // Resolves the display model from the shared container; without one the alert shows but sends
    // no notices.
    CustomAlertController(std::optional<std::string> title, std::optional<std::string> message, CustomAlertControlerStyle preferredStyle);
    ~CustomAlertController() override;

    std::optional<std::string> message;
    // An empty value is laid out as upperRight.
    std::optional<CustomAlertControlerStyle> preferredStyle;
    // Name of a nib that is looked up in the shared nib registry when the pop-up appears; setting
    // it also shrinks the gap under the message.
    std::optional<std::string> animationContentName;
    // The height and the margin are in design units and are multiplied by the vertical scale in
    // layoutPopUp; the margin is added below the animation.
    double animationContentHeight = 0;
    double animationContentMargin = 0;
    // Optional hooks that run on every appearance and on every dismissal, before the display model
    // is notified.
    std::function<void()> presentAction;
    std::function<void()> dismissAction;
    std::shared_ptr<IDisplayModel> displayModel;
    bool willWorkAsynchronously = false;

    // Only the first three actions get buttons, in order; tapping a button runs the action at that
    // button's index.
    void addAction(std::shared_ptr<CustomAlertAction> action);
    void clearAction();
    const std::vector<std::shared_ptr<CustomAlertAction>>& actions() const { return actions_; }

    ui::View& popUpView() const { return *popUpView_; }
    ui::View& animationView() const { return *animationView_; }
    ui::Label& titleLabel() const { return *titleLabel_; }
    ui::Label& messageLabel() const { return *messageLabel_; }
    ui::Button& firstButton() const { return *buttons_[0]; }
    ui::Button& secondButton() const { return *buttons_[1]; }
    ui::Button& thirdButton() const { return *buttons_[2]; }

    void layoutPopUp();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void dismiss(bool animated, Completion completion = {}) override;
    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override { return ui::InterfaceOrientationMask::portrait; }

    void firstButtonTapped() { buttonTapped(0); }
    void secondButtonTapped() { buttonTapped(1); }
    void thirdButtonTapped() { buttonTapped(2); }

private:
    void buttonTapped(size_t index);
    void setUpButton(size_t index, const CustomAlertAction& action);
    void addSeparator(const ui::Rect& frame);

    std::shared_ptr<ui::View> animationView_;
    std::shared_ptr<ui::View> popUpView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> messageLabel_;
    // Fixed three slots; buttonTapped maps slot i to actions_[i].
    std::array<std::shared_ptr<ui::Button>, 3> buttons_;
    std::vector<std::shared_ptr<CustomAlertAction>> actions_;
    // Separator lines of the last layout pass, removed before the next pass adds new ones.
    std::vector<std::shared_ptr<ui::View>> separators_;
};

} // namespace tolvane::app

FOUNDATION_ENUM_CASES(tolvane::app::CustomAlertControlerStyle, TOLVANE_CUSTOM_ALERT_CONTROLER_STYLES)
