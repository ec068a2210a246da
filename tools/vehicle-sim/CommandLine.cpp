/*
 * Reads the program's options into a StartRequest, builds the --help text and runs commands from
 * standard input or --at against a VehicleUnit. All commands sit in one table, kCommands.
 * runCommand dispatches through it, and commandHelp and the unknown-command reply list from it, so
 * a new row shows up everywhere. Options that take a value sit in kValueOptions, and each entry
 * pairs the option with a function that stores the value or says what it wants instead. Scenario
 * and fault names come from the X-macro lists, so the help and error texts follow the enums.
 */
#include "vehicle-sim/CommandLine.h"

#include "vehicle-sim/Sonar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <span>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace vehiclesim {
namespace {

// Each X-macro entry expands to its text alone, so both arrays hold the command-line names in the
// lists' declaration order.
#define VEHICLESIM_NAME(name, text) text,
constexpr auto kScenarioNames = std::to_array<std::string_view>({VEHICLESIM_SCENARIOS(VEHICLESIM_NAME)});
constexpr auto kFaultNames = std::to_array<std::string_view>({VEHICLESIM_FAULTS(VEHICLESIM_NAME)});
#undef VEHICLESIM_NAME

// The names joined by `separator`, the last two by `last`.
std::string joined(std::span<const std::string_view> names, std::string_view separator, std::string_view last)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        // Every gap but the last gets `separator`. For {"a","b","c"} with ", " and " or " the
        // result is "a, b or c". One name comes back alone, and an empty span gives "".
        if (i > 0)
            text += i + 1 == names.size() ? last : separator;
        text += names[i];
    }
    return text;
}

// The words after a command's verb; a word not typed is empty.
struct Arguments {
    std::string first;
    std::string second;
};

// A command to a running unit: its verb, how --help shows it and what it does. A reply of none
// ends the unit.
struct Command {
    std::string_view verb;
    std::string_view synopsis;
    std::string_view help;
    // The verb is passed so that one function can serve several verbs: halt and stop share
    // runInterruption, and obstacle and moving share runSonar.
    std::optional<std::string> (*run)(VehicleUnit& unit, std::string_view verb, const Arguments& arguments);
};

std::optional<std::string> runScenario(VehicleUnit& unit, std::string_view, const Arguments& arguments)
{
    // An unknown or missing first word gets a reply that lists every scenario name.
    if (auto kind = scenarioFromName(arguments.first)) {
        unit.startScenario(*kind);
        return "ok";
    }
    return "unknown scenario '" + arguments.first + "' (" + joined(kScenarioNames, ", ", ", ") + ")";
}

std::optional<std::string> runFault(VehicleUnit& unit, std::string_view, const Arguments& arguments)
{
    auto fault = faultFromName(arguments.first);
    // A missing state means "on", so "fault silence" turns that fault on. "fault silence maybe" or
    // an unknown name gets the usage line.
    const std::string state = arguments.second.empty() ? "on" : arguments.second;
    if (!fault || (state != "on" && state != "off"))
        return "usage: fault " + joined(kFaultNames, "|", "|") + " [on|off]";
    unit.setFault(*fault, state == "on");
    return "ok";
}

std::optional<std::string> runClear(VehicleUnit& unit, std::string_view, const Arguments&)
{
    unit.clearFaults();
    return "ok";
}

std::optional<std::string> runInterruption(VehicleUnit& unit, std::string_view verb, const Arguments& arguments)
{
    // Only "halt" and "stop" reach this function, so any verb other than "halt" means stop.
    const auto kind = verb == "halt" ? InterruptionKind::halt : InterruptionKind::stop;
    const auto interruption = interruptionFor(kind, arguments.first);
    // The cause name is unknown, or it names a cause of the other kind, for example a stop cause
    // given to halt.
    if (!interruption)
        return "no " + std::string(verb) + " for cause '" + arguments.first + "' (a cause's name, e.g. " +
               (kind == InterruptionKind::halt ? "OBSTACLE" : "VEHICLE_FAIL_OUT") + ")";
    unit.interrupt(*interruption);
    return "ok";
}

