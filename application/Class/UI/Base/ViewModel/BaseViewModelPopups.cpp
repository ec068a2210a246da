/*
 * Builds the buttons of the vehicle's interruption pop-ups and the application's own warnings, and
 * carries out their answers. Pop-ups reach the screen only as commands on baseAction: addStack and
 * removeOtherStack for stacked ones, showAlertInApp for in-app warnings, and presentAlert for the
 * end-halfway question. Every answer holds the view model only weakly, through makeAction. Answers
 * change the view model's flags (stop confirmation shown, waiting after a confirmation or a
 * resume, excluded id or cause), report to the user-operation model, and some send the current
 * run's latest request back through transition.
 */
#include "Class/UI/Base/ViewModel/BaseViewModelPopups.h"

#include "Class/Model/CauseTable.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UsageStatistics.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MyLog.h"
#include "Class/Run/RunProgress.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"
#include "Class/UI/Operating/ViewModel/IOperatingViewModel.h"

#include "R.h"

#include "Internal/Model/IDisplayModel.h"
#include "Internal/Model/IUserOperationModel.h"
#include "foundation/ClassName.h"
#include "foundation/IsOneOf.h"
#include "foundation/LoopChecker.h"
#include "foundation/WhileAlive.h"

#include <string_view>

namespace tolvane::app {
namespace {

using enum RequiredDisplayId;

// Tags every log line written for the RESUME pop-up and its buttons.
constexpr std::string_view CLOSE_BUTTON_TAG = "Tolvane 关闭按钮";

using foundation::isOneOf;

// The phone's own states, which no answer of the user changes: their pop-ups last as long as they do.
bool isBluetoothOrLinkState(CauseId causeId)
{
    return isOneOf(causeId, {CauseId::BT_OFF, CauseId::BT_LOSS});
}

// The view model keeps the alert it published, and so its answers: an answer that held the view
// model would keep it, its timers and its screen's alerts alive after the screen closed.
std::shared_ptr<CustomAlertAction> makeAction(std::string title, CustomAlertControllerAction style, std::weak_ptr<BaseViewModel> owner,
                                              std::function<void(BaseViewModel&)> answer)
{
    // The answer gets the view model through whileAlive with the weak owner; the tapped action
    // itself is not passed on.
    return std::make_shared<CustomAlertAction>(std::move(title), style,
        foundation::whileAlive(
            std::move(owner), [answer = std::move(answer)](BaseViewModel& self, CustomAlertAction&) { answer(self); }));
}

} // namespace

void BaseViewModelPopups::displayWarnConfirmation(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    using enum CauseId;
    // A STOP request raises no pop-up at all.
    if (reqDisplayId == STOP)
        return;
    // Once the RESUME pop-up's last button has set the wait, no request stacks a pop-up while the
    // flag holds.
    if (viewModel.isWaitingAfterResume()) {
        LogManager::print("中止操作確定後の受信データによる中断ダイアログは抑止する", LogLevel::information, {.function = "displayWarnConfirmation(reqDisplayId:causeId:)"});
        return;
    }
    // Actions start empty: a HALT whose cause matches none of the branches below, such as BT_LOSS,
    // and any display id other than RESUME or HALT, are stacked with no buttons.
    AlertActions actions;
    std::weak_ptr<BaseViewModel> weak = viewModel.weak_from_this();
    // Captures by reference safely, because it is only called within this function. Its answer
    // records what later requests must exclude.
    auto resumeButton = [&] {
        return makeAction(R::string::localizable::Interrupt_Button_OK(textLanguages()), CustomAlertControllerAction::defaultAction,
                          weak, [reqDisplayId, causeId](BaseViewModel& self) { answerHaltResume(self, reqDisplayId, causeId); });
    };
    if (reqDisplayId == RESUME) {
        actions = resumePopupActions(viewModel);
    } else if (reqDisplayId == HALT) {
        // For these key causes, a screen that skips key HALT pop-ups sends nothing, not even
        // removeOtherStack.
        if (isOneOf(causeId, {KEYS_NO_DETECT, ABNORMAL_KEY_IN_CAR})) {
            if (viewModel.skipsKeyHaltPopup())
                return;
            actions = {resumeButton()};
        } else if (causeId == ABNORMAL_CONNECT_BATTERY) {
            if (viewModel.skipsKeyHaltPopup())
                return;
        } else if (causeId == WRONG_WAY) {
            actions = {resumeButton()};
        } else if (!isOneOf(causeId, {BT_LOSS, CAN_LOSS, KEY_IN_CAR, COUNTER_ANOMALY, CHECKSUM_ANOMALY, BT_OFF, DCUCSRER_INTERRUPT,
                                      DCUIDTER_INTERRUPT})) {
            // Cancel only opens the cancelConfrim warning; it ends nothing by itself.
            actions = {makeAction(R::string::localizable::Interrupt_Button_Cancel(textLanguages()), CustomAlertControllerAction::cancel,
                                  weak, [](BaseViewModel& self) { self.displayWarnConfirmation(InAppWarningKind::cancelConfrim); })};
        }
    }
    // Every call that gets past the early returns sends these two commands with the same pair, in
    // this order.
    viewModel.baseAction.send(BaseAction::addStack{reqDisplayId, causeId, std::move(actions)});
    viewModel.baseAction.send(BaseAction::removeOtherStack{reqDisplayId, causeId});
    // Example: HALT with BT_OFF records BT_OFF, which dropAlertOfStateGone later uses to take that
    // pop-up down.
    if (reqDisplayId == HALT && isBluetoothOrLinkState(causeId))
        viewModel.stateAlertCause = causeId;
}

// Takes down the pop-up of a recorded Bluetooth state once a different cause comes in. Example:
// with BT_LOSS recorded, a call with CAN_LOSS clears the record and removes the stack entry at
// BT_LOSS's HALT priority. With nothing recorded, or with the same cause, nothing happens.
void BaseViewModelPopups::dropAlertOfStateGone(BaseViewModel& viewModel, CauseId causeId)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    const auto state = viewModel.stateAlertCause;
    if (!state || *state == causeId)
        return;
    viewModel.stateAlertCause.reset();
    // The record is cleared even when haltPriority gives no priority and nothing is removed.
    if (const auto priority = haltPriority(*state))
        viewModel.baseAction.send(BaseAction::removeStack{*priority});
}

