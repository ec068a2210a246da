/*
 * Builds the car's two sonar messages from obstacles placed by command plus one that the operating
 * manoeuvre drives towards and past. `obstacles` merges the placed map with `obstacleInTheWay`,
 * and `detection` and `information` turn that map into messages by walking tables of member
 * pointers, writing each position's band as a sensor code found by `codeOf`. `runSonarCommand`
 * turns text commands into `place`, `clear` and `setMovingObjects`, checking names against the
 * case-name tables and each sensor's range with `reaches` before anything changes.
 */
#include "vehicle-sim/Sonar.h"

#include "Internal/Model/BtMvState.h"
#include "Internal/Model/DetectDistance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace vehiclesim {
namespace {

using tolvane::ObstacleDistance;
using tolvane::ObstaclePosition;

// `#name` stringizes the case name itself, so commands and help use names such as
// "FRONT_LEFT_CENTER" exactly as the enum spells them; the view name is ignored.
constexpr auto kPositionNames = std::to_array<std::pair<ObstaclePosition, std::string_view>>({
#define VEHICLESIM_CASE(name, viewName) {ObstaclePosition::name, #name},
    TOLVANE_OBSTACLE_POSITIONS(VEHICLESIM_CASE)
#undef VEHICLESIM_CASE
});

constexpr auto kBandNames = std::to_array<std::pair<ObstacleDistance, std::string_view>>({
#define VEHICLESIM_CASE(name, viewName) {ObstacleDistance::name, #name},
    TOLVANE_OBSTACLE_DISTANCES(VEHICLESIM_CASE)
#undef VEHICLESIM_CASE
});

// Where each sensor's distance code travels: the front and rear sensors in the detection message,
// the side sensors in the information message.
constexpr auto kDetectionFields = std::to_array<std::pair<ObstaclePosition, int64_t tolvane::MekDetect::*>>({
    {ObstaclePosition::FRONT_LEFT, &tolvane::MekDetect::FL_POS},
    {ObstaclePosition::FRONT_RIGHT, &tolvane::MekDetect::FR_POS},
    {ObstaclePosition::REAR_LEFT, &tolvane::MekDetect::RL_POS},
    {ObstaclePosition::REAR_RIGHT, &tolvane::MekDetect::RR_POS},
    {ObstaclePosition::FRONT_LEFT_CENTER, &tolvane::MekDetect::FLC_POS},
    {ObstaclePosition::FRONT_RIGHT_CENTER, &tolvane::MekDetect::FRC_POS},
    {ObstaclePosition::REAR_LEFT_CENTER, &tolvane::MekDetect::RLC_POS},
    {ObstaclePosition::REAR_RIGHT_CENTER, &tolvane::MekDetect::RRC_POS},
});
// Only these four side positions go into the information message; every other position belongs to
// the detection table above.
constexpr auto kInformationFields = std::to_array<std::pair<ObstaclePosition, int64_t tolvane::MekInfo::*>>({
    {ObstaclePosition::FRONT_LEFT_SIDE, &tolvane::MekInfo::FLS_POS},
    {ObstaclePosition::FRONT_RIGHT_SIDE, &tolvane::MekInfo::FRS_POS},
    {ObstaclePosition::REAR_LEFT_SIDE, &tolvane::MekInfo::RLS_POS},
    {ObstaclePosition::REAR_RIGHT_SIDE, &tolvane::MekInfo::RRS_POS},
});

// The control-state request's forward/backward value of a car moving backward.
constexpr int64_t kMovingBackward = 2;

// The bands an obstacle in the way passes through as it comes near, from none to the nearest.
constexpr std::array kApproach{ObstacleDistance::NONE, ObstacleDistance::MOST_LONG, ObstacleDistance::LONG,
                               ObstacleDistance::MIDDLE, ObstacleDistance::SHORT, ObstacleDistance::MOST_SHORT};

// The names by sixes, a line each, the lines after the first indented by `indent`.
template <class Name, size_t N>
std::string joined(const std::array<std::pair<Name, std::string_view>, N>& names, std::string_view indent)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        // A break comes before every sixth name: with 8 names, the seventh (i = 6) starts a new
        // line after `indent`, and the others are joined by single spaces.
        if (i > 0)
            text += i % 6 == 0 ? "\n" + std::string(indent) : " ";
        text += names[i].second;
    }
    return text;
}

template <class Name, size_t N>
std::optional<Name> fromName(const std::array<std::pair<Name, std::string_view>, N>& names, std::string_view wanted)
{
    for (const auto& [value, name] : names)
        if (name == wanted)
            return value;
    return std::nullopt;
}

// The sensor's code for a band: the one the phone reads back as that band, "undetected" for none.
int64_t codeOf(ObstacleDistance band)
{
    // Takes the first code, in case order, that the phone maps back to `band`, skipping `hide`;
    // when no code maps to it the sensor reports "undetected".
    for (const auto code : foundation::allCases<tolvane::DetectDistance>())
        if (code != tolvane::DetectDistance::hide && tolvane::obstacleDetectionPositionDistance(foundation::rawValue(code)) == band)
            return foundation::rawValue(code);
    return foundation::rawValue(tolvane::DetectDistance::undetected);
}

