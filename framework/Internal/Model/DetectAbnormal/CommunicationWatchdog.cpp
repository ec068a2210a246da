#include "Internal/Model/DetectAbnormal/CommunicationWatchdog.h"

namespace tolvane {

void CommunicationWatchdog::watch(bool recordPresent)
{
    if (state() == DetectState::none || pause_ || !recordPresent)
        return;
    resetInterruptTimer();
    setState(DetectState::normal);
}

void CommunicationWatchdog::switchWatchPause(bool pause)
{
    const bool running = state() == DetectState::normal || state() == DetectState::interrupt;
    if (!running || pause == pause_)
        return;
    if (pause)
        releaseTimer();
    else if (state() == DetectState::normal)
        startInterruptTimer();
    else
        setSuspensionTimer();
    pause_ = pause;
}

void CommunicationWatchdog::updateTimingFor(DetectState newValue)
{
    switch (newValue) {
    case DetectState::none:
    case DetectState::suspension:
        releaseTimer();
        break;
    case DetectState::normal:
        // Also when started while paused: the watchdog then runs out although it ignores records.
        startInterruptTimer();
        break;
    case DetectState::interrupt:
        setSuspensionTimer();
        break;
    }
}

void CommunicationWatchdog::startInterruptTimer()
{
    if (!interruptTimer_)
        interruptTimer_ = scheduleInterruptTimer(INTERRUPT_TIMEOUT);
}

void CommunicationWatchdog::resetInterruptTimer()
{
    if (state() != DetectState::normal && state() != DetectState::interrupt)
        return;
    release(suspensionTimer_);
    // A record moves the start of the silence on; the timer that counts it is moved on when it comes
    // due, not replaced, so that the records of a flood cost no timer each.
    lastRecord_ = now();
    if (!interruptTimer_ || !interruptTimer_->isValid())
        interruptTimer_ = scheduleInterruptTimer(INTERRUPT_TIMEOUT);
}

foundation::TimerRef CommunicationWatchdog::scheduleInterruptTimer(foundation::Seconds interval)
{
    return scheduleTimer(interval, [this, armedAt = now()] { interruptUnlessARecordCame(armedAt); });
}

void CommunicationWatchdog::interruptUnlessARecordCame(foundation::Seconds armedAt)
{
    const foundation::Seconds silenceLeft = lastRecord_ + INTERRUPT_TIMEOUT - now();
    if (lastRecord_ > armedAt && silenceLeft > 0) {
        interruptTimer_ = scheduleInterruptTimer(silenceLeft);
        return;
    }
    setState(DetectState::interrupt);
}

void CommunicationWatchdog::releaseTimer()
{
    release(interruptTimer_);
    release(suspensionTimer_);
}

void CommunicationWatchdog::setSuspensionTimer()
{
    if (!suspensionTimer_)
        suspensionTimer_ = scheduleTimer(SUSPENSION_TIMEOUT, [this] { setState(DetectState::suspension); });
}

} // namespace tolvane
