/*
 * Drives OperatingViewModel through a hand-fed vehicle state and checks the texts that its action,
 * control, sonar and base-action publishers emit. DrivenVehicleState hands the model publishers of
 * subjects that the tests push OperateInfo and ObstacleInfo into. The report helper builds those
 * OperateInfo values with every request HIDDEN unless one is given. The fixture builds a fresh
 * model and recorders for each test, and appear shows the screen and drains the recorders so a
 * test sees only what its own steps publish. The store's interrupted flag is shared, so the
 * fixture clears it on both construction and destruction.
 */
#include "OperatingActionTexts.h"

#include "application/ScreenFramework/ScreenFrameworkTest.h"

#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/UI/Operating/ViewModel/OperatingViewModel.h"

#include "Internal/Model/IVehicleStateData.h"

#include <gtest/gtest.h>

namespace operating_testing {
namespace {

using namespace tolvane;
using namespace tolvane::app;
using Texts = std::vector<std::string>;
using enum OperateReq;
using enum OperateDirection;

// The framework's vehicle state as the test drives it.
class DrivenVehicleState final : public IVehicleStateData {
public:
    // Each accessor hands out the publisher of the matching public subject, so a send reaches the
    // model before the test's next check.
    rx::Publisher<PlanParkInInfo> planParkInInfo() const override { return planParkIn.publisher(); }
    rx::Publisher<PlanParkOutInfo> planParkOutInfo() const override { return planParkOut.publisher(); }
    rx::Publisher<PlanForwardBackwardInfo> planForwardBackwardInfo() const override { return planForwardBackward.publisher(); }
    rx::Publisher<OperateInfo> operateInfo() const override { return operate.publisher(); }
    rx::Publisher<ObstacleInfo> obstacleInfo() const override { return obstacle.publisher(); }

    rx::PassthroughSubject<PlanParkInInfo> planParkIn;
    rx::PassthroughSubject<PlanParkOutInfo> planParkOut;
    rx::PassthroughSubject<PlanForwardBackwardInfo> planForwardBackward;
    rx::PassthroughSubject<OperateInfo> operate;
    rx::PassthroughSubject<ObstacleInfo> obstacle;
};

// Arguments follow OperateInfo's field order: direction, remaining distance, then the interrupt,
// finish and direction-switch requests.
OperateInfo report(OperateDirection direction, int64_t remain, OperateReq interrupt = HIDDEN, OperateReq finish = HIDDEN,
                   OperateReq directionSwitch = HIDDEN)
{
    return {direction, remain, interrupt, finish, directionSwitch};
}

class OperatingViewModelTest : public screen_testing::ScreenFrameworkTest {
protected:
    // The interrupted flag lives in the shared store, so it is cleared before and after each test
    // to keep one test's interruption from leaking into the next.
    OperatingViewModelTest() { store->setInterrupted(false); }
    ~OperatingViewModelTest() override { store->setInterrupted(false); }

    // Shows the screen and forgets what the appearance published.
    void appear()
    {
        model->operatingWillAppear();
        actions.take();
        controls.take();
        base.takeTexts();
    }

    // The texts of `recorder` that start with one of `prefixes`.
    static Texts only(const Texts& texts, std::initializer_list<const char*> prefixes)
    {
        Texts kept;
        // A text matching more than one prefix is kept once per match; rfind at position 0 is a
        // starts-with test.
        for (const auto& text : texts)
            for (const char* prefix : prefixes)
                if (text.rfind(prefix, 0) == 0)
                    kept.push_back(text);
        return kept;
    }

    Action::showEndHalfwayConfirmationPopup lastPopup() const
    {
        // Scans from the newest action back, so the latest pop-up wins; with none found it records
        // a failure and returns an empty value.
        for (auto it = actions.values().rbegin(); it != actions.values().rend(); ++it)
            if (auto* popup = std::get_if<Action::showEndHalfwayConfirmationPopup>(&it->value))
                return *popup;
        ADD_FAILURE() << "no pop-up";
        return {};
    }

