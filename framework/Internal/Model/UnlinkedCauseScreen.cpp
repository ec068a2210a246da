/*
 * While the link is closed, shows the standing cause's screen, and shows it again each time the
 * caution store raises a cause. startWatching first drops any earlier subscription, so calling it
 * twice still leaves one. stopWatching drops it.
 */
#include "Internal/Model/UnlinkedCauseScreen.h"

#include "Internal/Model/IInternalCautionData.h"
#include "Internal/Model/TopCauseScreen.h"
#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace tolvane {

UnlinkedCauseScreen::UnlinkedCauseScreen(std::shared_ptr<IInternalCautionData> cautionData,
                                         std::shared_ptr<IInternalDisplayData> displayData)
    : cautionData(std::move(cautionData)), displayData(std::move(displayData))
{
}

void UnlinkedCauseScreen::startWatching()
{
    loopChecker_.check(typeid(*this));
    watch.removeAll();
    showTopCause();
    // Shown once the detector that raised the cause has settled in its new state.
    watch.insert(cautionData->raisedCause().sink([weakSelf = weak_from_this()](const InternalCause&) {
        // The sink holds only a weak pointer, so the subscription does not keep this object alive.
        foundation::RunLoop::main().post(foundation::whileAlive(weakSelf, [](auto& self) { self.showTopCause(); }));
    }));
}

void UnlinkedCauseScreen::stopWatching()
{
    loopChecker_.check(typeid(*this));
    watch.removeAll();
}

void UnlinkedCauseScreen::showTopCause() const
{
    showTopCauseScreen(*cautionData, *displayData);
}

} // namespace tolvane
