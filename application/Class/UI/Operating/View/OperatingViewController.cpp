/*
 * Drives the operating screen. `loadView` builds the views through `OperatingScene`; `viewDidLoad`
 * reports the navigation bar's frame, subscribes `apply` to the view model's action stream and
 * reveals the hold control. `apply` dispatches each action variant onto the outlets: button
 * states, hint visibility, the direction label and drive-progress placement, the end-halfway
 * pop-up and dismissal. Taps on buttons and navigation items are forwarded to the view model or
 * base view model. Closing a hint stores a flag in user defaults. Every entry point first checks
 * it runs on the main loop.
 */
#include "Class/UI/Operating/View/OperatingViewController.h"

#include "Class/Model/UsageStatistics.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/Base/View/PopupTransition.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/Operating/View/DriveProgress/DriveProgressView.h"
#include "Class/UI/Operating/View/OperatingScene.h"

#include "foundation/UserDefaults.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutConstraint.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"

#include "R.h"

namespace tolvane::app {
namespace {

// Only the three backward variants count as backward; every other direction is treated as forward.
bool isBackward(OperateDirection direction)
{
    return direction == OperateDirection::BACKWARD_LEFT || direction == OperateDirection::BACKWARD ||
           direction == OperateDirection::BACKWARD_RIGHT;
}

void setState(ui::Button& button, bool isEnable)
{
    // Hidden whatever the vehicle says: the bar's exit button interrupts, and the end half-way comes
    // from the interruption pop-up.
    button.setHidden(true);
    // The enabled state still follows the view model, even though the button stays hidden.
    button.setEnabled(isEnable);
}

// Stores `true` under the key's raw value first, then hides the balloon.
void hideHint(UserDefaultsKey key, ui::View& hint)
{
    foundation::UserDefaults::standard()->setBool(rawValue(key), true);
    hint.setHidden(true);
}

} // namespace

void OperatingViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::loadView();
    // Runs after the base `loadView` so the root view exists. It fills `outlets`, which every
    // later method dereferences without checking for null.
    OperatingScene::build(*this);
}

void OperatingViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLoad();
    // These start hidden regardless of what the scene built, before any view-model action can
    // change them.
    for (const auto& hidden : std::initializer_list<std::shared_ptr<ui::View>>{outlets.interruptButtonHintView, outlets.powerOffButtonHintView,
                                                                               outlets.endHalfwayButtonHintView, outlets.interruptButton,
                                                                               outlets.endHalfwayButton})
        hidden->setHidden(true);
    // When the bar has a superview, its frame is converted into window coordinates (the target is
    // `nullptr`). Otherwise the bar's own frame is used. Without a navigation controller the view
    // model gets `std::nullopt`.
    if (auto* navigation = navigationController()) {
        auto& bar = navigation->navigationBar();
        viewModel->setNavigationBarSize(bar.superview() ? bar.superview()->convert(bar.frame(), nullptr) : bar.frame());
    } else {
        viewModel->setNavigationBarSize(std::nullopt);
    }
    // The subscription lives in `cancellables`, and each emitted action is handled by `apply`.
    cancellables.insert(viewModel->action().sink(foundation::whileAlive(this, &OperatingViewController::apply)));
    // The hold control is shown only after the action subscription is in place.
    outlets.controlArea->setHidden(false);
    outlets.titleLabel->setText(R::string::localizable::Parking_Title(textLanguages()));
}

void OperatingViewController::viewWillAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewWillAppear(animated);
    // Returning to the screen while a warning pop-up is still presented over it does not restart
    // the operating state.
    if (presentedViewController() && viewModel->presentedPopup() == IOperatingViewModel::PopupKind::warning)
        return;
    viewModel->operatingWillAppear();
}

void OperatingViewController::viewDidLayoutSubviews()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLayoutSubviews();
    // The images are set on every layout pass; the scene created these buttons without images.
    outlets.endHalfwayButton->setImage(R::image::controlling_end_halfway_blue(), ui::ControlState::normal);
    outlets.interruptButton->setImage(R::image::controlling_interrupt_blue(), ui::ControlState::normal);
    // The hold control lies at the window's origin whatever covers the top of the screen.
    const ui::Rect window = view().convertFrom(ui::Rect{{}, outlets.controlArea->bounds().size}, nullptr);
    outlets.controlArea->setFrame(window);
    // The drive-progress view is moved before the control views are told that layout has finished.
    placeDriveProgressView();
    viewModel->sendControlAction(IOperatingViewModel::ControlAction::didLayoutSubviews{});
}

