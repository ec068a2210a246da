/*
 * Feeds terminal command lines to one vehicle unit and compares each reply and each logged line.
 * The rows share the unit's state: `clear` logs that the silence fault is off, and power commands
 * log the state names they set.
 */
#include "vehicle-sim/CommandLine.h"
#include "vehicle-sim/VehicleUnit.h"

#include "foundation/VirtualTime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A command typed into the unit's terminal shows there twice: as what it did to the car, logged by
// the unit, and as its reply. A command that is refused changes nothing and logs nothing.
TEST(UnitCommandsTest, EveryCommandThatChangesTheCarLogsWhatItDid)
{
    struct Row {
        const char* command;
        const char* reply;
        std::vector<std::string> logged;
    };
    const Row rows[] = {
        {"scenario park-out", "ok", {"scenario park-out"}},
        {"fault silence", "ok", {"fault silence on"}},
        {"clear", "ok", {"fault silence off"}},
        {"halt OBSTACLE", "ok", {"halt OBSTACLE"}},
        {"resume", "ok", {"resume"}},
        {"obstacle FRONT_RIGHT_SIDE SHORT", "ok", {"obstacle FRONT_RIGHT_SIDE SHORT"}},
        {"obstacle FRONT_RIGHT_SIDE NONE", "ok", {"obstacle FRONT_RIGHT_SIDE NONE"}},
        {"obstacle clear", "ok", {"obstacle clear"}},
        {"moving on", "ok", {"moving on"}},
        {"moving off", "ok", {"moving off"}},
        {"power off", "ok", {"power poweredOff"}},
        {"power on", "ok", {"power poweredOn"}},
        {"obstacle FRONT_LEFT MOST_LONG", "the sensor at FRONT_LEFT does not reach MOST_LONG (only the centre sensors do)", {}},
        {"moving sideways", "usage: moving on|off", {}},
        {"halt NOT_A_CAUSE", "no halt for cause 'NOT_A_CAUSE' (a cause's name, e.g. OBSTACLE)", {}},
    };
    // The unit works in a temporary folder of its own.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    foundation::VirtualTime time;
    std::vector<std::string> lines;
    vehiclesim::VehicleUnit::Options options;
    options.directory = folder.path().toStdString();
    options.log = [&lines](const std::string& line) { lines.push_back(line); };
    vehiclesim::VehicleUnit unit(time.mainLoop(), options);
    for (const Row& row : rows) {
        // The log is emptied before each row so that each row sees only the lines its own command
        // logged.
        lines.clear();
        // An empty reply means the command ends the unit. It becomes a text that no row expects,
        // so such a command fails its row.
        EXPECT_EQ(vehiclesim::runCommand(unit, row.command).value_or("(the unit ends)"), row.reply) << row.command;
        EXPECT_EQ(lines, row.logged) << row.command;
    }
}

} // namespace
