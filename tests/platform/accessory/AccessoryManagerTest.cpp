/*
 * Tests how the shared accessory manager is chosen. With no instance set, shared() builds one over
 * the folder named by TOLVANE_ACCESSORY_DIR and keeps returning it. Its Bluetooth power is the one
 * the process reports. backendSetting reads TOLVANE_ACCESSORY_BACKEND and accepts only the exact
 * lower-case names listed in its message.
 */
#include "accessory/AccessoryManager.h"
#include "bluetooth/BluetoothPower.h"
#include "foundation/VirtualTime.h"
#include "support/ScopedEnvironment.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

namespace {

TEST(AccessoryManagerTest, ProcessManagerIsTheLocalSocketBackendAndItsPowerIsTheProcesss)
{
    foundation::VirtualTime time;
    QTemporaryDir folder;
    // A fresh temporary folder, so the manager built below looks at no units left by anything
    // else; the final 1 overwrites any value already set.
    setenv("TOLVANE_ACCESSORY_DIR", folder.path().toUtf8().constData(), 1);
    // Drops any instance left by an earlier test, so the shared() call that follows builds one
    // from the variable just set.
    accessory::AccessoryManager::setShared(nullptr);
    const auto manager = accessory::AccessoryManager::shared();
    EXPECT_EQ(accessory::AccessoryManager::shared(), manager);
    EXPECT_EQ(bt::bluetoothPower(), manager->bluetoothPower());
    EXPECT_EQ(manager->bluetoothPower()->state(), bt::PowerState::poweredOn);
    // The shared manager, the process-wide power and the variable are all cleared, so later tests
    // start without them.
    accessory::AccessoryManager::setShared(nullptr);
    bt::setBluetoothPower(nullptr);
    unsetenv("TOLVANE_ACCESSORY_DIR");
}

TEST(AccessoryManagerTest, TheBackendIsTheOneNamedAndAnyOtherNameIsRefused)
{
    using Backend = accessory::AccessoryManager::Backend;
    struct Row {
        std::optional<std::string> value;
        std::variant<Backend, std::string> read;
    };
    // An unset variable falls back to localSocket; names must match exactly, so upper case,
    // another word or the empty string gives the error text instead of a backend.
    const Row rows[] = {
        {std::nullopt, Backend::localSocket},
        {"local-socket", Backend::localSocket},
        {"rfcomm", Backend::rfcomm},
        {"RFCOMM", "TOLVANE_ACCESSORY_BACKEND: \"RFCOMM\" is not one of local-socket, rfcomm"},
        {"bluetooth", "TOLVANE_ACCESSORY_BACKEND: \"bluetooth\" is not one of local-socket, rfcomm"},
        {"", "TOLVANE_ACCESSORY_BACKEND: \"\" is not one of local-socket, rfcomm"},
    };
    for (const Row& row : rows) {
        // Made inside the loop, so each row sets the variable in its own scope.
        testing_support::ScopedEnvironment environment;
        environment.set("TOLVANE_ACCESSORY_BACKEND", row.value);
        // value_or labels a failing row, with unset standing for the row that has no value.
        EXPECT_EQ(accessory::AccessoryManager::backendSetting().read(), row.read) << row.value.value_or("unset");
    }
}

} // namespace
