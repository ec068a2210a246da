/*
 * Builds Terminal objects from the connected accessories the manager reports. getFetchList makes
 * one for each accessory that has a serial number and a supported protocol.
 * getTarminalWithTargetUDID makes the one whose serial equals the given udid. Each terminal gets
 * the subclass's terminalDelegate, so its stream events reach the store.
 */
#include "Class/Model/Terminal/TerminalStoreBase.h"

#include "Class/Model/Utility/LogManager.h"

#include "accessory/AccessoryManager.h"
#include "foundation/LogText.h"
#include "foundation/StandardOutput.h"

namespace tolvane::app {

TerminalStoreBase::TerminalStoreBase(std::shared_ptr<accessory::AccessoryManager> manager) : manager(std::move(manager)) {}

std::vector<std::shared_ptr<Terminal>> TerminalStoreBase::getFetchList(const std::set<std::string>& matching)
{
    const auto accessories = manager->connectedAccessories();
    LogManager::print("Fetched accessories.", LogLevel::debug,
                      {.values = {{"Count", accessories.size()}}, .function = "getFetchList(matching:)"});
    std::vector<std::shared_ptr<Terminal>> terminals;
    for (const auto& accessory : accessories) {
        // Accessories without a serial number are skipped and never listed.
        if (accessory->serialNumber().empty())
            continue;
        LogManager::print("Fetched accessory information.", LogLevel::information,
                          {.values = {{"Accessories", accessory->description()}}, .function = "getFetchList(matching:)"});
        // Protocols are tried in the accessory's own order and the first match wins; break keeps
        // it to one terminal per accessory. Each protocol tried up to that match is written to
        // standard output.
        for (const auto& protocol : accessory->protocolStrings()) {
            foundation::writeToStandardOutput("FOUND PROTOCOL: " + foundation::escapedLogText(protocol) + "\n");
            if (!matching.contains(protocol))
                continue;
            auto terminal = Terminal::make(manager, accessory, protocol);
            terminal->setDelegate(terminalDelegate());
            terminals.push_back(std::move(terminal));
            break;
        }
    }
    return terminals;
}

std::shared_ptr<Terminal> TerminalStoreBase::getTarminalWithTargetUDID(const std::string& udid,
                                                                       const std::set<std::string>& matching)
{
    for (const auto& accessory : manager->connectedAccessories()) {
        // An empty serial never matches, even when udid is empty.
        if (accessory->serialNumber().empty() || accessory->serialNumber() != udid)
            continue;
        for (const auto& protocol : accessory->protocolStrings()) {
            if (!matching.contains(protocol))
                continue;
            auto terminal = Terminal::make(manager, accessory, protocol);
            terminal->setDelegate(terminalDelegate());
            return terminal;
        }
    }
    // This is null when no connected accessory has that serial together with a supported protocol.
    return nullptr;
}

} // namespace tolvane::app
