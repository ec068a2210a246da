/*
 * Tests the registration screen that waits for the chosen unit's link and then for the vehicle's
 * answer, on the registration flow fixture. chooseUnit walks from the devices list to this screen,
 * and acceptLink lets the listening unit take the connection. Virtual time then drives the
 * 40-second answer timer and the open retries. Checks read the store's link state, the
 * availability requests among user operations, a single E018 row in the shared event stack, and
 * the failure alert presented on the registration stack.
 */
#include "RegistrationFlowTest.h"

#include "Class/Model/EventStack.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/ConnectingForRegistration/View/ConnectingForRegistrationViewController.h"
#include "Class/UI/ConnectingForRegistration/ViewModel/ConnectingForRegistrationViewModel.h"
#include "Class/UI/ConnectionCompletionForRegistration/View/ConnectionCompletionForRegistrationViewController.h"
#include "Class/UI/RegistrationDevices/View/RegistrationDevicesViewController.h"

#include "support/ListeningUnitSocket.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <functional>

namespace screen_testing {
namespace {

using enum RequiredDisplayId;

class ConnectingForRegistrationScreenTest : public RegistrationFlowTest {
protected:
    // The devices list, then the fixture's unit chosen from it.
    void chooseUnit()
    {
        openDevices();
        // Row 0 is the fixture's unit. runUntilIdle lets the push happen. The ASSERT inside this
        // helper ends only the helper, not the calling test.
        shown<RegistrationDevicesViewController>()->viewModel->selectTerminal(0);
        time.runUntilIdle();
        ASSERT_TRUE(shown<ConnectingForRegistrationViewController>());
    }

    std::shared_ptr<ConnectingForRegistrationViewModel> viewModel()
    {
        return std::dynamic_pointer_cast<ConnectingForRegistrationViewModel>(shown<ConnectingForRegistrationViewController>()->viewModel);
    }

    size_t availabilityRequests() const
    {
        // Counts operations equal to the availability request, so other operations recorded by the
        // flow do not count.
        return static_cast<size_t>(std::ranges::count(userOperations->operations, UserOperationKind{UserOperationKind::REQ_CHECK_AVAILABLE_TOLVANE{}}));
    }

    CustomAlertController* failureAlert()
    {
        return dynamic_cast<CustomAlertController*>(registrationStack().presentedViewController());
    }

    bool hasE018() const
    {
        // True only for exactly one E018, so a duplicate row fails the checks as well.
        return std::ranges::count(EventStack::shared().stack(), EventCode::E018) == 1;
    }
};

TEST_F(ConnectingForRegistrationScreenTest, TheOpenedLinkAsksTheVehicleAndItsAnswerShowsTheCompletedScreenOnce)
{
    chooseUnit();
    const double opened = time.now();
    const auto screen = shown<ConnectingForRegistrationViewController>();
    // The label joins the unit's name and a waiting line.
    EXPECT_EQ(screen->deviceName->text(), "VIN0001\n请等待60秒");
    acceptLink();
    EXPECT_TRUE(store->isConnected());
    EXPECT_EQ(availabilityRequests(), 1u);
    ASSERT_TRUE(viewModel()->displayRequestWaitingTimeoutTimer);
    EXPECT_TRUE(viewModel()->displayRequestWaitingTimeoutTimer->isValid());
    // The answer timer is due 40 seconds after the link opened, and it is armed along with the
    // single availability request.
    EXPECT_DOUBLE_EQ(viewModel()->displayRequestWaitingTimeoutTimer->fireDate(), opened + 40.0);

    time.advance(3.0);
    // The timer is kept now because viewModel() goes through the screen on show, which is gone
    // once the completion screen is pushed.
    const auto timer = viewModel()->displayRequestWaitingTimeoutTimer;
    publish(VALID_VEHICLE_BLINKER, CauseId::DEF);
    publish(VALID_VEHICLE, CauseId::DEF);
    time.runUntilIdle();
    settle();
    EXPECT_TRUE(shown<ConnectionCompletionForRegistrationViewController>());
    EXPECT_EQ(countInStack<ConnectionCompletionForRegistrationViewController>(), 1u) << "a second answer pushes nothing more";
    EXPECT_FALSE(timer->isValid()) << "the screen went away, and its timer with it";
    time.advance(40.0);
    EXPECT_FALSE(failureAlert());
    EXPECT_FALSE(hasE018());
}

TEST_F(ConnectingForRegistrationScreenTest, NoAnswerWithinFortySecondsClosesTheLinkRecordsE018AndBackReturnsToTheList)
{
    chooseUnit();
    acceptLink();
    // 39.9 and then 0.2 more seconds bracket the 40-second deadline. The target is cleared as soon
    // as it fires, but the link reads closed only three seconds after Back.
    time.advance(39.9);
    EXPECT_FALSE(failureAlert());
    EXPECT_TRUE(store->isConnected());
    time.advance(0.2);
    EXPECT_FALSE(store->targetTerminalUdid());
    EXPECT_TRUE(hasE018());
    auto* alert = failureAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->titleLabel().text(), "Connection failed");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "Back");
    alert->firstButtonTapped();
    settle();
    EXPECT_TRUE(shown<RegistrationDevicesViewController>());
    time.advance(3.0);
    EXPECT_FALSE(store->isConnected());
}

