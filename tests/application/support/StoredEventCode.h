#pragma once

#include "Class/Model/DataController.h"

#include <string>

namespace testing_support {

// The close reason the shared history store holds for the run's row `id`, or "no row".
inline std::string storedEventCode(const std::string& id)
{
    for (const auto& row : tolvane::app::DataController::shared().fetchAllHistories())
        if (row.id == id)
            return row.eventCode;
    return "no row";
}

} // namespace testing_support
