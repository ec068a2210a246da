/*
 * Base for the app's screens. It ties each screen's life cycle to its base view model and carries
 * out the commands that model publishes. Bindings are made as the screen appears and dropped as it
 * disappears. While a presented navigation stack covers the screen, only the commands that add,
 * remove or show stacked and in-app alerts still run. Pop-ups use the shared pop-up transition;
 * one asked for while the screen is covered is held aside until viewDidAppear. Tearing down
 * unwinds presented stacks down to the program's first screen and then suspends the application.
 */
#include "Class/UI/Base/View/TolvaneBaseViewController.h"

#include "Class/Model/UsageStatistics.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MyLog.h"
#include "Class/Run/RunEnd.h"
#include "Class/SharedObject/Application.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/AlertStack.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/Base/View/NavigationTitleLabel.h"
#include "Class/UI/Base/View/PopupTransition.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"

#include "R.h"

#include "di/Container.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Overloaded.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AssetCatalog.h"
#include "ui/AffineTransform.h"
#include "ui/BarButtonItem.h"
#include "ui/Font.h"
#include "ui/Label.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/View.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace tolvane::app {

// The transition is shared: the alert stack receives it, and presentPopup sets it as each pop-up's
// transitioning delegate.
TolvaneBaseViewController::TolvaneBaseViewController()
    : popupTransition_(std::make_shared<PopupTransition>()),
      alertStack_(std::make_unique<AlertStack>(*this, popupTransition_))
{
}

TolvaneBaseViewController::~TolvaneBaseViewController() = default;

// Life cycle

void TolvaneBaseViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    ui::ViewController::viewDidLoad();
    // The notification centre lives as long as the process: holding the screen there would keep
    // every closed screen and its view model alive.
    auto observation = std::make_shared<foundation::NotificationCenter::Observation>(
        foundation::NotificationCenter::defaultCenter().addObserver(
            Application::willTerminateNotification, foundation::whileAlive(this, [](TolvaneBaseViewController& self) {
                myLog("App 生命周期", "所有页面基类接到杀死进程的通知");
                if (self.baseViewModel) {
                    myLog("App 生命周期", "调用baseViewModel.exitAppCycle()");
                    // exitAppCycle runs only when a view model is set at the moment the
                    // notification arrives.
                    self.baseViewModel->exitAppCycle();
                }
            })));
    // The cancellable is stored so that viewWillDisappear can end the observation through it; the
    // lambda keeps the observation alive until then.
    terminateObservation_ = rx::Cancellable([observation] { observation->reset(); });
}

void TolvaneBaseViewController::viewWillAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ui::ViewController::viewWillAppear(animated);
    if (!hasAppeared_) {
        // Everything bound so far was bound as the view loaded: a cover must not end it.
        std::swap(loadBindings_, cancellables);
        hasAppeared_ = true;
    }
    // The covered-only binding is dropped before the full binding below replaces it, so no command
    // is carried out by both.
    coveredBinding_.cancel();
    // This is rebound on every appearance because viewWillDisappear empties cancellables.
    cancellables.insert(baseViewModel->baseActionPublisher().sink(foundation::whileAlive(this, &TolvaneBaseViewController::carryOut)));
    setupNavigationBar();
    if (auto* navigation = navigationController()) {
        auto subviews = navigation->view().subviews();
        // The loop works on a copy of the subview list, since removing a view from its superview
        // changes that list. Only activity indicators left on the navigation controller's view are
        // removed.
        for (const auto& subview : subviews)
            if (std::dynamic_pointer_cast<ui::ActivityIndicatorView>(subview))
                subview->removeFromSuperview();
    }
    baseViewModel->addTransitToBlankObserver();
    hideIndicator();
    // willAppear comes after the command binding above, so commands published from it find the
    // binding in place.
    baseViewModel->willAppear();
}

void TolvaneBaseViewController::viewDidAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ui::ViewController::viewDidAppear(animated);
    // std::exchange clears the slot before presenting, so a held-aside pop-up is shown once.
    if (popupAside_)
        present(std::exchange(popupAside_, nullptr), true);
    showAlert();
}

