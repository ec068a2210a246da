/*
 * Runs PowerSupplyBattery over a temporary folder laid out like the kernel's power-supply tree,
 * with one subfolder per supply and one file per attribute. It checks the level reported: a
 * present system battery's capacity as a fraction, 1.0 when there is no such battery, and -1.0
 * when the level cannot be read.
 */
#include "device/PowerSupplyBattery.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// A power-supply folder of its own, shaped as the kernel's.
class PowerSupplyBatteryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    fs::path folder{dir.path().toStdString()};

    void supply(const std::string& name, const std::map<std::string, std::string>& attributes)
    {
        fs::create_directories(folder / name);
        for (const auto& [attribute, value] : attributes)
            std::ofstream(folder / name / attribute) << value << "\n";
    }

    // A new reader is built on each call, so each call reads the folder as it stands then.
    float level() const { return device::PowerSupplyBattery(folder).batteryLevel(); }
};

TEST_F(PowerSupplyBatteryTest, TheSystemBatteryGivesItsCapacityAsAFraction)
{
    supply("AC", {{"type", "Mains"}, {"online", "1"}});
    supply("BAT0", {{"type", "Battery"}, {"present", "1"}, {"capacity", "57"}});
    EXPECT_FLOAT_EQ(level(), 0.57f);
}

TEST_F(PowerSupplyBatteryTest, TheFirstUsableBatteryInNameOrderCounts)
{
    supply("BAT1", {{"type", "Battery"}, {"capacity", "80"}});
    supply("BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "10"}});
    supply("hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "5"}});
    // BAT0 says it is not present and the hidpp supply has Device scope, so BAT1, which has no
    // present file, gives 80 / 100.
    EXPECT_FLOAT_EQ(level(), 0.80f);
}

TEST_F(PowerSupplyBatteryTest, AMachineWithoutABatteryOfItsOwnCountsAsFull)
{
    // An empty folder, with no supplies at all, already reads as full.
    EXPECT_EQ(level(), 1.0f);
    supply("AC", {{"type", "Mains"}, {"online", "1"}});
    supply("BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "3"}});
    supply("hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "5"}});
    EXPECT_EQ(level(), 1.0f);
}

TEST_F(PowerSupplyBatteryTest, NoLevelIsKnownWhenTheBatteryCannotBeRead)
{
    EXPECT_EQ(device::PowerSupplyBattery(folder / "missing").batteryLevel(), -1.0f);
    supply("AC", {{"type", "Mains"}});
    supply("BAT0", {{"type", "Battery"}, {"capacity", "full"}});
    supply("BAT1", {{"type", "Battery"}, {"capacity", "101"}});
    supply("BAT2", {{"type", "Battery"}});
    // A capacity that is a word, one above 100, or one that is missing all leave the level
    // unknown.
    EXPECT_EQ(level(), -1.0f);
}

} // namespace
