/*
 * Holds one screen's pending pop-ups and decides which of them is on screen. Alerts come from the
 * default container, filled with a vehicle request or an in-app warning and their buttons. push
 * keeps at most one entry per display priority: a newer request replaces an older one, except
 * among stop confirmations, where an outranked newcomer is dropped. show picks the highest-ranked
 * entry and presents it a turn later, or first dismisses a weaker or plain alert and asks again
 * through the screen's showAlert. willWorkAsynchronously marks an alert whose presenting or
 * dismissal is pending, and no other move is made on it meanwhile.
 */
#include "Class/UI/Base/View/AlertStack.h"

#include "Class/Model/Utility/LogManager.h"
#include "Class/Run/RunIndependent.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/Base/View/PopupTransition.h"
#include "Class/UI/Base/View/TolvaneBaseViewController.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"

#include "di/Container.h"
#include "foundation/WhileAlive.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace tolvane::app {
namespace {

constexpr int STOP_CONFIRMATION = static_cast<int>(DisplayPriority::stopConfirmation);

// The stack's own pop-ups, presented and dismissed a turn later: the screen's, right in any run.
void onMainLoopLater(std::function<void()> task)
{
    runIndependent::post(std::move(task));
}

} // namespace

AlertStack::AlertStack(TolvaneBaseViewController& screen, std::shared_ptr<PopupTransition> transition)
    : screen_(screen),
      transition_(std::move(transition))
{
}

std::weak_ptr<TolvaneBaseViewController> AlertStack::weakScreen() const
{
    // screen_ must be owned by a shared_ptr, since the weak reference comes from shared_from_this.
    return std::static_pointer_cast<TolvaneBaseViewController>(screen_.shared_from_this());
}


std::shared_ptr<InteruptCustomAlertController> AlertStack::makeAlert() const
{
    // Each caller treats a null result as no alert and does nothing.
    return di::Container::defaultContainer().resolve<InteruptCustomAlertController>();
}

std::shared_ptr<InteruptCustomAlertController> AlertStack::makeRequestAlert(RequiredDisplayId requiredDisplayId, CauseId causeId,
                                                                          AlertActions alertActions) const
{
    auto alert = makeAlert();
    if (!alert)
        return nullptr;
    alert->viewModel->setRequiredWarn(requiredDisplayId, causeId);
    alert->clearAction();
    for (auto& action : alertActions)
        alert->addAction(std::move(action));
    return alert;
}

std::shared_ptr<InteruptCustomAlertController> AlertStack::makeInAppAlert(InAppWarningKind appWarningKind,
                                                                        AlertActions alertActions) const
{
    auto alert = makeAlert();
    if (!alert)
        return nullptr;
    alert->setInAppWarn(appWarningKind);
    alert->clearAction();
    for (auto& action : alertActions)
        alert->addAction(std::move(action));
    return alert;
}

void AlertStack::add(RequiredDisplayId requiredDisplayId, CauseId causeId, AlertActions alertActions)
{
    loopChecker_.check(typeid(*this));
    if (auto alert = makeRequestAlert(requiredDisplayId, causeId, std::move(alertActions)))
        push(std::move(alert));
}

void AlertStack::showByPriority(RequiredDisplayId requiredDisplayId, CauseId causeId, AlertActions alertActions)
{
    loopChecker_.check(typeid(*this));
    auto alert = makeRequestAlert(requiredDisplayId, causeId, std::move(alertActions));
    if (!alert)
        return;
    push(std::move(alert));
    show();
}

void AlertStack::showInApp(InAppWarningKind appWarningKind, AlertActions alertActions)
{
    loopChecker_.check(typeid(*this));
    auto alert = makeInAppAlert(appWarningKind, std::move(alertActions));
    if (!alert)
        return;
    push(std::move(alert));
    show();
}

