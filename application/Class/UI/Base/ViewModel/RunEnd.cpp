/*
 * Runs a run's end as one sequence. leave dismisses the host and then calls exit, and endAfter
 * calls end once a pause timer fires. exit asks the framework to finish, reopens a stopped link,
 * and after CLOSE_DELAY calls closeLink. closeLink races the terminal's shutdown callback against
 * a CLOSE_BOUND timer. finish, guarded by a generation number, releases the link, takes the
 * screens down and marks the run finished.
 */
#include "Class/UI/Base/ViewModel/RunEnd.h"

#include "Class/Model/RunProgress.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/ViewModel/BaseViewModelLinkControl.h"

#include "Internal/Model/ISdkModel.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"
#include "ui/ViewController.h"

namespace tolvane::app {
namespace {

// An empty ref is only reset.
void invalidate(foundation::TimerRef& timer)
{
    if (timer)
        timer->invalidate();
    timer.reset();
}

} // namespace

RunEnd::RunEnd(std::shared_ptr<RunProgress> runProgress, std::shared_ptr<ITransitionManager> router,
               std::shared_ptr<ISdkModel> sdkModel)
    : runProgress_(std::move(runProgress)), router_(std::move(router)), sdkModel_(std::move(sdkModel))
{
}

RunEnd::~RunEnd()
{
    // Every pending timer is stopped, so none fires after destruction.
    for (auto* timer : {&pause_, &closeDelay_, &closeBound_})
        invalidate(*timer);
}

void RunEnd::checkLoop()
{
    foundation::LoopChecker::mainLoop().check(typeid(RunEnd));
}

bool RunEnd::leave()
{
    checkLoop();
    // No host means stand-alone: the function returns false without marking the run as ending.
    const auto& host = TolvaneIntegrationAppHelper::shared().superViewController;
    if (!host)
        return false;
    runProgress_->beginEnding();
    host->dismiss(true, foundation::whileAlive(this, &RunEnd::exit));
    return true;
}

void RunEnd::end()
{
    checkLoop();
    if (!leave())
        exit();
}

void RunEnd::endAfter(foundation::Seconds pause)
{
    checkLoop();
    runProgress_->beginEnding();
    // A second endAfter replaces the earlier pause instead of adding a second one.
    cancelPause();
    pause_ = foundation::RunLoop::main().scheduleTimer(pause, false, foundation::whileAlive(this, [](RunEnd& self, foundation::Timer& timer) {
        timer.invalidate();
        // pause_ is cleared before end, so cancelPause in exit finds nothing left.
        self.pause_.reset();
        self.end();
    }));
}

void RunEnd::exit()
{
    checkLoop();
    // Whatever else was about to end the run comes to this same end.
    cancelPause();
    // A repeated exit stops here, but only after any pending pause has been cancelled.
    if (exiting_)
        return;
    exiting_ = true;
    // For example, the first exit takes generation 1. If its late finish arrives after a second
    // exit took generation 2, that finish is ignored.
    const uint64_t generation = ++generation_;
    LogManager::print("==================== アプリ内の操作でアプリを終了させるときの処理開始 ====================",
                      LogLevel::information, {.function = "exitAppCycle()"});
    runProgress_->beginEnding();
    sdkModel_->requestFinishSdk();
    auto store = TerminalStore::shared();
    // The link is reopened only when a terminal or target is known, acting is on, and the terminal
    // is not connected.
    if ((store->terminal() || store->targetTerminalUdid()) && store->isActOn() && !store->isConnected())
        store->reopen();
    closeDelay_ = foundation::RunLoop::main().scheduleTimer(CLOSE_DELAY, false,
        foundation::whileAlive(this, [generation](RunEnd& self, foundation::Timer& timer) {
            timer.invalidate();
            self.closeLink(generation);
        }));
}

void RunEnd::cancelPause()
{
    invalidate(pause_);
}

void RunEnd::closeLink(uint64_t generation)
{
    // The store that closes may be replaced before it reports (a restart, Bluetooth going off): the
    // end then finishes on its own once the close is overdue.
    closeBound_ = foundation::RunLoop::main().scheduleTimer(CLOSE_BOUND, false,
        foundation::whileAlive(this, [generation](RunEnd& self, foundation::Timer& timer) {
            timer.invalidate();
            LogManager::print("The link's close did not report back in time; the run ends without it.", LogLevel::warning,
                              {.function = "exitAppCycle()"});
            self.finish(generation);
        }));
    // Whichever comes first, the shutdown callback or the bound timer, calls finish. The other
    // then finds exiting_ false.
    TerminalStore::shared()->shutdownTerminal(
        foundation::whileAlive(this, [generation](RunEnd& self) { self.finish(generation); }));
}

void RunEnd::finish(uint64_t generation)
{
    if (!exiting_ || generation != generation_)
        return;
    // exiting_ is cleared first, so the losing path and any duplicates stop at the guard.
    exiting_ = false;
    invalidate(closeDelay_);
    invalidate(closeBound_);
    TolvaneIntegrationAppAppDelegate::releaseLink();
    BaseViewModelLinkControl::takeDownScreens(*router_);
    runProgress_->finish();
}

} // namespace tolvane::app
