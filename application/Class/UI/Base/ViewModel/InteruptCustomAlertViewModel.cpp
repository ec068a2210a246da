/*
 * Holds what one interruption alert stands for, its display priority and its close reason.
 * setInAppWarn and setRequiredWarn set the kind, display id, cause and priority, then publish the
 * matching action to subscribers. viewWillAppear captures the current run and raises the reason
 * that the priority stands for on it. didDismiss later withdraws a reason from that same run.
 * isOutranked weighs cancel confirmations first, then override warnings, and only then the raw
 * priorities. Each method checks that it runs on the main loop.
 */
#include "Class/UI/Base/ViewModel/InteruptCustomAlertViewModel.h"

#include "Class/Model/CauseTable.h"
#include "Class/Run/RunEnd.h"

#include "Internal/Model/IDisplayModel.h"
#include "foundation/IsOneOf.h"

#include <algorithm>
#include <initializer_list>

namespace tolvane::app {
namespace {

using foundation::isOneOf;

// The causes whose halt alerts even an in-app cancel confirmation gives way to.
bool beatsCancelConfirmation(const std::optional<CauseId>& cause)
{
    using enum CauseId;
    return isOneOf(cause, {BT_LOSS, COUNTER_ANOMALY, CHECKSUM_ANOMALY, KEYS_NO_DETECT, ABNORMAL_CONNECT_BATTERY, ABNORMAL_KEY_IN_CAR});
}

// The causes whose halt alerts an in-app override warning gives way to.
bool beatsOverrideWarning(const std::optional<CauseId>& cause)
{
    using enum CauseId;
    return isOneOf(cause, {BT_LOSS, BT_OFF});
}

// The close reason an alert of this priority stands for while it is up.
std::optional<EventCode> reasonWhileShown(int priority, const std::optional<CauseId>& cause)
{
    using enum CauseId;
    // The switch works on the raw int that dispPriority_ stores. A priority of 0, meaning none was
    // set, falls to default and yields no reason. For example, communicationDisrupted with
    // KEYS_NO_DETECT gives E014, while the same priority with any unlisted cause gives nothing.
    switch (priority) {
    case static_cast<int>(DisplayPriority::checkBluetoothError):
        return EventCode::E007;
    case static_cast<int>(DisplayPriority::checkCommunicationDisruptedError):
        return EventCode::E006;
    case static_cast<int>(DisplayPriority::checkSumError):
        return EventCode::E008;
    case static_cast<int>(DisplayPriority::fixedClearSonerCounterError):
        return EventCode::E009;
    case static_cast<int>(DisplayPriority::communicationDisrupted):
        if (cause == KEYS_NO_DETECT)
            return EventCode::E014;
        if (cause == ABNORMAL_CONNECT_BATTERY)
            return EventCode::E016;
        if (cause == ABNORMAL_KEY_IN_CAR)
            return EventCode::E017;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Only these three kinds get the stopConfirmation priority.
bool isAlertWarnKind(InAppWarningKind kind)
{
    return kind == InAppWarningKind::timedOutRequestIDWaiting || kind == InAppWarningKind::cancelConfrim ||
           kind == InAppWarningKind::overrideOperations;
}

} // namespace

InteruptCustomAlertViewModel::InteruptCustomAlertViewModel(std::shared_ptr<IDisplayModel> displayModel, std::shared_ptr<RunEnd> runEnd)
    : displayModel_(std::move(displayModel)), runEnd_(std::move(runEnd))
{
}

void InteruptCustomAlertViewModel::setInAppWarn(InAppWarningKind warnKind)
{
    loopChecker_.check(typeid(*this));
    alertWarnKind_ = warnKind;
    // For any other kind, alertWarnKind_ falls back to none and dispPriority_ keeps its previous
    // value. Subscribers still receive the kind that was passed in.
    if (isAlertWarnKind(warnKind))
        dispPriority_ = static_cast<int>(DisplayPriority::stopConfirmation);
    else
        alertWarnKind_ = InAppWarningKind::none;
    action_.send(Action::setInAppWarn{warnKind});
}

void InteruptCustomAlertViewModel::setRequiredWarn(RequiredDisplayId requireDisplayId, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    reqDisplayId_ = requireDisplayId;
    causeId_ = causeId;
    // RESUME always gets the dcuIdtError priority. HALT takes haltPriority(causeId) only when that
    // yields a value; otherwise the old priority stays. Any other id changes only the id and the
    // cause.
    if (requireDisplayId == RequiredDisplayId::RESUME)
        dispPriority_ = static_cast<int>(DisplayPriority::dcuIdtError);
    else if (requireDisplayId == RequiredDisplayId::HALT)
        if (auto priority = haltPriority(causeId))
            dispPriority_ = static_cast<int>(*priority);
    action_.send(Action::setRequiredWarn{requireDisplayId, causeId});
}

void InteruptCustomAlertViewModel::viewWillAppear()
{
    loopChecker_.check(typeid(*this));
    // The run is kept so that didDismiss withdraws from the run the alert appeared in.
    shownRun_ = runEnd_->currentRun();
    if (auto reason = reasonWhileShown(dispPriority_, causeId_))
        shownRun_.raise(*reason);
}

void InteruptCustomAlertViewModel::didDismiss()
{
    loopChecker_.check(typeid(*this));
    std::optional<EventCode> reason;
    // A communicationDisrupted alert withdraws only E016, and only for a battery-connection cause,
    // whatever dismissForWarn says. Every other priority withdraws its appearance reason unless
    // the alert was dismissed for a warn screen.
    if (dispPriority_ == static_cast<int>(DisplayPriority::communicationDisrupted)) {
        // The key-related reasons stay recorded after their alert; a battery connection does not.
        if (causeId_ == CauseId::ABNORMAL_CONNECT_BATTERY)
            reason = EventCode::E016;
    } else if (!dismissForWarn_) {
        reason = reasonWhileShown(dispPriority_, causeId_);
    }
    if (reason)
        shownRun_.withdraw(*reason);
}

void InteruptCustomAlertViewModel::notifyDisplayOutsideSdkControl(bool isDisplay)
{
    loopChecker_.check(typeid(*this));
    // With no display model, this does nothing.
    if (displayModel_)
        displayModel_->notifyDisplayOutsideSdkControl(isDisplay);
}

bool InteruptCustomAlertViewModel::isSameAlert(const IInteruptCustomAlertViewModel& other) const
{
    loopChecker_.check(typeid(*this));
    // The comparison is over optionals, so an unset id or cause matches only an unset one.
    return alertWarnKind_ == other.alertWarnKind() && reqDisplayId_ == other.reqDisplayId() && causeId_ == other.causeId();
}

bool InteruptCustomAlertViewModel::isOutranked(const IInteruptCustomAlertViewModel& candidate) const
{
    loopChecker_.check(typeid(*this));
    const auto cancel = InAppWarningKind::cancelConfrim;
    const auto override = InAppWarningKind::overrideOperations;
    // For example, when this alert is a cancel confirmation and the candidate is a halt alert with
    // BT_LOSS, the candidate wins. When the candidate is a cancel confirmation and this alert's
    // cause is BT_LOSS, the candidate loses.
    if (alertWarnKind_ == cancel)
        return candidate.alertWarnKind() == cancel || beatsCancelConfirmation(candidate.causeId());
    if (candidate.alertWarnKind() == cancel)
        return !beatsCancelConfirmation(causeId_);
    if (alertWarnKind_ == override)
        return candidate.alertWarnKind() == override || beatsOverrideWarning(candidate.causeId());
    if (candidate.alertWarnKind() == override)
        return !beatsOverrideWarning(causeId_);
    // A lower value is more urgent; on a tie the candidate wins.
    return dispPriority_ >= candidate.dispPriority();
}

} // namespace tolvane::app
