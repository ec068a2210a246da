/*
 * Keeps at most one posted cause. raise withdraws the previous cause before adding the new one and
 * records it. Any move to normal or none withdraws it through stateWillChange.
 */
#include "Internal/Model/DetectAbnormal/DisplayIdCauseDetector.h"

#include "Internal/Model/InternalCause.h"

namespace tolvane {

DisplayIdCauseDetector::DisplayIdCauseDetector(std::shared_ptr<IInternalCautionData> cautionData,
                                               std::string_view interruptLine, std::source_location origin)
    : BaseDetectAbnormal(std::move(cautionData)), interruptLine_(interruptLine), origin_(origin)
{
}

void DisplayIdCauseDetector::startDetect()
{
    stopsOnly_ = false;
    BaseDetectAbnormal::startDetect();
}

void DisplayIdCauseDetector::startDetectForStops()
{
    if (state() != DetectState::none)
        return;
    BaseDetectAbnormal::startDetect();
    // The flag is set only when the detector was stopped, so a detector already running keeps
    // taking every cause.
    stopsOnly_ = true;
}

void DisplayIdCauseDetector::raise(InternalCause cause)
{
    // In stops-only mode a cause whose display id is not STOP is not posted, and the move to
    // normal also withdraws any cause still held.
    if (stopsOnly_ && displayId(cause) != RequiredDisplayId::STOP) {
        setState(DetectState::normal);
        return;
    }
    removeLastCause();
    cautionData().addCause(cause);
    lastCause_ = cause;
    setState(DetectState::interrupt);
}

void DisplayIdCauseDetector::stateWillChange(DetectState newValue)
{
    switch (newValue) {
    case DetectState::none:
    case DetectState::normal:
        removeLastCause();
        break;
    case DetectState::interrupt:
        logStateChange(interruptLine_, origin_);
        break;
    case DetectState::suspension:
        break;
    }
}

void DisplayIdCauseDetector::removeLastCause()
{
    if (lastCause_)
        cautionData().removeCause(*lastCause_);
    lastCause_.reset();
}

} // namespace tolvane
