#pragma once

#include "TolvaneFrameworkExport.h"

namespace tolvane {

// Whether the phone's battery is charged enough to start a manoeuvre.
class TOLVANE_FRAMEWORK_EXPORT IBatteryModel {
public:
    virtual ~IBatteryModel() = default;
    // False also when no level is known.
    virtual bool requestCheckBatteryLevel() = 0;
};

} // namespace tolvane
