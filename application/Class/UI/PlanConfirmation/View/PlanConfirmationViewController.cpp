/*
 * Runs the plan-confirmation screen. It passes its view model to the four previews, turns the view
 * model's actions into which preview is visible, and keeps the decide button in step with whether
 * a destination is selected. Preview subscriptions follow the screen's appearance: they are made
 * in viewWillAppear and removed in viewWillDisappear. Presenting any controller freezes the
 * preview animations once, through stopPreview and the view model's lock. Popup kinds mark stop
 * confirmations and interruption warnings, so that appearing and disappearing can decide whether
 * to unlock or dismiss.
 */
#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"

#include "Class/Model/UsageStatistics.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/PlanConfirmation/View/FrontBackPreview.h"
#include "Class/UI/PlanConfirmation/View/InPreview.h"
#include "Class/UI/PlanConfirmation/View/OutPreviewParallel.h"
#include "Class/UI/PlanConfirmation/View/OutPreviewVertical.h"
#include "Class/UI/PlanConfirmation/View/ParkingPlanTitleView.h"
#include "Class/UI/PlanConfirmation/View/PlanConfirmationScene.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace tolvane::app {
namespace {

// Fixed, not translated.
constexpr const char* OBSTACLE_ALERT_BUTTON = "确定";

} // namespace

void PlanConfirmationViewController::loadView()
{
    // The scene fills every view field used below, so it must run before viewDidLoad.
    PlanConfirmationScene::build(*this);
}

void PlanConfirmationViewController::viewDidLoad()
{
    TolvaneBaseViewController::viewDidLoad();
    // Every step below goes through the view model, so the screen cannot run without one.
    if (!viewModel)
        foundation::fatalError("PlanConfirmationViewController has no view model");
    decideButton->setTitle(R::string::localizable::Parking_PlanDecision(textLanguages()), decideButton->state());
    cancellables.insert(
        viewModel->action().publisher().sink(foundation::whileAlive(this, &PlanConfirmationViewController::apply)));
    for (PlanPreviewPlayer* preview : std::initializer_list<PlanPreviewPlayer*>{outPlanViewParallel.get(), outPlanViewVertical.get(),
                                                                                inPlanView.get(), frontBackPlanView.get()})
        preview->viewModel = viewModel;
    cancellables.insert(viewModel->isSelectedDestination().sink(
        foundation::whileAlive(this, &PlanConfirmationViewController::updateDecideButton)));
    // All previews start hidden; a later apply action shows one of them.
    if (!inPlanView->isHidden())
        resetInPlanView();
    setOutPreviewsHidden(true);
    frontBackPlanView->setPreviewHidden(true);
}

void PlanConfirmationViewController::viewWillAppear(bool animated)
{
    TolvaneBaseViewController::viewWillAppear(animated);
    // An interruption alert that was up when the screen left keeps the previews frozen.
    if (presentedViewController() || viewModel->presentedPopupKind() != PopupKind::warning)
        viewModel->unlockDisplay();
    // Subscribed on every appearance and unsubscribed on every disappearance, so the previews
    // never receive records while off screen.
    inPlanView->subscribePlan();
    outPlanViewParallel->subscribePlan();
    outPlanViewVertical->subscribePlan();
    frontBackPlanView->subscribePlan();
}

void PlanConfirmationViewController::viewWillDisappear(bool animated)
{
    // Done before the base class runs and before the subscriptions are removed.
    dismissDismissablePopup();
    TolvaneBaseViewController::viewWillDisappear(animated);
    inPlanView->cancellables.removeAll();
    outPlanViewParallel->cancellables.removeAll();
    outPlanViewVertical->cancellables.removeAll();
    frontBackPlanView->cancellables.removeAll();
}

void PlanConfirmationViewController::willMoveToParent(ui::ViewController* parent)
{
    dismissDismissablePopup();
    TolvaneBaseViewController::willMoveToParent(parent);
}

void PlanConfirmationViewController::dismissDismissablePopup()
{
    // Nothing is sent when there is no kind or when isDismissable rejects it; the action comes
    // back through apply to dismissPopup.
    if (const auto& kind = viewModel->presentedPopupKind(); kind && isDismissable(*kind))
        viewModel->action().send(PlanConfirmationAction::dismissPresentedViewController{});
}

void PlanConfirmationViewController::present(std::shared_ptr<ui::ViewController> controller, bool animated, Completion completion)
{
    // Marked before presenting, so a later viewWillAppear sees the warning and keeps the display
    // locked.
    if (std::dynamic_pointer_cast<InteruptCustomAlertController>(controller))
        viewModel->presentedPopupKind() = PopupKind::warning;
    // Only the first presentation while unlocked sends stopPreview; further presentations while
    // locked send nothing.
    if (!viewModel->isLockingDisplay()) {
        viewModel->action().send(PlanConfirmationAction::stopPreview{});
        viewModel->isLockingDisplay() = true;
    }
    TolvaneBaseViewController::present(std::move(controller), animated, std::move(completion));
}

