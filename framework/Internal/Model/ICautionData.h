#pragma once

#include "Internal/Model/CauseId.h"
#include "TolvaneFrameworkExport.h"
#include "rx/Publisher.h"

namespace tolvane {

// The cause of the current halt or stop, as the application sees it.
class TOLVANE_FRAMEWORK_EXPORT ICautionData {
public:
    virtual ~ICautionData() = default;
    // Ids sent after subscribing, never the same one twice in a row.
    virtual rx::Publisher<CauseId> cause() const = 0;
};

} // namespace tolvane
