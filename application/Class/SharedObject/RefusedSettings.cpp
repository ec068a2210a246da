/*
 * Asks each of ten environment settings for its refusal line and keeps those that have one, in the
 * order of the array.
 */
#include "Class/SharedObject/RefusedSettings.h"

#include "Class/Model/Utility/AppVersionCompare.h"
#include "Class/Model/Utility/LogExportFile.h"

#include "accessory/AccessoryManager.h"
#include "accessory/AccessoryProtocol.h"
#include "accessory/LocalSocketAccessoryManager.h"
#include "foundation/StandardLocations.h"
#include "foundation/SystemLog.h"
#include "location/Authorization.h"
#include "location/LocationServices.h"

#include <optional>

namespace tolvane::app {

std::vector<std::string> refusedSettings()
{
    // An empty optional stands for a taken value and adds no line, so with every value taken the
    // result is empty.
    const std::optional<std::string> refusals[] = {
        foundation::debugLogSetting().refusal(),
        foundation::dataDirectorySetting().refusal(),
        location::Authorization::statusSetting().refusal(),
        location::Authorization::answerSetting().refusal(),
        accessory::AccessoryManager::backendSetting().refusal(),
        accessory::LocalSocketAccessoryManager::directorySetting().refusal(),
        accessory::protocolSetting().refusal(),
        location::nmeaLogSetting().refusal(),
        logExportFileSetting().refusal(),
        AppVersionCompare::lookupServiceSetting().refusal(),
    };
    std::vector<std::string> lines;
    for (const auto& refusal : refusals)
        if (refusal)
            lines.push_back(*refusal);
    return lines;
}

} // namespace tolvane::app
