#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace location {

// Whether the application may use the phone's position, with the platform's raw values.
#define LOCATION_AUTHORIZATION_STATUSES(X) \
    X(notDetermined, 0) \
    X(restricted, 1) \
    X(denied, 2) \
    X(authorizedAlways, 3) \
    X(authorizedWhenInUse, 4)

enum class AuthorizationStatus : int32_t {
    LOCATION_AUTHORIZATION_STATUSES(FOUNDATION_ENUM_RAW_CASE)
};

std::string_view caseName(AuthorizationStatus status);

} // namespace location

FOUNDATION_ENUM_CASES(location::AuthorizationStatus, LOCATION_AUTHORIZATION_STATUSES)
