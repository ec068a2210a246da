/*
 * Checks the vehicle simulator's command line: the usage text that usage() returns, and how
 * readArguments() fills a StartRequest or refuses the arguments. The help tests cut single entries
 * out of the usage text with entry(), which relies on its layout: an entry starts on a line
 * indented two spaces and goes on over lines indented three or more. readArguments() gives
 * std::nullopt when it accepts the arguments and the refusal text otherwise, and the tests compare
 * that text in full.
 */
#include "vehicle-sim/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The text of one entry of the help: from its name to the next entry or heading.
std::string entry(const std::string& help, const std::string& name)
{
    // The newline and two spaces tie the name to the start of an entry line. The name only has to
    // be a prefix of that line, so a name with trailing spaces matches only an entry whose name
    // ends there.
    const auto start = help.find("\n  " + name);
    if (start == std::string::npos)
        return {};
    // The search starts past the entry's first character, so end lands on the newline that closes
    // its first line. Each following line that opens with three spaces extends the entry. In "\n
    // clear   Empties\n      the list\n  quit", the entry runs through "the list\n" and stops
    // before "  quit".
    auto end = start + 1;
    do
        end = help.find('\n', end + 1);
    while (end != std::string::npos && help.compare(end + 1, 3, "   ") == 0);
    // The length end - start keeps the closing newline. With no later newline, the entry runs to
    // the end of the text.
    return help.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

TEST(CommandLineTest, TheHelpShowsAnExampleOfEveryRoadAndEndsWithANewline)
{
    const std::string help = vehiclesim::usage();
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    // Road names are searched only from this heading on, so an entry of the same name above the
    // heading cannot satisfy them.
    const std::string answers = help.substr(help.find("How the car answers the phone"));
    for (const char* option : {"--sensing SECONDS", "--keep-session SECONDS", "--control-timeout SECONDS"}) {
        const std::string text = entry(help, option);
        ASSERT_FALSE(text.empty()) << option;
        // Each option's entry must carry a worked invocation somewhere in its lines.
        EXPECT_NE(text.find("e.g. vehicle-sim"), std::string::npos) << text;
    }
    // The two spaces after "end" keep it from matching the entry "end half-way", which also begins
    // with end.
    for (const char* road : {"start switch", "plan choice", "direction switch", "interrupt", "resume", "end half-way", "sonar", "end  ",
                             "session end"}) {
        const std::string text = entry(answers, road);
        ASSERT_FALSE(text.empty()) << road;
        EXPECT_NE(text.find("e.g. vehicle-sim"), std::string::npos) << text;
    }
}

// Every command the unit reads is in the help with its arguments, its text in a column of its own.
TEST(CommandLineTest, TheHelpListsEveryCommand)
{
    const std::string help = vehiclesim::usage();
    const std::string commands = help.substr(help.find("Commands on standard input"));
    for (const char* synopsis : {"scenario KIND", "fault NAME [on|off]", "clear", "halt CAUSE", "stop CAUSE", "resume",
                                 "obstacle POSITION BAND", "moving on|off", "garbage [BYTES]", "flood MIB [garbage]", "drop", "power on|off", "quit"}) {
        const std::string text = entry(commands, synopsis);
        ASSERT_FALSE(text.empty()) << synopsis;
        // The text must start at column 28 whatever the synopsis length. For "clear" the search
        // starts at 2 + 5 = 7, just past the indent and synopsis, and the first non-space must be
        // at 28.
        EXPECT_EQ(text.find_first_not_of(' ', 2 + std::string(synopsis).size()), 28u) << text;
    }
    // The obstacle example sits on a continuation line indented to that same column.
    EXPECT_NE(entry(commands, "obstacle").find("\n                            \"obstacle FRONT_RIGHT_SIDE SHORT\""), std::string::npos);
}

// A mistyped option is refused with its reason alone, never with the usage under it.
TEST(CommandLineTest, AnArgumentThatIsNoOptionOrNoValueOfItsOptionIsRefusedWithItsReason)
{
    struct Row {
        std::vector<std::string> arguments;
        std::string refusal;
    };
    // Each refusal is the whole returned text, and values are quoted as given, so an empty value
    // shows as ''. The seconds bounds are strict: 0 and 3600 are both refused. In the --quiet
    // --drive row, --drive is the last argument and has no value to take.
    const Row rows[] = {
        {{"--drve", "25"}, "unknown option '--drve'"},
        {{"-scenario", "park-out"}, "unknown option '-scenario'"},
        {{"park-out"}, "unknown option 'park-out'"},
        {{"--quiet", "--drive"}, "--drive wants a value after it"},
        {{"--scenario", "park-ot"}, "--scenario wants park-in, park-out or forward-backward, not 'park-ot'"},
        {{"--scenario", ""}, "--scenario wants park-in, park-out or forward-backward, not ''"},
        {{"--drive", "25s"}, "--drive wants seconds above 0 and below an hour, not '25s'"},
        {{"--sensing", "0"}, "--sensing wants seconds above 0 and below an hour, not '0'"},
        {{"--keep-session", "3600"}, "--keep-session wants seconds above 0 and below an hour, not '3600'"},
        {{"--control-timeout", "nan"}, "--control-timeout wants seconds above 0 and below an hour, not 'nan'"},
        {{"--dead-man", ""}, "--dead-man wants seconds above 0 and below an hour, not ''"},
        {{"--at", "fault silence"}, "--at wants SECONDS:COMMAND, not 'fault silence'"},
        {{"--at", ":drop"}, "--at wants SECONDS:COMMAND, not ':drop'"},
        {{"--at", "-1:drop"}, "--at wants SECONDS:COMMAND, not '-1:drop'"},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh request, so one row's partial reading cannot carry into the next.
        vehiclesim::StartRequest request;
        EXPECT_EQ(vehiclesim::readArguments(row.arguments, request), row.refusal) << row.refusal;
    }
}

TEST(CommandLineTest, EveryOptionIsTakenAsWritten)
{
    vehiclesim::StartRequest request;
    // nullopt here means every argument was accepted.
    EXPECT_EQ(vehiclesim::readArguments({"--dir",
                                         "/run/units",
                                         "--serial",
                                         "VIN0002",
                                         "--name",
                                         "Unit",
                                         "--scenario",
                                         "park-out",
                                         "--drive",
                                         "25",
                                         "--sensing",
                                         "40",
                                         "--keep-session",
                                         "15",
                                         "--control-timeout",
                                         "5",
                                         "--dead-man",
                                         "0.5",
                                         "--blinker-registration",
                                         "--quiet",
                                         "--at",
                                         "5:fault silence",
                                         "--at",
                                         "0:drop"},
                                        request),
              std::nullopt);
    const auto& options = request.options;
    EXPECT_EQ(options.directory, "/run/units");
    EXPECT_EQ(options.serialNumber, "VIN0002");
    EXPECT_EQ(options.name, "Unit");
    EXPECT_EQ(options.scenario, vehiclesim::ScenarioKind::parkOut);
    // --drive is read in seconds and stored as a distance: 25 becomes 250.
    EXPECT_EQ(options.distance, 250);
    EXPECT_EQ(options.sensing, 40.0);
    // --keep-session is stored as the time kept after a park-in.
    EXPECT_EQ(options.sessionEndAfterParkIn, 15.0);
    EXPECT_EQ(options.controlTimeout, 5.0);
    EXPECT_EQ(options.deadManInterval, 0.5);
    EXPECT_TRUE(options.blinkerRegistration);
    EXPECT_TRUE(request.quiet);
    // --at may repeat, and its entries keep argument order, not time order, so the 5-second one
    // comes first.
    ASSERT_EQ(request.scheduled.size(), 2u);
    EXPECT_EQ(request.scheduled[0].seconds, 5.0);
    EXPECT_EQ(request.scheduled[0].command, "fault silence");
    EXPECT_EQ(request.scheduled[1].seconds, 0.0);
    EXPECT_EQ(request.scheduled[1].command, "drop");
    EXPECT_FALSE(request.help);
}

TEST(CommandLineTest, HelpStopsTheReadingWhereverItComes)
{
    vehiclesim::StartRequest request;
    // -h ends the reading with success and sets help, even though an unknown option follows it.
    EXPECT_EQ(vehiclesim::readArguments({"--quiet", "-h", "--drve"}, request), std::nullopt);
    EXPECT_TRUE(request.help);
}

} // namespace