void TolvaneBaseViewController::viewWillDisappear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ui::ViewController::viewWillDisappear(animated);
    // A screen that goes takes its pop-ups along, interruption alerts among them: their buttons act
    // on it. A stack presented over it is a screen of its own.
    ui::ViewController* popup = presentedViewController();
    if (popup && popup->modalPresentationStyle() == ui::ModalPresentationStyle::custom)
        popup->dismiss(false);
    terminateObservation_.cancel();
    cancellables.removeAll();
    // The view model's bindings and base action are cleared before the covered binding below
    // subscribes, so that binding starts from the reset state.
    baseViewModel->clearCancellables();
    baseViewModel->resetBaseAction();
    // A screen left under a presented navigation stack keeps this narrow binding, so alert
    // commands still reach its alert stack.
    if (isCoveredByAScreen())
        coveredBinding_ = baseViewModel->baseActionPublisher().sink(foundation::whileAlive(this, &TolvaneBaseViewController::carryOutWhileCovered));
}

void TolvaneBaseViewController::present(std::shared_ptr<ui::ViewController> controller, bool animated, Completion completion)
{
    loopChecker_.check(typeid(*this));
    if (const ui::ViewController* shown = presentedViewController(); shown && shown->isBeingDismissed()) {
        // What an answer brings up while its pop-up still fades out follows the fade. Asking for that
        // dismissal again only waits for its end.
        dismiss(false, foundation::whileAlive(this, [controller = std::move(controller), animated,
                                                     completion = std::move(completion)](TolvaneBaseViewController& self) {
            self.present(controller, animated, completion);
        }));
        return;
    }
    // Only custom-style pop-ups are held aside, and only the latest one, because a second replaces
    // the first. Other controllers are presented even while the screen is covered.
    if (isCoveredByAScreen() && controller->modalPresentationStyle() == ui::ModalPresentationStyle::custom) {
        popupAside_ = std::move(controller);
        return;
    }
    // A running activity indicator is removed before anything is shown over the screen.
    hideIndicator();
    ui::ViewController::present(std::move(controller), animated, std::move(completion));
}

bool TolvaneBaseViewController::isCoveredByAScreen() const
{
    const ui::ViewController* shown = presentedViewController();
    // Covered means a navigation controller is presented and not on its way out; a pop-up, or a
    // stack being dismissed, does not count.
    return dynamic_cast<const ui::NavigationController*>(shown) && !shown->isBeingDismissed();
}

void TolvaneBaseViewController::dismissPopup()
{
    loopChecker_.check(typeid(*this));
    // This also forgets a held-aside pop-up. A presented navigation stack is left in place, and
    // only a pop-up is dismissed here.
    popupAside_.reset();
    if (presentedViewController() && !isCoveredByAScreen())
        dismiss(false);
}

void TolvaneBaseViewController::setPopupAside()
{
    loopChecker_.check(typeid(*this));
    ui::ViewController* popup = presentedViewController();
    // Only a custom-style pop-up that is not already leaving is set aside; anything else leaves
    // the screen unchanged.
    if (!popup || popup->modalPresentationStyle() != ui::ModalPresentationStyle::custom || popup->isBeingDismissed())
        return;
    // A stacked alert comes back through the alert stack, if it is still asked for then.
    if (!dynamic_cast<InteruptCustomAlertController*>(popup))
        popupAside_ = popup->shared_from_this();
    popup->dismiss(false);
}

void TolvaneBaseViewController::presentPopup(std::shared_ptr<ui::ViewController> popup)
{
    loopChecker_.check(typeid(*this));
    // Custom style is what this class treats as a pop-up when it holds pop-ups aside and dismisses
    // them on disappearing.
    popup->setModalPresentationStyle(ui::ModalPresentationStyle::custom);
    popup->setTransitioningDelegate(popupTransition_);
    present(std::move(popup), true);
}

// Commands

void TolvaneBaseViewController::carryOutWhileCovered(const BaseAction& action)
{
    // Shown as the screen comes back, if still asked for then.
    const auto& command = action.value;
    // Every other command, removeAllStackAlert and the navigation bar changes among them, is
    // dropped while the screen is covered.
    if (std::holds_alternative<BaseAction::addStack>(command) || std::holds_alternative<BaseAction::removeStack>(command) ||
        std::holds_alternative<BaseAction::removeOtherStack>(command) || std::holds_alternative<BaseAction::showAlertByPriority>(command) ||
        std::holds_alternative<BaseAction::showAlertInApp>(command))
        carryOut(action);
}