std::optional<std::string> runResume(VehicleUnit& unit, std::string_view, const Arguments&)
{
    unit.resume();
    return "ok";
}

std::optional<std::string> runSonar(VehicleUnit& unit, std::string_view verb, const Arguments& arguments)
{
    // The unit parses the position, band or on/off itself and writes the reply, including any
    // usage text.
    return unit.changeSonar(verb, arguments.first, arguments.second);
}

std::optional<std::string> runGarbage(VehicleUnit& unit, std::string_view, const Arguments& arguments)
{
    size_t length = 3000;
    // With no argument the default 3000 bytes is used. A word that does not start with a number
    // gets the usage line.
    if (!arguments.first.empty() && !(std::istringstream(arguments.first) >> length))
        return "usage: garbage [bytes]";
    unit.sendGarbage(length);
    return "ok";
}

std::optional<std::string> runFlood(VehicleUnit& unit, std::string_view, const Arguments& arguments)
{
    size_t mebibytes = 0;
    // The size must be a whole number above zero, and a second word must be absent or exactly
    // "garbage". For example, "flood 2" asks for 2 << 20 = 2097152 bytes of messages.
    if (!(std::istringstream(arguments.first) >> mebibytes) || mebibytes == 0 ||
        (!arguments.second.empty() && arguments.second != "garbage"))
        return "usage: flood MIB [garbage]";
    unit.flood(arguments.second.empty() ? Flood::Kind::messages : Flood::Kind::garbage, mebibytes << 20);
    return "ok";
}

std::optional<std::string> runDrop(VehicleUnit& unit, std::string_view, const Arguments&)
{
    unit.dropLink();
    return "ok";
}

std::optional<std::string> runPower(VehicleUnit& unit, std::string_view, const Arguments& arguments)
{
    // The argument is required and must match exactly, in lower case.
    if (arguments.first != "on" && arguments.first != "off")
        return "usage: power on|off";
    unit.setBluetoothPower(arguments.first == "on" ? bt::PowerState::poweredOn : bt::PowerState::poweredOff);
    return "ok";
}

std::optional<std::string> runQuit(VehicleUnit&, std::string_view, const Arguments&)
{
    // Returning none, rather than a reply, tells the caller to end the unit.
    return std::nullopt;
}

// Every command, in the order --help and the reply to an unknown command list them.
constexpr Command kCommands[] = {
    {"scenario", "scenario KIND", "the car asks the phone for that start, as --scenario KIND does", runScenario},
    {"fault", "fault NAME [on|off]", "the link shows the fault (names below), or stops showing it", runFault},
    {"clear", "clear", "the link shows no fault", runClear},
    {"halt", "halt CAUSE", "the car halts and says why, e.g. \"halt OBSTACLE\"", runInterruption},
    {"stop", "stop CAUSE", "the car stops and says why until its session ends, e.g.\n\"stop VEHICLE_FAIL_OUT\"",
     runInterruption},
    {"resume", "resume", "the car goes on after a halt or stop", runResume},
    {"obstacle", "obstacle POSITION BAND",
     "the sonar reports an obstacle there until told otherwise (band NONE\n"
     "takes it away; only the centre positions reach MOST_LONG), e.g.\n"
     "\"obstacle FRONT_RIGHT_SIDE SHORT\"; \"obstacle clear\" takes all away",
     runSonar},
    {"moving", "moving on|off", "the sonar reports moving objects, or none", runSonar},
    {"garbage", "garbage [BYTES]", "the car sends that many bytes that are no messages (default 3000)", runGarbage},
    {"flood", "flood MIB [garbage]",
     "the car sends that many MiB of its messages as fast as the phone reads\n"
     "them, each piece saying what the car says then (garbage: bytes that\n"
     "are no messages); its other messages go on between the pieces",
     runFlood},
    {"drop", "drop",
     "the car hangs up and comes back as a new accessory; its manoeuvre\n"
     "stays where it was",
     runDrop},
    {"power", "power on|off", "the phone's Bluetooth power; off also ends the link", runPower},
    {"quit", "quit", "the unit ends", runQuit},
};

