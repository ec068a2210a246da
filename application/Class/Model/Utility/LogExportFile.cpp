/*
 * Builds the TOLVANE_LOG_EXPORT_FILE setting once, on its first call, and hands every caller that
 * same instance by reference.
 */
#include "Class/Model/Utility/LogExportFile.h"

namespace tolvane::app {

const foundation::EnvironmentSetting<std::optional<std::string>>& logExportFileSetting()
{
    static const auto setting =
        foundation::EnvironmentSetting<std::optional<std::string>>::nonEmptyText("TOLVANE_LOG_EXPORT_FILE", "a file's path");
    return setting;
}

} // namespace tolvane::app
