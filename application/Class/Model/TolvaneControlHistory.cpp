/*
 * Turns a history row's launch date into local clock time in its zone.
 */
#include "Class/Model/TolvaneControlHistory.h"

#include "foundation/TimeZone.h"

namespace tolvane::app {

std::optional<std::chrono::local_seconds> TolvaneControlHistory::localLaunchTime() const
{
    // An unknown or empty zone identifier falls back to the device's current zone.
    const auto zone = foundation::TimeZone::fromIdentifier(timeZone).value_or(foundation::TimeZone::current());
    const auto local = zone.localTime(launchDate);
    if (!local)
        return std::nullopt;
    return std::chrono::floor<std::chrono::seconds>(*local);
}

} // namespace tolvane::app