void BaseViewModelPopups::answerHaltResume(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    viewModel.userOperationModel->notifyUserOperation(UserOperationKind::NOTIFY_CANNOT_START{});
    // WRONG_WAY holds back the display id, and other causes hold back the cause.
    // addTransitToBlankObserver resets both at the next appearance.
    if (causeId == CauseId::WRONG_WAY)
        viewModel.excludeReqDisplayId = reqDisplayId;
    else
        viewModel.excludeCauseId = causeId;
    // The indicator stays up while the vehicle's next request is awaited.
    viewModel.baseAction.send(BaseAction::setIndicator{});
}

// The RESUME pop-up's three buttons, in order: the first opens the stop confirmation; the second
// ends the run halfway; the third closes every stacked pop-up and, unless the open question is a
// HALT, reports the restart answer and waits for the vehicle.
AlertActions BaseViewModelPopups::resumePopupActions(BaseViewModel& viewModel)
{
    myLog(CLOSE_BUTTON_TAG, "收到 RESUME");
    std::weak_ptr<BaseViewModel> weak = viewModel.weak_from_this();
    AlertActions actions{
        makeAction("关闭车辆电源", CustomAlertControllerAction::defaultAction,
                   weak, [](BaseViewModel& self) {
                       myLog(CLOSE_BUTTON_TAG,
                             "点击关闭车辆电源按钮，调用self?.displayWarnConfirmation(appWarningKind: InAppWarningKind.cancelConfrim)");
                       sendStatisticsEvent("tirmalunesko/jieshutirmalunesko/alert/guanbicheliangdianyuan");
                       self.displayWarnConfirmation(InAppWarningKind::cancelConfrim);
                   }),
        makeAction("我要上车", CustomAlertControllerAction::defaultAction,
                   weak, [](BaseViewModel& self) {
                       myLog(CLOSE_BUTTON_TAG, "点击我要上车按钮，调用原有的结束泊车逻辑： self.displayWarnConfirmation(appWarningKind: .cancelConfrim)");
                       sendStatisticsEvent("tirmalunesko/jieshutirmalunesko/alert/woyaoshangche");
                       // dynamic_cast gives null when the view model is not an operating one, and
                       // then the else branch asks the end-halfway question itself.
                       if (auto* operating = dynamic_cast<IOperatingViewModel*>(&self)) {
                           myLog(CLOSE_BUTTON_TAG, "调用operatingModel.didRequestEndHalfway()");
                           operating->didRequestEndHalfway();
                       } else {
                           const auto& current = self;
                           myLog(CLOSE_BUTTON_TAG, "转换为 IOperatingViewModel 失败，当前 viewModel 是 " + foundation::className(typeid(current)));
                           // Whatever screen the pop-up is over, the button ends the run as over the
                           // operating screen.
                           askEndHalfway(self);
                       }
                   }),
        makeAction("取消", CustomAlertControllerAction::defaultAction,
                   weak, [](BaseViewModel& self) {
                       myLog(CLOSE_BUTTON_TAG, "点击取消按钮，调用原继续泊车逻辑："
                                               "    self.baseAction = .removeAllStackAlert()\n"
                                               "    LogManager.print(\n"
                                               "        \"Btn 0b111011 on RESUME_BUTTON_RESUME\", level: .information)\n"
                                               "    // 再開ダイアログOKボタン押下通知\n"
                                               "    self.userOperationModel.notifyUserOperation(userOperationKind: .NOTIFY_RESTART_DIALOG_OK)\n"
                                               "    // 待機中のフラグを立てる\n"
                                               "    self.isWaitingAfterResume = true\n"
                                               "    // CSRからの画面要求を待つためにインジケーターを表示して待機\n"
                                               "    self.baseAction = .setIndicator");
                       sendStatisticsEvent("tirmalunesko/jieshutirmalunesko/alert/quxiao");
                       // Sent with an empty completion.
                       self.baseAction.send(BaseAction::removeAllStackAlert{});
                       // Asked over a car that halts with a cause, which cannot go on yet: nothing to wait for.
                       if (const auto question = self.runProgress->openQuestion(); question && question->reqDisplayId == HALT)
                           return;
                       LogManager::print("Btn 0b111011 on RESUME_BUTTON_RESUME", LogLevel::information, {.function = "displayWarnConfirmation(reqDisplayId:causeId:)"});
                       self.userOperationModel->notifyUserOperation(UserOperationKind::NOTIFY_RESTART_DIALOG_OK{});
                       // From here on, displayWarnConfirmation stacks nothing while this flag
                       // holds.
                       self.setWaitingAfterResume(true);
                       self.baseAction.send(BaseAction::setIndicator{});
                   }),
    };
    myLog(CLOSE_BUTTON_TAG, "添加三个按钮到弹窗，原逻辑中此处没有主动展示弹窗的代码");
    return actions;
}