void TolvaneBaseViewController::carryOut(const BaseAction& action)
{
    loopChecker_.check(typeid(*this));
    std::visit(foundation::Overloaded{
                   [this](const BaseAction::setNavigationBarHidden& command) {
                       if (auto* navigation = navigationController())
                           navigation->setNavigationBarHidden(command.isHidden, false);
                   },
                   [this](const BaseAction::addStack& command) { addStack(command.requiredDisplayId, command.causeId, command.alertActions); },
                   [this](const BaseAction::removeStack& command) { removeStack(command.displayPriority); },
                   [this](const BaseAction::removeOtherStack& command) { removeOtherStack(command.requiredDisplayId, command.causeId); },
                   [this](const BaseAction::removeAllStackAlert& command) { removeAllStackAlert(command.completion); },
                   [this](const BaseAction::showAlertByPriority& command) {
                       showAlertByPriority(command.requiredDisplayId, command.causeId, command.alertActions);
                   },
                   [this](const BaseAction::showAlertInApp& command) { showAlertInApp(command.appWarningKind, command.alertActions); },
                   [](const BaseAction::none&) {},
                   [this](const BaseAction::presentAlert& command) { presentAlert(command.title, command.alertActions); },
                   [this](const BaseAction::setNavigationBarLeftButton&) { setNavigationBarLeftButton(); },
                   [this](const BaseAction::setNavigationBarSettingButton&) { setNavigationBarSettingButton(); },
                   [this](const BaseAction::setNavigationBarExitButton&) { setNavigationBarExitButton(); },
                   [this](const BaseAction::hideIndicator&) { hideIndicator(); },
                   [this](const BaseAction::setIndicator&) { setIndicator(); },
                   [this](const BaseAction::setCurrentAlertDismissForWarn&) {
                       // This applies only to the alert the stack currently shows; with none shown
                       // the command does nothing.
                       if (auto* alert = alertStack_->presentedAlert())
                           alert->viewModel->setDismissForWarn(true);
                   },
                   [this](const BaseAction::showConnectionFailureAlert&) { showConnectionFailureAlert(); },
                   [this](const BaseAction::terminateAllViewControllers&) { terminateAllViewControllers(); },
               },
               action.value);
}

// Navigation bar

void TolvaneBaseViewController::setupNavigationBar()
{
    loopChecker_.check(typeid(*this));
    auto* navigation = navigationController();
    if (!navigation)
        return;
    ui::NavigationBar& bar = navigation->navigationBar();
    ui::NavigationBarAppearance appearance;
    appearance.configureWithOpaqueBackground();
    appearance.backgroundColor = ui::AssetCatalog::shared().color("TolvaneSecondBg");
    appearance.titleFont = ui::Font::systemFont(18, ui::FontWeight::medium);
    bar.setStandardAppearance(appearance);
    // The scroll-edge appearance copies the standard one, so the bar keeps the same look in both
    // states.
    bar.setScrollEdgeAppearance(bar.standardAppearance());
    bar.setBarTintColor(appearance.backgroundColor);
    navigationItem().setHidesBackButton(true);
    // The title view always shows the common title in the current text language.
    navigationItem().setTitleView(makeNavigationTitleLabel(R::string::localizable::Common_NavigationTitle(textLanguages())));
    // Both item lists are emptied on every appearance, so buttons added through the commands on
    // earlier appearances do not pile up.
    navigationItem().setLeftBarButtonItems({});
    navigationItem().setRightBarButtonItems({});
    baseViewModel->setupNavigationBar();
}

void TolvaneBaseViewController::addBarButton(const char* imageName, std::function<void()> action, bool onTheRight)
{
    std::optional<ui::Image> image = ui::AssetCatalog::shared().image(imageName);
    // alwaysOriginal keeps the icon's own colours instead of the bar's tint. A missing image still
    // yields a button, just without an image.
    if (image)
        image = image->withRenderingMode(ui::ImageRenderingMode::alwaysOriginal);
    auto item = std::make_shared<ui::BarButtonItem>(std::move(image), ui::BarButtonItemStyle::plain, std::move(action));
    // A left button replaces any left items, while right buttons accumulate in call order, so the
    // settings and exit buttons can sit side by side.
    if (!onTheRight) {
        navigationItem().setLeftBarButtonItems({item});
        return;
    }
    // The current right items are copied so that the new button goes last.
    auto items = navigationItem().rightBarButtonItems();
    items.push_back(item);
    navigationItem().setRightBarButtonItems(std::move(items));
}

void TolvaneBaseViewController::setNavigationBarLeftButton()
{
    loopChecker_.check(typeid(*this));
    addBarButton("icon_leave", [this] { tapNavigationButtonLeave(); }, false);
}

void TolvaneBaseViewController::setNavigationBarSettingButton()
{
    loopChecker_.check(typeid(*this));
    addBarButton("Humberger_icon", [this] { tapNavigationButtonSetting(); }, true);
}