void PlanConfirmationViewController::apply(const PlanConfirmationAction& action)
{
    using A = PlanConfirmationAction;
    // Actions not listed here are ignored.
    if (action.is<A::playPreview>())
        setPreviewAnimationHidden(false);
    else if (action.is<A::stopPreview>())
        setPreviewAnimationHidden(true);
    else if (action.is<A::dismissPresentedViewController>())
        dismissPopup();
    else if (action.is<A::applyParkInPlanView>())
        applyParkInPlanView();
    else if (action.is<A::applyParkOutPlanView>())
        applyParkOutPlanView();
    else if (action.is<A::applyForwardBackwardPlanView>())
        applyForwardBackwardPlanView();
    else if (action.is<A::showObstacleAlert>())
        showObstacleAlert();
}

void PlanConfirmationViewController::setPreviewAnimationHidden(bool hidden)
{
    // Only the animation layers change; the previews keep their visibility and selections.
    inPlanView->animLayer->setHidden(hidden);
    outPlanViewParallel->animLayer->setHidden(hidden);
    outPlanViewVertical->animLayer->setHidden(hidden);
    frontBackPlanView->animLayer->setHidden(hidden);
}

void PlanConfirmationViewController::applyParkInPlanView()
{
    // A park-in preview that is already visible keeps its plan and selection; only one coming from
    // hidden is cleared.
    if (inPlanView->isHidden()) {
        inPlanView->setHidden(false);
        clearInPlanView();
    }
    setOutPreviewsHidden(true);
    frontBackPlanView->setPreviewHidden(true);
    planTitleView->setPlan(RequiredDisplayId::SEL_PARK_IN);
}

void PlanConfirmationViewController::applyParkOutPlanView()
{
    // The park-out preview of the right movement shows itself with the next record.
    setOutPreviewsHidden(true);
    if (!inPlanView->isHidden())
        resetInPlanView();
    frontBackPlanView->setPreviewHidden(true);
    planTitleView->setPlan(RequiredDisplayId::SEL_PARK_OUT);
}

void PlanConfirmationViewController::applyForwardBackwardPlanView()
{
    frontBackPlanView->setPreviewHidden(false);
    if (!inPlanView->isHidden())
        resetInPlanView();
    setOutPreviewsHidden(true);
    planTitleView->setPlan(RequiredDisplayId::SEL_FORWARD_BACKWARD);
}

void PlanConfirmationViewController::resetInPlanView()
{
    inPlanView->setHidden(true);
    clearInPlanView();
}

void PlanConfirmationViewController::clearInPlanView()
{
    const bool hadPlan = inPlanView->lastPlan.has_value();
    inPlanView->lastPlan.reset();
    if (hadPlan)
        inPlanView->updateAnimation();
    inPlanView->lastRecommended.reset();
    // Clearing the selection also sends an empty park-in selection to the view model when one was
    // set.
    inPlanView->setCurrentSelect(std::nullopt);
}

void PlanConfirmationViewController::setOutPreviewsHidden(bool hidden)
{
    outPlanViewParallel->setPreviewHidden(hidden);
    outPlanViewVertical->setPreviewHidden(hidden);
}

void PlanConfirmationViewController::updateDecideButton(bool isEnabled)
{
    decideButton->setEnabled(isEnabled);
    // A disabled button is dimmed to 30% opacity.
    decideButton->setAlpha(isEnabled ? 1.0 : 0.3);
}

void PlanConfirmationViewController::onTapDecideButton()
{
    // Forward/backward plans send no statistics event.
    if (planTitleView->plan() == RequiredDisplayId::SEL_PARK_IN)
        sendStatisticsEvent("tirmalunesko/querenborufangxiang/queding");
    else if (planTitleView->plan() == RequiredDisplayId::SEL_PARK_OUT)
        sendStatisticsEvent("tirmalunesko/xuanzebochufangxiang/queding");
    // Disabled at once so a second tap cannot decide twice; the next isSelectedDestination value
    // sets it again.
    decideButton->setEnabled(false);
    viewModel->decide();
}

void PlanConfirmationViewController::onTapStopButton()
{
    // The kind is set before the warning is shown; the navigation exit below shows the same
    // warning without setting it.
    viewModel->presentedPopupKind() = PopupKind::stopConfirmation;
    baseViewModel->displayWarnConfirmation(InAppWarningKind::cancelConfrim);
}

void PlanConfirmationViewController::tapNavigationButtonExit()
{
    baseViewModel->displayWarnConfirmation(InAppWarningKind::cancelConfrim);
}

void PlanConfirmationViewController::tapNavigationButtonLeave()
{
    leaveForHost();
}

void PlanConfirmationViewController::showObstacleAlert()
{
    // The alert has a message and no title.
    auto alert = std::make_shared<CustomAlertController>(R::string::localizable::Parking_ObstaclePopupMessage(textLanguages()), std::nullopt,
                                                         CustomAlertControlerStyle::alertUpDown);
    // The single action only records a statistics event.
    alert->addAction(std::make_shared<CustomAlertAction>(OBSTACLE_ALERT_BUTTON,
                                                         CustomAlertControllerAction::defaultAction, [](CustomAlertAction&) {
                                                             sendStatisticsEvent(
                                                                 "tirmalunesko/jiancedaozhangaiwu/alert/tuichu");
                                                         }));
    presentPopup(alert);
}

} // namespace tolvane::app