void OperatingViewController::willMoveToParent(ui::ViewController* parent)
{
    loopChecker_.check(typeid(*this));
    // Only pop-ups this controller presents itself are dismissed before it leaves its parent; a
    // warning pop-up is left alone.
    if (presentsOwnPopup())
        apply(IOperatingViewModel::Action::dismissPresentedViewController{});
    ScreenViewController::willMoveToParent(parent);
}

void OperatingViewController::viewWillDisappear(bool animated)
{
    loopChecker_.check(typeid(*this));
    // The view model first dismisses its pop-up, then hears of the disappearance, and only then
    // does the base class run.
    viewModel->dismissPresentedPopup();
    viewModel->willDisappear();
    ScreenViewController::viewWillDisappear(animated);
}

void OperatingViewController::present(std::shared_ptr<ui::ViewController> controller, bool animated, Completion completion)
{
    // The view model is told before the base presents, with `true` only for an
    // `InteruptCustomAlertController`.
    viewModel->willPresentViewController(std::dynamic_pointer_cast<InteruptCustomAlertController>(controller) != nullptr);
    ScreenViewController::present(std::move(controller), animated, std::move(completion));
}

void OperatingViewController::clearStackAlert()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::clearStackAlert();
    // The view model's timers are stopped after the base has cleared its stacked alerts.
    viewModel->stopTimers();
}

void OperatingViewController::tapNavigationButtonSetting()
{
    loopChecker_.check(typeid(*this));
    sendStatisticsEvent("tirmalunesko/title/caidananniu");
    baseViewModel->showSettings();
}

void OperatingViewController::tapNavigationButtonExit()
{
    loopChecker_.check(typeid(*this));
    sendStatisticsEvent("tirmalunesko/title/jieshuboche");
    LogManager::print("The exit button was tapped: interrupting the operation.", LogLevel::information,
                      {.function = "tapNavigationButtonExit(_:)"});
    // The exit button leads to the same interrupt request as the on-screen interrupt button.
    viewModel->didRequestInterrupt();
}

void OperatingViewController::didTouchDirectionChange()
{
    loopChecker_.check(typeid(*this));
    viewModel->didRequestDirectionChange();
}

void OperatingViewController::didTouchInterrupt()
{
    loopChecker_.check(typeid(*this));
    viewModel->didRequestInterrupt();
}

void OperatingViewController::didTouchEndHalfway()
{
    loopChecker_.check(typeid(*this));
    viewModel->didRequestEndHalfway();
}

void OperatingViewController::didTouchPowerOffButtonHintClose()
{
    loopChecker_.check(typeid(*this));
    // Each close button sets its own user-defaults flag before hiding its balloon.
    hideHint(UserDefaultsKey::notShowPowerOffButtonHint, *outlets.powerOffButtonHintView);
}

void OperatingViewController::didTouchInterruptButtonHintClose()
{
    loopChecker_.check(typeid(*this));
    hideHint(UserDefaultsKey::notShowInterruptButtonHint, *outlets.interruptButtonHintView);
}

void OperatingViewController::didTouchEndHalfwayButtonHintClose()
{
    loopChecker_.check(typeid(*this));
    hideHint(UserDefaultsKey::notShowEndHalfwayButtonHint, *outlets.endHalfwayButtonHintView);
}

