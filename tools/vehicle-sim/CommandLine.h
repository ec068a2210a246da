#pragma once

#include "vehicle-sim/VehicleUnit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vehiclesim {

// What the program's command line asks for.
struct StartRequest {
    struct Scheduled {
        double seconds;
        std::string command;
    };

    VehicleUnit::Options options;
    // The commands given with --at.
    std::vector<Scheduled> scheduled;
    bool quiet = false;
    bool help = false;
};

// Reads the program's arguments into `request`, which holds the defaults; why they cannot be read,
// if they cannot: "unknown option '--drve'", "--drive wants seconds above 0 and below an hour, not
// 'x'". Reading stops at --help.
std::optional<std::string> readArguments(const std::vector<std::string>& arguments, StartRequest& request);

// The program's --help: its options, the commands and how the car answers the phone, each with an
// example line.
const char* usage();

// One command to a running unit, as typed on its standard input or scheduled with --at; usage()
// lists them. Returns a reply for the person, or none for "quit".
std::optional<std::string> runCommand(VehicleUnit& unit, std::string_view command);

} // namespace vehiclesim