// The commands for --help: each synopsis, then its help in a column of its own.
std::string commandHelp()
{
    // Every synopsis is padded with spaces to column 28, or gets one space when it reaches that
    // column. For example, "  obstacle POSITION BAND" (24 characters) gets four spaces.
    constexpr size_t helpColumn = 28;
    std::string text;
    for (const Command& command : kCommands) {
        std::string line = "  " + std::string(command.synopsis);
        line.resize(std::max(helpColumn, line.size() + 1), ' ');
        std::string_view help = command.help;
        // Each newline in the help ends one output line and starts the next one indented to the
        // help column. The text after the last newline is added below.
        for (size_t end; (end = help.find('\n')) != std::string_view::npos; help.remove_prefix(end + 1))
            line += std::string(help.substr(0, end)) + "\n" + std::string(helpColumn, ' ');
        // Every command's entry ends with a single newline.
        text += line + std::string(help) + "\n";
    }
    return text;
}

// Takes an option's value into the request; what the option wants instead, if the value is not it.
using TakeValue = std::string (*)(StartRequest& request, const std::string& value);

// A length of time given on the command line: above 0 and below an hour.
std::string takeSeconds(const std::string& value, const std::function<void(double)>& take)
{
    char* end = nullptr;
    const double seconds = std::strtod(value.c_str(), &end);
    // The whole value must be a number. "4" passes, "4s" is rejected because end stops at 's', and
    // "" parses as 0, which fails the range check. NaN fails the range test too, because every
    // comparison with it is false.
    if (*end != '\0' || !(seconds > 0 && seconds < 3600))
        return "seconds above 0 and below an hour";
    take(seconds);
    // An empty string means the value was taken.
    return {};
}

std::string takeScheduled(StartRequest& request, const std::string& value)
{
    const auto colon = value.find(':');
    char* end = nullptr;
    const double seconds = colon == std::string::npos ? -1 : std::strtod(value.c_str(), &end);
    // The number must end exactly at the colon. "5:fault silence" gives 5 seconds and "fault
    // silence". ":x" fails on colon == 0, "5s:x" fails on the end position, and negative or NaN
    // seconds fail the last test. An empty command after the colon is accepted.
    if (colon == std::string::npos || colon == 0 || end != value.c_str() + colon || !(seconds >= 0))
        return "SECONDS:COMMAND";
    request.scheduled.push_back({seconds, value.substr(colon + 1)});
    return {};
}

// readArguments searches this table in order, matching the option's exact spelling.
const std::pair<std::string_view, TakeValue> kValueOptions[] = {
    {"--dir",
     [](StartRequest& request, const std::string& value) {
         request.options.directory = value;
         return std::string();
     }},
    {"--serial",
     [](StartRequest& request, const std::string& value) {
         request.options.serialNumber = value;
         return std::string();
     }},
    {"--name",
     [](StartRequest& request, const std::string& value) {
         request.options.name = value;
         return std::string();
     }},
    {"--scenario",
     [](StartRequest& request, const std::string& value) {
         const auto kind = scenarioFromName(value);
         if (!kind)
             return joined(kScenarioNames, ", ", " or ");
         request.options.scenario = *kind;
         return std::string();
     }},
    {"--drive",
     [](StartRequest& request, const std::string& value) {
         return takeSeconds(value, [&](double seconds) {
             // The seconds become a number of unit ticks, rounded to the nearest tick and never
             // below 1. A duration under half a tick still drives one tick.
             request.options.distance = std::max(1, static_cast<int>(std::lround(seconds / VehicleUnit::TICK)));
         });
     }},
    {"--sensing",
     [](StartRequest& request, const std::string& value) {
         return takeSeconds(value, [&](double seconds) { request.options.sensing = seconds; });
     }},
    {"--keep-session",
     [](StartRequest& request, const std::string& value) {
         return takeSeconds(value, [&](double seconds) { request.options.sessionEndAfterParkIn = seconds; });
     }},
    {"--control-timeout",
     [](StartRequest& request, const std::string& value) {
         return takeSeconds(value, [&](double seconds) { request.options.controlTimeout = seconds; });
     }},
    {"--dead-man",
     [](StartRequest& request, const std::string& value) {
         return takeSeconds(value, [&](double seconds) { request.options.deadManInterval = seconds; });
     }},
    {"--at", takeScheduled},
};

} // namespace

