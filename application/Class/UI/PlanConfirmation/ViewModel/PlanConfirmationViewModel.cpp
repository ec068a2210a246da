/*
 * Keeps the screen's plan view in step with the required display id and handles freezing the
 * previews and the obstacle pop-up. unlockDisplay clears the lock, plays the previews and
 * subscribes to the display id; applyRequiredDisplay turns plan ids into apply-view actions on
 * actionSubject. updateObstaclePopup raises at most one obstacle alert at a time. Confirming that
 * alert records its display id, which silences further obstacle pop-ups until a different plan
 * display arrives. decide sends the selected direction.
 */
#include "Class/UI/PlanConfirmation/ViewModel/PlanConfirmationViewModel.h"

#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Base/View/TextLanguages.h"

#include "Internal/Model/IDisplayData.h"
#include "Internal/Model/IUserOperationModel.h"
#include "R.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {
namespace {

// Yields true when any of the three selections holds a direction; all three empty gives false.
rx::Publisher<bool> anySelected(const rx::CurrentValueSubject<std::optional<PlanParkInDirection>>& parkIn,
                                const rx::CurrentValueSubject<std::optional<PlanParkOutDirection>>& parkOut,
                                const rx::CurrentValueSubject<std::optional<PlanForwardBackwardDirection>>& forwardBackward)
{
    return rx::combineLatest(parkIn.publisher(), parkOut.publisher(), forwardBackward.publisher()).map([](const auto& latest) {
        const auto& [in, out, frontBack] = latest;
        return in.has_value() || out.has_value() || frontBack.has_value();
    });
}

bool isPlanDisplay(RequiredDisplayId id)
{
    using enum RequiredDisplayId;
    return id == SEL_PARK_IN || id == SEL_PARK_OUT || id == SEL_FORWARD_BACKWARD;
}

} // namespace

// isSelectedDestination_ can be built from the three subjects because they are declared earlier
// and so are already constructed. decide uses the base's userOperationModel, not the unnamed
// argument.
PlanConfirmationViewModel::PlanConfirmationViewModel(BaseViewModelInjection injection, std::shared_ptr<IVehicleStateData> vehicleStateData,
                                                     std::shared_ptr<IUserOperationModel>)
    : BaseViewModel(std::move(injection)),
      vehicleStateData_(std::move(vehicleStateData)),
      isSelectedDestination_(anySelected(selectedParkIn, selectedParkOut, selectedForwardBackward))
{
}

void PlanConfirmationViewModel::displayLockChanged(bool isLocked)
{
    loopChecker_.check(typeid(*this));
    if (!isLocked)
        unlockDisplay();
}

bool PlanConfirmationViewModel::transition(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    // A stop confirmation answered No replays the plan display: the previews play again.
    if (isPlanDisplay(reqDisplayId) && lockingDisplay)
        resumePreview();
    return BaseViewModel::transition(reqDisplayId, causeId);
}

void PlanConfirmationViewModel::unlockDisplay()
{
    loopChecker_.check(typeid(*this));
    baseAction.send(BaseAction::hideIndicator{});
    lockingDisplay = false;
    actionSubject.send(PlanConfirmationAction::playPreview{});
    // Only a kind that isDismissable is closed, but the kind is cleared either way, so the next
    // obstacle raises a new pop-up.
    if (popupKind && isDismissable(*popupKind))
        actionSubject.send(PlanConfirmationAction::dismissPresentedViewController{});
    popupKind.reset();
    displaySubscription_.cancel();
    displaySubscription_ = displayData->reqDisplayId().sink(
        foundation::whileAlive(this, &PlanConfirmationViewModel::applyRequiredDisplay));
    // Ended with the base's subscriptions when the screen disappears.
    cancellables.insert(rx::Cancellable(
        foundation::whileAlive(this, [](PlanConfirmationViewModel& self) { self.displaySubscription_.cancel(); })));
}

void PlanConfirmationViewModel::applyRequiredDisplay(RequiredDisplayId reqDisplayId)
{
    using enum RequiredDisplayId;
    switch (reqDisplayId) {
    case SEL_PARK_IN:
        actionSubject.send(PlanConfirmationAction::applyParkInPlanView{});
        break;
    case SEL_PARK_OUT:
        actionSubject.send(PlanConfirmationAction::applyParkOutPlanView{});
        break;
    case SEL_FORWARD_BACKWARD:
        actionSubject.send(PlanConfirmationAction::applyForwardBackwardPlanView{});
        break;
    default:
        return;
    }
    // Moving to a different plan display forgets the confirmation. For example, confirmed on
    // SEL_PARK_IN, a SEL_PARK_OUT clears it, while SEL_PARK_IN again keeps it. An empty optional
    // also compares unequal, and resetting it changes nothing.
    if (obstacleConfirmationId != reqDisplayId)
        obstacleConfirmationId.reset();
}

void PlanConfirmationViewModel::decide()
{
    loopChecker_.check(typeid(*this));
    // The indicator is set before the checks, so with nothing selected it is still set and no
    // operation is sent.
    baseAction.send(BaseAction::setIndicator{});
    // Forward/backward first, then park-in, then park-out.
    if (auto direction = selectedForwardBackward.value()) {
        userOperationModel->notifyUserOperation(UserOperationKind::NOTIFY_DECIDE_SELECTED_DIRECTION_FORWARD_BACKWARD{*direction});
        return;
    }
    if (auto direction = selectedParkIn.value()) {
        userOperationModel->notifyUserOperation(UserOperationKind::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_IN{*direction});
        return;
    }
    if (auto direction = selectedParkOut.value())
        userOperationModel->notifyUserOperation(UserOperationKind::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_OUT{*direction});
}

void PlanConfirmationViewModel::updateObstaclePopup(bool isObstacle, RequiredDisplayId displayId)
{
    loopChecker_.check(typeid(*this));
    // Once confirmed on a display, obstacle reports are ignored until applyRequiredDisplay clears
    // the id.
    if (obstacleConfirmationId)
        return;
    if (!isObstacle) {
        // The kind stays: an obstacle coming back raises no second pop-up until the next unlock.
        if (popupKind == PopupKind::obstacle) {
            actionSubject.send(PlanConfirmationAction::dismissPresentedViewController{});
            resumePreview();
        }
        return;
    }
    // An obstacle pop-up already shown raises no duplicate; any other kind is replaced by the
    // obstacle kind.
    if (popupKind == PopupKind::obstacle)
        return;
    popupKind = PopupKind::obstacle;
    // The OK action captures this call's displayId, so confirming records the display the obstacle
    // was reported on.
    auto okAction = std::make_shared<CustomAlertAction>(
        R::string::localizable::Parking_ObstaclePopupOK(textLanguages()), CustomAlertControllerAction::defaultAction,
        foundation::whileAlive(this,
            [displayId](PlanConfirmationViewModel& self, CustomAlertAction&) { self.confirmObstacle(displayId); }));
    actionSubject.send(PlanConfirmationAction::showObstacleAlert{okAction});
}

void PlanConfirmationViewModel::confirmObstacle(RequiredDisplayId displayId)
{
    loopChecker_.check(typeid(*this));
    obstacleConfirmationId = displayId;
    resumePreview();
    popupKind.reset();
}

void PlanConfirmationViewModel::resumePreview()
{
    // Clears the lock that transition checks, then asks the view to play.
    lockingDisplay = false;
    actionSubject.send(PlanConfirmationAction::playPreview{});
}

} // namespace tolvane::app
