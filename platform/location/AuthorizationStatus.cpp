/*
 * Maps each status to its case's name by expanding the status list into switch cases.
 */
#include "location/AuthorizationStatus.h"

namespace location {

std::string_view caseName(AuthorizationStatus status)
{
    switch (status) {
#define LOCATION_CASE(name, raw) \
    case AuthorizationStatus::name: \
        return #name;
        LOCATION_AUTHORIZATION_STATUSES(LOCATION_CASE)
#undef LOCATION_CASE
    }
    // Reached only for a value outside the listed cases, such as a cast raw number.
    return "unknown";
}

} // namespace location
