#include "Class/UI/Blank/ViewModel/BlankViewModel.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MyLog.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"
#include "Class/SharedObject/Application.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/ViewModel/BaseViewModelRouting.h"

#include "Internal/Model/CaseName.h"
#include "Internal/Model/ISdkStateData.h"
#include "foundation/NotificationCenter.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {
namespace {

constexpr std::string_view ACTIVATION_TAG = "白屏调查";
constexpr std::string_view TRANSITION_TAG = "App 白屏调查";

std::string describe(const BlankViewModel::DisplayRequest& request)
{
    return "(reqDisplayId: " + caseName(request.reqDisplayId) + ", causeId: " + caseName(request.causeId) + ")";
}

std::string describe(bool value)
{
    return value ? "true" : "false";
}

} // namespace

BlankViewModel::BlankViewModel(BaseViewModelInjection injection, std::shared_ptr<ISdkStateData> sdkStateData)
    : BaseViewModel(std::move(injection)), sdkStateData(std::move(sdkStateData))
{
}

void BlankViewModel::setBindings()
{
    // The notification centre and the framework's state outlive every screen: holding the view
    // model there would keep it, and its routing, after its screen went away.
    auto observation = std::make_shared<foundation::NotificationCenter::Observation>(
        foundation::NotificationCenter::defaultCenter().addObserver(Application::didBecomeActiveNotification,
            foundation::whileAlive(this, &BlankViewModel::applicationDidBecomeActive)));
    myCancellables.insert(rx::Cancellable([observation] { observation->reset(); }));
    myCancellables.insert(
        sdkStateData->sdkState().sink(foundation::whileAlive(this, [](BlankViewModel& self, const SdkState& state) {
            self.isTimeout = state == SdkState::TIMEOUT;
            if (self.isTimeout) {
                self.cancellables.removeAll();
                self.myCancellables.removeAll();
            }
        })));
}

void BlankViewModel::applicationDidBecomeActive()
{
    const bool connectionStopped = TerminalStore::shared()->isConnectionStop();
    myLog(ACTIVATION_TAG, "应用激活，开始恢复状态");
    myLog(ACTIVATION_TAG, "TerminalStore.shared.isConnectionStop => " + describe(connectionStopped));
    if (bringsBackTheRunsEndScreen())
        return;
    if (!connectionStopped) {
        myLog(ACTIVATION_TAG, "TerminalStore.shared.isConnectionStop => false，无法执行状态恢复");
        // The screen's appearance bound it already: bound again, not twice.
        clearCancellables();
        addTransitToBlankObserver();
        return;
    }
    // The link ended in the background: show what the vehicle asked for last.
    if (!backgroundTranstionId) {
        myLog(ACTIVATION_TAG, "self.backgroundTranstionId 为空，无法执行状态恢复");
        return;
    }
    myLog(ACTIVATION_TAG, "backgroundTranstionId => " + describe(*backgroundTranstionId));
    transition(backgroundTranstionId->reqDisplayId, backgroundTranstionId->causeId);
}

bool BlankViewModel::transitionEnabled(RequiredDisplayId)
{
    if (TerminalStore::shared()->isBackground())
        return false;
    return !isTimeout;
}