const char* usage()
{
    // The text is static, so it is built once, on the first call, from the command and name
    // tables, and the pointer returned below stays valid for the rest of the program.
    static const std::string text = R"(usage: vehicle-sim [options]
  --dir DIR            accessory folder (default: TOLVANE_ACCESSORY_DIR or the runtime folder's
                       "tolvane-accessories")
  --serial SERIAL      the unit's serial number, the terminal id (default VIN0001)
  --name NAME          the unit's name (default "Tolvane Vehicle Unit")
  --scenario KIND      )" + joined(kScenarioNames, ", ", " or ") + R"( (default park-in); the car asks the
                       phone to start parking out ("Start vehicle") or else parking in ("Continue")
                         e.g. vehicle-sim --scenario park-out
  --drive SECONDS      how long the car moves while the control is held before the manoeuvre is
                       complete (default 4)
                         e.g. vehicle-sim --drive 60
  --sensing SECONDS    after the phone asks to start, sense that long before offering the plan
                       (default 0); the phone waits on its "Loading..." screen and gives up
                       after 30 s with "Tolvane unavailable"
                         e.g. vehicle-sim --sensing 40
  --keep-session SECONDS  after parking in or being turned off, keep the session that long
                       before ending it (default 1); the phone's completed or end screen gives
                       up waiting after 10 s
                         e.g. vehicle-sim --keep-session 15
  --control-timeout SECONDS  stop with TIMEOUT_CONTROL when the control is let go that long while
                       the car operates (default: never)
                         e.g. vehicle-sim --control-timeout 5
  --dead-man SECONDS   stop the car when no valid held frame was read for that long (default 0.2)
  --blinker-registration  confirm a registration with the blinker variant of the answer
  --at SECONDS:COMMAND run a command after that many seconds
                         e.g. vehicle-sim --at "5:fault silence"
  --quiet              log only what changes the link or the car, not every message
Commands on standard input (and for --at), one per line:
)" + commandHelp() + R"(  fault names: )" + joined(kFaultNames, " ", " ") + R"(
  positions: )" + sonarPositionNames("             ") + R"(
  bands: )" + sonarBandNames() + R"(
How the car answers the phone (each answer is a line "car: ..." in the log):
  start switch         "scenario KIND" while the phone shows its start button: the car asks for
                       that start instead, and the phone switches between "Continue" (park-in,
                       forward-backward) and "Start vehicle" (park-out)
                         e.g. vehicle-sim --at "15:scenario park-out"   (then "scenario park-in")
  plan choice          it moves the way the chosen plan leads: forward or backward, and for
                       parking out to the left, straight or to the right; it sets off only
                       once the phone has started, chosen the plan it offered and holds the
                       control echoing the car's counter: a hold whose counter stands still
                       for 0.2 s moves nothing
                         e.g. vehicle-sim --scenario forward-backward   (the plan's lower end)
  direction switch     let go after moving forward or backward, it offers the other direction;
                       the direction button turns it and the distance starts again
                         e.g. vehicle-sim --scenario forward-backward
  interrupt            the power button while it operates: it stops and asks whether to resume
                         e.g. vehicle-sim --scenario park-out
  resume               "取消" in that question: it goes on when the control is held again
                         e.g. vehicle-sim --scenario park-out   (power button, then "取消")
  end half-way         "我要上车" in that question, then "Exit": it stops where it is for the user
                       to get in
                         e.g. vehicle-sim --scenario park-out   (power button, "我要上车", "Exit")
  sonar                while the car moves, an obstacle ahead (behind when it moves backward)
                       comes near up to half-way through the distance and goes away again; the
                       obstacles told besides stay where they are put
                         e.g. vehicle-sim --at "10:obstacle REAR_RIGHT_SIDE MIDDLE" --at "10:moving on"
  end                  "关闭车辆电源" in that question, "Stop" on the plan or "Exit" on a halt,
                       then "OK": it stops with USER_SELF and the phone shows "Tolvane finished"
                         e.g. vehicle-sim --scenario park-in   ("Stop" on the plan, then "OK")
  session end          the phone switches its operation off and hangs up: the car forgets its
                       manoeuvre and any halt or stop, and the next run finds it ready; a link
                       lost otherwise ("drop", "power off") keeps the car as it was for a
                       phone that links again with its operation on; on a new link the car says
                       nothing until it hears the phone, and one with its operation off starts
                       a run of its own: that session is over. A link on which the phone's
                       operation was never on (the terms, a connection that says nothing the car
                       reads) carried no run: its end changes nothing
                         e.g. vehicle-sim --at "20:stop LOSE_PATH"   (then a next run)
  one phone            while a phone is linked, another connection waits half a second and is
                       turned away, and the phone keeps its car; a phone that links again, its
                       old connection closing meanwhile, is taken
                         e.g. vehicle-sim   (then a second program on the same accessory folder)
)";
    return text.c_str();
}

