#include "SocketPhone.h"

#include "vehicle-sim/Interruption.h"
#include "vehicle-sim/VehicleUnit.h"

#include "foundation/VirtualTime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <ostream>
#include <string>

namespace {

using tolvane::BtIdtDspId;
using tolvane::BtMekDspId;
using tolvane::BtSmpAct;
using tolvane::BtSmpBtn;
using Phase = vehiclesim::Manoeuvre::Phase;

// Where the run stood when its link was lost.
enum class KeptEnd {
    // The car stopped with a cause and the phone switched its operation off on its end screen.
    stop,
    // The car moved: it halts for the lost link.
    halt,
    // The car covered its distance: the screen asking the user to get in.
    endPoint,
    // The user ended the move half-way: the same screen.
    endHalfway,
};

// How the link goes.
enum class LinkLoss { bluetoothOff, unitDrops };

struct NewRunCase {
    const char* name;
    KeptEnd end;
    LinkLoss loss;
    // What the car said of that end while the link was up.
    BtMekDspId keptDisplay;
};

void PrintTo(const NewRunCase& c, std::ostream* out) { *out << c.name; }

// A run that its lost link ended leaves the car where it was, for the phone to go on with; a phone
// whose first word on a new link has its operation off starts a run of its own, and hears nothing
// of that run's end: not before it has spoken, not after.
class VehicleUnitNewRunTest : public ::testing::TestWithParam<NewRunCase> {
protected:
    VehicleUnitNewRunTest()
    {
        options.directory = folder.path().toStdString();
        options.scenario = vehiclesim::ScenarioKind::forwardBackward;
        options.distance = 10;
        unit.emplace(time.mainLoop(), options);
    }

    std::string socketPath() const { return options.directory + "/VIN0001.sock"; }

    void runToTheEnd(SocketPhone& phone, KeptEnd end)
    {
        time.advance(0.2);
        ASSERT_TRUE(unit->isConnected());
        startAndChoosePlan(phone, time);
        holdTheControl(phone, time, end == KeptEnd::endPoint ? 1.4 : 0.4);
        // The link goes while the finger still holds the car.
        if (end == KeptEnd::halt)
            return;
        phone.send({.act = BtSmpAct::on});
        time.advance(0.2);
        if (end == KeptEnd::stop) {
            unit->interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "LOSE_PATH"));
            time.advance(0.3);
            phone.send({.act = BtSmpAct::off});
        }
        if (end == KeptEnd::endHalfway)
            phone.send({.act = BtSmpAct::on, .btn = BtSmpBtn::endHalfway});
        time.advance(0.3);
    }

    void loseTheLink(LinkLoss loss)
    {
        switch (loss) {
        case LinkLoss::bluetoothOff:
            unit->setBluetoothPower(bt::PowerState::poweredOff);
            time.advance(3.0);
            unit->setBluetoothPower(bt::PowerState::poweredOn);
            break;
        case LinkLoss::unitDrops:
            unit->dropLink();
            break;
        }
        time.advance(0.3);
        ASSERT_FALSE(unit->isConnected());
    }

    QTemporaryDir folder;
    foundation::VirtualTime time;
    vehiclesim::VehicleUnit::Options options;
    std::optional<vehiclesim::VehicleUnit> unit;
};

TEST_P(VehicleUnitNewRunTest, ANewRunHearsNothingOfTheRunTheLostLinkEnded)
{
    const NewRunCase& c = GetParam();
    {
        SocketPhone phone(socketPath());
        ASSERT_TRUE(phone.isConnected());
        runToTheEnd(phone, c.end);
        ASSERT_EQ(phone.readLatestDisplay(), c.keptDisplay) << "the run reached the end it is about";
        loseTheLink(c.loss);
    }

    SocketPhone next(socketPath());
    ASSERT_TRUE(next.isConnected());
    time.advance(0.5);
    EXPECT_TRUE(next.verificationsRead().empty()) << "the car greets no phone before it has heard it";
    EXPECT_TRUE(next.requestsRead().empty());

    // A run's first frames, before its start, have the operation off.
    next.send({.smpcnt = 3});
    time.advance(0.5);
    std::set<BtIdtDspId> verificationDisplays;
    for (const tolvane::MekVerification& verification : next.verificationsRead())
        verificationDisplays.insert(verification.IDTDSPID);
    EXPECT_EQ(verificationDisplays, std::set<BtIdtDspId>{BtIdtDspId::none});
    std::set<BtMekDspId> requestDisplays;
    for (const tolvane::MekCsrReq& request : next.requestsRead())
        requestDisplays.insert(request.MEKDSPID);
    EXPECT_EQ(requestDisplays, std::set<BtMekDspId>{BtMekDspId::def});

    next.send({.act = BtSmpAct::on, .btn = BtSmpBtn::start, .smpcnt = 4});
    time.advance(0.5);
    EXPECT_EQ(next.readLatestDisplay(), BtMekDspId::sel_forward_backward);
    EXPECT_EQ(unit->manoeuvre().phase(), Phase::selecting);
    EXPECT_EQ(unit->manoeuvre().remainingDistance(), 10) << "the car starts its manoeuvre from the beginning";
}

INSTANTIATE_TEST_SUITE_P(
    Table, VehicleUnitNewRunTest,
    ::testing::Values(NewRunCase{"StopThenBluetoothOff", KeptEnd::stop, LinkLoss::bluetoothOff, BtMekDspId::stop_lose_path},
                      NewRunCase{"StopThenDropped", KeptEnd::stop, LinkLoss::unitDrops, BtMekDspId::stop_lose_path},
                      NewRunCase{"MovingThenBluetoothOff", KeptEnd::halt, LinkLoss::bluetoothOff,
                                 BtMekDspId::controlling_fowaback},
                      NewRunCase{"MovingThenDropped", KeptEnd::halt, LinkLoss::unitDrops, BtMekDspId::controlling_fowaback},
                      NewRunCase{"EndPointThenBluetoothOff", KeptEnd::endPoint, LinkLoss::bluetoothOff, BtMekDspId::arrival},
                      NewRunCase{"EndPointThenDropped", KeptEnd::endPoint, LinkLoss::unitDrops, BtMekDspId::arrival},
                      NewRunCase{"EndHalfwayThenBluetoothOff", KeptEnd::endHalfway, LinkLoss::bluetoothOff, BtMekDspId::arrival},
                      NewRunCase{"EndHalfwayThenDropped", KeptEnd::endHalfway, LinkLoss::unitDrops, BtMekDspId::arrival}),
    [](const ::testing::TestParamInfo<NewRunCase>& info) { return std::string(info.param.name); });

} // namespace
