/*
 * Runs the timed wait for the link. startConnecting publishes the first texts, starts a 2 s
 * repeating timer tied to the current run, and asks the terminal store to open with a retry count
 * that spans the wait. Each tick measures the time since the start and moves to the second or
 * third texts, or past 180 s to the time-out. _isTimedOut survives releaseTimer and is cleared
 * only by beginNewScreen or endConnecting.
 */
#include "Class/UI/Connecting/ViewModel/ConnectingViewModel.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Model/SelectedCarName.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UserDefaultsValues.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunRepeatingTimer.h"
#include "Class/UI/Base/View/TextLanguages.h"

#include "R.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/RunLoop.h"

#include <cmath>
#include <limits>

namespace tolvane::app {
namespace {

constexpr double DEFAULT_RETRY_INTERVAL = 1.0;

foundation::Seconds now()
{
    return foundation::RunLoop::main().clock().now();
}

std::string withCarName(const std::string& text)
{
    // The title's placeholder takes the selected car's name; descriptions are published without
    // it.
    return foundation::LocalizedStrings::format(text, {selectedCarName()});
}

} // namespace

ConnectingViewModel::ConnectingViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

int64_t ConnectingViewModel::retryCount(double interval)
{
    // NaN, infinities, zero and negative values all fall back to 1.0 s.
    if (!std::isfinite(interval) || interval <= 0)
        interval = DEFAULT_RETRY_INTERVAL;
    // Computed in double and bounded, so a tiny interval cannot overflow the count.
    const double count = std::trunc(THIRD_INTERVAL / interval);
    constexpr auto largest = static_cast<double>(std::numeric_limits<int32_t>::max());
    // An interval of 1.0 s gives 180, 7 s gives trunc(25.7) = 25, and 1e-9 s gives 1.8e11, which
    // is clamped to 2147483647.
    return static_cast<int64_t>(std::min(count, largest));
}

void ConnectingViewModel::publishTexts(const std::string& title, const std::string& description)
{
    action.send(ConnectingAction::setConnectingLabel{withCarName(title)});
    action.send(ConnectingAction::setGuideLabel{description});
}

void ConnectingViewModel::startConnecting()
{
    loopChecker_.check(typeid(*this));
    if (_isTimedOut) {
        // A timed-out model starts no timer and no open; it only puts the screen back into its
        // time-out state.
        action.send(ConnectingAction::changeViewAlert{});
        return;
    }
    // A wait of a run that is over stopped with it.
    if (timeoutTimer && timeoutTimer->isValid())
        return;
    const auto languages = textLanguages();
    publishTexts(R::string::localizable::Connecting_First_Title(languages), R::string::localizable::Connecting_First_Description(languages));
    std::weak_ptr<ConnectingViewModel> weak = std::static_pointer_cast<ConnectingViewModel>(shared_from_this());
    // The wait is the run's: its time-out cancels the run's own open, never a later run's.
    timeoutTimer = repeatWhileLive(runEnd->currentRun(), TIMER_INTERVAL, [weak](foundation::Timer& timer) {
        const auto self = weak.lock();
        if (!self) {
            // A tick that finds the model gone stops its own timer.
            timer.invalidate();
            return;
        }
        self->tick();
    });
    timerStartDate = now();
    // The open covers the whole wait, with retries spaced by the stored interval until 180 s would
    // pass.
    startTerminalConnection(retryCount(UserDefaultsValues::intervalOfRetryOpenSession()), false);
}

void ConnectingViewModel::tick()
{
    // Without a start date the fallback gives 0 elapsed, so a stray tick after releaseTimer does
    // nothing. The bands are strict, so a tick at exactly 10 s still shows the first texts, and
    // within a band the same texts are republished on every tick.
    const foundation::Seconds elapsed = now() - timerStartDate.value_or(now());
    const auto languages = textLanguages();
    if (elapsed > THIRD_INTERVAL) {
        // Repeated at every later tick until the timer goes: the time-out state stays in force.
        TerminalStore::shared()->cancelOpen();
        action.send(ConnectingAction::changeViewAlert{});
        _isTimedOut = true;
    } else if (elapsed > SECOND_INTERVAL) {
        publishTexts(R::string::localizable::Connecting_Third_Title(languages), R::string::localizable::Connecting_Third_Description(languages));
    } else if (elapsed > FIRST_INTERVAL) {
        publishTexts(R::string::localizable::Connecting_Second_Title(languages),
                     R::string::localizable::Connecting_Second_Description(languages));
    }
}

void ConnectingViewModel::releaseTimer()
{
    loopChecker_.check(typeid(*this));
    if (timeoutTimer)
        timeoutTimer->invalidate();
    // Resetting the reference lets the next startConnecting pass its running-timer check and begin
    // a new wait.
    timeoutTimer.reset();
    timerStartDate.reset();
}

void ConnectingViewModel::cancelConnecting()
{
    loopChecker_.check(typeid(*this));
    releaseTimer();
    TerminalStore::shared()->cancelOpen();
    transitionManager->showConnectionConfirmation();
}

void ConnectingViewModel::endConnecting()
{
    loopChecker_.check(typeid(*this));
    releaseTimer();
    // The flag is cleared before leaving, so no later start of this model finds a time-out.
    _isTimedOut = false;
    runEnd->leaveAs(EventCode::E005);
}

void ConnectingViewModel::tapCancelConfirmationPopupButtonYes()
{
    loopChecker_.check(typeid(*this));
    releaseTimer();
    TerminalStore::shared()->cancelOpen();
    // The handle is taken now, so the E003 close reaches the run that was current at the tap, even
    // though it runs later.
    const RunHandle run = runEnd->currentRun();
    run.post([run] { run.closeAndLeave(EventCode::E003); });
}

} // namespace tolvane::app
