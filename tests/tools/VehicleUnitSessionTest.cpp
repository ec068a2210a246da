#include "SocketPhone.h"

#include "vehicle-sim/Interruption.h"
#include "vehicle-sim/VehicleUnit.h"

#include "foundation/VirtualTime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using tolvane::BtMekDspId;
using tolvane::BtSmpAct;
using tolvane::BtSmpBtn;
using Phase = vehiclesim::Manoeuvre::Phase;

// How the link of a run goes.
enum class Parting {
    // The phone reads what came and closes: the unit reads the end of the stream.
    phoneClosesAfterReading,
    // The phone closes with the unit's messages unread: the unit's read fails with a reset.
    phoneClosesLeavingUnread,
    // The phone closes while the unit reads nothing: the unit's next message finds it gone.
    phoneClosesUnheard,
    // The unit drops it.
    unitDrops,
};

// What the phone that links next does.
enum class NextPhone {
    // Leaves its operation off, as before a run's start: a run of its own, the session the lost
    // link left over.
    idles,
    // Switches its operation on after having it off: a run of its own starts.
    startsAnew,
    // Has its operation on from its first message: the run that lost its link goes on.
    goesOn,
};

struct SessionCase {
    const char* name;
    // Typed in the unit's terminal while the car moves; none: it just moves.
    const char* stopCause;
    // The phone's last operation before the link goes switches the operation off (its finish).
    bool phoneFinishes;
    Parting parting;
    NextPhone nextPhone;
    // What the car offers the next phone, and whether it is still on its way.
    BtMekDspId nextDisplay;
    Phase nextPhase;
};

void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.name; }

// A car's unit keeps what happened until its session ends: a phone that switched its operation off
// and then hung up, however its socket went, ended the session, and the next phone finds the car
// ready for a new manoeuvre, a stop typed in the terminal gone with it. A link lost any other way
// keeps the car where it was, halted or stopped as before, for a phone that links again with its
// operation on to go on with; a phone whose operation is off on the new link starts a run of its
// own, and that session is over.
class VehicleUnitSessionTest : public ::testing::TestWithParam<SessionCase> {
protected:
    VehicleUnitSessionTest()
    {
        options.directory = folder.path().toStdString();
        unit.emplace(time.mainLoop(), options);
    }

    std::string socketPath() const { return options.directory + "/VIN0001.sock"; }

    QTemporaryDir folder;
    foundation::VirtualTime time;
    vehiclesim::VehicleUnit::Options options;
    std::optional<vehiclesim::VehicleUnit> unit;
};

TEST_P(VehicleUnitSessionTest, TheNextPhoneFindsTheCarAsTheSessionLeftIt)
{
    const SessionCase& c = GetParam();
    {
        SocketPhone phone(socketPath());
        ASSERT_TRUE(phone.isConnected());
        time.advance(0.2);
        ASSERT_TRUE(unit->isConnected());
        startAndChoosePlan(phone, time);
        holdTheControl(phone, time, 1.1);
        ASSERT_EQ(unit->manoeuvre().phase(), Phase::operating);
        if (*c.stopCause) {
            unit->interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, c.stopCause));
            time.advance(0.3);
        }
        phone.send({.act = c.phoneFinishes ? BtSmpAct::off : BtSmpAct::on, .smpcnt = 2});
        time.advance(0.3);
        switch (c.parting) {
        case Parting::phoneClosesAfterReading:
            phone.readLatestDisplay();
            phone.close();
            break;
        case Parting::phoneClosesLeavingUnread:
            phone.close();
            break;
        case Parting::phoneClosesUnheard:
            unit->setFault(vehiclesim::Fault::stall, true);
            phone.close();
            break;
        case Parting::unitDrops:
            unit->dropLink();
            break;
        }
        time.advance(0.3);
        ASSERT_FALSE(unit->isConnected());
        unit->clearFaults();
    }

    SocketPhone next(socketPath());
    ASSERT_TRUE(next.isConnected());
    time.advance(0.2);
    if (c.nextPhone != NextPhone::goesOn) {
        next.send({.smpcnt = 3});
        time.advance(0.2);
    }
    if (c.nextPhone != NextPhone::idles)
        next.send({.act = BtSmpAct::on, .smpcnt = 4});
    time.advance(0.5);
    EXPECT_EQ(next.readLatestDisplay(), c.nextDisplay);
    EXPECT_EQ(unit->manoeuvre().phase(), c.nextPhase);
    if (c.nextPhase == Phase::selecting) {
        EXPECT_EQ(unit->manoeuvre().remainingDistance(), 40) << "the car starts its manoeuvre from the beginning";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, VehicleUnitSessionTest,
    ::testing::Values(
        SessionCase{"StopFinishedAndClosed", "LOSE_PATH", true, Parting::phoneClosesAfterReading, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"StopFinishedAndReset", "LOSE_PATH", true, Parting::phoneClosesLeavingUnread, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"FailureFinishedAndReset", "VEHICLE_FAIL_OUT", true, Parting::phoneClosesLeavingUnread, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"StopFinishedAndClosedUnheard", "LOSE_PATH", true, Parting::phoneClosesUnheard, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"StopNotFinishedAndClosedUnheard", "LOSE_PATH", false, Parting::phoneClosesUnheard, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"MovingFinishedAndReset", "", true, Parting::phoneClosesLeavingUnread, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"StopNotFinishedAndClosed", "LOSE_PATH", false, Parting::phoneClosesAfterReading, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"StopNotFinishedAndReset", "LOSE_PATH", false, Parting::phoneClosesLeavingUnread, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"StopFinishedAndDroppedByTheUnit", "LOSE_PATH", true, Parting::unitDrops, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"MovingNotFinishedAndClosed", "", false, Parting::phoneClosesAfterReading, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"MovingFinishedAndDroppedByTheUnit", "", true, Parting::unitDrops, NextPhone::idles,
                    BtMekDspId::def, Phase::selecting},
        SessionCase{"MovingDroppedThenAStart", "", false, Parting::unitDrops, NextPhone::startsAnew,
                    BtMekDspId::sel_parkin_vertical, Phase::selecting},
        SessionCase{"StopLostThenAStart", "LOSE_PATH", false, Parting::phoneClosesLeavingUnread, NextPhone::startsAnew,
                    BtMekDspId::sel_parkin_vertical, Phase::selecting},
        SessionCase{"StopFinishedDroppedThenAStart", "LOSE_PATH", true, Parting::unitDrops, NextPhone::startsAnew,
                    BtMekDspId::sel_parkin_vertical, Phase::selecting},
        SessionCase{"MovingDroppedThenGoesOn", "", false, Parting::unitDrops, NextPhone::goesOn,
                    BtMekDspId::halt_btloss, Phase::operating},
        SessionCase{"StopLostThenGoesOn", "LOSE_PATH", false, Parting::phoneClosesAfterReading, NextPhone::goesOn,
                    BtMekDspId::stop_lose_path, Phase::operating},
        SessionCase{"StopResetThenGoesOn", "LOSE_PATH", false, Parting::phoneClosesLeavingUnread, NextPhone::goesOn,
                    BtMekDspId::stop_lose_path, Phase::operating},
        SessionCase{"StopClosedUnheardThenGoesOn", "LOSE_PATH", false, Parting::phoneClosesUnheard, NextPhone::goesOn,
                    BtMekDspId::stop_lose_path, Phase::operating},
        SessionCase{"MovingClosedThenGoesOn", "", false, Parting::phoneClosesAfterReading, NextPhone::goesOn,
                    BtMekDspId::halt_btloss, Phase::operating}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

} // namespace
