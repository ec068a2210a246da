/*
 * Implements the base view model mostly by handing each call, together with the view model itself,
 * to the routing, navigation, pop-up, link-event and link-control helpers. The logic lives in
 * those helpers, while the virtual members here are the points a screen's view model overrides.
 * Entry points that route, raise the vehicle's or the application's warnings, end or restart the
 * run, or open the link first check that they run on the main loop. Link reports from the store
 * arrive through the TerminalProtocol members and go on to virtual hooks, so a screen's own
 * reaction replaces the base one.
 */
#include "Class/UI/Base/ViewModel/BaseViewModel.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"
#include "Class/UI/Base/ViewModel/BaseViewModelLinkControl.h"
#include "Class/UI/Base/ViewModel/BaseViewModelLinkEvents.h"
#include "Class/UI/Base/ViewModel/BaseViewModelNavigation.h"
#include "Class/UI/Base/ViewModel/BaseViewModelPopups.h"
#include "Class/UI/Base/ViewModel/BaseViewModelRouting.h"

#include "Internal/Model/ICautionData.h"
#include "Internal/Model/IDisplayData.h"
#include "rx/Publisher.h"

namespace tolvane::app {

// The publisher is built from the displayData and cautionData members, not from the injection they
// were moved out of. This works only because both are declared, and so initialized, before
// displayCausePublisher.
BaseViewModel::BaseViewModel(BaseViewModelInjection injection)
    : transitionManager(std::move(injection.transitionManager)), displayData(std::move(injection.displayData)),
      cautionData(std::move(injection.cautionData)), userOperationModel(std::move(injection.userOperationModel)),
      sdkModel(std::move(injection.sdkModel)), displayModel(std::move(injection.displayModel)),
      runProgress(std::move(injection.runProgress)), runEnd(std::move(injection.runEnd)),
      displayCausePublisher(rx::combineLatest(displayData->reqDisplayId(), cautionData->cause()))
{
}

BaseViewModel::~BaseViewModel() = default;

// Static, so the answer comes from the routing rules alone and never from this view model's state.
bool BaseViewModel::isValidPair(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    return BaseViewModelRouting::isValidPair(reqDisplayId, causeId);
}

// Bindings

void BaseViewModel::setBinding()
{
    BaseViewModelRouting::setBinding(*this);
}

void BaseViewModel::addTransitToBlankObserver()
{
    BaseViewModelNavigation::addTransitToBlankObserver(*this);
}

void BaseViewModel::setupNavigationBar()
{
    BaseViewModelNavigation::setupNavigationBar(*this);
}

// Publishes the no-op case, so the stream's latest value stops being a command a screen could
// carry out again.
void BaseViewModel::resetBaseAction()
{
    baseAction.send(BaseAction::none{});
}

void BaseViewModel::clearCancellables()
{
    cancellables.removeAll();
}

bool BaseViewModel::isBackground() const
{
    // Whether the application is in the background comes from the shared link store, so every
    // screen gets the same answer.
    return TerminalStore::shared()->isBackground();
}

void BaseViewModel::updateShowStopConfirmation(bool isShowStopConfirmation)
{
    this->isShowStopConfirmation = isShowStopConfirmation;
}

void BaseViewModel::showSettings()
{
    transitionManager->showSettings();
}

void BaseViewModel::viewEventTransitToBlank()
{
    // An ended run has nothing to keep for a return: its end cycle takes the screens away.
    if (runProgress->isEnding())
        return;
    transitionManager->showBlank();
}

void BaseViewModel::popTopViewController()
{
    BaseViewModelNavigation::popTopViewController(*this);
}

void BaseViewModel::popToRootViewController(ui::NavigationController& navigationController)
{
    transitionManager->popToRootViewController(navigationController);
}

// Routing

bool BaseViewModel::transition(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    // typeid(*this) gives the dynamic type, so a call from the wrong loop is reported under the
    // concrete screen's view model.
    loopChecker_.check(typeid(*this));
    return BaseViewModelRouting::transition(*this, reqDisplayId, causeId);
}

// The base allows every display id.
bool BaseViewModel::transitionEnabled(RequiredDisplayId)
{
    return true;
}

void BaseViewModel::transitionToWarn(bool isIGONWarn, CauseId causeId)
{
    BaseViewModelRouting::transitionToWarn(*this, isIGONWarn, causeId);
}

bool BaseViewModel::transitionWithoutScreenChange(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    return BaseViewModelRouting::transitionWithoutScreenChange(*this, reqDisplayId, causeId);
}

// Pop-ups

void BaseViewModel::displayWarnConfirmation(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    BaseViewModelPopups::displayWarnConfirmation(*this, reqDisplayId, causeId);
}

void BaseViewModel::displayWarnConfirmation(InAppWarningKind appWarningKind)
{
    loopChecker_.check(typeid(*this));
    BaseViewModelPopups::displayWarnConfirmation(*this, appWarningKind);
}

void BaseViewModel::tapCancelConfirmationPopupButtonYes()
{
    BaseViewModelPopups::tapCancelConfirmationPopupButtonYes(*this);
}

void BaseViewModel::tapCancelConfirmationPopupButtonNo()
{
    BaseViewModelPopups::tapCancelConfirmationPopupButtonNo(*this);
}

void BaseViewModel::updateDisplayOutsideSdkControl()
{
    BaseViewModelPopups::updateDisplayOutsideSdkControl(*this);
}

void BaseViewModel::tapOverridePopupButtonFinish()
{
    BaseViewModelPopups::tapOverridePopupButtonFinish(*this);
}

// The base ignores lock changes. The pop-up answers call this with true after a stop or override
// answer and with false after the stop is declined.
void BaseViewModel::displayLockChanged(bool) {}

// Leaving and restarting

void BaseViewModel::exitAppCycle()
{
    loopChecker_.check(typeid(*this));
    runEnd->exit();
}

void BaseViewModel::popToRootAndRestart()
{
    loopChecker_.check(typeid(*this));
    runEnd->restartOnLinkLoss();
}

// Link events

void BaseViewModel::terminalOpenWillStart()
{
    BaseViewModelLinkEvents::terminalOpenWillStart(*this);
}

void BaseViewModel::terminalOpenDidSucceed()
{
    BaseViewModelLinkEvents::terminalOpenDidSucceed(*this);
}

// Goes through the virtual onConnectionFailure, so a screen that overrides it replaces the base
// CAN_LOSS warning.
void BaseViewModel::terminalOpenDidFail()
{
    onConnectionFailure();
}

void BaseViewModel::terminalErrorOccurred(const std::string&) {}

void BaseViewModel::terminalSessionDidEnd()
{
    onSessionDidEndEncounter();
}

void BaseViewModel::terminalCloseDidTimeOut()
{
    onSessionCloseTimeout();
}

void BaseViewModel::onConnectionFailure()
{
    BaseViewModelLinkEvents::onConnectionFailure(*this);
}

void BaseViewModel::reconnectSelectedCar()
{
    // The zero is never used: with useStoredRetryCount set, the stored maximum number of retries
    // applies.
    startTerminalConnection(0, true);
}

void BaseViewModel::startTerminalConnection(int64_t retryCount, bool useStoredRetryCount)
{
    loopChecker_.check(typeid(*this));
    // The helper gets no view model, since opening depends only on the link store and the selected
    // car.
    BaseViewModelLinkControl::startTerminalConnection(retryCount, useStoredRetryCount);
}

void BaseViewModel::showCloseTerminalTimeoutWarn()
{
    BaseViewModelLinkEvents::showCloseTerminalTimeoutWarn(*this);
}

void BaseViewModel::recordCloseTerminalTimeout()
{
    BaseViewModelLinkEvents::recordCloseTerminalTimeout(*this);
}

} // namespace tolvane::app
