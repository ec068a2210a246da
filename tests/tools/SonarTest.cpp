/*
 * Checks the simulated sonar from the phone's side. Each sonar message is encoded by the vehicle
 * writer and then decoded again by the phone's decoder, so a test sees only what survives that
 * round trip. One test runs terminal commands against a standing car and the other follows one
 * obstacle through a whole leg.
 */
#include "vehicle-sim/Sonar.h"
#include "vehicle-sim/VehicleMessageWriter.h"

#include "Internal/Model/VehicleMessageDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using tolvane::ObstacleDistance;
using tolvane::ObstaclePosition;
using vehiclesim::Manoeuvre;
using vehiclesim::ScenarioKind;
using vehiclesim::Sonar;

// Decodes one frame the way the phone does and returns the record of type `Record`. A decode error
// fails the test. A frame with no record gives a default `Record`. A record of another type makes
// `std::get` throw.
template <class Record>
Record readBack(const foundation::Bytes& frame)
{
    const auto decoded = tolvane::VehicleMessageDecoder::decodeReqestCode(frame, true);
    EXPECT_FALSE(decoded.abnormalCode.has_value()) << *decoded.abnormalCode;
    return std::get<Record>(decoded.record.value_or(Record{}));
}

// The obstacles the phone reads from the sonar's two messages, absent where it reads none.
Sonar::Obstacles phoneReads(const Sonar& sonar, const Manoeuvre& manoeuvre)
{
    Sonar::Obstacles read;
    // Detection is read first and information second, so if both report the same position,
    // information's band is the one kept. A `NONE` band is left out, which means a position with
    // no obstacle has no entry at all.
    for (const auto& each : {readBack<tolvane::MekDetect>(vehiclesim::VehicleMessageWriter::detection(sonar.detection(manoeuvre))).obstacleDistance(),
                             readBack<tolvane::MekInfo>(vehiclesim::VehicleMessageWriter::information(sonar.information(manoeuvre))).obstacleDistance()})
        for (const auto& [position, distance] : each)
            if (distance != ObstacleDistance::NONE)
                read[position] = distance;
    return read;
}

bool phoneSeesMovingObjects(const Sonar& sonar, const Manoeuvre& manoeuvre)
{
    // Moving objects count as seen when the information message lists any position in its moves.
    return !readBack<tolvane::MekInfo>(vehiclesim::VehicleMessageWriter::information(sonar.information(manoeuvre))).movesPosition().empty();
}

TEST(SonarTest, CommandsPlaceObstaclesThePhoneReadsBackAndRefuseBandsASensorCannotReport)
{
    struct Case {
        std::vector<std::string> command;
        std::string reply;
        Sonar::Obstacles expected;
    };
    // The rows run in order against one sonar, so each expected map includes what the earlier rows
    // left behind. The refused `FRONT_LEFT MOST_LONG` row leaves the map as it was. Setting `NONE`
    // removes that position, and `clear` empties the map.
    const std::vector<Case> cases{
        {{"obstacle", "FRONT_RIGHT_SIDE", "SHORT"}, "ok", {{ObstaclePosition::FRONT_RIGHT_SIDE, ObstacleDistance::SHORT}}},
        {{"obstacle", "REAR_LEFT_CENTER", "MOST_LONG"},
         "ok",
         {{ObstaclePosition::FRONT_RIGHT_SIDE, ObstacleDistance::SHORT}, {ObstaclePosition::REAR_LEFT_CENTER, ObstacleDistance::MOST_LONG}}},
        {{"obstacle", "FRONT_LEFT", "MOST_LONG"},
         "the sensor at FRONT_LEFT does not reach MOST_LONG (only the centre sensors do)",
         {{ObstaclePosition::FRONT_RIGHT_SIDE, ObstacleDistance::SHORT}, {ObstaclePosition::REAR_LEFT_CENTER, ObstacleDistance::MOST_LONG}}},
        {{"obstacle", "FRONT_RIGHT_SIDE", "NONE"}, "ok", {{ObstaclePosition::REAR_LEFT_CENTER, ObstacleDistance::MOST_LONG}}},
        {{"obstacle", "REAR_RIGHT", "MOST_SHORT"},
         "ok",
         {{ObstaclePosition::REAR_LEFT_CENTER, ObstacleDistance::MOST_LONG}, {ObstaclePosition::REAR_RIGHT, ObstacleDistance::MOST_SHORT}}},
        {{"obstacle", "clear", ""}, "ok", {}},
    };
    Sonar sonar(40);
    // The car is never started, so it stands still, and every row reads the sonar from the same
    // car.
    const Manoeuvre standing(ScenarioKind::parkIn, 40);
    for (const auto& [command, reply, expected] : cases) {
        EXPECT_EQ(vehiclesim::runSonarCommand(sonar, command[0], command[1], command[2]), reply) << command[1];
        EXPECT_EQ(phoneReads(sonar, standing), expected) << command[1];
    }

    // `FRONT` is not a position, so the reply is the usage text, and only its first 37 characters
    // are compared.
    EXPECT_EQ(vehiclesim::runSonarCommand(sonar, "obstacle", "FRONT", "SHORT")->substr(0, 37), "usage: obstacle POSITION BAND | obsta");
    // `halt` is not a sonar command, so the reply is empty rather than an error text.
    EXPECT_EQ(vehiclesim::runSonarCommand(sonar, "halt", "OBSTACLE", ""), std::nullopt);
    EXPECT_FALSE(phoneSeesMovingObjects(sonar, standing));
    EXPECT_EQ(vehiclesim::runSonarCommand(sonar, "moving", "on", ""), "ok");
    EXPECT_TRUE(phoneSeesMovingObjects(sonar, standing));
    EXPECT_EQ(vehiclesim::runSonarCommand(sonar, "moving", "off", ""), "ok");
    EXPECT_FALSE(phoneSeesMovingObjects(sonar, standing));
}

