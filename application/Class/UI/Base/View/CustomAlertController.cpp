/*
 * Builds and lays out the custom pop-up card in code. The constructor makes the card, the labels
 * and three buttons up front, loadView makes the card the root view, and each layout pass sizes
 * the title, message, optional animation and buttons from the current scale and the stored
 * actions. Appearing and dismissing run the optional hooks and tell the display model, when there
 * is one, that a pop-up is shown or gone. A button tap dismisses the card and then runs the action
 * at that button's index.
 */
#include "CustomAlertController.h"

#include "ButtonAttributes.h"
#include "DesignScale.h"
#include "LabelAttributes.h"

#include "Internal/Model/IDisplayModel.h"
#include "di/Container.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Layer.h"
#include "ui/NibRegistry.h"
#include "ui/ScreenMetrics.h"

namespace tolvane::app {
namespace {

// Fixed 8-bit RGB colours at full opacity for the separator lines, the titles of non-destructive
// buttons and the card background.
const ui::Color separatorColor = ui::Color::rgb255(191, 191, 191, 1.0);
const ui::Color buttonTitleColor = ui::Color::rgb255(54, 116, 186, 1.0);
const ui::Color cardColor = ui::Color::rgb255(242, 242, 242, 1.0);

} // namespace

CustomAlertController::CustomAlertController(std::optional<std::string> title, std::optional<std::string> message,
                                             CustomAlertControlerStyle preferredStyle)
    : message(std::move(message)),
      preferredStyle(preferredStyle),
      animationView_(std::make_shared<ui::View>()),
      popUpView_(std::make_shared<ui::View>()),
      titleLabel_(std::make_shared<ui::Label>()),
      messageLabel_(std::make_shared<ui::Label>())
{
    // All three buttons exist from construction, so the button accessors and setUpButton can
    // dereference any index below three without a check.
    for (auto& button : buttons_)
        button = std::make_shared<ui::Button>();
    setTitle(std::move(title));
    displayModel = di::Container::defaultContainer().resolve<IDisplayModel>();
}

CustomAlertController::~CustomAlertController() = default;

void CustomAlertController::addAction(std::shared_ptr<CustomAlertAction> action)
{
    actions_.push_back(std::move(action));
}

void CustomAlertController::clearAction()
{
    actions_.clear();
}

void CustomAlertController::loadView()
{
    // The card is the root view from the start, so the transition moves the card itself.
    setView(popUpView_);
}

void CustomAlertController::viewDidLoad()
{
    setOverrideUserInterfaceStyle(ui::UserInterfaceStyle::light);
    popUpView_->setAutoresizesSubviews(false);
}

void CustomAlertController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (presentAction)
        presentAction();
    if (displayModel)
        displayModel->notifyDisplayPopup(true);
    // Each appearance instantiates the nib again and adds the new view to the card; layoutPopUp
    // then frames whichever view animationView_ holds at that point.
    if (animationContentName) {
        // A missing nib, or one without a view, leaves the empty animation view in place.
        if (auto loaded = ui::NibRegistry::shared().instantiate(*animationContentName)) {
            animationView_ = loaded;
            popUpView_->addSubview(animationView_);
        }
    }
}

void CustomAlertController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    layoutPopUp();
}

void CustomAlertController::dismiss(bool animated, Completion completion)
{
    // Runs on every dismissal, whether it comes from a button or from a caller, before the
    // platform dismissal starts.
    if (dismissAction)
        dismissAction();
    if (displayModel)
        displayModel->notifyDisplayPopup(false);
    ViewController::dismiss(animated, std::move(completion));
}

void CustomAlertController::buttonTapped(size_t index)
{
    // The answer counts at the tap: leaving the window, or the screen going, while the pop-up fades
    // out must neither lose it nor leave it to a screen that is gone. The fade only draws; what the
    // answer brings up on this screen follows it.
    const auto action = index < actions_.size() ? actions_[index] : nullptr;
    // The action was copied out first, so clearing actions_ during dismissal does not drop it; an
    // index with no action still dismisses the card but calls no handler.
    dismiss(true);
    if (action && action->handler())
        action->handler()(*action);
}

void CustomAlertController::addSeparator(const ui::Rect& frame)
{
    auto separator = std::make_shared<ui::Label>(frame);
    separator->setBackgroundColor(separatorColor);
    popUpView_->addSubview(separator);
    separators_.push_back(separator);
}