template <class Message, size_t N>
Message messageOf(const Sonar::Obstacles& obstacles, const std::array<std::pair<ObstaclePosition, int64_t Message::*>, N>& fields)
{
    Message message;
    for (const auto& [position, field] : fields) {
        const auto found = obstacles.find(position);
        // A position missing from the map is written as band NONE, so every field in the table is
        // set on each call.
        message.*field = codeOf(found == obstacles.end() ? ObstacleDistance::NONE : found->second);
    }
    return message;
}

} // namespace

std::optional<ObstaclePosition> Sonar::positionFromName(std::string_view name) { return fromName(kPositionNames, name); }

std::optional<ObstacleDistance> Sonar::bandFromName(std::string_view name) { return fromName(kBandNames, name); }

bool Sonar::reaches(ObstaclePosition position, ObstacleDistance band)
{
    const bool centre = position == ObstaclePosition::FRONT_LEFT_CENTER || position == ObstaclePosition::FRONT_RIGHT_CENTER ||
                        position == ObstaclePosition::REAR_LEFT_CENTER || position == ObstaclePosition::REAR_RIGHT_CENTER;
    // Only MOST_LONG is limited to the centre sensors; every other band, NONE included, is
    // accepted at any position.
    return centre || band != ObstacleDistance::MOST_LONG;
}

void Sonar::place(ObstaclePosition position, ObstacleDistance band)
{
    // Removing the entry rather than storing NONE keeps the map to present obstacles; `messageOf`
    // reads a missing entry as NONE anyway.
    if (band == ObstacleDistance::NONE)
        placed_.erase(position);
    else
        placed_[position] = band;
}

std::optional<std::pair<ObstaclePosition, ObstacleDistance>> Sonar::obstacleInTheWay(const Manoeuvre& manoeuvre) const
{
    // A non-positive start distance would make the division below meaningless, so the car then has
    // nothing in its way.
    if (manoeuvre.phase() != Manoeuvre::Phase::operating || startDistance_ <= 0)
        return std::nullopt;
    // Nearest half-way through each leg: the car passes it.
    const double covered = 1.0 - static_cast<double>(manoeuvre.remainingDistance()) / startDistance_;
    const double nearness = 1.0 - std::abs(2.0 * covered - 1.0);
    // With a start distance of 40: remaining 40 gives nearness 0 and NONE; remaining 30 gives
    // covered 0.25, nearness 0.5, step 3 and MIDDLE; remaining 20 gives nearness 1.0, step 6,
    // capped to 5, MOST_SHORT.
    const auto step = std::min(kApproach.size() - 1, static_cast<size_t>(nearness * static_cast<double>(kApproach.size())));
    if (kApproach[step] == ObstacleDistance::NONE)
        return std::nullopt;
    // The direction comes from the control-state request, the same forward/backward value the
    // phone is sent, so the obstacle shows at the rear centre while the car reverses.
    const bool backward = manoeuvre.controlStateRequest().MEKFB == kMovingBackward;
    return std::pair{backward ? ObstaclePosition::REAR_LEFT_CENTER : ObstaclePosition::FRONT_LEFT_CENTER, kApproach[step]};
}

Sonar::Obstacles Sonar::obstacles(const Manoeuvre& manoeuvre) const
{
    Obstacles all = placed_;
    // `map::insert` keeps an existing entry, so an obstacle placed by command at the same centre
    // position keeps its own band over the passing one.
    if (const auto inTheWay = obstacleInTheWay(manoeuvre))
        all.insert(*inTheWay);
    return all;
}

tolvane::MekDetect Sonar::detection(const Manoeuvre& manoeuvre) const { return messageOf(obstacles(manoeuvre), kDetectionFields); }

tolvane::MekInfo Sonar::information(const Manoeuvre& manoeuvre) const
{
    auto info = messageOf(obstacles(manoeuvre), kInformationFields);
    // The moving-objects flag is written into the information message only; the detection message
    // carries nothing of it.
    info.MV_FC = foundation::rawValue(movingObjects_ ? tolvane::BtMvState::on : tolvane::BtMvState::off);
    return info;
}

std::optional<std::string> runSonarCommand(Sonar& sonar, std::string_view verb, std::string_view argument, std::string_view band)
{
    if (verb == "moving") {
        if (argument != "on" && argument != "off")
            return "usage: moving on|off";
        sonar.setMovingObjects(argument == "on");
        return "ok";
    }
    // Any other verb yields none, telling the caller that this is not a sonar command.
    if (verb != "obstacle")
        return std::nullopt;
    // "clear" counts only without a band; "obstacle clear X" falls through to name lookup and gets
    // the usage line.
    if (argument == "clear" && band.empty()) {
        sonar.clear();
        return "ok";
    }
    const auto position = Sonar::positionFromName(argument);
    const auto distance = Sonar::bandFromName(band);
    if (!position || !distance)
        return "usage: obstacle POSITION BAND | obstacle clear (positions: " + sonarPositionNames(" ") + "; bands: " + sonarBandNames() + ")";
    // The reach is checked before placing, so a refused band leaves the earlier obstacle at that
    // position in place.
    if (!Sonar::reaches(*position, *distance))
        return "the sensor at " + std::string(argument) + " does not reach " + std::string(band) + " (only the centre sensors do)";
    sonar.place(*position, *distance);
    return "ok";
}

std::string sonarPositionNames(std::string_view indent) { return joined(kPositionNames, indent); }

std::string sonarBandNames() { return joined(kBandNames, ""); }

} // namespace vehiclesim
