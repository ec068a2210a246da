/*
 * Picks the protocol string for accessories that name none of their own: the environment setting's
 * text when set, else the built-in default.
 */
#include "accessory/AccessoryProtocol.h"

namespace accessory {

const foundation::EnvironmentSetting<std::optional<std::string>>& protocolSetting()
{
    static const auto setting =
        foundation::EnvironmentSetting<std::optional<std::string>>::nonEmptyText("TOLVANE_ACCESSORY_PROTOCOL", "a protocol string");
    return setting;
}

std::string defaultProtocolString()
{
    return protocolSetting().value().value_or("com.tolvane.control.protocol1");
}

} // namespace accessory
