/*
 * The end screen after a stop first shows a processing message with a spinner, then final texts
 * and an end button. loadView builds the scene and wires the end button. viewDidLoad's setupView
 * subscribes to the view model's actions, hands it the cause and warning kind, picks the texts,
 * then settles the link's close. toCanceledTimer is the state these steps share:
 * setProcessingTexts schedules it to swap in the stop texts, and the timeout handler,
 * clearStackAlert and the destructor stop it.
 */
#include "Class/UI/Warn/View/WarnViewController.h"

#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UsageStatistics.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunIndependent.h"
#include "Class/Run/RunProgress.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/Warn/View/WarnTexts.h"
#include "Class/UI/Warn/View/WarningScene.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/WhileAlive.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace tolvane::app {

WarnViewController::~WarnViewController()
{
    // Invalidates any pending swap to the stop texts.
    stopCanceledTimer();
}

void WarnViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    const auto scene = WarningScene::make(2, true, R::string::localizable::Warn_End(textLanguages()));
    warningSymbol = scene.symbol;
    titleLabel = scene.headline;
    processingMessage = scene.messages[0];
    processingCompletedMessage = scene.messages[1];
    activityIndicator = std::static_pointer_cast<ui::ActivityIndicatorView>(scene.spinner);
    endBtn = scene.endButton;
    endBtn->addTarget(ui::ControlEvent::touchUpInside,
        foundation::whileAlive(this, [](WarnViewController& self, ui::Control&) { self.tapEnd(); }));
    setView(scene.root);
}

void WarnViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::viewDidLoad();
    setupView();
}

void WarnViewController::viewDidLayoutSubviews()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::viewDidLayoutSubviews();
    // A WarningScene is rebuilt from the stored views on each layout pass, so their places follow
    // the current bounds.
    WarningScene{.root = viewPointer(), .symbol = warningSymbol, .headline = titleLabel,
                 .messages = {processingMessage, processingCompletedMessage}, .spinner = activityIndicator, .endButton = endBtn}
        .layout(view().bounds());
}

void WarnViewController::setupView()
{
    // Without a view model the screen cannot work, so this stops the program.
    if (!viewModel)
        foundation::fatalError("the end screen has no view model");
    cancellables.insert(
        viewModel->actionPublisher().sink(foundation::whileAlive(this, &WarnViewController::sessionCloseTimeout)));
    endBtn->setTitle(R::string::localizable::Warn_End(textLanguages()), endBtn->state());
    // Hidden until showFinal shows it.
    endBtn->setHidden(true);
    viewModel->setCauseid(causeId);
    viewModel->setInAppWarningKind(inAppWarningKind);
    // At setup, each of these three that finds texts for the cause or kind replaces what an
    // earlier one showed, so ECU abnormality texts win over the processing view.
    setInAppWarningTexts(inAppWarningKind);
    setProcessingTexts(causeId);
    setEcuAbnormalityTexts(causeId);
    // Runs before closeLink, whose choice of close depends on the close timer and on
    // toCanceledTimer.
    takeLinkAlreadyStopping();
    closeLink();
}

void WarnViewController::takeLinkAlreadyStopping()
{
    const auto store = TerminalStore::shared();
    // Only a link stop already flagged by the store is taken over.
    if (!store->isConnectionStop())
        return;
    if (!store->hasCloseTimer()) {
        // The stop was already under way in the background: its final texts at once.
        if (toCanceledTimer)
            toCanceledTimer->fire();
    } else if (!store->isCloseTimerValid()) {
        // A close timer that exists but is no longer valid is treated as a timed-out close.
        setInAppWarningTexts(InAppWarningKind::timedOutCloseTerminal);
    }
    // Cleared so the same stop is not taken over again.
    store->setConnectionStop(false);
}

void WarnViewController::closeLink()
{
    const auto store = TerminalStore::shared();
    RunEnd& end = baseViewModel->endOfTheRun();
    // Only the member kind counts here: texts set by takeLinkAlreadyStopping for a timed-out close
    // leave it unchanged. A close timer that is already running is left alone. While the swap to
    // the stop texts is still pending, the close starts with no delay value and the flag set;
    // otherwise it waits FINAL_CLOSE_DELAY.
    if (inAppWarningKind == InAppWarningKind::timedOutCloseTerminal)
        end.endSession();
    else if (store->hasCloseTimer())
        return;
    else if (toCanceledTimer && toCanceledTimer->isValid())
        store->closeTimerStart(std::nullopt, true, end.runProgress().lifetime());
    else
        store->closeTimerStart(FINAL_CLOSE_DELAY, false, end.runProgress().lifetime());
}

