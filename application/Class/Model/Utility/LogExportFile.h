#pragma once

#include "foundation/EnvironmentSetting.h"

#include <optional>
#include <string>

namespace tolvane::app {

// TOLVANE_LOG_EXPORT_FILE: the file the logs are exported to instead of the documents folder's; an
// empty one is refused.
const foundation::EnvironmentSetting<std::optional<std::string>>& logExportFileSetting();

} // namespace tolvane::app