bool BlankViewModel::transition(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    using enum RequiredDisplayId;
    myLog(TRANSITION_TAG, "进入transition，reqDisplayId:" + caseName(reqDisplayId) + ", causeId:" + caseName(causeId));
    if (!isValidPair(reqDisplayId, causeId)) {
        myLog(TRANSITION_TAG, "跳转失败 验证失败.  view. displayViewCategory : " + caseName(reqDisplayId));
        LogManager::print("Skip the transition. validateDisplayId is false.  view. displayViewCategory : " + caseName(reqDisplayId),
                          LogLevel::information, {.function = "transition(reqDisplayId:causeId:)"});
        if (!TerminalStore::shared()->isConnectionStop() && reqDisplayId == DEF && causeId == CauseId::DEF && !runProgress->isEnding()) {
            if (bringsBackTheRunsEndScreen())
                return false;
            baseAction.send(BaseAction::removeOtherStack{DEF, CauseId::DEF});
            // A run the vehicle ended comes back on its end, never on a screen of the run over a link
            // the vehicle closed.
            if (const auto end = runProgress->end()) {
                bringBackRunsEnd(end->reqDisplayId, end->causeId);
                return false;
            }
            // Back before the vehicle said anything new: the run's screen this one replaced, and the
            // question asked over it, are still what it asks for.
            if (const auto runScreen = runProgress->runScreen(); runScreen && *runScreen != SENSING) {
                bringBackRunScreen(*runScreen);
                return false;
            }
            // Only a run under way waits for the vehicle; one that is over has nothing to come back to.
            if (runProgress->phase() != RunProgress::Phase::underWay) {
                if (const auto& root = TolvaneIntegrationAppHelper::shared().navigationController)
                    popToRootViewController(*root);
                return false;
            }
            myLog(TRANSITION_TAG, "!TerminalStore.shared.isConnectionStop && reqDisplayId == .DEF && causeId == .DEF => "
                                  "true，恢复到showRequestIDWaiting");
            transitionManager->showRequestIDWaiting();
            return true;
        }
        myLog(TRANSITION_TAG, "返回false");
        return false;
    }

    if (backgroundTranstionId)
        myLog(TRANSITION_TAG, "backgroundTransitionId = " + describe(*backgroundTranstionId));
    else
        myLog(TRANSITION_TAG, "backgroundTransitionId 是空的");
    if (TerminalStore::shared()->isBackground() && !isTimeout) {
        myLog(TRANSITION_TAG, "TerminalStore.shared.isBackground && !isTimeout => true，重建backgroundTransitionId，调用父类方法。");
        backgroundTranstionId = DisplayRequest{reqDisplayId, causeId};
        myLog(TRANSITION_TAG, "重建后的backgroundTranstionId：" + describe(*backgroundTranstionId));
        return BaseViewModel::transition(reqDisplayId, causeId);
    }
    myLog(TRANSITION_TAG, "TerminalStore.shared.isBackground && !isTimeout => false，重建backgroundTransitionId，调用父类方法。");
    if (bringsBackTheRunsEndScreen())
        return false;
    // A pop-up has no screen of its own: back from the background, the run's screen this one
    // replaced comes back first, and asks the question over itself once it binds.
    const auto runScreen = runProgress->runScreen();
    if (!runScreen || isTimeout || (reqDisplayId != RESUME && reqDisplayId != HALT))
        return BaseViewModel::transition(reqDisplayId, causeId);
    runProgress->noteRequest(reqDisplayId, causeId);
    bringBackRunScreen(*runScreen);
    return false;
}

bool BlankViewModel::bringsBackTheRunsEndScreen()
{
    if (!runProgress->endScreen())
        return false;
    baseAction.send(BaseAction::removeOtherStack{RequiredDisplayId::DEF, CauseId::DEF});
    onceTheReturnSettles([](BlankViewModel& self) {
        if (const auto* endScreen = self.runProgress->endScreen())
            (*endScreen)(*self.transitionManager);
    });
    return true;
}

void BlankViewModel::bringBackRunScreen(RequiredDisplayId run)
{
    onceTheReturnSettles([run](BlankViewModel& self) { BaseViewModelRouting::returnToRunScreen(self, run); });
}

void BlankViewModel::bringBackRunsEnd(RequiredDisplayId end, CauseId causeId)
{
    onceTheReturnSettles([end, causeId](BlankViewModel& self) { BaseViewModelRouting::returnToRunsEnd(self, end, causeId); });
}

void BlankViewModel::onceTheReturnSettles(std::function<void(BlankViewModel&)> bringBack)
{
    // What the framework says on the return's own turn (the lost link's stop among it) is routed
    // first, while this screen is there to route it: an end it brings would be lost under a run's
    // screen brought back before it.
    const DisplayType shown = transitionManager->currentDisplay();
    const RunHandle run = runEnd->currentRun();
    run.post(foundation::whileAlive(this, [bringBack = std::move(bringBack), shown, run](BlankViewModel& self) {
        run.post(foundation::whileAlive(&self, [bringBack, shown](BlankViewModel& self) {
            if (self.isTimeout || self.runProgress->isEnding())
                return;
            // Another screen took this one's place meanwhile (an end, or the run's screen that an
            // earlier request brought back): it stays.
            if (self.transitionManager->currentDisplay() != shown)
                return;
            bringBack(self);
        }));
    }));
}

} // namespace tolvane::app
