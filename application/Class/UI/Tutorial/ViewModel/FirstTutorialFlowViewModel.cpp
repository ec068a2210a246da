#include "Class/UI/Tutorial/ViewModel/FirstTutorialFlowViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UsageStatistics.h"
#include "Class/Model/UserDefaultsKey.h"

#include "foundation/UserDefaults.h"

namespace tolvane::app {

void FirstTutorialFlowViewModel::onTapStartButton()
{
    sendStatisticsEvent(START_STATISTICS_KEY);
    auto defaults = foundation::UserDefaults::standard();
    defaults->setBool(rawValue(UserDefaultsKey::shouldShowFirstTutorialSkipButton), false);
    defaults->setBool(rawValue(UserDefaultsKey::shouldShowFirstTutorial), false);
    // Opened from the menu during a run, the tutorial starts the run over: the run's end closes the
    // link of a run that went on with the car, after the car heard it; before that, the unit must
    // see the phone link anew too.
    showScreenAfterTutorial();
    if (const auto store = TerminalStore::shared(); store->terminal() || store->targetTerminalUdid())
        store->shutdownTerminal([] {});
}

void FirstTutorialFlowViewModel::showScreenAfterTutorial()
{
    const auto cars = CarRecordStore::shared().loadCarRecords();
    if (cars && !cars->empty())
        transitionManager->showConnectionConfirmation();
    else
        transitionManager->showFirstRegistration();
}

} // namespace tolvane::app
