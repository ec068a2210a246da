#include "Class/Run/RunEnd.h"

#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Run/RunHost.h"
#include "Class/Run/RunProgress.h"

#include "Internal/Model/ISdkModel.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

#include <utility>

namespace tolvane::app {
namespace {

void invalidate(foundation::TimerRef& timer)
{
    if (timer)
        timer->invalidate();
    timer.reset();
}

} // namespace

RunEnd::RunEnd(std::shared_ptr<RunProgress> runProgress, std::shared_ptr<ITransitionManager> router,
               std::shared_ptr<ISdkModel> sdkModel, std::shared_ptr<RunHost> host)
    : runProgress_(std::move(runProgress)), router_(std::move(router)), sdkModel_(std::move(sdkModel)),
      host_(std::move(host)), unseenEnd_(*sdkModel_)
{
}

RunEnd::~RunEnd()
{
    for (auto* timer : {&pause_, &closeDelay_, &closeBound_})
        invalidate(*timer);
}

void RunEnd::checkLoop()
{
    foundation::LoopChecker::mainLoop().check(typeid(RunEnd));
}

RunHandle RunEnd::currentRun()
{
    checkLoop();
    return RunHandle(weak_from_this(), runProgress_->lifetime(), currentHistoryId().copy());
}

bool RunEnd::leave()
{
    checkLoop();
    // The dismissal ends the run it was asked for, never one begun before it finished.
    const uint64_t run = runProgress_->run();
    if (!host_->leaveForHost(foundation::whileAlive(this, [run](RunEnd& self) { self.exitRun(run); })))
        return false;
    runProgress_->beginEnding();
    return true;
}

void RunEnd::end()
{
    checkLoop();
    if (!leave())
        exit();
}

bool RunEnd::leaveAs(EventCode eventCode)
{
    currentRun().close(eventCode);
    return leave();
}

void RunEnd::endAs(EventCode eventCode)
{
    currentRun().close(eventCode);
    end();
}

void RunEnd::endAfter(foundation::Seconds pause)
{
    checkLoop();
    runProgress_->beginEnding();
    cancelPause();
    pause_ = foundation::RunLoop::main().scheduleTimer(pause, false, foundation::whileAlive(this, [](RunEnd& self, foundation::Timer& timer) {
        timer.invalidate();
        self.pause_.reset();
        self.end();
    }));
}

void RunEnd::exit()
{
    checkLoop();
    exitRun(runProgress_->run());
}

void RunEnd::exitRun(uint64_t run)
{
    // Whatever else was about to end the run comes to this same end.
    cancelPause();
    if (exiting_ || run != runProgress_->run() || exitedRun_ == run)
        return;
    exitedRun_ = run;
    exiting_ = true;
    const uint64_t generation = ++generation_;
    LogManager::print("==================== アプリ内の操作でアプリを終了させるときの処理開始 ====================",
                      LogLevel::information, {.function = "exitAppCycle()"});
    runProgress_->beginEnding();
    busyScreen_ = host_->showBusyIndicator();
    // A session the run ended already was finished then.
    if (std::exchange(sessionEndedRun_, run) != run)
        sdkModel_->requestFinishSdk();
    auto store = TerminalStore::shared();
    closingStore_ = store;
    if ((store->terminal() || store->targetTerminalUdid()) && store->isActOn() && !store->isConnected())
        store->reopen();
    closeDelay_ = foundation::RunLoop::main().scheduleTimer(CLOSE_DELAY, false,
        foundation::whileAlive(this, [generation](RunEnd& self, foundation::Timer& timer) {
            timer.invalidate();
            self.closeDelay_.reset();
            self.closeLink(generation);
        }));
}

void RunEnd::carStopped()
{
    checkLoop();
    // Only the operation goes off: the framework keeps the stop and what it knows of the link, so
    // that its watchdogs raise nothing anew over the end screen.
    sdkModel_->notifyReboot();
}

void RunEnd::endSession()
{
    checkLoop();
    const uint64_t run = runProgress_->run();
    // Once per run: the exit cycle ends the session itself.
    if (sessionEndedRun_ == run)
        return;
    sessionEndedRun_ = run;
    sdkModel_->requestFinishSdk();
    TerminalStore::shared()->endSession([] {});
}

void RunEnd::endBeforeNextRun(Leaving leaving)
{
    checkLoop();
    // What was about to end the run before ends it now.
    cancelPause();
    if (takingDown_)
        return;
    if (exiting_) {
        handOverToNextRun();
        return;
    }
    if (!runProgress_->hasGoneOn() || runProgress_->phase() == RunProgress::Phase::over)
        return;
    if (leaving == Leaving::byTheUser && runProgress_->phase() == RunProgress::Phase::underWay)
        closeAsLeftByTheUser();
    endSession();
    runProgress_->finish();
}

void RunEnd::leaveHalfway()
{
    checkLoop();
    cancelPause();
    closeAsLeftByTheUser();
    endSession();
    runProgress_->finish();
}

void RunEnd::closeAsLeftByTheUser()
{
    // A run the car ended keeps the car's reason.
    if (!runProgress_->end())
        currentRun().close(EventCode::E003);
}

void RunEnd::carEndedUnseen(bool onScreen, std::optional<RequiredDisplayId> reqDisplayId, std::optional<CauseId> causeId)
{
    checkLoop();
    if (onScreen)
        unseenEnd_.withoutTransition(currentRun(), reqDisplayId, causeId);
    else
        unseenEnd_.inBackground(currentRun(), reqDisplayId, causeId);
}

void RunEnd::restartOnLinkLoss()
{
    checkLoop();
    const RunHandle run = currentRun();
    // The worker centres go only after the link is shut, so that the closing of the streams they
    // carry still runs.
    TerminalStore::shared()->shutdownTerminal([this, run] { run.post([this] { restartNow(); }); });
}

void RunEnd::restartAfterTimeOut(foundation::Seconds pause)
{
    checkLoop();
    // The time-out starts a run over at once (the first screen begins the next run under the
    // others, on the same news), and this restart brings that run to the first screen: it is the
    // new run's, so it is taken up once the news went round.
    foundation::RunLoop::main().post(foundation::whileAlive(this, [pause](RunEnd& self) {
        const RunHandle run = self.currentRun();
        run.after(pause, [&self, run] {
            TerminalStore::shared()->shutdownTerminal([&self, run] {
                LogManager::print("==================== Restart App ====================", LogLevel::information,
                                  {.function = "applicationDidBecomeActive(_:restart:)"});
                run.post([&self] { self.restartNow(); });
            });
        });
    }));
}

void RunEnd::restartNow()
{
    host_->releaseLink();
    host_->startLink(*TerminalStore::shared());
    router_->popToRootViewController();
}

void RunEnd::handOverToNextRun()
{
    exiting_ = false;
    // What comes late from this end is dropped.
    ++generation_;
    // A link not closed yet closes now, the framework's finish heard, so that the next run opens a
    // link of its own; one already closing goes on closing by itself.
    if (closeDelay_) {
        invalidate(closeDelay_);
        if (const auto store = closingStore_.lock())
            store->endSession([] {});
    }
    invalidate(closeBound_);
    closingStore_.reset();
    hideBusyIndicator();
    runProgress_->finish();
}

void RunEnd::cancelPause()
{
    invalidate(pause_);
}

void RunEnd::closeLink(uint64_t generation)
{
    const auto store = closingStore_.lock();
    // Released meanwhile (a restart): there is nothing left of this run's link to close.
    if (!store) {
        finish(generation);
        return;
    }
    // The store that closes may be replaced before it reports (a restart, Bluetooth going off): the
    // end then finishes on its own once the close is overdue.
    closeBound_ = foundation::RunLoop::main().scheduleTimer(CLOSE_BOUND, false,
        foundation::whileAlive(this, [generation](RunEnd& self, foundation::Timer& timer) {
            timer.invalidate();
            LogManager::print("The link's close did not report back in time; the run ends without it.", LogLevel::warning,
                              {.function = "exitAppCycle()"});
            self.finish(generation);
        }));
    store->shutdownTerminal(foundation::whileAlive(this, [generation](RunEnd& self) { self.finish(generation); }));
}

void RunEnd::finish(uint64_t generation)
{
    if (!exiting_ || generation != generation_)
        return;
    invalidate(closeDelay_);
    invalidate(closeBound_);
    // Only the link this end closed goes: one made since (a restart) belongs to what made it.
    if (const auto closed = closingStore_.lock(); closed && closed == TerminalStore::shared())
        host_->releaseLink();
    closingStore_.reset();
    hideBusyIndicator();
    // The first screen the take-down shows may go on to the next run's terms at once, as the window
    // goes away: that run begins within this end, which marks it over with the rest.
    takingDown_ = true;
    host_->takeDownScreens();
    takingDown_ = false;
    exiting_ = false;
    runProgress_->finish();
}

void RunEnd::hideBusyIndicator()
{
    host_->hideBusyIndicator(busyScreen_);
    busyScreen_.reset();
}

} // namespace tolvane::app