void CustomAlertController::setUpButton(size_t index, const CustomAlertAction& action)
{
    ui::Button& button = *buttons_[index];
    // A destructive action keeps whatever title colour and background the button already has.
    if (action.style() != CustomAlertControllerAction::destructive) {
        button.setTitleColor(buttonTitleColor, ui::ControlState::normal);
        button.setBackgroundColor(ui::Color::clear());
    }
    button.setTitle(action.title(), ui::ControlState::normal);
    button.titleLabel().setFont(ui::Font::systemFont(17, ui::FontWeight::light));
    ButtonAttributes::setAdjustFontSize(button, true);
    button.layer().setCornerRadius(5.0);
    // Setting the same target again replaces it, as the platform keeps one per target and action.
    button.removeTargets(ui::ControlEvent::touchUpInside);
    button.addTarget(ui::ControlEvent::touchUpInside,
        foundation::whileAlive(this, [index](CustomAlertController& self, ui::Control&) { self.buttonTapped(index); }));
    popUpView_->addSubview(buttons_[index]);
}

// Stacks the parts from the top down, advancing y as it goes. With horizontal and vertical scales
// of 1, the card width W is 270, the content width C is 245.7, the side margin L is 12.15, a
// button row H is 48, and the title starts at y 33.
void CustomAlertController::layoutPopUp()
{
    const ui::Rect screen = ui::ScreenMetrics::shared().mainBounds();
    const double W = DesignScale::horizontal() * 270;
    const double V = DesignScale::vertical();
    const double C = W * 0.91;
    const double L = (W - C) * 0.5;
    const double H = 48 * V;
    // Exactly two actions share one row at half width each; any other count gives full-width
    // buttons.
    const double B = actions_.size() == 2 ? W * 0.5 : W;
    double y = 33 * V;

    if (const auto& text = title()) {
        ui::Label& label = *titleLabel_;
        label.setText(*text);
        label.setTextColor(ui::Color::label());
        label.setFont(ui::Font::systemFont(18, ui::FontWeight::medium));
        label.setTextAlignment(ui::TextAlignment::center);
        label.setNumberOfLines(0);
        LabelAttributes::setAdjustFontSize(label, true);
        label.setFrame({L, y, C, 0});
        label.sizeToFit();
        label.setCenter({W * 0.5, label.center().y});
        y += 22 * V + label.frame().height();
    }
    double gap = 0;
    if (message) {
        ui::Label& label = *messageLabel_;
        label.setText(*message);
        label.setTextColor(ui::Color::label());
        label.setFont(ui::Font::systemFont(14));
        LabelAttributes::setAdjustFontSize(label, true);
        label.setTextAlignment(ui::TextAlignment::left);
        label.setNumberOfLines(0);
        // The gap under the message is small when an animation follows. The same gap is added
        // again below the animation, and it stays 0 when there is no message.
        gap = animationContentName ? 4 * V : 22 * V;
        label.setFrame({L, y, C, 0});
        label.sizeToFit();
        label.setCenter({W * 0.5, label.center().y});
        y += gap + label.frame().height();
    }
    if (animationContentName) {
        const double A = V * animationContentHeight;
        animationView_->setFrame({0, y, W, A});
        y += gap + A + V * animationContentMargin;
    }

    // Separators of an earlier pass go; this pass lays out its own.
    for (auto& separator : separators_)
        separator->removeFromSuperview();
    separators_.clear();
    // With no style set, the fallback upperRight matches neither branch below, so the card gets no
    // buttons and no separators.
    const auto style = preferredStyle.value_or(CustomAlertControlerStyle::upperRight);
    // alert style draws a full-width line and then the button row. With two actions, button 0
    // takes the right half and button 1 the left half of the same row, with a vertical line
    // between them; with one action, button 0 spans the whole row.
    if (style == CustomAlertControlerStyle::alert) {
        addSeparator({0, y - 1, W, 0.5});
        if (!actions_.empty()) {
            setUpButton(0, *actions_[0]);
            buttons_[0]->setFrame({W - B, y, B, H});
            y += H;
        }
        if (actions_.size() >= 2) {
            setUpButton(1, *actions_[1]);
            buttons_[1]->setFrame({0, y - H, B, H});
            addSeparator({B, y - H, 0.5, H});
        }
    } else if (style == CustomAlertControlerStyle::alertUpDown) {
        // alertUpDown style stacks up to three buttons, each under its own line; actions past the
        // third get no button.
        for (size_t i = 0; i < std::min<size_t>(actions_.size(), 3); ++i) {
            addSeparator({0, y - 1, W, 0.5});
            setUpButton(i, *actions_[i]);
            buttons_[i]->setFrame({0, y, B, H});
            y += H;
        }
    }

    popUpView_->setBackgroundColor(cardColor);
    // The card's height is wherever y ended up; the card is then centred on the main screen
    // bounds, whatever its origin was.
    popUpView_->setFrame({popUpView_->frame().origin, {W, y}});
    popUpView_->setCenter({screen.width() * 0.5, screen.height() * 0.5});
    popUpView_->addSubview(titleLabel_);
    popUpView_->addSubview(messageLabel_);
    setView(popUpView_);
}

} // namespace tolvane::app
