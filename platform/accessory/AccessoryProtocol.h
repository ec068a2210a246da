#pragma once

#include "foundation/EnvironmentSetting.h"

#include <optional>
#include <string>

namespace accessory {

// TOLVANE_ACCESSORY_PROTOCOL: the vehicle unit's protocol string instead of the default one; any
// text but the empty one.
const foundation::EnvironmentSetting<std::optional<std::string>>& protocolSetting();

// The protocol string the setting names, else "com.tolvane.control.protocol1".
std::string defaultProtocolString();

} // namespace accessory
