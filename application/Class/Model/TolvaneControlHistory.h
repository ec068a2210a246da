#pragma once

#include "foundation/Clock.h"

#include <chrono>
#include <optional>
#include <string>

namespace tolvane::app {

// One row of the history: one run of the parking flow.
struct TolvaneControlHistory {
    // Time of the latest close write.
    std::optional<foundation::Date> closeDate = {};
    // `CarID` of the run's car.
    std::optional<std::string> deviceId = {};
    std::optional<std::string> carName = {};
    // Raw value of the latest close reason; empty for none.
    std::string eventCode = {};
    // Upper-case UUID text.
    std::string id = {};
    foundation::Date launchDate = {};
    std::string sdkVersion = {};
    // Identifier of the device's zone at the latest write.
    std::string timeZone = {};

    // What the clock read at `launchDate` in the row's own zone (the device's when the row names no
    // known zone), to the second; none where the zone cannot be loaded. The history is sorted by it,
    // so runs in different zones sort by their local clock digits, and runs launched within one
    // second tie.
    std::optional<std::chrono::local_seconds> localLaunchTime() const;

    bool operator==(const TolvaneControlHistory&) const = default;
};

} // namespace tolvane::app
