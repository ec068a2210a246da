/*
 * Tests the pop-ups a base view model stacks for interruption requests and in-app warnings, and
 * what each of their buttons does. The fixture's OperatingProbe joins the probe with the operating
 * stub, so the RESUME pop-up's ending-halfway button has a target that counts its calls. answer
 * shows a pop-up, copies the buttons of the recorder's last alert, discards the recorded texts and
 * taps the named button, so each check sees only what the tap produced. The constructor collects
 * the key of each statistics event into a list, and the destructor removes the hook.
 */
#include "ProbeViewModel.h"
#include "ScreenFrameworkTest.h"

#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Registration/ViewModel/RegistrationViewModel.h"
#include "application/Class/UI/Operating/OperatingViewModelStub.h"

#include <map>

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using Texts = std::vector<std::string>;

// The operating screen's view model as the RESUME pop-up's second button finds it.
class OperatingProbe final : public ProbeViewModel, public operating_testing::OperatingViewModelStub {
public:
    using ProbeViewModel::ProbeViewModel;
    // Only counts calls, so tests can see that the RESUME pop-up's button reached the operating
    // screen.
    void didRequestEndHalfway() override { ++endHalfwayRequests; }
    // Both bases declare this overload. Overriding it here picks the probe's version, and the
    // using declaration below brings the probe's other overloads back into view despite name
    // hiding.
    void displayWarnConfirmation(InAppWarningKind kind) override { ProbeViewModel::displayWarnConfirmation(kind); }
    using ProbeViewModel::displayWarnConfirmation;
    int endHalfwayRequests = 0;
};

class BaseViewModelPopupTest : public ScreenFrameworkTest {
protected:
    BaseViewModelPopupTest()
    {
        // Each statistics event must carry a "key" entry, since at() throws when it is missing.
        TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = [this](const std::map<std::string, std::string>& event) {
            statistics.push_back(event.at("key"));
        };
    }
    // Unhooked so that later events do not push into the list of a destroyed fixture.
    ~BaseViewModelPopupTest() override { TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = nullptr; }

    // Shows the pop-up of a request and taps one of its buttons.
    void answer(RequiredDisplayId displayId, CauseId cause, const std::string& button)
    {
        viewModel->transition(displayId, cause);
        // The buttons are copied before takeTexts clears the recorder, so the tap's own output
        // starts a fresh record.
        auto buttons = recorder.lastAlertActions();
        recorder.takeTexts();
        tap(buttons, button);
    }
    void answer(InAppWarningKind kind, const std::string& button)
    {
        viewModel->displayWarnConfirmation(kind);
        auto buttons = recorder.lastAlertActions();
        recorder.takeTexts();
        tap(buttons, button);
    }

    std::shared_ptr<OperatingProbe> viewModel = make<OperatingProbe>();
    // Must follow viewModel, whose publisher it subscribes to during member initialisation.
    ActionRecorder recorder{viewModel->baseActionPublisher()};
    // Statistics keys in the order the buttons were tapped.
    Texts statistics;
};

