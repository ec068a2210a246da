#include "SocketPhone.h"

#include "vehicle-sim/CommandLine.h"
#include "vehicle-sim/VehicleUnit.h"

#include "foundation/VirtualTime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tolvane::BtMekDspId;
using tolvane::BtSmpAct;
using tolvane::BtSmpBtn;

class VehicleUnitConnectionTest : public ::testing::Test {
protected:
    VehicleUnitConnectionTest()
    {
        options.directory = folder.path().toStdString();
        options.log = [this](const std::string& line) { lines.push_back(line); };
        unit.emplace(time.mainLoop(), options);
    }

    std::string socketPath() const { return options.directory + "/VIN0001.sock"; }

    bool saidAnything(const std::string& text) const
    {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    QTemporaryDir folder;
    foundation::VirtualTime time;
    std::vector<std::string> lines;
    vehiclesim::VehicleUnit::Options options;
    std::optional<vehiclesim::VehicleUnit> unit;
};

// What a connection that is no linked phone does while it is there.
struct Stranger {
    const char* name;
    std::function<void(SocketPhone&)> act;
};

void PrintTo(const Stranger& stranger, std::ostream* out) { *out << stranger.name; }

const std::vector<Stranger>& strangers()
{
    static const std::vector<Stranger> all = {
        {"SaysNothing", [](SocketPhone&) {}},
        {"SendsGarbage", [](SocketPhone& stranger) { stranger.sendBytes(foundation::Bytes(600, 0x5A)); }},
        {"SendsAHeldOperation", [](SocketPhone& stranger) { stranger.send({.act = BtSmpAct::on, .x = 120, .y = 640}); }},
    };
    return all;
}

// A car's unit links one phone: another connection, whatever it does, is turned away within a
// moment and the linked phone goes on with its car, unhalted.
class VehicleUnitSecondConnectionTest : public VehicleUnitConnectionTest, public ::testing::WithParamInterface<Stranger> {};

TEST_P(VehicleUnitSecondConnectionTest, TheLinkedPhoneKeepsItsCar)
{
    SocketPhone phone(socketPath());
    ASSERT_TRUE(phone.isConnected());
    time.advance(0.2);
    phone.send({.act = BtSmpAct::on, .btn = BtSmpBtn::longpress});
    time.advance(0.5);
    const std::optional<BtMekDspId> offered = phone.readLatestDisplay();
    ASSERT_TRUE(offered);
    const vehiclesim::Manoeuvre::Phase phase = unit->manoeuvre().phase();
    const size_t requestsBefore = phone.requestsRead().size();

    {
        SocketPhone stranger(socketPath());
        ASSERT_TRUE(stranger.isConnected());
        GetParam().act(stranger);
        time.advance(0.6);
        EXPECT_TRUE(stranger.unitHungUp()) << "the unit took the stranger";
        time.advance(0.5);
    }
    time.advance(0.5);

    EXPECT_TRUE(unit->isConnected());
    EXPECT_FALSE(phone.unitHungUp()) << "the stranger took the phone's link";
    EXPECT_GT(phone.requestsRead().size(), requestsBefore + 10);
    EXPECT_EQ(phone.readLatestDisplay(), offered);
    EXPECT_EQ(unit->manoeuvre().phase(), phase);
}

INSTANTIATE_TEST_SUITE_P(Table, VehicleUnitSecondConnectionTest, ::testing::ValuesIn(strangers()),
                         [](const ::testing::TestParamInfo<Stranger>& info) { return std::string(info.param.name); });

// A phone that links again opens its new connection before its old one is seen closed: the unit
// takes the new one once the old one goes.
TEST_F(VehicleUnitConnectionTest, APhoneThatLinksAgainIsTakenWhenItsOldConnectionCloses)
{
    SocketPhone old(socketPath());
    time.advance(0.2);
    old.send({.act = BtSmpAct::on, .btn = BtSmpBtn::longpress});
    time.advance(0.5);

    SocketPhone again(socketPath());
    ASSERT_TRUE(again.isConnected());
    time.advance(0.1);
    old.close();
    time.advance(0.1);
    again.send({.act = BtSmpAct::on, .btn = BtSmpBtn::longpress});
    time.advance(0.5);

    EXPECT_FALSE(again.unitHungUp());
    EXPECT_TRUE(unit->isConnected());
    EXPECT_TRUE(again.readLatestDisplay()) << "the car does not speak to the phone's new connection";
}

// However the unit finds out that the phone closed the link, by reading its end or by a message or a
// flood it can no longer deliver, it says the phone hung up, not that its own write failed.
struct HangUpCase {
    const char* name;
    std::function<void(vehiclesim::VehicleUnit&, SocketPhone&)> close;
};

void PrintTo(const HangUpCase& c, std::ostream* out) { *out << c.name; }

class VehicleUnitHangUpTest : public VehicleUnitConnectionTest, public ::testing::WithParamInterface<HangUpCase> {};

TEST_P(VehicleUnitHangUpTest, APhoneThatClosesTheLinkIsSaidToHaveHungUp)
{
    {
        SocketPhone phone(socketPath());
        ASSERT_TRUE(phone.isConnected());
        time.advance(0.2);
        ASSERT_TRUE(unit->isConnected());
        phone.verificationsRead();
        GetParam().close(*unit, phone);
    }
    time.advance(0.3);

    EXPECT_FALSE(unit->isConnected());
    EXPECT_EQ(std::ranges::count(lines, "link: phone hung up before its operation was on"), 1) << testing::PrintToString(lines);
    EXPECT_FALSE(saidAnything("failed"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, VehicleUnitHangUpTest,
    ::testing::Values(HangUpCase{"ReadingTheEnd", [](vehiclesim::VehicleUnit&, SocketPhone& phone) { phone.close(); }},
                      HangUpCase{"SendingAMessage",
                                 [](vehiclesim::VehicleUnit& unit, SocketPhone& phone) {
                                     unit.setFault(vehiclesim::Fault::stall, true);
                                     phone.close();
                                 }},
                      HangUpCase{"Flooding",
                                 [](vehiclesim::VehicleUnit& unit, SocketPhone& phone) {
                                     unit.setFault(vehiclesim::Fault::stall, true);
                                     phone.close();
                                     unit.flood(vehiclesim::Flood::Kind::garbage, 1 << 20);
                                 }}),
    [](const ::testing::TestParamInfo<HangUpCase>& info) { return std::string(info.param.name); });

// A link on which the phone's operation was never on carried no run: when it goes, however it
// goes, the car keeps no run for a phone to go on with, and the next phone hears the car at once.
struct NoRunCase {
    const char* name;
    std::function<void(vehiclesim::VehicleUnit&, foundation::VirtualTime&, SocketPhone&)> linkAndPart;
};

void PrintTo(const NoRunCase& c, std::ostream* out) { *out << c.name; }

class VehicleUnitNoRunTest : public VehicleUnitConnectionTest, public ::testing::WithParamInterface<NoRunCase> {};

TEST_P(VehicleUnitNoRunTest, ALinkThatCarriedNoRunLeavesTheCarReady)
{
    {
        SocketPhone first(socketPath());
        ASSERT_TRUE(first.isConnected());
        time.advance(0.2);
        GetParam().linkAndPart(*unit, time, first);
    }
    time.advance(0.3);
    ASSERT_FALSE(unit->isConnected());

    SocketPhone next(socketPath());
    ASSERT_TRUE(next.isConnected());
    time.advance(0.5);
    EXPECT_EQ(next.readLatestDisplay(), BtMekDspId::def) << "the car keeps quiet for a run that never was and offers no plan unasked";
    EXPECT_FALSE(saidAnything("lost link left"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, VehicleUnitNoRunTest,
    ::testing::Values(
        NoRunCase{"AConnectionThatSaysNothing", [](vehiclesim::VehicleUnit&, foundation::VirtualTime& time, SocketPhone&) { time.advance(1.0); }},
        NoRunCase{"AConnectionThatSendsGarbage",
                  [](vehiclesim::VehicleUnit&, foundation::VirtualTime& time, SocketPhone& first) {
                      first.sendBytes(foundation::Bytes(600, 0x5A));
                      time.advance(1.0);
                  }},
        NoRunCase{"APhoneOnTheTermsDroppedByTheUnit",
                  [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time, SocketPhone& first) {
                      for (uint32_t count = 0; count < 10; ++count) {
                          first.send({.smpcnt = count});
                          time.advance(0.05);
                      }
                      unit.dropLink();
                  }}),
    [](const ::testing::TestParamInfo<NoRunCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

using tolvane::BtMekDspId;

// A held operation message as a client on the socket sent it every 50 ms, its counter fixed.
const foundation::Bytes kFrozenHold = {0xC0, 0x00, 0x01, 0x08, 0x07, 0x85, 0x03, 0x23, 0x40, 0x00, 0xB1, 0x9A, 0xC0};

struct FrozenHoldCase {
    const char* name;
    // What happened on the unit before the client came.
    std::function<void(vehiclesim::VehicleUnit&, foundation::VirtualTime&, const std::string& socketPath)> before;
};

void PrintTo(const FrozenHoldCase& c, std::ostream* out) { *out << c.name; }

class VehicleUnitFrozenHoldTest : public VehicleUnitConnectionTest, public ::testing::WithParamInterface<FrozenHoldCase> {};

// A client that holds with its counter fixed started no manoeuvre on its link: the car stays.
TEST_P(VehicleUnitFrozenHoldTest, AHoldWithAFixedCounterNeverMovesTheCar)
{
    GetParam().before(*unit, time, socketPath());
    ASSERT_FALSE(unit->isConnected());
    lines.clear();

    SocketPhone client(socketPath());
    ASSERT_TRUE(client.isConnected());
    for (int message = 0; message < 60; ++message) {
        client.sendBytes(kFrozenHold);
        time.advance(0.05);
    }

    EXPECT_TRUE(unit->isConnected());
    EXPECT_EQ(unit->manoeuvre().remainingDistance(), 40);
    EXPECT_EQ(unit->manoeuvre().phase(), vehiclesim::Manoeuvre::Phase::selecting);
    EXPECT_FALSE(saidAnything("the car starts"));
    EXPECT_NE(client.readLatestDisplay(), BtMekDspId::controlling_inpark);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VehicleUnitFrozenHoldTest,
    ::testing::Values(FrozenHoldCase{"BeforeAnyPhone", [](vehiclesim::VehicleUnit&, foundation::VirtualTime&, const std::string&) {}},
                      FrozenHoldCase{"AfterARunCompleted",
                                     [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time, const std::string& socketPath) {
                                         SocketPhone phone(socketPath);
                                         time.advance(0.2);
                                         startAndChoosePlan(phone, time);
                                         holdTheControl(phone, time, 4.5);
                                         ASSERT_EQ(phone.readLatestDisplay(), BtMekDspId::parkin_comp);
                                         phone.send({.act = tolvane::BtSmpAct::off});
                                         time.advance(1.5);
                                         ASSERT_TRUE(phone.unitHungUp()) << "the car ends the session after parking in";
                                         ASSERT_FALSE(unit.isConnected());
                                     }}),
    [](const ::testing::TestParamInfo<FrozenHoldCase>& info) { return std::string(info.param.name); });

// A halt or stop that comes before the phone's start shows at once in what the car sends: only its
// plan waits for the start.
TEST_F(VehicleUnitConnectionTest, AHaltOrStopBeforeThePhonesStartIsSentAtOnce)
{
    const struct {
        const char* command;
        BtMekDspId display;
    } rows[] = {
        {"stop VEHICLE_FAIL_OUT", BtMekDspId::stop_vehicle_failout},
        {"stop TIMEOUT_CONTROL", BtMekDspId::stop_timeout_control},
        {"halt OBSTACLE", BtMekDspId::halt_obstacle},
    };
    for (const auto& row : rows) {
        for (const bool typedBeforeTheLink : {true, false}) {
            SCOPED_TRACE(std::string(row.command) + (typedBeforeTheLink ? " before the link" : " on the link"));
            if (typedBeforeTheLink) {
                ASSERT_EQ(vehiclesim::runCommand(*unit, row.command), "ok");
            }
            SocketPhone phone(socketPath());
            ASSERT_TRUE(phone.isConnected());
            // The phone on its first screens: its operation off, its counter pinned.
            for (int message = 0; message < 6; ++message) {
                phone.send({});
                time.advance(0.05);
            }
            if (!typedBeforeTheLink) {
                ASSERT_EQ(phone.readLatestDisplay(), BtMekDspId::def);
                ASSERT_EQ(vehiclesim::runCommand(*unit, row.command), "ok");
                phone.send({});
                time.advance(0.15);
            }
            EXPECT_EQ(phone.readLatestDisplay(), row.display);
            vehiclesim::runCommand(*unit, "resume");
            phone.close();
            time.advance(0.3);
            ASSERT_FALSE(unit->isConnected());
        }
    }
}

} // namespace