    std::shared_ptr<DrivenVehicleState> vehicle = std::make_shared<DrivenVehicleState>();
    // Built with the framework's user-operation sink, so requests the model sends can be read back
    // from userOperations.
    std::shared_ptr<OperatingViewModel> model = make<OperatingViewModel>(vehicle, userOperations);
    TextRecorder<Action> actions{model->action()};
    TextRecorder<ControlAction> controls{model->controlAction()};
    TextRecorder<SonarAction> sonar{model->clearSonerDetectionAction()};
    screen_testing::ActionRecorder base{model->baseActionPublisher()};
};

TEST_F(OperatingViewModelTest, ProgressIsMeasuredAgainstTheDistanceAtTheLastReset)
{
    struct Step {
        const char* what;
        OperateInfo info;
        const char* progress;
    };
    // Read as a trace: 100 sets the denominator; 40 gives 100 - 40 = 60; 120 would go negative and
    // shows 0 against the same 100; FORWARD_RIGHT stays in the forward group, so 30 gives 70. Each
    // later reset takes the report's own distance as the new denominator, including 0, after which
    // the next report resets again.
    const Step steps[]{
        {"the first report resets", report(FORWARD, 100), "setProgress(0, 100)"},
        {"same group, nearer", report(FORWARD, 40), "setProgress(60, 100)"},
        {"farther than the start", report(FORWARD, 120), "setProgress(0, 100)"},
        {"another forward direction", report(FORWARD_RIGHT, 30), "setProgress(70, 100)"},
        {"the other group resets", report(BACKWARD_LEFT, 80), "setProgress(0, 80)"},
        {"the end request appears", report(BACKWARD, 50, HIDDEN, ENABLE), "setProgress(0, 50)"},
        {"arrived", report(BACKWARD, 0, HIDDEN, ENABLE), "setProgress(50, 50)"},
        {"the end request goes at zero", report(BACKWARD, 0), "setProgress(0, 0)"},
        {"a zero denominator resets again", report(BACKWARD, 7), "setProgress(0, 7)"},
        {"the direction change appears", report(BACKWARD, 5, HIDDEN, HIDDEN, DISABLE), "setProgress(0, 5)"},
    };
    appear();
    for (const Step& step : steps) {
        vehicle->operate.send(step.info);
        EXPECT_EQ(controls.take(), Texts{step.progress}) << step.what;
    }
    // Each report ends with the direction and the distance in metres.
    EXPECT_EQ(actions.take().back(), "drive(4, 0.5)");
}

TEST_F(OperatingViewModelTest, TheDenominatorCarriesOverToTheNextAppearance)
{
    appear();
    vehicle->operate.send(report(FORWARD, 100));
    // Dropping the subscriptions and appearing again must keep the denominator of 100, so 90 left
    // reads 100 - 90 = 10 rather than a fresh reset.
    model->clearCancellables();
    appear();
    EXPECT_EQ(controls.take(), Texts{});
    vehicle->operate.send(report(FORWARD, 90));
    EXPECT_EQ(controls.take(), Texts{"setProgress(10, 100)"});
}

TEST_F(OperatingViewModelTest, ButtonsFollowTheVehiclesRequests)
{
    struct Case {
        OperateInfo info;
        Texts buttons;
    };
    // Each text reads (hidden, enabled). With the switch request HIDDEN both direction buttons
    // hide; otherwise only the one leading to the other group shows, and both take enabled from
    // whether the request is ENABLE. Interrupt and endHalfway hide only for HIDDEN and are enabled
    // unless DISABLE.
    const Case cases[]{
        {report(FORWARD, 10, HIDDEN, HIDDEN, HIDDEN),
         {"backwardButton(true, false)", "forwardButton(true, false)", "interrupt(true, true)", "endHalfway(true, true)"}},
        // Forward: only the button that changes to backward shows.
        {report(FORWARD_LEFT, 10, ENABLE, DISABLE, DISABLE),
         {"backwardButton(false, false)", "forwardButton(true, false)", "interrupt(false, true)", "endHalfway(false, false)"}},
        {report(BACKWARD_RIGHT, 10, DISABLE, ENABLE, ENABLE),
         {"backwardButton(true, true)", "forwardButton(false, true)", "interrupt(false, false)", "endHalfway(false, true)"}},
    };
    appear();
    for (const Case& c : cases) {
        vehicle->operate.send(c.info);
        EXPECT_EQ(only(actions.take(), {"backward", "forward", "interrupt", "endHalfway"}), c.buttons);
    }
}

TEST_F(OperatingViewModelTest, ChangingTheDirectionGroupHidesTheIndicator)
{
    appear();
    vehicle->operate.send(report(FORWARD_RIGHT, 10));
    base.takeTexts();
    // FORWARD_RIGHT and FORWARD share the forward group, so only the move to BACKWARD_LEFT hides
    // the indicator.
    vehicle->operate.send(report(FORWARD, 10));
    EXPECT_EQ(base.takeTexts(), Texts{});
    vehicle->operate.send(report(BACKWARD_LEFT, 10));
    EXPECT_EQ(base.takeTexts(), Texts{"hideIndicator"});
}

TEST_F(OperatingViewModelTest, AnInterruptionEndsWhenTheVehicleDisablesItsRequest)
{
    appear();
    // The interrupt request must be ENABLE before the user asks, and the setup output is drained
    // so the checks below see only the request's effects.
    vehicle->operate.send(report(FORWARD, 10, ENABLE));
    actions.take();
    controls.take();
    base.takeTexts();
    model->didRequestInterrupt();
    EXPECT_EQ(controls.take(), Texts{"setActive(false)"});
    EXPECT_EQ(base.takeTexts(), Texts{"setIndicator"});
    // Exactly one operation reaches the sink, and it is the interrupt request.
    ASSERT_EQ(userOperations->operations.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<UserOperationKind::REQ_INTERRUPT_OPERATE>(userOperations->operations[0].value));
    EXPECT_TRUE(store->isInterrupted());

    struct Step {
        bool waitingResumeAfterOverride;
        bool interruptedAfter;
        Texts base;
    };
    // While the override pop-up's answer is pending the interruption stands.
    for (const Step& step : {Step{true, true, {}}, Step{false, false, {"hideIndicator"}}, Step{false, false, {}}}) {
        // While waiting, a DISABLE report keeps the store interrupted and the indicator up. The
        // next one clears both. A third finds nothing left to hide, so hideIndicator is not sent
        // twice. The interrupt button shows disabled every time.
        model->isWaitingResumeAfterOverride = step.waitingResumeAfterOverride;
        vehicle->operate.send(report(FORWARD, 10, DISABLE));
        EXPECT_EQ(store->isInterrupted(), step.interruptedAfter);
        EXPECT_EQ(only(base.takeTexts(), {"hideIndicator"}), step.base);
        EXPECT_EQ(only(actions.take(), {"interrupt"}), Texts{"interrupt(false, false)"});
    }
}

TEST_F(OperatingViewModelTest, ReportsChangeNothingWhileTheStopConfirmationShows)
{
    appear();
    // Set directly: while it is true, neither a report nor an obstacle update publishes anything
    // on the three recorded streams.
    model->isShowStopConfirmation = true;
    vehicle->operate.send(report(BACKWARD, 10, ENABLE, ENABLE, ENABLE));
    vehicle->obstacle.send({{{ObstaclePosition::FRONT_LEFT, ObstacleDistance::SHORT}}, {MovesPosition::FRONT_LEFT}});
    EXPECT_EQ(actions.take(), Texts{});
    EXPECT_EQ(controls.take(), Texts{});
    EXPECT_EQ(sonar.take(), Texts{});

    model->isShowStopConfirmation = false;
    // Only the update sent after the flag clears is published; the one sent during the
    // confirmation is not replayed. Its empty moves list gives moving(false).
    vehicle->obstacle.send({{{ObstaclePosition::FRONT_LEFT, ObstacleDistance::SHORT}}, {}});
    EXPECT_EQ(sonar.take(), (Texts{"obstacles(1)", "moving(false)"}));
}

TEST_F(OperatingViewModelTest, AppearingResetsTheControlsAndSubscribesOnce)
{
    // Both inputs of the appearance are set first: the stored hint preference gives
    // powerOffHint(true), and an interrupted store makes the appearance hide and then set the
    // indicator.
    defaults->setBool(rawValue(UserDefaultsKey::notShowPowerOffButtonHint), true);
    store->setInterrupted(true);
    model->operatingWillAppear();
    EXPECT_EQ(base.takeTexts(), (Texts{"hideIndicator", "setIndicator"}));
    EXPECT_EQ(controls.take(), (Texts{"setActive(true)", "setProgress(0, 0)"}));
    EXPECT_EQ(actions.take(), (Texts{"initView", "powerOffHint(true)"}));

    // A second appearance without clearing the subscriptions still yields one drive per report, so
    // subscribing is not repeated.
    model->operatingWillAppear();
    actions.take();
    controls.take();
    vehicle->operate.send(report(FORWARD, 10));
    EXPECT_EQ(only(actions.take(), {"drive"}), Texts{"drive(1, 1)"});

    model->resetBaseAction();
    // The report's setProgress(0, 10) was never taken, so it leads the three texts; disappearing
    // then sends willDisappear and deactivates the control.
    model->willDisappear();
    EXPECT_EQ(controls.take(), (Texts{"setProgress(0, 10)", "willDisappear", "setActive(false)"}));
}

TEST_F(OperatingViewModelTest, AnEndedSessionLetsGoOfTheHoldControl)
{
    appear();
    // The session's end deactivates the hold control and publishes nothing else on the controls
    // stream.
    model->terminalSessionDidEnd();
    EXPECT_EQ(controls.take(), (Texts{"setActive(false)"}));
}

TEST_F(OperatingViewModelTest, TheEndHalfwayPopupAsksFirstAndGoesWhenTheRequestDisappears)
{
    appear();
    vehicle->operate.send(report(FORWARD, 100, ENABLE, ENABLE));
    actions.take();
    controls.take();

    model->didRequestEndHalfway();
    EXPECT_EQ(controls.take(), Texts{"setActive(false)"});
    EXPECT_EQ(actions.take(), Texts{"endHalfwayPopup(Exit, Cancel)"});
    EXPECT_EQ(model->presentedPopup(), IOperatingViewModel::PopupKind::endHalfwayConfirmation);

    // Once the finish request turns HIDDEN, the open pop-up is dismissed and the progress resets
    // with 90 as the new denominator.
    vehicle->operate.send(report(FORWARD, 90, ENABLE, HIDDEN));
    EXPECT_EQ(only(actions.take(), {"dismiss"}), Texts{"dismiss"});
    EXPECT_EQ(controls.take(), Texts{"setProgress(0, 90)"});

    // Cancel shows the screen again: the control is active and shows the car's last report at once.
    const auto popup = lastPopup();
    // Cancel gives (0, 0) from the reactivation before replaying the stored 90-left report, and it
    // clears the presented pop-up.
    popup.noAction->handler()(*popup.noAction);
    EXPECT_EQ(controls.take(), (Texts{"setActive(true)", "setProgress(0, 0)", "setProgress(0, 90)"}));
    EXPECT_FALSE(model->presentedPopup());

    // The Exit handler is called after the pop-up was already dismissed, and it still sends
    // REQ_FINISH_OPERATE and records endHalfway as the pending request.
    popup.yesAction->handler()(*popup.yesAction);
    EXPECT_TRUE(std::holds_alternative<UserOperationKind::REQ_FINISH_OPERATE>(userOperations->operations.back().value));
    EXPECT_EQ(model->requestingThing, OperatingViewModel::RequestThing::endHalfway);
}

TEST_F(OperatingViewModelTest, TheHintComesBackTenSecondsAfterTheLastRequest)
{
    appear();
    // The second start at 5 s replaces the first, so nothing plays at 10 s. The hint plays at 5 +
    // 10 = 15 s, checked 0.1 s before and at that moment, after which the timer is cleared.
    model->startShowHintTimer();
    time.advance(5);
    model->startShowHintTimer();
    time.advance(9.9);
    EXPECT_EQ(controls.take(), Texts{});
    time.advance(0.1);
    EXPECT_EQ(controls.take(), Texts{"playHintAnimation"});
    EXPECT_FALSE(model->showHintTimer());
}

} // namespace
} // namespace operating_testing