std::optional<std::string> runCommand(VehicleUnit& unit, std::string_view command)
{
    std::istringstream stream{std::string(command)};
    std::string verb;
    Arguments arguments;
    // An empty or blank line gets an empty reply rather than none, so it does not end the unit.
    if (!(stream >> verb))
        return std::string();
    // Only two words after the verb are read, and more words are ignored. A missing word stays
    // empty.
    stream >> arguments.first >> arguments.second;
    // Matching is exact and case-sensitive against each row's verb.
    const auto known = std::ranges::find(kCommands, verb, &Command::verb);
    if (known != std::end(kCommands))
        return known->run(unit, verb, arguments);
    // The reply to an unknown command lists every verb in table order and quotes the whole line as
    // typed.
    std::vector<std::string_view> verbs;
    for (const Command& each : kCommands)
        verbs.push_back(each.verb);
    return "unknown command '" + std::string(command) + "' (" + joined(verbs, ", ", ", ") + ")";
}

std::optional<std::string> readArguments(const std::vector<std::string>& arguments, StartRequest& request)
{
    // Arguments are read left to right. A repeated option overwrites the earlier value, except
    // --at, which appends.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            request.help = true;
            // Reading stops here, so arguments after --help are never checked, even invalid ones.
            // Returning none reports success, and the caller sees request.help.
            return std::nullopt;
        }
        if (argument == "--blinker-registration") {
            request.options.blinkerRegistration = true;
            continue;
        }
        if (argument == "--quiet") {
            request.quiet = true;
            continue;
        }
        // Options without a value are handled above, so only options that take a value are looked
        // up here.
        const auto option = std::ranges::find(kValueOptions, argument, &std::pair<std::string_view, TakeValue>::first);
        if (option == std::end(kValueOptions))
            return "unknown option '" + argument + "'";
        // The option is the last argument, so no value follows it.
        if (i + 1 == arguments.size())
            return argument + " wants a value after it";
        // The next argument is always taken as the value, even one that starts with "--": "--name
        // --quiet" names the unit "--quiet".
        const std::string& value = arguments[++i];
        if (const std::string wanted = option->second(request, value); !wanted.empty())
            return argument + " wants " + wanted + ", not '" + value + "'";
    }
    // None means every argument was read, and the request now holds them over its defaults.
    return std::nullopt;
}

} // namespace vehiclesim
