/*
 * Drives the phone app's forward/backward run until the car stands on the get-in screen, either at
 * its end point or after the user ends it half-way, and then makes the link drop and come back.
 * Each case comes from a pair: a way the run ends and a way the link is lost. The test records the
 * manoeuvre's remaining distance before the loss. After the relink it checks the screens and then
 * holds the slide again, to show that the car does not move without a new run.
 */
#include "WarnEndToEndTest.h"

#include "Class/UI/Arrival/View/ArrivalViewController.h"
#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using namespace tolvane;
using namespace tolvane::app;
using endtoend::WarnEndToEndTest;
using K = UserOperationKind;

// A forward/backward run at its end point, or ended half-way by the user to get in: the link goes
// and comes back. The phone shows the car's state again, the get-in screen with nothing over it
// once the car answers, and the manoeuvre never starts again without a new run.
struct EndPointCase {
    const char* name;
    bool endsHalfway;
};

// gtest prints the parameter by its name in failure messages, instead of dumping its bytes.
void PrintTo(const EndPointCase& c, std::ostream* out) { *out << c.name; }

class RelinkAtTheEndPointTest : public WarnEndToEndTest,
                                public ::testing::WithParamInterface<std::tuple<EndPointCase, endtoend::LinkLoss>> {
protected:
    // The scenario is started in the fixture, so every case begins on the forward/backward flow
    // before `startParking()` runs.
    RelinkAtTheEndPointTest() { unit->startScenario(vehiclesim::ScenarioKind::forwardBackward); }

    // A non-null cast converts to true, so only an ArrivalViewController on top counts.
    bool onTheGetInScreen() const { return dynamic_cast<ArrivalViewController*>(stack->topViewController()); }

    bool planOnTheStack() const
    {
        // Searches the whole navigation stack, not just its top, so a plan screen pushed under a
        // later screen still fails the test.
        return std::ranges::any_of(stack->viewControllers(),
                                   [](const auto& screen) { return dynamic_cast<PlanConfirmationViewController*>(screen.get()); });
    }
};

TEST_P(RelinkAtTheEndPointTest, TheGetInScreenComesBackAndHoldingMovesNothing)
{
    const bool endsHalfway = std::get<0>(GetParam()).endsHalfway;
    auto slide = di::resolveOrDie<ISlideViewModel>(container);
    startParking();
    user->notifyUserOperation(K::NOTIFY_DECIDE_SELECTED_DIRECTION_FORWARD_BACKWARD{PlanForwardBackwardDirection::FORWARD});
    time.advance(0.5);
    slide->onTap(true);
    // The one-second hold is the case the user ends half-way with REQ_FINISH_OPERATE; the
    // five-second hold is the run left to reach its end point.
    time.advance(endsHalfway ? 1.0 : 5.0);
    slide->onTap(false);
    time.advance(0.5);
    if (endsHalfway) {
        user->notifyUserOperation(K::REQ_FINISH_OPERATE{});
        time.advance(1.0);
    }
    ASSERT_TRUE(onTheGetInScreen());
    // Taken before the loss, so the second hold at the end can prove the car kept its place.
    const int remaining = unit->manoeuvre().remainingDistance();

    // The folder is passed because the aside-connection loss builds the unit's socket path from
    // it.
    std::get<1>(GetParam()).loseAndRelink(*unit, time, directory());
    ASSERT_TRUE(unit->isConnected()) << "the link came back";
    // Gives the car three seconds to answer again, so these checks see the state after it has
    // reported.
    time.advance(3.0);
    EXPECT_TRUE(onTheGetInScreen()) << "the get-in screen is gone";
    EXPECT_FALSE(planOnTheStack()) << "the phone followed the car into a new manoeuvre";
    EXPECT_EQ(stack->presentedViewController(), nullptr) << "a pop-up stays over the car that answers again";

    slide->onTap(true);
    time.advance(2.0);
    slide->onTap(false);
    EXPECT_TRUE(unit->manoeuvre().isOver());
    EXPECT_EQ(unit->manoeuvre().remainingDistance(), remaining) << "the car moved again";
}

// 2 end cases × 3 link losses gives 6 tests, named for example "EndedHalfway_BluetoothOffAndOn".
INSTANTIATE_TEST_SUITE_P(EachEndAndWay, RelinkAtTheEndPointTest,
                         ::testing::Combine(::testing::Values(EndPointCase{"EndPoint", false}, EndPointCase{"EndedHalfway", true}),
                                            ::testing::ValuesIn(endtoend::linkLosses())),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

} // namespace
