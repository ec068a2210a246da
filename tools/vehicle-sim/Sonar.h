#pragma once

#include "vehicle-sim/Manoeuvre.h"

#include "Internal/Model/MekDetect.h"
#include "Internal/Model/MekInfo.h"
#include "Internal/Model/ObstacleDistance.h"
#include "Internal/Model/ObstaclePosition.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vehiclesim {

// What the car's sonar reports: obstacles placed on demand, each at a sensor's position in a
// distance band until moved or taken away, and moving objects seen or not. While the car moves, an
// obstacle in its way comes near and goes away again, so the phone's sonar view has something to
// show without being told.
class Sonar {
public:
    using Obstacles = std::map<tolvane::ObstaclePosition, tolvane::ObstacleDistance>;

    // `startDistance`: the distance the manoeuvres start each leg with.
    explicit Sonar(int startDistance) : startDistance_(startDistance) {}

    // A position's or band's case name ("FRONT_LEFT_CENTER", "MOST_SHORT").
    static std::optional<tolvane::ObstaclePosition> positionFromName(std::string_view name);
    static std::optional<tolvane::ObstacleDistance> bandFromName(std::string_view name);
    // Only the centre sensors reach the farthest band.
    static bool reaches(tolvane::ObstaclePosition position, tolvane::ObstacleDistance band);

    // Band NONE takes the obstacle at that position away.
    void place(tolvane::ObstaclePosition position, tolvane::ObstacleDistance band);
    void clear() { placed_.clear(); }
    void setMovingObjects(bool seen) { movingObjects_ = seen; }

    // The placed obstacles with the one in the moving car's way.
    Obstacles obstacles(const Manoeuvre& manoeuvre) const;
    // The front and rear sensors' message and the side sensors' and moving objects' message.
    tolvane::MekDetect detection(const Manoeuvre& manoeuvre) const;
    tolvane::MekInfo information(const Manoeuvre& manoeuvre) const;

private:
    std::optional<std::pair<tolvane::ObstaclePosition, tolvane::ObstacleDistance>> obstacleInTheWay(const Manoeuvre& manoeuvre) const;

    int startDistance_;
    Obstacles placed_;
    bool movingObjects_ = false;
};

// A sonar command's reply: "obstacle POSITION BAND", "obstacle clear" or "moving on|off"; none
// when `verb` is no sonar command.
std::optional<std::string> runSonarCommand(Sonar& sonar, std::string_view verb, std::string_view argument, std::string_view band);

// The positions' and the bands' case names, for the help: the positions by sixes, the lines after
// the first indented by `indent`.
std::string sonarPositionNames(std::string_view indent);
std::string sonarBandNames();

} // namespace vehiclesim