// A next run begins under the registration while its screen waits: the wait still ends in the
// screen's alert, and what the next run holds, its link and its row, stays as it is.
TEST_F(ConnectingForRegistrationScreenTest, AFailureOnceANextRunBeganEndsTheWaitOnShowAndLeavesThatRunsLinkAndRowAlone)
{
    struct Case {
        const char* name;
        std::function<void()> tryTheUnit;
        foundation::Seconds failsAfter;
        bool linkUp;
    };
    // Each case fails a different way: an answer wait that runs out with the link up, or an open
    // whose two retries run out before any link. linkUp is whether that next run's link should
    // survive.
    const Case cases[] = {
        {"the answer's wait runs out", [this] { chooseUnit(); acceptLink(); }, 40.1, true},
        {"the open's retries run out",
         [this] {
             defaults->setInteger("TolvaneControl_maximumNumberOfRetryOpenSession", 2);
             unit.reset();
             chooseUnit();
         },
         2.5, false},
    };
    for (const auto& c : cases) {
        c.tryTheUnit();
        // The next run begins and the event stack is emptied, so hasE018 sees only rows written
        // after the run began.
        runProgress->begin();
        EventStack::shared().setStack({});
        time.advance(c.failsAfter);
        time.runUntilIdle();
        EXPECT_FALSE(hasE018()) << c.name << ": the next run's row";
        EXPECT_EQ(store->isConnected(), c.linkUp) << c.name << ": the next run's link stays";
        EXPECT_EQ(store->targetTerminalUdid().has_value(), c.linkUp) << c.name;
        auto* alert = failureAlert();
        ASSERT_TRUE(alert) << c.name << ": the screen on show does not wait for ever";
        EXPECT_EQ(alert->titleLabel().text(), "Connection failed") << c.name;
        alert->firstButtonTapped();
        settle();
        EXPECT_TRUE(shown<RegistrationDevicesViewController>()) << c.name << ": Back returns to the list";
        // Each case shuts the terminal and returns to the root, so the next case starts from a
        // fresh devices list.
        store->shutdownTerminal([] {});
        transitionManager->popToRootViewController();
        settle();
    }
}

TEST_F(ConnectingForRegistrationScreenTest, AnOpenThatFailsOnceTheScreenWentDoesNothing)
{
    defaults->setInteger("TolvaneControl_maximumNumberOfRetryOpenSession", 2);
    unit.reset();
    chooseUnit();
    // The screen is popped before its open's retries run out, so the late failure neither records
    // E018 nor presents anything.
    transitionManager->popToRootViewController();
    settle();
    runProgress->begin();
    EventStack::shared().setStack({});
    time.advance(2.5);
    time.runUntilIdle();
    EXPECT_FALSE(hasE018());
    EXPECT_FALSE(stack->presentedViewController());
}

TEST_F(ConnectingForRegistrationScreenTest, AUnitThatCannotBeOpenedEndsInTheSameAlertWithoutAnyRequest)
{
    defaults->setInteger("TolvaneControl_maximumNumberOfRetryOpenSession", 2);
    unit.reset();
    chooseUnit();
    // The two retries of an unopenable unit run out within 2.5 seconds. The screen shows the same
    // alert, and no availability request is ever sent.
    time.advance(2.5);
    time.runUntilIdle();
    EXPECT_EQ(availabilityRequests(), 0u);
    EXPECT_TRUE(hasE018());
    EXPECT_TRUE(failureAlert());
}

TEST_F(ConnectingForRegistrationScreenTest, AnOpenTheStoreRefusesStillEndsInTheAlertAfterFortySeconds)
{
    // Another open is still retrying a unit that went away; the store refuses a new first open.
    unit.reset();
    testing_support::ListeningUnitSocket otherUnit(folderPath(), "VIN0002");
    // Opening kUnit directly leaves a retry timer running once the unit is gone, which makes the
    // store refuse the screen's own first open.
    store->open(kUnit, TerminalStore::ConnectionOpenPattern::first, 60);
    ASSERT_TRUE(store->hasRetryTimer());
    chooseUnit();
    EXPECT_TRUE(logs.contains("Cannot open terminal because it is retrying open."));
    // Even with its open refused, the screen waits the full 40 seconds before failing, bracketed
    // by 39.9 and then 0.2 more seconds.
    time.advance(39.9);
    EXPECT_FALSE(failureAlert());
    time.advance(0.2);
    EXPECT_TRUE(hasE018());
    EXPECT_TRUE(failureAlert());
    EXPECT_EQ(availabilityRequests(), 0u);
}

TEST_F(ConnectingForRegistrationScreenTest, OtherDisplayIdsAreRejectedWithTheirLogLineAndTheWaitGoesOn)
{
    chooseUnit();
    acceptLink();
    // Each other display id is logged by its case name and rejected, the screen stays, and the
    // answer timer keeps running.
    for (RequiredDisplayId other : {START_PARK_IN, SENSING, OPERATE}) {
        publish(other, CauseId::DEF);
        time.runUntilIdle();
        EXPECT_TRUE(shown<ConnectingForRegistrationViewController>()) << caseName(other);
        EXPECT_TRUE(logs.contains("Skip the transition. Reject the event. displayViewCategory : " + caseName(other))) << caseName(other);
    }
    EXPECT_TRUE(viewModel()->displayRequestWaitingTimeoutTimer->isValid());
}

TEST_F(ConnectingForRegistrationScreenTest, LeavingClosesTheLinkAndReturnsToTheList)
{
    chooseUnit();
    acceptLink();
    shown<ConnectingForRegistrationViewController>()->tapNavigationButtonLeave();
    settle();
    EXPECT_TRUE(shown<RegistrationDevicesViewController>());
    EXPECT_FALSE(store->targetTerminalUdid());
    // The target clears at once, while the link reads closed three seconds later. A further 41
    // seconds pass the answer deadline with no alert.
    time.advance(3.0);
    EXPECT_FALSE(store->isConnected());
    time.advance(41.0);
    EXPECT_FALSE(failureAlert()) << "the timer went with the screen";
}

} // namespace
} // namespace screen_testing
