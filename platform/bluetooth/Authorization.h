#pragma once

#include "foundation/EnumCases.h"

#include <array>

namespace bt {

// Whether this application may use Bluetooth, with the platform's raw values. Only `allowedAlways`
// lets the application talk to the vehicle.
#define BT_AUTHORIZATIONS(X) \
    X(notDetermined, 0) \
    X(restricted, 1) \
    X(denied, 2) \
    X(allowedAlways, 3)

enum class Authorization : int {
    BT_AUTHORIZATIONS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace bt

FOUNDATION_ENUM_CASES(bt::Authorization, BT_AUTHORIZATIONS)