// Asks, as a pop-up of the screen's own outside the stack, whether to end the run halfway. No asks
// the vehicle's open question again; Yes requests the finish and shows the indicator.
void BaseViewModelPopups::askEndHalfway(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    // Fetched once, so that the title and both buttons use the same languages.
    const auto languages = textLanguages();
    std::weak_ptr<BaseViewModel> weak = viewModel.weak_from_this();
    AlertActions actions{makeAction(R::string::localizable::Parking_EndHalfwayPopupNo(languages), CustomAlertControllerAction::cancel, weak,
                                    [](BaseViewModel& self) { askTheVehiclesQuestionAgain(self); }),
                         makeAction(R::string::localizable::Parking_EndHalfwayPopupYes(languages), CustomAlertControllerAction::defaultAction,
                                    weak, [](BaseViewModel& self) {
                                        self.userOperationModel->notifyUserOperation(UserOperationKind::REQ_FINISH_OPERATE{});
                                        self.baseAction.send(BaseAction::setIndicator{});
                                    })};
    viewModel.baseAction.send(BaseAction::presentAlert{R::string::localizable::Parking_EndHalfwayPopupTitle(languages), std::move(actions)});
}

// With no open question nothing happens. Otherwise the call goes through the virtual member, so a
// screen's override and the wait after a resume both apply.
void BaseViewModelPopups::askTheVehiclesQuestionAgain(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    if (const auto question = viewModel.runProgress->openQuestion())
        viewModel.displayWarnConfirmation(question->reqDisplayId, question->causeId);
}

