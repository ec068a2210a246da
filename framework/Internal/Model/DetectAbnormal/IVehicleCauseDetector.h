#pragma once

#include "Internal/Model/DetectAbnormal/IBaseDetectAbnormal.h"

namespace tolvane {

// A detector of the halts and stops the vehicle reports in its own display ids.
class IVehicleCauseDetector : public virtual IBaseDetectAbnormal {
public:
    // Before the phone's start: only the vehicle's stops are taken, which end the run there; its
    // halts wait for the start, as its plan does. `startDetect()` takes every cause again.
    virtual void startDetectForStops() = 0;
};

} // namespace tolvane
