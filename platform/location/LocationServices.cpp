/*
 * Holds the process-wide position source and permission, each in a ProcessWide made by its factory
 * on first get and replaceable through install.
 */
#include "location/LocationServices.h"

#include "location/Authorization.h"
#include "location/QtPositionSource.h"

#include "foundation/ProcessWide.h"


namespace location {
namespace {

foundation::ProcessWide<IPositionSource>& processSource()
{
    // A non-empty TOLVANE_NMEA_LOG picks the replay of that log; otherwise the geoclue2 provider
    // is made, unavailable where none exists.
    static foundation::ProcessWide<IPositionSource> source([]() -> std::shared_ptr<IPositionSource> {
        if (const auto log = nmeaLogSetting().valueOrDefault())
            return QtPositionSource::nmeaReplay(*log);
        return QtPositionSource::provider("geoclue2");
    });
    return source;
}

foundation::ProcessWide<Authorization>& processAuthorization()
{
    // The environment settings are read when the permission is first needed, not at start-up.
    static foundation::ProcessWide<Authorization> authorization([] { return Authorization::fromEnvironment(); });
    return authorization;
}

} // namespace

const foundation::EnvironmentSetting<std::optional<std::string>>& nmeaLogSetting()
{
    static const auto setting =
        foundation::EnvironmentSetting<std::optional<std::string>>::nonEmptyText("TOLVANE_NMEA_LOG", "an NMEA log's path");
    return setting;
}

std::shared_ptr<IPositionSource> positionSource()
{
    return processSource().get();
}

std::shared_ptr<IPositionSource> setPositionSource(std::shared_ptr<IPositionSource> source)
{
    return processSource().install(std::move(source));
}

std::shared_ptr<Authorization> authorization()
{
    return processAuthorization().get();
}

std::shared_ptr<Authorization> setAuthorization(std::shared_ptr<Authorization> authorization)
{
    // As with the source, this returns what install returns for the permission it replaces.
    return processAuthorization().install(std::move(authorization));
}

} // namespace location