TEST_F(BaseViewModelPopupTest, InterruptionPopupsCarryTheButtonsOfTheirCause)
{
    struct Case {
        RequiredDisplayId displayId;
        CauseId cause;
        // Set on the view model before the pop-up is asked for.
        bool skipsKeyHalt;
        // The buttons of the stacked pop-up; none: nothing is published.
        std::optional<Texts> buttons;
    };
    using enum CauseId;
    const Texts resume{"Resume"};
    const Texts exit{"Exit"};
    // With skipsKeyHalt set, only the key and battery-connection halts publish nothing. WRONG_WAY
    // and LOW_BATTERY still show their buttons.
    const Case cases[] = {
        {RESUME, DEF, false, Texts{"关闭车辆电源", "我要上车", "取消"}},
        {HALT, KEYS_NO_DETECT, false, resume},
        {HALT, KEYS_NO_DETECT, true, std::nullopt},
        {HALT, ABNORMAL_KEY_IN_CAR, false, resume},
        {HALT, ABNORMAL_KEY_IN_CAR, true, std::nullopt},
        {HALT, ABNORMAL_CONNECT_BATTERY, false, Texts{}},
        {HALT, ABNORMAL_CONNECT_BATTERY, true, std::nullopt},
        {HALT, WRONG_WAY, true, resume},
        {HALT, BT_LOSS, false, Texts{}},
        {HALT, CAN_LOSS, false, Texts{}},
        {HALT, KEY_IN_CAR, false, Texts{}},
        {HALT, COUNTER_ANOMALY, false, Texts{}},
        {HALT, CHECKSUM_ANOMALY, false, Texts{}},
        {HALT, BT_OFF, false, Texts{}},
        {HALT, DCUCSRER_INTERRUPT, false, Texts{}},
        {HALT, DCUIDTER_INTERRUPT, false, Texts{}},
        {HALT, OBSTACLE, false, exit},
        {HALT, LOW_BATTERY, true, exit},
        {OPERATE, DEF, false, Texts{}},
        {STOP, USER_SELF, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh model per case, so skipsKeyHalt and the stack state start clear.
        auto viewModel = make<ProbeViewModel>();
        viewModel->skipsKeyHalt = c.skipsKeyHalt;
        ActionRecorder recorder(viewModel->baseActionPublisher());
        viewModel->displayWarnConfirmation(c.displayId, c.cause);
        const std::string name = caseName(c.displayId) + " " + caseName(c.cause) + (c.skipsKeyHalt ? " skipping" : "");
        // With no buttons expected, nothing at all may be published.
        if (!c.buttons) {
            EXPECT_TRUE(recorder.texts().empty()) << name;
            continue;
        }
        // A shown pop-up publishes exactly two actions: addStack with its buttons, then
        // removeOtherStack for the same request.
        ASSERT_EQ(recorder.actions().size(), 2u) << name;
        // std::get throws if the first action is not addStack, which fails the test.
        const auto& stacked = std::get<BaseAction::addStack>(recorder.actions()[0].value);
        EXPECT_EQ(titles(stacked.alertActions), *c.buttons) << name;
        EXPECT_EQ(recorder.texts()[1], "removeOtherStack(" + caseName(c.displayId) + ", " + caseName(c.cause) + ")") << name;
    }
}

TEST_F(BaseViewModelPopupTest, ResumingAWrongWayHaltHoldsBackLaterHalts)
{
    // Resuming a wrong-way halt excludes HALT as a display, so the later BT_LOSS halt publishes
    // nothing.
    answer(HALT, CauseId::WRONG_WAY, "Resume");
    EXPECT_EQ(recorder.takeTexts(), Texts{"setIndicator"});
    EXPECT_EQ(userOperations->operations, (std::vector<UserOperationKind>{UserOperationKind::NOTIFY_CANNOT_START{}}));
    EXPECT_EQ(viewModel->excludeReqDisplayId, HALT);
    viewModel->transition(HALT, CauseId::BT_LOSS);
    EXPECT_TRUE(recorder.takeTexts().empty());
}

TEST_F(BaseViewModelPopupTest, ResumingAKeyHaltOnlyRecordsItsCause)
{
    // Resuming a key halt records only the cause. excludeReqDisplayId stays DEF, so a new halt of
    // the same cause stacks and clears again: two texts.
    answer(HALT, CauseId::KEYS_NO_DETECT, "Resume");
    EXPECT_EQ(recorder.takeTexts(), Texts{"setIndicator"});
    EXPECT_EQ(viewModel->excludeCauseId, CauseId::KEYS_NO_DETECT);
    EXPECT_EQ(viewModel->excludeReqDisplayId, DEF);
    viewModel->transition(HALT, CauseId::KEYS_NO_DETECT);
    EXPECT_EQ(recorder.takeTexts().size(), 2u) << "a later halt of the same cause is shown again";
}

TEST_F(BaseViewModelPopupTest, ExitOfAHaltAsksToConfirmTheStop)
{
    answer(HALT, CauseId::OBSTACLE, "Exit");
    EXPECT_EQ(recorder.takeTexts(), Texts{"showAlertInApp(cancelConfrim, [OK|Cancel])"});
}

TEST_F(BaseViewModelPopupTest, TheResumePopupsButtons)
{
    // The first RESUME button leads to the stop confirmation.
    answer(RESUME, CauseId::DEF, "关闭车辆电源");
    EXPECT_EQ(recorder.takeTexts(), Texts{"showAlertInApp(cancelConfrim, [OK|Cancel])"});

    // The second button calls didRequestEndHalfway and publishes nothing.
    answer(RESUME, CauseId::DEF, "我要上车");
    EXPECT_TRUE(recorder.takeTexts().empty());
    EXPECT_EQ(viewModel->endHalfwayRequests, 1);

    // The third button clears the stacked alerts, shows the indicator, sends
    // NOTIFY_RESTART_DIALOG_OK and starts waiting after the resume.
    answer(RESUME, CauseId::DEF, "取消");
    EXPECT_EQ(recorder.takeTexts(), (Texts{"removeAllStackAlert", "setIndicator"}));
    EXPECT_EQ(userOperations->operations, (std::vector<UserOperationKind>{UserOperationKind::NOTIFY_RESTART_DIALOG_OK{}}));
    EXPECT_TRUE(viewModel->isWaitingAfterResume());

    // One statistics key per tapped button, in tap order.
    EXPECT_EQ(statistics, (Texts{"tirmalunesko/jieshutirmalunesko/alert/guanbicheliangdianyuan",
                                 "tirmalunesko/jieshutirmalunesko/alert/woyaoshangche", "tirmalunesko/jieshutirmalunesko/alert/quxiao"}));

    viewModel->transition(RESUME, CauseId::DEF);
    EXPECT_TRUE(recorder.takeTexts().empty()) << "a second RESUME waits for the vehicle";
}

TEST_F(BaseViewModelPopupTest, InAppWarningsCarryTheButtonsOfTheirKind)
{
    // Only three kinds carry buttons. Every other kind is expected with an empty list.
    for (auto kind : foundation::allCases<InAppWarningKind>()) {
        auto viewModel = make<ProbeViewModel>();
        ActionRecorder recorder(viewModel->baseActionPublisher());
        viewModel->displayWarnConfirmation(kind);
        std::string buttons = "[]";
        if (kind == InAppWarningKind::overrideOperations)
            buttons = "[Resume|Exit]";
        else if (kind == InAppWarningKind::cancelConfrim)
            buttons = "[OK|Cancel]";
        else if (kind == InAppWarningKind::timedOutRequestIDWaiting)
            buttons = "[Exit|OK]";
        EXPECT_EQ(recorder.texts(), Texts{"showAlertInApp(" + std::string(caseName(kind)) + ", " + buttons + ")"});
    }
}

TEST_F(BaseViewModelPopupTest, ConfirmingTheStopCancelsAndWaitsForTheVehicle)
{
    // The stop confirmation must be showing for OK to take effect.
    viewModel->isShowStopConfirmation = true;
    answer(InAppWarningKind::cancelConfrim, "OK");
    EXPECT_EQ(recorder.takeTexts(), (Texts{"removeAllStackAlert", "setIndicator"}));
    EXPECT_EQ(userOperations->operations, (std::vector<UserOperationKind>{UserOperationKind::REQ_CANCEL{}}));
    EXPECT_TRUE(viewModel->isWaitingAfterWarnConfirmation);
    EXPECT_FALSE(viewModel->isShowStopConfirmation);
    // The lock is taken once, with true.
    EXPECT_EQ(viewModel->locks, std::vector<bool>{true});

    // With the stop already confirmed, another confirmation request publishes nothing.
    viewModel->displayWarnConfirmation(InAppWarningKind::cancelConfrim);
    EXPECT_TRUE(recorder.takeTexts().empty()) << "not offered again once confirmed";
}

TEST_F(BaseViewModelPopupTest, DecliningTheStopRoutesTheLatestRequestAgainUnlessItWasAnInterruption)
{
    // OPERATE becomes the latest request, so declining the stop routes it again.
    viewModel->transition(OPERATE, CauseId::DEF);
    router->calls.clear();
    viewModel->isShowStopConfirmation = true;
    answer(InAppWarningKind::cancelConfrim, "Cancel");
    EXPECT_EQ(recorder.takeTexts(), (Texts{"removeStack(stopConfirmation)", "removeOtherStack(OPERATE, DEF)"}));
    EXPECT_EQ(router->calls, Texts{"showOperating"});
    EXPECT_FALSE(viewModel->isShowStopConfirmation);
    EXPECT_EQ(viewModel->locks, std::vector<bool>{false});

    // After a HALT becomes the latest request, declining only removes the confirmation and routes
    // nothing.
    viewModel->transition(HALT, CauseId::BT_LOSS);
    router->calls.clear();
    answer(InAppWarningKind::cancelConfrim, "Cancel");
    EXPECT_EQ(recorder.takeTexts(), Texts{"removeStack(stopConfirmation)"});
    EXPECT_TRUE(router->calls.empty());
}

TEST_F(BaseViewModelPopupTest, AnsweringTheOverrideWarning)
{
    struct Case {
        std::string button;
        RequiredDisplayId latest;
        Texts commands;
        Texts notices;
        bool waiting;
        std::vector<bool> locks;
        // Number of user operations expected, which is the count of cancels sent.
        size_t cancels;
    };
    // Resume on OPERATE interrupts the store, locks and sets outside to true. Resume on SENSING
    // gives the display back and replays SENSING's commands. Exit sets outside false then true and
    // sends one cancel.
    const Case cases[] = {
        {"Resume", OPERATE, {"removeStack(stopConfirmation)", "setIndicator"}, {"outside:true"}, true, {true}, 0},
        {"Resume", SENSING, {"removeStack(stopConfirmation)", "removeOtherStack(SENSING, DEF)"}, {"outside:false"},
         false, {}, 0},
        {"Exit", OPERATE, {"removeAllStackAlert", "setIndicator"}, {"outside:false", "outside:true"}, true,
         {true}, 1},
    };
    for (const auto& c : cases) {
        auto viewModel = make<ProbeViewModel>();
        viewModel->transition(c.latest, CauseId::DEF);
        ActionRecorder recorder(viewModel->baseActionPublisher());
        displayModel->calls.clear();
        userOperations->operations.clear();
        // The store is shared by the cases, so its interrupted flag is reset each time.
        store->setInterrupted(false);
        viewModel->isShowStopConfirmation = true;
        viewModel->displayWarnConfirmation(InAppWarningKind::overrideOperations);
        auto buttons = recorder.lastAlertActions();
        recorder.takeTexts();
        tap(buttons, c.button);

        const std::string name = c.button + " on " + caseName(c.latest);
        EXPECT_EQ(recorder.takeTexts(), c.commands) << name;
        EXPECT_EQ(displayModel->calls, c.notices) << name;
        EXPECT_EQ(viewModel->isWaitingResumeAfterOverride, c.waiting) << name;
        // In every case the store's interrupted flag matches whether the model is waiting after
        // the override.
        EXPECT_EQ(store->isInterrupted(), c.waiting) << name;
        EXPECT_EQ(viewModel->locks, c.locks) << name;
        EXPECT_EQ(userOperations->operations.size(), c.cancels) << name;
        EXPECT_FALSE(viewModel->isShowStopConfirmation) << name;
    }
}

TEST_F(BaseViewModelPopupTest, TheRequestIdTimeOutWarningCancelsTheStartOrConfirmsTheStop)
{
    // Exit on this warning leads to the stop confirmation.
    answer(InAppWarningKind::timedOutRequestIDWaiting, "Exit");
    EXPECT_EQ(recorder.takeTexts(), Texts{"showAlertInApp(cancelConfrim, [OK|Cancel])"});

    // Set so it can be seen that OK clears the timed-out flag.
    store->setTimedOut(true);
    // OK cancels the start: it clears the alerts, shows the indicator and sends
    // NOTIFY_CANNOT_START.
    answer(InAppWarningKind::timedOutRequestIDWaiting, "OK");
    EXPECT_EQ(recorder.takeTexts(), (Texts{"removeAllStackAlert", "setIndicator"}));
    EXPECT_EQ(userOperations->operations, (std::vector<UserOperationKind>{UserOperationKind::NOTIFY_CANNOT_START{}}));
    EXPECT_FALSE(store->isTimedOut());
}

TEST_F(BaseViewModelPopupTest, TheNavigationBarCommandsFollowTheScreensButtons)
{
    // Without the exit button, only visibility and the settings button are published.
    viewModel->exitButton = false;
    viewModel->setupNavigationBar();
    EXPECT_EQ(recorder.takeTexts(), (Texts{"setNavigationBarHidden(false)", "setNavigationBarSettingButton"}));

    viewModel->exitButton = true;
    // Set so it can be seen that this setup clears it.
    viewModel->isWaitingAfterWarnConfirmation = true;
    viewModel->setupNavigationBar();
    EXPECT_EQ(recorder.takeTexts(), (Texts{"setNavigationBarHidden(false)", "setNavigationBarSettingButton", "setNavigationBarExitButton"}));
    EXPECT_FALSE(viewModel->isWaitingAfterWarnConfirmation) << "a screen with the exit button offers the stop again";

    // RegistrationViewModel publishes a left button instead of the settings button.
    auto registration = make<RegistrationViewModel>();
    ActionRecorder registrationRecorder(registration->baseActionPublisher());
    registration->setupNavigationBar();
    EXPECT_EQ(registrationRecorder.texts(), (Texts{"setNavigationBarHidden(false)", "setNavigationBarLeftButton"}));
}

} // namespace
} // namespace screen_testing
