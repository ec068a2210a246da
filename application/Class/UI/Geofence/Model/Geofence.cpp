/*
 * Decides how close a position is to the radio towers listed in the bundled radio_towers.json. On
 * every call, locationStatus reads and decodes the list through loadAreas. classify then measures
 * the distance to each tower with the injected distance function and sorts it into a zone, and the
 * smallest, worst, zone wins. A missing, unreadable or undecodable file is logged where possible
 * and stops the program.
 */
#include "Class/UI/Geofence/Model/Geofence.h"

#include "Class/Model/Utility/LogManager.h"

#include "foundation/Bundle.h"
#include "foundation/FatalError.h"
#include "location/LocationManager.h"

#include <QFile>

#include <algorithm>

namespace tolvane::app {
namespace {

constexpr const char* sourceFile = "TolvaneIntegrationApp/Geofence";
constexpr unsigned missingResourceLine = 58;
constexpr unsigned undecodableResourceLine = 54;

} // namespace

Geofence::Geofence(Distance distance) : locationManager(std::make_shared<location::LocationManager>()), distance_(std::move(distance))
{
    locationManager->setDesiredAccuracy(location::LocationManager::accuracyHundredMeters);
}

std::vector<Area> Geofence::loadAreas() const
{
    loopChecker_.check(typeid(*this));
    const auto bundle = foundation::Bundle::main();
    // Both a missing main bundle and a missing resource leave the path empty, and an empty path
    // takes the same stop.
    const auto path = bundle ? bundle->pathForResource("radio_towers", "json") : std::nullopt;
    if (!path)
        foundation::fatalError("", sourceFile, missingResourceLine);
    QFile file(QString::fromStdString(*path));
    if (!file.open(QIODevice::ReadOnly)) {
        LogManager::print("radio_towers.json cannot be read: " + file.errorString().toStdString(), LogLevel::error);
        foundation::fatalError("", sourceFile, undecodableResourceLine);
    }
    const QByteArray text = file.readAll();
    // The bytes are decoded straight from the buffer; QByteArray's signed size is cast to size_t
    // for the string_view.
    AreaList list = AreaList::decode(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    if (!list.isValid()) {
        LogManager::print("radio_towers.json does not decode: " + list.error, LogLevel::error);
        foundation::fatalError("", sourceFile, undecodableResourceLine);
    }
    return std::move(list.areas);
}

std::vector<LocationStatus> Geofence::classify(const location::Location& location, const std::vector<Area>& areas) const
{
    loopChecker_.check(typeid(*this));
    std::vector<LocationStatus> statuses;
    statuses.reserve(areas.size());
    for (const Area& area : areas) {
        const double d = distance_(location, {area.location.latitude, area.location.longitude});
        // With warning 500 and caution 100, a distance under 400 is a warning, 400 up to under 600
        // is a caution, and 600 or more is safe.
        const double lower = area.threshold.warning - area.threshold.caution;
        const double upper = area.threshold.warning + area.threshold.caution;
        // A distance that is not a number fails both comparisons and counts as safe.
        if (d < lower)
            statuses.push_back(LocationStatus::warningArea);
        else if (d < upper)
            statuses.push_back(LocationStatus::cautionArea);
        else
            statuses.push_back(LocationStatus::safetyArea);
    }
    return statuses;
}

LocationStatus Geofence::locationStatus(const location::Location& location) const
{
    loopChecker_.check(typeid(*this));
    const std::vector<LocationStatus> statuses = classify(location, loadAreas());
    // An empty tower list has no minimum to take, so it reports failedGPSArea.
    if (statuses.empty())
        return LocationStatus::failedGPSArea;
    // The cases are ordered worst first (warningArea 0, cautionArea 1, safetyArea 2), so the
    // smallest status is the worst zone over all the towers.
    return *std::min_element(statuses.begin(), statuses.end());
}

} // namespace tolvane::app