void TolvaneBaseViewController::setNavigationBarExitButton()
{
    loopChecker_.check(typeid(*this));
    addBarButton("powerButton", [this] { tapNavigationButtonExit(); }, true);
}

void TolvaneBaseViewController::tapNavigationButtonLeave()
{
    loopChecker_.check(typeid(*this));
    // The session is ended before leaving, because leaveForHost alone does not end it.
    baseViewModel->endOfTheRun().endSession();
    leaveForHost();
}

void TolvaneBaseViewController::leaveForHost()
{
    loopChecker_.check(typeid(*this));
    baseViewModel->endOfTheRun().leave();
}

void TolvaneBaseViewController::tapNavigationButtonSetting()
{
    loopChecker_.check(typeid(*this));
    baseViewModel->showSettings();
}

// Activity indicator

void TolvaneBaseViewController::setIndicator()
{
    loopChecker_.check(typeid(*this));
    ui::View& root = view();
    if (!indicator) {
        indicator = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::medium);
        indicator->setBackgroundColor(ui::Color{0.5, 0.5, 0.5, 0.5});
        // The indicator is scaled threefold about its centre over a translucent grey background.
        // Interaction is enabled so that the view takes touches while it is shown.
        indicator->setTransform(ui::AffineTransform::scale(3.0, 3.0));
        indicator->setFrame(root.frame());
        indicator->setCenter(root.center());
        indicator->setUserInteractionEnabled(true);
        indicator->setHidesWhenStopped(true);
        root.addSubview(indicator);
        root.bringSubviewToFront(indicator.get());
    }
    // Laid out on the view's frame; this puts it at the view's own origin.
    const ui::Point origin = root.frame().origin;
    const ui::Point center = indicator->center();
    // A root frame at (0, 64) sized 375 by 600 has centre (187.5, 364); subtracting the origin
    // gives (187.5, 300), the middle of the root's own bounds.
    indicator->setCenter({center.x - origin.x, center.y - origin.y});
    // The indicator is raised again on each call, so views added since it was created do not cover
    // it.
    if (auto* superview = indicator->superview())
        superview->bringSubviewToFront(indicator.get());
    indicator->startAnimating();
}

void TolvaneBaseViewController::hideIndicator()
{
    loopChecker_.check(typeid(*this));
    if (!indicator)
        return;
    indicator->stopAnimating();
    indicator->removeFromSuperview();
    // Dropping the pointer makes the next setIndicator build a fresh indicator.
    indicator.reset();
}

// The alert stack

void TolvaneBaseViewController::addStack(RequiredDisplayId requiredDisplayId, CauseId causeId, AlertActions alertActions)
{
    loopChecker_.check(typeid(*this));
    // Each alert-stack method here checks the loop and forwards to the AlertStack this screen
    // owns, which keeps the alerts.
    alertStack_->add(requiredDisplayId, causeId, std::move(alertActions));
}

void TolvaneBaseViewController::showAlertByPriority(RequiredDisplayId requiredDisplayId, CauseId causeId, AlertActions alertActions)
{
    loopChecker_.check(typeid(*this));
    alertStack_->showByPriority(requiredDisplayId, causeId, std::move(alertActions));
}

void TolvaneBaseViewController::showAlertInApp(InAppWarningKind appWarningKind, AlertActions alertActions)
{
    loopChecker_.check(typeid(*this));
    alertStack_->showInApp(appWarningKind, std::move(alertActions));
}

void TolvaneBaseViewController::pushAlert(std::shared_ptr<InteruptCustomAlertController> alert)
{
    loopChecker_.check(typeid(*this));
    alertStack_->push(std::move(alert));
}

void TolvaneBaseViewController::showAlert()
{
    loopChecker_.check(typeid(*this));
    // This is called on every viewDidAppear, after any held-aside pop-up is presented.
    alertStack_->show();
}

void TolvaneBaseViewController::removeStack(DisplayPriority displayPriority)
{
    loopChecker_.check(typeid(*this));
    alertStack_->remove(displayPriority);
}

void TolvaneBaseViewController::removeOtherStack(RequiredDisplayId requiredDisplayId, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    alertStack_->removeOthers(requiredDisplayId, causeId);
}

void TolvaneBaseViewController::removeAllStackAlert(std::function<void()> completion)
{
    loopChecker_.check(typeid(*this));
    alertStack_->removeAll(std::move(completion));
}

void TolvaneBaseViewController::clearStackAlert()
{
    loopChecker_.check(typeid(*this));
    alertStack_->clear();
}