void OperatingViewController::apply(const IOperatingViewModel::Action& action)
{
    loopChecker_.check(typeid(*this));
    using A = IOperatingViewModel::Action;
    // Variants not tested below fall through the `if constexpr` chain and change nothing.
    std::visit(
        [this](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, A::setStateDirectionChangeForwardButton>) {
                outlets.directionChangeForwardButton->setHidden(value.isHidden);
                outlets.directionChangeForwardButton->setEnabled(value.isEnable);
            } else if constexpr (std::is_same_v<T, A::setStateDirectionChangeBackwardButton>) {
                outlets.directionChangeBackwardButton->setHidden(value.isHidden);
                outlets.directionChangeBackwardButton->setEnabled(value.isEnable);
            } else if constexpr (std::is_same_v<T, A::setStateEndHalfwayView>) {
                // `setState` hides the button whatever visibility the action carries, and the
                // button's hint balloon is hidden along with it.
                setState(*outlets.endHalfwayButton, value.isEnable);
                outlets.endHalfwayButtonHintView->setHidden(true);
            } else if constexpr (std::is_same_v<T, A::setStateInterruptView>) {
                setState(*outlets.interruptButton, value.isEnable);
                outlets.interruptButtonHintView->setHidden(true);
            } else if constexpr (std::is_same_v<T, A::setStatePowerOffButtonHintView>) {
                outlets.powerOffButtonHintView->setHidden(true);
            } else if constexpr (std::is_same_v<T, A::showEndHalfwayConfirmationPopup>) {
                showEndHalfwayConfirmationPopup(value);
            } else if constexpr (std::is_same_v<T, A::applyDriveDirectionAndProgress>) {
                // Only the direction is taken from this action.
                applyDriveDirection(value.direction);
            } else if constexpr (std::is_same_v<T, A::initView>) {
                setupNavigationBar();
            } else if constexpr (std::is_same_v<T, A::dismissPresentedViewController>) {
                dismissPopup();
            }
        },
        action.value);
}

void OperatingViewController::showEndHalfwayConfirmationPopup(const IOperatingViewModel::Action::showEndHalfwayConfirmationPopup& popup)
{
    auto alert = std::make_shared<CustomAlertController>(R::string::localizable::Parking_EndHalfwayPopupTitle(textLanguages()),
                                                         std::nullopt, CustomAlertControlerStyle::alert);
    // The "no" action is added before the "yes" action.
    alert->addAction(popup.noAction);
    alert->addAction(popup.yesAction);
    alert->setModalPresentationStyle(ui::ModalPresentationStyle::custom);
    // Presented with the shared pop-up transition through this class's `present`, so the view
    // model hears about it first.
    alert->setTransitioningDelegate(popupTransition());
    present(alert, true);
}

void OperatingViewController::applyDriveDirection(OperateDirection direction)
{
    loopChecker_.check(typeid(*this));
    const bool backward = isBackward(direction);
    // The two priorities are always opposite. For a backward direction the backward constraint
    // becomes high, and the next layout moves the view to top 236; otherwise it returns to 96.
    outlets.driveProgressViewAlignConstraintOnDriveForward->priority = backward ? ui::LayoutConstraint::defaultLow : ui::LayoutConstraint::defaultHigh;
    outlets.driveProgressViewAlignConstraintOnDriveBackward->priority = backward ? ui::LayoutConstraint::defaultHigh : ui::LayoutConstraint::defaultLow;
    outlets.frontBackLabel->setText(backward ? R::string::localizable::Parking_Direction_Back(textLanguages())
                                             : R::string::localizable::Parking_Direction_Front(textLanguages()));
    // The move itself happens in `viewDidLayoutSubviews`, which calls `placeDriveProgressView`.
    view().setNeedsLayout();
}

void OperatingViewController::placeDriveProgressView()
{
    // With no strongest constraint, the view keeps its current frame.
    const auto* placement = ui::LayoutConstraint::strongest(
        {outlets.driveProgressViewAlignConstraintOnDriveForward, outlets.driveProgressViewAlignConstraintOnDriveBackward});
    if (!placement)
        return;
    const ui::Rect frame = outlets.driveProgressView->frame();
    // Only the top changes; x, width and height are kept.
    outlets.driveProgressView->setFrame({frame.minX(), placement->constant, frame.width(), frame.height()});
}

bool OperatingViewController::presentsOwnPopup() const
{
    const auto popup = viewModel->presentedPopup();
    using Kind = IOperatingViewModel::PopupKind;
    // The warning kind is deliberately not counted here.
    return popup == Kind::directionChangeConfirmation || popup == Kind::endHalfwayConfirmation || popup == Kind::obstacle;
}

} // namespace tolvane::app
