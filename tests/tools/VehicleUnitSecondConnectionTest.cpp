#include "SocketPhone.h"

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
