#include "Class/UI/ConnectingForRegistration/ViewModel/ConnectingForRegistrationViewModel.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UserDefaultsValues.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MyLog.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunIndependent.h"
#include "Class/Run/RunProgress.h"

#include "Internal/Model/CaseName.h"
#include "Internal/Model/IUserOperationModel.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {
namespace {

constexpr std::string_view TAG = "连车调查";

bool isRegistrationAnswer(RequiredDisplayId reqDisplayId)
{
    return reqDisplayId == RequiredDisplayId::VALID_VEHICLE || reqDisplayId == RequiredDisplayId::VALID_VEHICLE_BLINKER;
}

} // namespace

ConnectingForRegistrationViewModel::ConnectingForRegistrationViewModel(BaseViewModelInjection injection)
    : BaseViewModel(std::move(injection))
{
}

void ConnectingForRegistrationViewModel::setTerminalInfo()
{
    loopChecker_.check(typeid(*this));
    const auto store = TerminalStore::shared();
    const auto terminal = store->terminal();
    if (!terminal)
        return;
    registeringRun_ = runEnd->currentRun();
    runCountWhenTried_ = runProgress->run();
    action.send(Action{Action::setDeviceName{terminal->name()}});
    myLog(TAG, "尝试链接 -> " + terminal->name());
    LogManager::print("Try to open terminal.", LogLevel::information, {.function = "setTerminalInfo()"});
    // A store that refuses to open never calls back; the answer timer still ends the wait.
    const bool refused = store->isConnected() || store->isOpening() || store->hasRetryTimer();
    store->open(terminal->udid(), TerminalStore::ConnectionOpenPattern::registration,
        UserDefaultsValues::maximumNumberOfRetryOpenSession(),
        foundation::whileAlive(this, &ConnectingForRegistrationViewModel::onTerminalOpened));
    if (refused)
        startResponseWaitingTimer();
}

void ConnectingForRegistrationViewModel::onTerminalOpened(bool opened)
{
    if (opened) {
        myLog(TAG, "L.190 if opened = true");
        startResponseWaitingTimer();
        userOperationModel->notifyUserOperation(UserOperationKind::REQ_CHECK_AVAILABLE_TOLVANE{});
        myLog(TAG, "L.194（self.userOperationModel.notifyUserOperation(userOperationKind: .REQ_CHECK_AVAILABLE_TOLVANE)）已执行");
        return;
    }
    myLog(TAG, "L.198 else opened = false");
    handleConnectionFailure();
    myLog(TAG, "opened == false, 调用onConnectionFailure");
}

void ConnectingForRegistrationViewModel::startResponseWaitingTimer()
{
    stopResponseWaitingTimer();
    // A registration goes on between runs too (the menu ends the run on show to begin it): the wait
    // ends whichever run is under way, and the failure it brings checks whose it is.
    displayRequestWaitingTimeoutTimer = runIndependent::schedule(responseWaitingTimeoutDuration, false,
        foundation::whileAlive(this, [](ConnectingForRegistrationViewModel& self, foundation::Timer&) {
            self.stopResponseWaitingTimer();
            self.handleConnectionFailure();
        }));
}

void ConnectingForRegistrationViewModel::stopResponseWaitingTimer()
{
    if (displayRequestWaitingTimeoutTimer)
        displayRequestWaitingTimeoutTimer->invalidate();
    displayRequestWaitingTimeoutTimer.reset();
}

void ConnectingForRegistrationViewModel::handleConnectionFailure()
{
    // The wait ends with its screen, so the failure it brings is the screen on show's. Only the
    // link is not its own once a next run began under the screen: that run's link stays, as does
    // its row, which the handle of the run the try was made in never reaches.
    if (runProgress->run() == runCountWhenTried_)
        TerminalStore::shared()->shutdownTerminal([] {});
    registeringRun_.raise(EventCode::E018, RunHandle::CarName::none);
    action.send(Action{Action::showConnectionFailure{}});
}

bool ConnectingForRegistrationViewModel::transitionEnabled(RequiredDisplayId reqDisplayId)
{
    if (isRegistrationAnswer(reqDisplayId))
        return true;
    LogManager::print("Skip the transition. Reject the event. displayViewCategory : " + caseName(reqDisplayId), LogLevel::information,
                      {.function = "transitionEnabled(reqDisplayId:)"});
    return false;
}

bool ConnectingForRegistrationViewModel::transition(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    if (BaseViewModel::transition(reqDisplayId, causeId))
        return true;
    if (!isRegistrationAnswer(reqDisplayId) || isConfirmingCarRegistration)
        return false;
    isConfirmingCarRegistration = true;
    transitionManager->showConnectionCompletionForRegistration();
    return true;
}

} // namespace tolvane::app
