#pragma once

#include "Internal/Model/RequiredDisplayId.h"
#include "TolvaneFrameworkExport.h"
#include "rx/Publisher.h"

namespace tolvane {

// The screen the application must show.
class TOLVANE_FRAMEWORK_EXPORT IDisplayData {
public:
    virtual ~IDisplayData() = default;
    // Ids sent after subscribing, never the same one twice in a row.
    virtual rx::Publisher<RequiredDisplayId> reqDisplayId() const = 0;
};

} // namespace tolvane