void AlertStack::push(std::shared_ptr<InteruptCustomAlertController> alert)
{
    loopChecker_.check(typeid(*this));
    const IInteruptCustomAlertViewModel& incoming = *alert->viewModel;
    const int priority = incoming.dispPriority();
    for (auto it = alerts_.begin(); it != alerts_.end(); ++it) {
        const IInteruptCustomAlertViewModel& entry = *(*it)->viewModel;
        // Entries of other priorities, and an entry that already is the incoming question, are
        // passed over.
        if (entry.dispPriority() != priority || entry.isSameAlert(incoming))
            continue;
        // Among the stop confirmations the one in place may stand.
        if (priority == STOP_CONFIRMATION && incoming.isOutranked(entry))
            return;
        // Say priority 3 holds A and a different priority-3 B arrives: A goes and B joins the end.
        // The loop returns at once because erase invalidates it.
        alerts_.erase(it);
        alerts_.push_back(std::move(alert));
        return;
    }
    // Reached when no other question shares the priority; if the same question already sits there,
    // it stays and the incoming copy is dropped.
    const bool samePriorityStacked = std::any_of(alerts_.begin(), alerts_.end(), [priority](const auto& entry) {
        return entry->viewModel->dispPriority() == priority;
    });
    if (!samePriorityStacked)
        alerts_.push_back(std::move(alert));
}

void AlertStack::show()
{
    loopChecker_.check(typeid(*this));
    if (!screen_.baseViewModel->showsStackedAlerts() || alerts_.empty())
        return;
    std::shared_ptr<InteruptCustomAlertController> best = alerts_.front();
    // A later entry replaces best only when it outranks it, so on a tie the earlier entry wins.
    for (const auto& entry : alerts_)
        if (best->viewModel->isOutranked(*entry->viewModel))
            best = entry;
    // Checked after choosing: in the background the alerts stay queued and nothing is shown.
    if (screen_.baseViewModel->isBackground()) {
        LogManager::print("Skip showing any alerts. application is background.", LogLevel::information, {.function = "showAlert()"});
        return;
    }
    // Asked again as the screen comes back.
    if (screen_.isCoveredByAScreen())
        return;
    ui::ViewController* presented = screen_.presentedViewController();
    if (ui::ViewController* presenter = presented ? presented->presentingViewController() : nullptr; presenter && presented->isBeingDismissed()) {
        // The pop-up of a screen that went is still on its way out, and may be the same question:
        // choose once it has gone. Asked of its presenter, the dismissal under way only adds this to its end.
        presenter->dismiss(false, foundation::whileAlive(weakScreen(), &TolvaneBaseViewController::showAlert));
        return;
    }
    if (auto* shownAlert = dynamic_cast<InteruptCustomAlertController*>(presented)) {
        // The shown alert stays when the best does not outrank it, when it is the same question,
        // or while a move on it is pending.
        if (!shownAlert->viewModel->isOutranked(*best->viewModel) || shownAlert->viewModel->isSameAlert(*best->viewModel) ||
            shownAlert->willWorkAsynchronously)
            return;
        dismissForBetterAlert(*shownAlert);
        return;
    }
    if (auto* shown = dynamic_cast<CustomAlertController*>(presented)) {
        // A plain custom alert always gives way to a stacked one.
        if (!shown->willWorkAsynchronously)
            dismissForBetterAlert(*shown);
        return;
    }
    if (screen_.baseViewModel->isWaitingAfterResume()) {
        // While a resume is awaited only what would beat a cancel confirmation is shown.
        auto probe = makeAlert();
        if (!probe)
            return;
        probe->setInAppWarn(InAppWarningKind::cancelConfrim);
        if (!probe->viewModel->isOutranked(*best->viewModel))
            return;
    }
    // Already on its way to the screen from an earlier call: this avoids presenting it twice.
    if (best->willWorkAsynchronously)
        return;
    // The model learns whether a stop confirmation is about to show.
    screen_.baseViewModel->updateShowStopConfirmation(best->viewModel->dispPriority() == STOP_CONFIRMATION);
    best->setModalPresentationStyle(ui::ModalPresentationStyle::custom);
    best->setTransitioningDelegate(transition_);
    best->willWorkAsynchronously = true;
    auto weak = weakScreen();
    // Presented on a later turn; the flag set above stops another call from scheduling the same
    // alert again.
    onMainLoopLater([this, weak, best] {
        best->willWorkAsynchronously = false;
        auto self = weak.lock();
        // An alert taken off the stack meanwhile (emptied for an end screen, replaced by a newer
        // request) is never shown: its buttons would act on a state that has passed.
        if (!self || std::find(alerts_.begin(), alerts_.end(), best) == alerts_.end())
            return;
        // Another alert queued in the same turn got on screen first: choose again between the two.
        if (self->presentedViewController()) {
            self->showAlert();
            return;
        }
        self->present(best, true);
    });
}

