#include "WarnEndToEndTest.h"

#include "support/ScreensShown.h"

#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"

#include "Internal/Model/IUserOperationModel.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace tolvane;
using namespace tolvane::app;
using endtoend::WarnEndToEndTest;
using K = UserOperationKind;

// Each way the car or the link ends a run while the finger moves the car, and how the phone is left
// with it.
struct RunEndedByTheCarCase {
    const char* name;
    std::function<void(vehiclesim::VehicleUnit&, foundation::VirtualTime&)> end;
    // The user lets go and ends the run half-way, to the screen asking them to get in, before `end`.
    bool endsHalfwayFirst;
    // The user taps the end screen's "Exit" and opens the menu before the next run begins from there.
    bool exitsAndOpensTheMenu;
    const char* historyEventCode;
};

void PrintTo(const RunEndedByTheCarCase& c, std::ostream* out) { *out << c.name; }

// The user leaves what the ended run shows for a next run: the car hears the session end, or, when
// the link was gone, hears the next run start anew before it says anything. The next run goes from
// its start to the plan through none of the ended run's screens, on a row of its own that nothing
// of the ended run writes to, the ended run's row closed with its code.
class NextRunAfterTheCarsEndTest : public WarnEndToEndTest, public ::testing::WithParamInterface<RunEndedByTheCarCase> {
protected:
    // A car that parks only after 100 s held, so that it is still on its way when the run ends.
    NextRunAfterTheCarsEndTest() : WarnEndToEndTest(1000) {}
};

TEST_P(NextRunAfterTheCarsEndTest, TheNextRunReachesThePlanOnARowOfItsOwn)
{
    auto slide = holdParkingIn();
    if (GetParam().endsHalfwayFirst) {
        slide->onTap(false);
        time.advance(0.5);
        user->notifyUserOperation(K::REQ_FINISH_OPERATE{});
        time.advance(1.0);
    }
    GetParam().end(*unit, time);
    slide->onTap(false);
    time.advance(1.0);
    if (GetParam().exitsAndOpensTheMenu) {
        auto warn = shownWarn();
        ASSERT_TRUE(warn);
        warn->endBtn->sendActions(ui::ControlEvent::touchUpInside);
        time.advance(2.0);
        warn->tapNavigationButtonSetting();
        time.advance(1.0);
    }

    di::resolveOrDie<ITransitionManager>(container)->showConnectionConfirmation();
    time.advance(2.0);
    ASSERT_FALSE(unit->isConnected()) << "the ended run's link stays";
    const std::vector<std::string> screens = testing_support::screensShownDuring([this] {
        // A busy unit reads the start late: what it says meanwhile must be the next run's.
        startParking([this] { unit->setFault(vehiclesim::Fault::stall, true); });
        unit->setFault(vehiclesim::Fault::stall, false);
        time.advance(2.0);
    });
    EXPECT_EQ(screens, (std::vector<std::string>{"connecting", "activation", "requestIdWaiting", "planConfirmation"}));
    EXPECT_TRUE(dynamic_cast<PlanConfirmationViewController*>(stack->topViewController())) << "the next run is not on its plan";
    EXPECT_EQ(stack->presentedViewController(), nullptr) << "a pop-up over the next run";
    EXPECT_EQ(unit->manoeuvre().phase(), vehiclesim::Manoeuvre::Phase::selecting);
    EXPECT_EQ(unit->manoeuvre().remainingDistance(), 1000) << "the car does not start from the beginning";
    EXPECT_EQ(historyEventCode(), GetParam().historyEventCode);
    EXPECT_NE(currentHistoryId().copy(), historyId) << "the next run writes to the ended run's row";
    EXPECT_EQ(testing_support::storedEventCode(currentHistoryId().copy()), "") << "the next run's row holds a code before its end";
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, NextRunAfterTheCarsEndTest,
    ::testing::Values(
        RunEndedByTheCarCase{"StopSettledInTheCar",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "LOSE_PATH"));
                                 time.advance(1.0);
                             },
                             false, false, "E010"},
        RunEndedByTheCarCase{"CarFailure",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "VEHICLE_FAIL_OUT"));
                                 time.advance(1.0);
                             },
                             false, false, "E010"},
        // The lost link's halt, then its stop 30 s later; Bluetooth comes back on the end screen.
        RunEndedByTheCarCase{"BluetoothOffUntilTheStop",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.setBluetoothPower(bt::PowerState::poweredOff);
                                 time.advance(40.0);
                                 unit.setBluetoothPower(bt::PowerState::poweredOn);
                                 time.advance(3.0);
                             },
                             false, false, "E010"},
        // The link comes back at once to a car that halts for it; the user leaves the run half-way.
        RunEndedByTheCarCase{"LinkDropped",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.dropLink();
                                 time.advance(5.0);
                             },
                             false, false, "E003"},
        // The end screen closes the link after 10 s and then offers its "Exit".
        RunEndedByTheCarCase{"CarFailureLeftThroughExitAndTheMenu",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "VEHICLE_FAIL_OUT"));
                                 time.advance(12.0);
                             },
                             false, true, "E010"},
        // The car stops for the control time-out; Bluetooth goes off on the end screen and comes back.
        RunEndedByTheCarCase{"TimeOutStopThenBluetoothOff",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "TIMEOUT_CONTROL"));
                                 time.advance(0.3);
                                 unit.setBluetoothPower(bt::PowerState::poweredOff);
                                 time.advance(3.0);
                                 unit.setBluetoothPower(bt::PowerState::poweredOn);
                                 time.advance(9.0);
                             },
                             false, false, "E010"},
        RunEndedByTheCarCase{"CarFailureThenABluetoothBlip",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "VEHICLE_FAIL_OUT"));
                                 time.advance(1.0);
                                 unit.setBluetoothPower(bt::PowerState::poweredOff);
                                 time.advance(0.5);
                                 unit.setBluetoothPower(bt::PowerState::poweredOn);
                                 time.advance(3.0);
                             },
                             false, false, "E010"},
        // Bluetooth goes off on the screen asking the user to get in, and comes back on the lost
        // link's end screen.
        RunEndedByTheCarCase{"GetInScreenThenBluetoothOff",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 time.advance(2.0);
                                 unit.setBluetoothPower(bt::PowerState::poweredOff);
                                 time.advance(4.0);
                                 unit.setBluetoothPower(bt::PowerState::poweredOn);
                                 time.advance(1.0);
                             },
                             true, false, "N001"},
        RunEndedByTheCarCase{"GetInScreenThenDropped",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 time.advance(2.0);
                                 unit.dropLink();
                                 time.advance(5.0);
                             },
                             true, false, "N001"}),
    [](const ::testing::TestParamInfo<RunEndedByTheCarCase>& info) { return std::string(info.param.name); });

} // namespace
