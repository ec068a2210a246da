/*
 * Decides, on the main loop, whether an accessory's arrival or departure should act on the link
 * store, and logs each outcome under the name of the matching accessory delegate callback. An
 * arrival counts only when the application is active, the accessory is present and at least one of
 * its protocol strings is in the store's supported set. A departure counts only when its
 * connection ID equals that of the current terminal's session unit.
 */
#include "Class/Model/Terminal/AccessoryArrivalReaction.h"

#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Utility/LogManager.h"

#include "foundation/LoopChecker.h"

#include <algorithm>
#include <string_view>

namespace tolvane::app {

bool AccessoryArrivalReaction::arrivalCounts(bool applicationIsActive, const accessory::AccessoryRef& accessory)
{
    // The check runs under a fixed name rather than a type, because the class is static and has no
    // instance.
    foundation::LoopChecker::mainLoop().check("AccessoryArrivalReaction");
    constexpr std::string_view function = "accessoryDidConnect(_:)";
    // Inactivity is tested before the null case, so an arrival while inactive is logged at
    // information level even with no accessory, shown as "nil".
    if (!applicationIsActive) {
        LogManager::print("####Skipped(not active) EAAccessoryDidConnect. Extracted accessories from EAAccessoryDidConnect "
                          "notification object.",
                          LogLevel::information,
                          {.values = {{"Accessories", accessory ? accessory->description() : "nil"}}, .function = function});
        return false;
    }
    if (!accessory) {
        LogManager::print("Cannot extracted connected accessory from EAAccessoryDidConnect notification object.",
                          LogLevel::error,
                          {.values = {{"Note", "If this message is called, this process is either not called properly as "
                                               "the observation process for EAAccessoryDidConnect or it is a bug in "
                                               "ExternalAccessory."}},
                           .function = function});
        return false;
    }
    LogManager::print("Extracted accessories from EAAccessoryDidConnect notification object.", LogLevel::information,
                      {.values = {{"Accessories", accessory->description()}}, .function = function});
    const auto& supported = TerminalStore::supportedAccessoryProtocols();
    const auto& protocols = accessory->protocolStrings();
    // One supported protocol is enough, and an accessory with an empty protocol list never counts.
    if (std::ranges::any_of(protocols, [&](const auto& protocol) { return supported.contains(protocol); }))
        return true;
    LogManager::print("This accessory is not yet authenticated.", LogLevel::information, {.function = function});
    return false;
}

bool AccessoryArrivalReaction::departureEndsSession(const std::shared_ptr<Terminal>& current,
                                                    const accessory::AccessoryRef& accessory)
{
    foundation::LoopChecker::mainLoop().check("AccessoryArrivalReaction");
    constexpr std::string_view function = "accessoryDidDisconnect(_:)";
    if (!accessory)
        return false;
    // A missing terminal, session or session unit leaves nothing to match, so the departure is
    // logged at debug level and ignored.
    const auto session = current ? current->session() : nullptr;
    const auto& unit = session ? session->accessory() : nullptr;
    if (unit && unit->connectionID() == accessory->connectionID()) {
        LogManager::print("Close terminal on notified EAAccessoryDidDisconnect.", LogLevel::information,
                          {.values = {{"Accessory", accessory->description()}}, .function = function});
        return true;
    }
    LogManager::print("Received EAAccessoryDidDisconnect.", LogLevel::debug,
                      {.values = {{"Accessory", accessory->description()}}, .function = function});
    return false;
}

} // namespace tolvane::app