void BaseViewModelPopups::displayWarnConfirmation(BaseViewModel& viewModel, InAppWarningKind appWarningKind)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    // After Yes on the stop confirmation, no in-app warning is shown until setupNavigationBar
    // clears the flag for a screen with an exit button.
    if (viewModel.isWaitingAfterWarnConfirmation)
        return;
    std::weak_ptr<BaseViewModel> weak = viewModel.weak_from_this();
    AlertActions actions;
    switch (appWarningKind) {
    case InAppWarningKind::overrideOperations:
        actions = {makeAction(R::string::localizable::OverrideOperations_Button_YES(textLanguages()), CustomAlertControllerAction::defaultAction,
                              weak, [](BaseViewModel& self) { self.updateDisplayOutsideSdkControl(); }),
                   makeAction(R::string::localizable::OverrideOperations_Button_CANCEL(textLanguages()), CustomAlertControllerAction::cancel,
                              weak, [](BaseViewModel& self) { self.tapOverridePopupButtonFinish(); })};
        break;
    case InAppWarningKind::cancelConfrim:
        actions = {makeAction(R::string::localizable::CancelConfirm_Button_YES(textLanguages()), CustomAlertControllerAction::defaultAction,
                              weak, [](BaseViewModel& self) { self.tapCancelConfirmationPopupButtonYes(); }),
                   makeAction(R::string::localizable::CancelConfirm_Button_NO(textLanguages()), CustomAlertControllerAction::cancel,
                              weak, [](BaseViewModel& self) { self.tapCancelConfirmationPopupButtonNo(); })};
        break;
    case InAppWarningKind::timedOutRequestIDWaiting:
        actions = {makeAction(R::string::localizable::RequestIDWaiting_TimeOut_Cancel(textLanguages()), CustomAlertControllerAction::cancel,
                              weak, [](BaseViewModel& self) { self.displayWarnConfirmation(InAppWarningKind::cancelConfrim); }),
                   makeAction(R::string::localizable::RequestIDWaiting_TimeOut_OK(textLanguages()), CustomAlertControllerAction::defaultAction,
                              weak, [](BaseViewModel& self) { answerRequestIdTimeout(self); })};
        break;
    // Other kinds are still sent, but with no buttons.
    default:
        break;
    }
    viewModel.baseAction.send(BaseAction::showAlertInApp{appWarningKind, std::move(actions)});
}

void BaseViewModelPopups::answerRequestIdTimeout(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    // The time-out's question ranks as a stop confirmation: answered, it no longer holds back the
    // vehicle's next request.
    viewModel.isShowStopConfirmation = false;
    // The order matters: the question closes, the operation is reported, the store's time-out
    // clears, and only then does the indicator show and routing run again.
    viewModel.baseAction.send(BaseAction::removeAllStackAlert{});
    viewModel.userOperationModel->notifyUserOperation(UserOperationKind::NOTIFY_CANNOT_START{});
    TerminalStore::shared()->setTimedOut(false);
    viewModel.baseAction.send(BaseAction::setIndicator{});
    // What the vehicle asked for while the question was up was held back, and it asks only once.
    if (!isOneOf(viewModel.latestReqDisplayId, {DEF, SENSING}))
        routeLatestAgain(viewModel);
}

