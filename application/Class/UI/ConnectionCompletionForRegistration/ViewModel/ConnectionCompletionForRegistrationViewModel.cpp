/*
 * Supports the screen that confirms the unit being registered. loadDevice publishes the shared
 * terminal's name as the device view, then withdraws events E018 and E019 from the current run.
 * registerCar reports a statistics event and opens registration. disconnectTerminal shuts the
 * terminal down only when one is present.
 */
#include "Class/UI/ConnectionCompletionForRegistration/ViewModel/ConnectionCompletionForRegistrationViewModel.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UsageStatistics.h"
#include "Class/Run/RunEnd.h"

namespace tolvane::app {

ConnectionCompletionForRegistrationViewModel::ConnectionCompletionForRegistrationViewModel(BaseViewModelInjection injection)
    : BaseViewModel(std::move(injection))
{
}

void ConnectionCompletionForRegistrationViewModel::loadDevice()
{
    const auto terminal = TerminalStore::shared()->terminal();
    // With no terminal, nothing is published and the run's events are left as they are.
    if (!terminal)
        return;
    action.send(Action{Action::setDeviceView{terminal->name()}});
    const RunHandle run = runEnd->currentRun();
    run.withdraw(EventCode::E018, RunHandle::CarName::none);
    run.withdraw(EventCode::E019, RunHandle::CarName::none);
}

void ConnectionCompletionForRegistrationViewModel::registerCar()
{
    sendStatisticsEvent("tirmalunesko/bangdingcheliang/xiayibu");
    transitionManager->showRegistration();
}

void ConnectionCompletionForRegistrationViewModel::disconnectTerminal()
{
    const auto store = TerminalStore::shared();
    if (store->terminal())
        store->shutdownTerminal([] {});
}

} // namespace tolvane::app