void WarnViewController::setProcessingTexts(CauseId cause)
{
    loopChecker_.check(typeid(*this));
    const auto message = warnProcessingMessage(cause);
    // Causes without a processing message leave the screen as it was set so far, with no timer.
    if (!message)
        return;
    titleLabel->setText(R::string::localizable::Warn_Processing_Title(textLanguages()));
    processingMessage->setText(*message);
    viewKind = ViewKind::stop;
    warningSymbol->setHidden(false);
    titleLabel->setHidden(false);
    processingMessage->setHidden(false);
    processingCompletedMessage->setHidden(true);
    activityIndicator->setHidden(false);
    activityIndicator->startAnimating();
    endBtn->setHidden(true);
    endBtn->setEnabled(false);
    view().setNeedsLayout();

    // Any earlier swap is stopped first, so only one is pending at a time.
    stopCanceledTimer();
    // When it runs, it invalidates the timer that fired it and shows the stop texts.
    const auto showStopTexts = foundation::whileAlive(this, [cause](WarnViewController& self) {
        if (self.toCanceledTimer)
            self.toCanceledTimer->invalidate();
        self.setStopTexts(cause);
    });
    // The screen's own texts, right in any run.
    toCanceledTimer = runIndependent::schedule(CANCELED_DELAY, false, [showStopTexts](foundation::Timer&) { runIndependent::post(showStopTexts); });
}

void WarnViewController::setStopTexts(CauseId cause)
{
    loopChecker_.check(typeid(*this));
    // With no stop texts, this falls back to the cannot-start texts; with neither, the processing
    // view stays.
    if (const auto texts = warnStopTexts(cause))
        showFinal(*texts);
    else
        setCannotStartTexts(cause);
}

void WarnViewController::setCannotStartTexts(CauseId cause)
{
    loopChecker_.check(typeid(*this));
    if (const auto texts = warnCannotStartTexts(cause))
        showFinal(*texts);
}

void WarnViewController::setEcuAbnormalityTexts(CauseId cause)
{
    loopChecker_.check(typeid(*this));
    const auto texts = warnEcuAbnormalityTexts(cause);
    if (!texts)
        return;
    showFinal(*texts);
    // Set after showFinal, which leaves viewKind alone.
    viewKind = ViewKind::ecuAbnormality;
}

void WarnViewController::setInAppWarningTexts(std::optional<InAppWarningKind> warnKind)
{
    loopChecker_.check(typeid(*this));
    // No kind, or a kind without texts, changes nothing.
    const auto texts = warnKind ? warnInAppTexts(*warnKind) : std::nullopt;
    if (!texts)
        return;
    showFinal(*texts);
    viewKind = ViewKind::stop;
}

void WarnViewController::showFinal(const WarnTexts& texts)
{
    titleLabel->setText(texts.title);
    processingCompletedMessage->setText(texts.message);
    warningSymbol->setHidden(false);
    titleLabel->setHidden(false);
    processingMessage->setHidden(true);
    processingCompletedMessage->setHidden(false);
    activityIndicator->stopAnimating();
    activityIndicator->setHidden(true);
    endBtn->setHidden(false);
    endBtn->setEnabled(true);
    view().setNeedsLayout();
}

void WarnViewController::sessionCloseTimeout(IWarnViewModel::Action action)
{
    loopChecker_.check(typeid(*this));
    // Action none is ignored; any other is taken as the close timing out.
    if (action == IWarnViewModel::Action::none)
        return;
    LogManager::print("Detect Closed Timeout", LogLevel::debug, {.function = "sessionCloseTimeout()"});
    setInAppWarningTexts(InAppWarningKind::timedOutCloseTerminal);
    // Stopped so a pending swap cannot replace the timed-out texts with stop texts.
    stopCanceledTimer();
}

void WarnViewController::tapEnd()
{
    loopChecker_.check(typeid(*this));
    // Disabled before sending so further taps do nothing.
    endBtn->setEnabled(false);
    sendStatisticsEvent("tirmalunesko/bocheyiwancheng/queding");
    viewModel->stopSending();
}

void WarnViewController::clearStackAlert()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::clearStackAlert();
    stopCanceledTimer();
}

void WarnViewController::stopCanceledTimer()
{
    if (toCanceledTimer)
        toCanceledTimer->invalidate();
    // Reset as well, so later checks on toCanceledTimer see no timer.
    toCanceledTimer.reset();
}

} // namespace tolvane::app