void AlertStack::dismissForBetterAlert(CustomAlertController& shown)
{
    // The shown alert keeps its place in the stack, if it has one, and can be chosen again later;
    // the flag blocks another move on it until the dismissal completes.
    shown.willWorkAsynchronously = true;
    auto alert = std::static_pointer_cast<CustomAlertController>(shown.shared_from_this());
    auto weak = weakScreen();
    // Dismissed without animation on a later turn, then the screen chooses again.
    onMainLoopLater([weak, alert] {
        alert->dismiss(false, [weak, alert] {
            alert->willWorkAsynchronously = false;
            if (auto self = weak.lock())
                self->showAlert();
        });
    });
}

InteruptCustomAlertController* AlertStack::presentedAlert() const
{
    loopChecker_.check(typeid(*this));
    // Null when nothing, or something other than a stacked alert, is presented.
    return dynamic_cast<InteruptCustomAlertController*>(screen_.presentedViewController());
}

void AlertStack::reevaluate()
{
    auto* shown = presentedAlert();
    // With nothing shown the choice is made now. Otherwise the shown alert is taken down on a
    // later turn and the choice is made after it has gone, even if it is still the best and comes
    // back.
    if (!shown) {
        show();
        return;
    }
    auto alert = std::static_pointer_cast<InteruptCustomAlertController>(shown->shared_from_this());
    onMainLoopLater([alert, showNext = foundation::whileAlive(weakScreen(), &TolvaneBaseViewController::showAlert)] {
        alert->dismiss(false, showNext);
    });
}

void AlertStack::remove(DisplayPriority displayPriority)
{
    loopChecker_.check(typeid(*this));
    // Only the first entry of that priority is removed; push keeps one entry per priority.
    auto it = std::find_if(alerts_.begin(), alerts_.end(), [displayPriority](const auto& entry) {
        return entry->viewModel->dispPriority() == static_cast<int>(displayPriority);
    });
    if (it == alerts_.end())
        return;
    alerts_.erase(it);
    reevaluate();
}

void AlertStack::removeOthers(RequiredDisplayId requiredDisplayId, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    // An entry stays only when its request id and cause each match or are absent. Keeping
    // (REACH_POINT, c), an entry for REACH_POINT with another cause goes, and an entry with
    // neither value stays.
    std::erase_if(alerts_, [requiredDisplayId, causeId](const auto& entry) {
        const auto reqDisplayId = entry->viewModel->reqDisplayId();
        const auto cause = entry->viewModel->causeId();
        return (reqDisplayId && *reqDisplayId != requiredDisplayId) || (cause && *cause != causeId);
    });
    reevaluate();
}

void AlertStack::removeAll(std::function<void()> completion)
{
    loopChecker_.check(typeid(*this));
    // Emptied first, so a presentation already scheduled by show finds its alert gone and does
    // nothing.
    alerts_.clear();
    auto* shown = presentedAlert();
    // completion runs at once when no stacked alert is shown, else after the dismissal on a later
    // turn.
    if (!shown) {
        if (completion)
            completion();
        return;
    }
    auto alert = std::static_pointer_cast<InteruptCustomAlertController>(shown->shared_from_this());
    onMainLoopLater([alert, completion] { alert->dismiss(false, completion); });
}

} // namespace tolvane::app