const AlertStack::Alerts& TolvaneBaseViewController::stackAlert() const
{
    // The reference points into the alert stack this screen owns.
    return alertStack_->alerts();
}

// Other alerts and tearing down

void TolvaneBaseViewController::showConnectionFailureAlert()
{
    loopChecker_.check(typeid(*this));
    auto alert = std::make_shared<CustomAlertController>(R::string::localizable::ConnectingForRegistration_ConnectingConfirm_255_1st(textLanguages()),
                                                         R::string::localizable::ConnectingForRegistration_ConnectingConfirm_255_2nd(textLanguages()),
                                                         CustomAlertControlerStyle::alert);
    alert->addAction(std::make_shared<CustomAlertAction>(R::string::localizable::ConnectingForRegistration_255_BackButton(textLanguages()),
                                                         CustomAlertControllerAction::defaultAction, [this](CustomAlertAction&) {
                                                             sendStatisticsEvent(
                                                                 "tirmalunesko/wufalianjiecheliang/queding");
                                                             if (auto* navigation = navigationController())
                                                                 navigation->popViewController(true);
                                                         }));
    // The alert is presented as a pop-up, so it is held aside while a stack covers this screen.
    presentPopup(alert);
}

void TolvaneBaseViewController::presentAlert(const std::string& title, const AlertActions& actions)
{
    loopChecker_.check(typeid(*this));
    // The alert has a title but no message; the actions are added in the given order.
    auto alert = std::make_shared<CustomAlertController>(std::nullopt, std::nullopt, CustomAlertControlerStyle::alert);
    alert->setTitle(title);
    for (const auto& action : actions)
        alert->addAction(action);
    presentPopup(std::move(alert));
}

void TolvaneBaseViewController::terminateAllViewControllers()
{
    loopChecker_.check(typeid(*this));
    auto* navigation = navigationController();
    // From a stack presented over the program's own (the menu's), the program's goes too. It goes
    // back first, while covered, so that the dismissal below brings its first screen on show rather
    // than the run's screen that covered it.
    if (const auto& programStack = TolvaneIntegrationAppHelper::shared().navigationController;
        navigation && programStack && navigation != programStack.get()) {
        // Alerts stacked on the program's screens are cleared before its stack pops to its first
        // screen without animation.
        clearStackAlerts(*programStack);
        programStack->popToRootViewController(false);
        navigation = programStack.get();
    }
    // With no navigation controller or an empty stack, nothing is torn down and the application is
    // not suspended; a log line is the only effect.
    if (!navigation || navigation->viewControllers().empty()) {
        LogManager::print("RootViewControllerを取得できません", LogLevel::information, {.function = "terminateAllViewControllers()"});
        return;
    }
    auto root = navigation->viewControllers().front();
    // Everything presented over the first screen is unwound, depth first, before the view model
    // pops the root's own stack.
    dismissAndPopToRoot(*root);
    auto* rootNavigation = root->navigationController();
    // A root that is no longer in a navigation controller stops here, so the view model is not
    // asked to pop and the application is not suspended.
    if (!rootNavigation)
        return;
    baseViewModel->popToRootViewController(*rootNavigation);
    navigation->dismiss(false);
    // Suspending comes last, after the pop and the dismissal without animation.
    Application::suspend();
}

void TolvaneBaseViewController::dismissAndPopToRoot(ui::ViewController& viewController)
{
    loopChecker_.check(typeid(*this));
    if (ui::ViewController* presented = viewController.presentedViewController()) {
        // A presented navigation stack is unwound first and recursively, so stacks presented over
        // stacks are cleared from the innermost outwards.
        if (auto* presentedStack = dynamic_cast<ui::NavigationController*>(presented))
            dismissAndPopToRoot(*presentedStack);
        // Through the presenter: the presented stack's own dismissal is still under way.
        viewController.dismiss(false);
    }
    if (auto* navigation = viewController.navigationController()) {
        clearStackAlerts(*navigation);
        navigation->popToRootViewController(false);
    }
}

void TolvaneBaseViewController::clearStackAlerts(ui::NavigationController& navigationController)
{
    foundation::LoopChecker::mainLoop().check(typeid(TolvaneBaseViewController));
    const auto& stack = navigationController.viewControllers();
    // The walk runs from the top screen down to the root; only screens derived from this class
    // have an alert stack to clear.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (auto* screen = dynamic_cast<TolvaneBaseViewController*>(it->get()))
            screen->clearStackAlert();
}

} // namespace tolvane::app
