/*
 * Builds the ignition-on warning screen from a WarningScene, fills its texts for `causeId` and
 * starts that cause's wind-down. A control time-out starts the terminal's close timer; a brake
 * time-out keeps sending for a short window and then ends the run's session. The views made in
 * loadView are set up in viewDidLoad, so the view model and `causeId` must be set before the view
 * loads. endIGONWarn shows the indicator, waits on stopSendingDispatchGroup for at most
 * STOP_SENDING_WAIT and then leaves the run. Each step checks that it runs on the main loop.
 */
#include "Class/UI/IGONWarn/View/IGONWarnViewController.h"

#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunIndependent.h"
#include "Class/Run/RunProgress.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/IGONWarn/View/IGONWarnTexts.h"
#include "Class/UI/Warn/View/WarningScene.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace tolvane::app {

void IGONWarnViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    const auto scene = WarningScene::make(1, false, R::string::localizable::IGONWarn_End(textLanguages()));
    warningSymbol = scene.symbol;
    statusLabel = scene.headline;
    // Only the first message label is kept; viewDidLayoutSubviews rebuilds the scene from the kept
    // views with this one label.
    messageLabel = scene.messages[0];
    endButton = scene.endButton;
    endButton->addTarget(ui::ControlEvent::touchUpInside,
        foundation::whileAlive(this, [](IGONWarnViewController& self, ui::Control&) { self.tapEndButton(); }));
    setView(scene.root);
}

void IGONWarnViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::viewDidLoad();
    // Every later step sends to the view model, so a controller without one stops here.
    if (!viewModel)
        foundation::fatalError("the ignition-on warning has no view model");
    // The action stream is subscribed with a handler that ignores each action; the subscription is
    // kept in cancellables.
    cancellables.insert(viewModel->actionPublisher().sink([](IIGONWarnViewModel::Action) {}));
    endButton->setTitle(R::string::localizable::IGONWarn_End(textLanguages()), endButton->state());
    // The button starts hidden and disabled. setTexts shows it for a control time-out but leaves
    // it disabled; finishStopSending both shows and enables it for a brake time-out.
    endButton->setHidden(true);
    endButton->setEnabled(false);
    // If `causeId` has no texts, the labels keep what the scene gave them and the button stays
    // hidden.
    setTexts(causeId);
    finishStopSending(causeId);
    viewModel->setCauseId(causeId);
}

void IGONWarnViewController::viewDidLayoutSubviews()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::viewDidLayoutSubviews();
    // A scene value is rebuilt from the kept views, with no spinner, only to lay them out in the
    // current bounds.
    WarningScene{.root = viewPointer(), .symbol = warningSymbol, .headline = statusLabel, .messages = {messageLabel}, .spinner = nullptr, .endButton = endButton}
        .layout(view().bounds());
}

void IGONWarnViewController::setTexts(CauseId cause)
{
    loopChecker_.check(typeid(*this));
    const auto texts = igonWarnTexts(cause);
    // No texts for this cause: nothing is shown and no layout is requested.
    if (!texts)
        return;
    statusLabel->setText(texts->title);
    messageLabel->setText(texts->message);
    warningSymbol->setHidden(false);
    statusLabel->setHidden(false);
    messageLabel->setHidden(false);
    if (cause == CauseId::TIMEOUT_CONTROL)
        endButton->setHidden(false);
    view().setNeedsLayout();
}

void IGONWarnViewController::finishStopSending(CauseId cause)
{
    loopChecker_.check(typeid(*this));
    if (cause == CauseId::TIMEOUT_CONTROL) {
        // The close timer runs DISCONNECT_WAIT_TIME (120 s) and is tied to the run progress's
        // lifetime. The sending window below is not opened for this cause.
        TerminalStore::shared()->closeTimerStart(DISCONNECT_WAIT_TIME, true, baseViewModel->endOfTheRun().runProgress().lifetime());
        return;
    }
    // Causes other than the two time-outs start nothing, so the button stays hidden.
    if (cause != CauseId::BREAK_TIMEOUT)
        return;
    // The sends go on a little longer before the link closes; the end button may be used meanwhile.
    // The wait is the end button's and ends in any run; the close is the run's alone.
    stopSendingDispatchGroup.enter();
    // Entering the group before scheduling makes a notify in endIGONWarn wait for this timer. The
    // run is captured now, so the session that ends after 1.5 s is the run that was current when
    // the window opened.
    runIndependent::schedule(STOP_SENDING_TIME, false,
        foundation::whileAlive(this, [run = baseViewModel->endOfTheRun().currentRun()](IGONWarnViewController& self, foundation::Timer&) {
            // endSession is posted to the run rather than called from the timer's callback.
            run.post([run] { run.endSession(); });
            self.stopSendingDispatchGroup.leave();
        }));
    endButton->setHidden(false);
    endButton->setEnabled(true);
}

void IGONWarnViewController::endIGONWarn()
{
    loopChecker_.check(typeid(*this));
    viewModel->setIndicator();
    // The callback runs once the group is empty or STOP_SENDING_WAIT (1.5 s) has passed, whichever
    // comes first. After a control time-out nothing entered the group. It holds the controller
    // weakly and does nothing if the controller is gone.
    stopSendingDispatchGroup.notify(STOP_SENDING_WAIT, [weak = weakSelf()] {
        auto self = weak.lock();
        if (!self)
            return;
        // Stand-alone the screen stays, without a spinner that would read as a hang, and the run's
        // session with the car ends.
        RunEnd& end = self->baseViewModel->endOfTheRun();
        if (!end.leave()) {
            end.endSession();
            self->hideIndicator();
        }
    });
}

std::weak_ptr<IGONWarnViewController> IGONWarnViewController::weakSelf()
{
    // Uses shared_from_this, so the controller must be owned by a shared_ptr; otherwise
    // std::bad_weak_ptr is thrown.
    return std::static_pointer_cast<IGONWarnViewController>(shared_from_this());
}

} // namespace tolvane::app
