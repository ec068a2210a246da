#pragma once

#include "foundation/EnumCases.h"

#include <optional>
#include <string_view>

namespace vehiclesim {

// Faults the unit keeps up until they are cleared, each with the name the command line gives it.
#define VEHICLESIM_FAULTS(X) \
    X(badChecksum, "bad-checksum")       /* control-state requests carry a wrong checksum */ \
    X(frozenCounter, "frozen-counter")   /* the rolling counter stops */ \
    X(jumpingCounter, "jumping-counter") /* the rolling counter skips values */ \
    X(silence, "silence")                /* nothing is sent */ \
    X(abnormality, "abnormality")        /* the unit reports its error flags */ \
    X(stall, "stall")                    /* the unit stops reading, so the phone's writes back up */

enum class Fault {
    VEHICLESIM_FAULTS(FOUNDATION_ENUM_CASE)
};

std::optional<Fault> faultFromName(std::string_view name);
std::string_view faultName(Fault fault);

} // namespace vehiclesim