// Held through a whole leg of 40 steps, the car meets an obstacle in its way that comes from the
// farthest band to the nearest half-way and goes away again; a car standing before the start or
// after the end reports none.
TEST(SonarTest, AnObstacleInTheWayComesNearAndGoesAwayWhileTheCarMoves)
{
    struct Case {
        ScenarioKind scenario;
        tolvane::BtSmpSelMd plan;
        ObstaclePosition inTheWay;
    };
    for (const auto& [scenario, plan, inTheWay] : {Case{ScenarioKind::parkIn, tolvane::BtSmpSelMd::parkplan0, ObstaclePosition::FRONT_LEFT_CENTER},
                                                  Case{ScenarioKind::forwardBackward, tolvane::BtSmpSelMd::parkplan5, ObstaclePosition::REAR_LEFT_CENTER}}) {
        Sonar sonar(40);
        Manoeuvre car(scenario, 40);
        EXPECT_EQ(phoneReads(sonar, car), Sonar::Obstacles{});
        car.operationReceived({.act = tolvane::BtSmpAct::on, .btn = tolvane::BtSmpBtn::start});
        car.step();
        car.operationReceived({.act = tolvane::BtSmpAct::on, .btn = tolvane::BtSmpBtn::longpress, .sel = plan});
        std::vector<ObstacleDistance> seen;
        // Each message carries the next counter. The loop ends when the car completes the leg, or
        // after 100 messages if it never does.
        for (uint32_t counter = 1; counter <= 100 && car.phase() != Manoeuvre::Phase::completed; ++counter) {
            car.operationReceived({.act = tolvane::BtSmpAct::on, .x = 120, .y = 640, .sel = plan, .smpcnt = counter});
            car.step();
            const auto read = phoneReads(sonar, car);
            // There is at most one obstacle at a time, and `at` throws if it stands anywhere other
            // than the expected position.
            ASSERT_LE(read.size(), 1u);
            const auto distance = read.empty() ? ObstacleDistance::NONE : read.at(inTheWay);
            // Only band changes are recorded, so steps spent in the same band collapse into one
            // entry.
            if (seen.empty() || seen.back() != distance)
                seen.push_back(distance);
        }
        EXPECT_EQ(seen, (std::vector{ObstacleDistance::NONE, ObstacleDistance::MOST_LONG, ObstacleDistance::LONG, ObstacleDistance::MIDDLE,
                                     ObstacleDistance::SHORT, ObstacleDistance::MOST_SHORT, ObstacleDistance::SHORT, ObstacleDistance::MIDDLE,
                                     ObstacleDistance::LONG, ObstacleDistance::MOST_LONG, ObstacleDistance::NONE}));
    }
}

} // namespace