void BaseViewModelPopups::tapCancelConfirmationPopupButtonYes(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    LogManager::print("Act 0 on ParkingViewController.tabStop", LogLevel::information, {.function = "tapCancelConfirmationPopupButtonYes()"});
    viewModel.baseAction.send(BaseAction::removeAllStackAlert{});
    viewModel.userOperationModel->notifyUserOperation(UserOperationKind::REQ_CANCEL{});
    // The flag blocks further in-app warnings while the cancel request is pending.
    viewModel.isWaitingAfterWarnConfirmation = true;
    viewModel.baseAction.send(BaseAction::setIndicator{});
    viewModel.isShowStopConfirmation = false;
    viewModel.displayLockChanged(true);
}

void BaseViewModelPopups::tapCancelConfirmationPopupButtonNo(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    viewModel.isShowStopConfirmation = false;
    // Removes only the question's stack entry and leaves the others.
    viewModel.baseAction.send(BaseAction::removeStack{DisplayPriority::stopConfirmation});
    // A halt's pop-up is still stacked under the question. An offer to resume is asked again: made
    // while the question was up, it was held back, and the pop-up under the question may still tell
    // of the halt before it.
    if (viewModel.latestReqDisplayId != HALT)
        routeLatestAgain(viewModel);
    viewModel.displayLockChanged(false);
}

void BaseViewModelPopups::updateDisplayOutsideSdkControl(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    viewModel.isShowStopConfirmation = false;
    viewModel.baseAction.send(BaseAction::removeStack{DisplayPriority::stopConfirmation});
    endOverrideAnswer(viewModel);
}

// Tells the display model false first; endOverrideAnswer then tells it false again when the latest
// request is SENSING, and true otherwise.
void BaseViewModelPopups::tapOverridePopupButtonFinish(BaseViewModel& viewModel)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelPopups));
    viewModel.isShowStopConfirmation = false;
    viewModel.displayModel->notifyDisplayOutsideSdkControl(false);
    LogManager::print("Act 0 on ParkingViewController.tabStop", LogLevel::information, {.function = "tapOverridePopupButtonFinish()"});
    viewModel.baseAction.send(BaseAction::removeAllStackAlert{});
    viewModel.userOperationModel->notifyUserOperation(UserOperationKind::REQ_CANCEL{});
    endOverrideAnswer(viewModel);
}

// With a latest SENSING request, control goes back to the framework and that request is routed
// again. Otherwise the view model marks the screen as outside the framework's control, waits for a
// resume with the store marked interrupted, shows the indicator and locks the display.
void BaseViewModelPopups::endOverrideAnswer(BaseViewModel& viewModel)
{
    if (viewModel.latestReqDisplayId == SENSING) {
        viewModel.displayModel->notifyDisplayOutsideSdkControl(false);
        routeLatestAgain(viewModel);
        return;
    }
    viewModel.displayModel->notifyDisplayOutsideSdkControl(true);
    viewModel.isWaitingResumeAfterOverride = true;
    TerminalStore::shared()->setInterrupted(true);
    viewModel.baseAction.send(BaseAction::setIndicator{});
    viewModel.displayLockChanged(true);
}

// A stored request from an earlier run counts as none. Example: with latestRun 2 and run() 3, the
// result is (DEF, DEF).
std::pair<RequiredDisplayId, CauseId> BaseViewModelPopups::latestOfThisRun(const BaseViewModel& viewModel)
{
    if (viewModel.latestRun != viewModel.runProgress->run())
        return {DEF, CauseId::DEF};
    return {viewModel.latestReqDisplayId, viewModel.latestCauseId};
}

void BaseViewModelPopups::routeLatestAgain(BaseViewModel& viewModel)
{
    const auto [reqDisplayId, causeId] = latestOfThisRun(viewModel);
    // The routing result is not used; transition is virtual, so the screen's own decision applies.
    viewModel.transition(reqDisplayId, causeId);
}

} // namespace tolvane::app
