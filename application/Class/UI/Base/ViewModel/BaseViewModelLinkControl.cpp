/*
 * Opens the selected car's link when no link is up, taking the retry count from the stored
 * settings or from the caller.
 */
#include "Class/UI/Base/ViewModel/BaseViewModelLinkControl.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UserDefaultsValues.h"

#include "foundation/LoopChecker.h"

namespace tolvane::app {

void BaseViewModelLinkControl::startTerminalConnection(int64_t retryCount, bool useStoredRetryCount)
{
    foundation::LoopChecker::mainLoop().check(typeid(BaseViewModelLinkControl));
    auto store = TerminalStore::shared();
    if (store->isConnected())
        return;
    const auto& selected = CarRecordStore::shared().selectedCarRecord;
    // With no car selected, nothing opens and nothing is reported.
    if (!selected)
        return;
    // For example, (0, true) opens with the stored maximum, and (3, false) opens with 3.
    store->open(selected->CarID, TerminalStore::ConnectionOpenPattern::first,
                useStoredRetryCount ? UserDefaultsValues::maximumNumberOfRetryOpenSession() : retryCount);
}

} // namespace tolvane::app
