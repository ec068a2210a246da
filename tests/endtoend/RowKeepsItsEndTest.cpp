#include "WarnEndToEndTest.h"

#include "Class/UI/Arrival/View/ArrivalViewController.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Operating/View/OperatingViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using namespace tolvane;
using namespace tolvane::app;
using endtoend::WarnEndToEndTest;
using K = UserOperationKind;

// How a forward/backward run reaches the screen asking the user to get in, and the code its row
// is closed with there.
struct RunEndCase {
    const char* name;
    bool endsHalfway;
    const char* historyEventCode;
};

// What the car or the link does once the run has ended.
struct LateEventCase {
    const char* name;
    std::function<void(vehiclesim::VehicleUnit&, foundation::VirtualTime&)> happen;
};

void PrintTo(const RunEndCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const LateEventCase& c, std::ostream* out) { *out << c.name; }

// The row of a run that ended keeps the code of its end, whatever the car or the link does after.
class RowKeepsItsEndTest : public WarnEndToEndTest,
                           public ::testing::WithParamInterface<std::tuple<RunEndCase, LateEventCase>> {
protected:
    RowKeepsItsEndTest() { unit->startScenario(vehiclesim::ScenarioKind::forwardBackward); }

    bool onTheGetInScreen() const { return dynamic_cast<ArrivalViewController*>(stack->topViewController()); }

    // The user asks, through the operating screen's confirmation, to end where the car stands.
    void endHalfway()
    {
        auto* operating = dynamic_cast<OperatingViewController*>(stack->topViewController());
        ASSERT_TRUE(operating);
        std::shared_ptr<CustomAlertAction> yes;
        const rx::Cancellable confirmation = operating->viewModel->action().sink([&yes](const IOperatingViewModel::Action& action) {
            if (const auto* popup = std::get_if<IOperatingViewModel::Action::showEndHalfwayConfirmationPopup>(&action.value))
                yes = popup->yesAction;
        });
        operating->viewModel->didRequestEndHalfway();
        time.advance(0.5);
        ASSERT_TRUE(yes);
        yes->handler()(*yes);
        time.advance(1.0);
    }
};

TEST_P(RowKeepsItsEndTest, TheRowKeepsTheCodeOfTheRunsEnd)
{
    const auto& [end, late] = GetParam();
    auto slide = di::resolveOrDie<ISlideViewModel>(container);
    startParking();
    user->notifyUserOperation(K::NOTIFY_DECIDE_SELECTED_DIRECTION_FORWARD_BACKWARD{PlanForwardBackwardDirection::FORWARD});
    time.advance(0.5);
    slide->onTap(true);
    time.advance(end.endsHalfway ? 1.0 : 5.0);
    if (end.endsHalfway)
        endHalfway();
    slide->onTap(false);
    time.advance(0.5);
    ASSERT_TRUE(onTheGetInScreen());
    ASSERT_EQ(historyEventCode(), end.historyEventCode);

    late.happen(*unit, time);
    EXPECT_EQ(historyEventCode(), end.historyEventCode);
}

INSTANTIATE_TEST_SUITE_P(
    EachEndAndLateEvent, RowKeepsItsEndTest,
    ::testing::Combine(::testing::Values(RunEndCase{"EndPoint", false, "N001"}, RunEndCase{"EndedHalfway", true, "E003"}),
                       ::testing::Values(
                           // The phone's Bluetooth goes off: the lost link's halt, then its stop.
                           LateEventCase{"LostLinksStop",
                                         [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                             unit.setBluetoothPower(bt::PowerState::poweredOff);
                                             time.advance(40.0);
                                         }},
                           LateEventCase{"CarsStop",
                                         [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                             unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "LOSE_PATH"));
                                             time.advance(2.0);
                                         }},
                           LateEventCase{"CarsHalt", [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                             unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::halt, "OPEN_DOOR"));
                                             time.advance(2.0);
                                         }})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

} // namespace
