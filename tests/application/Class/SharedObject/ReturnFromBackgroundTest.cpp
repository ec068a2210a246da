#include "SharedDelegateTest.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/DataController.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/UI/Activation/View/ActivationViewController.h"
#include "Class/UI/Arrival/View/ArrivalViewController.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"
#include "Class/UI/Blank/View/BlankViewController.h"
#include "Class/UI/Connecting/View/ConnectingViewController.h"
#include "Class/UI/ConnectingForRegistration/View/ConnectingForRegistrationViewController.h"
#include "Class/UI/ConnectionCompletionForRegistration/View/ConnectionCompletionForRegistrationViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerPopViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerViewController.h"
#include "Class/UI/Geofence/View/GeofencePopups.h"
#include "Class/UI/Geofence/View/GeofenceViewController.h"
#include "Class/UI/Operating/View/OperatingViewController.h"
#include "Class/UI/PreConfirmation/View/PreConfirmationViewController.h"
#include "Class/UI/Registration/View/RegistrationViewController.h"
#include "Class/UI/RegistrationDevices/View/RegistrationDevicesViewController.h"
#include "Class/UI/RequestIdWaiting/View/RequestIdWaitingViewController.h"
#include "Class/UI/TouchPreConfirmation/View/TouchPreConfirmationViewController.h"
#include "Class/UI/Warn/View/WarnViewController.h"

#include "foundation/NotificationCenter.h"
#include "location/Authorization.h"
#include "location/LocationServices.h"
#include "location/ScriptedPositionSource.h"
#include "Internal/Model/UserOperationKind.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayerRenderer.h"
#include "ui/NavigationController.h"

#include "application/support/ScopedDocumentsFolder.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <typeindex>

namespace screen_testing {
namespace {

// A run waiting for the vehicle's request id over a live link, with the real router: the
// application goes to the background and comes back, as often as the test says.
class ReturnFromBackgroundTest : public SharedDelegateTest {
protected:
    ReturnFromBackgroundTest()
    {
        settleEarlierRouters();
        showStack();
        connect();
        ui::Application::shared().becomeActive();
        transitionManager->showRequestIDWaiting();
        settle();
    }

    // View models of earlier tests whose screens never left may still observe the blank notice, each
    // with the router of its own test: those routers settle on a blank screen of a stack of their
    // own, out of any window, and refuse the blank screen from then on.
    void settleEarlierRouters()
    {
        auto elsewhere = std::make_shared<BaseUINavigationController>(std::make_shared<ui::ViewController>());
        TolvaneIntegrationAppHelper::shared().navigationController = elsewhere;
        foundation::NotificationCenter::defaultCenter().post(AppEventHandler::shared().eventTransitToBlank);
        time.runUntilIdle();
        TolvaneIntegrationAppHelper::shared().navigationController.reset();
    }

    void returnFromBackground()
    {
        ui::Application::shared().resignActive();
        settle();
        ui::Application::shared().becomeActive();
        settle();
    }

    template <class Screen>
    long shown() const
    {
        const auto& screens = stack->viewControllers();
        return std::count_if(screens.begin(), screens.end(), [](const auto& screen) { return dynamic_cast<Screen*>(screen.get()); });
    }
};

class ReturnsFromBackgroundTest : public ReturnFromBackgroundTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReturnsFromBackgroundTest, OneArrivalRequestPushesOneArrivalScreen)
{
    for (int i = 0; i < GetParam(); ++i)
        returnFromBackground();
    ASSERT_EQ(shown<RequestIdWaitingViewController>(), 1) << "back on the screen the vehicle asks for";
    publish(RequiredDisplayId::REACH_POINT, CauseId::DEF);
    settle();
    EXPECT_EQ(shown<ArrivalViewController>(), 1);
    EXPECT_TRUE(dynamic_cast<ArrivalViewController*>(stack->topViewController()));
}

INSTANTIATE_TEST_SUITE_P(OneAndThree, ReturnsFromBackgroundTest, ::testing::Values(1, 3));

TEST_F(ReturnFromBackgroundTest, AnSdkTimeOutAfterAReturnLandsOnTheFirstScreen)
{
    returnFromBackground();
    sdkState->setSdkState(SdkState::TIMEOUT);
    // The link closes 0.3 s later, then the run starts again from the first screen.
    time.advance(0.5);
    time.runUntilIdle();
    // The finished framework asks for no screen.
    publish(RequiredDisplayId::DEF, CauseId::DEF);
    time.runUntilIdle();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(dynamic_cast<PreConfirmationViewController*>(stack->topViewController()));
}

// The road before the touch test with a registered car and a unit that runs on (it keeps asking for
// the park-in plan), the real lifecycle and router, and the phone's location refused: the window is
// left and opened again on one of the road's screens.
class AwayBeforeTheTouchTest : public SharedDelegateTest, public ::testing::WithParamInterface<size_t> {
public:
    using Step = std::function<void(AwayBeforeTheTouchTest&)>;
    struct Row {
        const char* name;
        Step reach;
        std::type_index screen;
        // The screen's own button.
        Step goOn;
        std::type_index next;
    };

    static const std::vector<Row>& rows()
    {
        static const std::vector<Row> table = {
            {"TermsOfUse",
             [](AwayBeforeTheTouchTest& test) {
                 test.transitionManager->showDisclaimer();
                 test.settle();
                 test.acceptLink();
             },
             typeid(DisclaimerViewController),
             [](AwayBeforeTheTouchTest& test) {
                 auto* popup = dynamic_cast<DisclaimerPopViewController*>(test.topStack().presentedViewController());
                 ASSERT_TRUE(popup) << "the terms are up again";
                 popup->okButton->tap();
             },
             typeid(TouchPreConfirmationViewController)},
            {"TouchTest",
             [](AwayBeforeTheTouchTest& test) {
                 test.connect();
                 test.transitionManager->showTouchPreConfirmation();
             },
             typeid(TouchPreConfirmationViewController),
             [](AwayBeforeTheTouchTest& test) {
                 test.swipeTheTouchTestArea();
                 test.time.advance(1.0);
             },
             typeid(ConnectingViewController)},
            {"ConnectingForRegistration", [](AwayBeforeTheTouchTest& test) { test.chooseUnit(); },
             typeid(ConnectingForRegistrationViewController),
             [](AwayBeforeTheTouchTest& test) { test.publish(RequiredDisplayId::VALID_VEHICLE, CauseId::DEF); },
             typeid(ConnectionCompletionForRegistrationViewController)},
            {"ConnectedToTheVehicle", [](AwayBeforeTheTouchTest& test) { test.reachConnectedScreen(); },
             typeid(ConnectionCompletionForRegistrationViewController),
             [](AwayBeforeTheTouchTest& test) { test.top<ConnectionCompletionForRegistrationViewController>()->addButton->tap(); },
             typeid(RegistrationViewController)},
            {"Naming",
             [](AwayBeforeTheTouchTest& test) {
                 test.reachConnectedScreen();
                 test.top<ConnectionCompletionForRegistrationViewController>()->addButton->tap();
             },
             typeid(RegistrationViewController),
             [](AwayBeforeTheTouchTest& test) {
                 test.top<RegistrationViewController>()->registerBtn->tap();
                 test.settle();
                 const auto cars = CarRecordStore::shared().loadCarRecords();
                 ASSERT_TRUE(cars && cars->size() == 1u) << "the registration is stored";
                 EXPECT_EQ(cars->front().CarID, kUnit) << "for the unit chosen before the window was left";
             },
             typeid(DisclaimerViewController)},
            {"GeofenceCheck",
             [](AwayBeforeTheTouchTest& test) {
                 test.connect();
                 test.transitionManager->showGeofence();
             },
             typeid(GeofenceViewController),
             [](AwayBeforeTheTouchTest& test) {
                 auto* popup = dynamic_cast<LocationUsePermitViewController*>(test.topStack().presentedViewController());
                 ASSERT_TRUE(popup) << "the check asks for the location again";
                 popup->middleButton->tap();
             },
             typeid(TouchPreConfirmationViewController)},
        };
        return table;
    }

protected:
    AwayBeforeTheTouchTest()
    {
        CarRecordStore::destroyShared();
        CarRecordStore::shared().selectedCarRecord = chosenCar();
        location::setPositionSource(std::make_shared<location::ScriptedPositionSource>());
        location::setAuthorization(
            std::make_shared<location::Authorization>(location::AuthorizationStatus::denied, location::AuthorizationStatus::denied));
        showStack();
        ui::Application::shared().becomeActive();
        settle();
    }
    ~AwayBeforeTheTouchTest() override
    {
        location::setPositionSource(nullptr);
        location::setAuthorization(nullptr);
        CarRecordStore::destroyShared();
    }

    ui::NavigationController& topStack() { return transitionManager->getTopNavigationController(*stack); }

    template <class Screen>
    Screen* top()
    {
        return dynamic_cast<Screen*>(topStack().topViewController());
    }

    std::string topScreen()
    {
        ui::ViewController* screen = topStack().topViewController();
        return screen ? typeid(*screen).name() : "no screen";
    }

    // The unit accepts the phone's connection, and the opened link reports back.
    void acceptLink()
    {
        time.advance(0.02);
        ASSERT_TRUE(unit->accept());
        settle();
    }

    void chooseUnit()
    {
        transitionManager->showRegistrationDevices();
        settle();
        top<RegistrationDevicesViewController>()->viewModel->selectTerminal(0);
        acceptLink();
    }

    void reachConnectedScreen()
    {
        chooseUnit();
        publish(RequiredDisplayId::VALID_VEHICLE, CauseId::DEF);
        settle();
    }

    void leaveTheWindowAndComeBack()
    {
        ui::Application::shared().enterBackground();
        settle();
        ui::Application::shared().becomeActive();
        settle();
    }

    testing_support::ScopedDocumentsFolder documents;
};

TEST_P(AwayBeforeTheTouchTest, TheScreenIsThereAgainAndItsOwnButtonGoesOn)
{
    const Row& row = rows()[GetParam()];
    row.reach(*this);
    settle();
    ASSERT_EQ(topScreen(), row.screen.name()) << "reached";
    publish(RequiredDisplayId::SEL_PARK_IN, CauseId::DEF);
    settle();

    leaveTheWindowAndComeBack();
    publish(RequiredDisplayId::SEL_PARK_IN, CauseId::DEF);
    settle();
    ASSERT_EQ(topScreen(), row.screen.name()) << "back on the road, the vehicle's request waits for its screen";

    row.goOn(*this);
    settle();
    EXPECT_EQ(topScreen(), row.next.name());
}

INSTANTIATE_TEST_SUITE_P(EachScreen, AwayBeforeTheTouchTest, ::testing::Range<size_t>(0, AwayBeforeTheTouchTest::rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return AwayBeforeTheTouchTest::rows()[info.param].name; });

// A screen of a run left with the window, the vehicle's pop-up request arriving while it is away, and
// the window back: the pop-up is up over a screen of the run where one can be shown, and each of its
// buttons, followed by the buttons of the pop-up it leads to, does what it does on its own screen.
class PopupAfterAReturn;
struct PopupRow {
    std::string name;
    // Reaches the screen the window is left on.
    void (PopupAfterAReturn::*reach)();
    RequiredDisplayId reqDisplayId;
    CauseId causeId;
    // The request-id waiting screen's own time-out runs out after the return.
    bool waitsOut;
    std::type_index under;
    std::vector<std::string> buttons;
    std::vector<UserOperationKind> sent;
    // The vehicle's pop-up is up again after the buttons, and none else.
    bool backToThePopup = false;
};

// A screen of a run, reached with the real router and lifecycle, to leave with the window.
class RunScreenAwayTest : public SharedDelegateTest {
public:
    void onOperating() { transitionManager->showOperating(); }
    void onRequestIdWaiting() { transitionManager->showRequestIDWaiting(); }
    void onArrival() { transitionManager->showArrival(); }
    // A Blank screen that replaced no screen of a run.
    void onBlank() { transitionManager->showBlank(); }
    // Away from the operating screen while the car, interrupted, offers to resume.
    void leaveTheOperatingScreenWhileTheCarOffersToResume()
    {
        onOperating();
        settle();
        ui::Application::shared().resignActive();
        settle();
        publish(RequiredDisplayId::RESUME, CauseId::DEF);
        settle();
    }

protected:
    RunScreenAwayTest()
    {
        showStack();
        connect();
        ui::Application::shared().becomeActive();
        settle();
    }

    ui::ViewController* topScreen() { return transitionManager->getTopNavigationController(*stack).topViewController(); }

    CustomAlertController* popup()
    {
        ui::ViewController* screen = topScreen();
        return screen ? dynamic_cast<CustomAlertController*>(screen->presentedViewController()) : nullptr;
    }

    void press(const std::string& title)
    {
        CustomAlertController* alert = popup();
        ASSERT_TRUE(alert) << "no pop-up for " << title;
        for (ui::Button* button : {&alert->firstButton(), &alert->secondButton(), &alert->thirdButton()})
            if (!button->isHidden() && button->currentTitle() == title) {
                button->tap();
                settle();
                return;
            }
        FAIL() << "no button " << title << " among " << alert->firstButton().currentTitle().value_or("") << "|"
               << alert->secondButton().currentTitle().value_or("") << "|" << alert->thirdButton().currentTitle().value_or("");
    }
};

class PopupAfterAReturn : public RunScreenAwayTest, public ::testing::WithParamInterface<PopupRow> {};

TEST_P(PopupAfterAReturn, IsUpOverAScreenOfTheRunAndEachButtonActs)
{
    const PopupRow& row = GetParam();
    (this->*row.reach)();
    settle();
    ui::Application::shared().resignActive();
    settle();
    publish(row.reqDisplayId, row.causeId);
    settle();
    ui::Application::shared().becomeActive();
    settle();
    if (row.waitsOut) {
        time.advance(30.0);
        settle();
    }
    ui::ViewController* screen = topScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(std::type_index(typeid(*screen)).name(), row.under.name()) << "the screen under the pop-up";
    ui::ViewController* presented = screen->presentedViewController();
    ASSERT_TRUE(popup()) << "the pop-up is up, not " << (presented ? typeid(*presented).name() : "nothing");

    for (const auto& title : row.buttons)
        ASSERT_NO_FATAL_FAILURE(press(title));
    EXPECT_EQ(userOperations->operations, row.sent);
    EXPECT_EQ(popup() != nullptr, row.backToThePopup);
}

using U = UserOperationKind;
const std::vector<std::string> turnOffOk{"关闭车辆电源", "OK"};
const std::vector<std::string> turnOffCancel{"关闭车辆电源", "Cancel"};
const std::vector<std::string> getInExit{"我要上车", "Exit"};
const std::vector<std::string> getInCancel{"我要上车", "Cancel"};
const std::vector<std::string> goOn{"取消"};
const std::vector<std::string> haltExitOk{"Exit", "OK"};
const std::vector<std::string> haltOk{"确定"};

// The rows every screen of the run shares: the vehicle's resume offer and its halts.
std::vector<PopupRow> vehiclePopupsOver(const char* screen, void (PopupAfterAReturn::*reach)(), std::type_index under)
{
    using enum RequiredDisplayId;
    auto row = [&](const char* popup, RequiredDisplayId id, CauseId cause, std::vector<std::string> buttons, std::vector<U> sent,
                   bool backToThePopup = false) {
        return PopupRow{std::string(screen) + "_" + popup, reach, id, cause, false, under, std::move(buttons), std::move(sent), backToThePopup};
    };
    return {row("ResumeTurnOffOk", RESUME, CauseId::DEF, turnOffOk, {U::REQ_CANCEL{}}),
            row("ResumeTurnOffCancel", RESUME, CauseId::DEF, turnOffCancel, {}, true),
            row("ResumeGetInExit", RESUME, CauseId::DEF, getInExit, {U::REQ_FINISH_OPERATE{}}),
            row("ResumeGetInCancel", RESUME, CauseId::DEF, getInCancel, {}, true),
            row("ResumeGoOn", RESUME, CauseId::DEF, goOn, {U::NOTIFY_RESTART_DIALOG_OK{}}),
            row("HaltExitOk", HALT, CauseId::OBSTACLE, haltExitOk, {U::REQ_CANCEL{}}),
            row("HaltOk", HALT, CauseId::WRONG_WAY, haltOk, {})};
}

std::vector<PopupRow> popupRows()
{
    std::vector<PopupRow> rows;
    for (auto part : {vehiclePopupsOver("Blank", &PopupAfterAReturn::onBlank, typeid(BlankViewController)),
                      vehiclePopupsOver("RequestIdWaiting", &PopupAfterAReturn::onRequestIdWaiting, typeid(RequestIdWaitingViewController)),
                      vehiclePopupsOver("Operating", &PopupAfterAReturn::onOperating, typeid(OperatingViewController))})
        rows.insert(rows.end(), part.begin(), part.end());
    // The waiting screen comes back for no request at all, and its own time-out runs out there.
    const std::type_index waiting = typeid(RequestIdWaitingViewController);
    rows.push_back({"RequestIdWaiting_TimeOutExitOk", &PopupAfterAReturn::onRequestIdWaiting, RequiredDisplayId::DEF, CauseId::DEF, true,
                    waiting, {"Exit", "OK"}, {U::NOTIFY_SENSING_WAIT_TIME_OUT_FINISH{}}, false});
    rows.push_back({"RequestIdWaiting_TimeOutOk", &PopupAfterAReturn::onRequestIdWaiting, RequiredDisplayId::DEF, CauseId::DEF, true,
                    waiting, {"OK"}, {U::NOTIFY_CANNOT_START{}}, false});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EachPopup, PopupAfterAReturn, ::testing::ValuesIn(popupRows()),
                         [](const ::testing::TestParamInfo<PopupRow>& info) { return info.param.name; });

// The link went while a screen of the run showed the lost link's halt, and the window was left. The
// return brings what the car asks now on its own turn: the lost link's stop shows its end screen,
// whatever screen was up, with nothing over it; a halt that goes on shows its pop-up again over one
// screen of the run.
struct LostLinkReturnRow {
    const char* name;
    void (RunScreenAwayTest::*reach)();
    std::type_index screen;
};

void PrintTo(const LostLinkReturnRow& row, std::ostream* out) { *out << row.name; }

class LostLinkReturnTest : public RunScreenAwayTest, public ::testing::WithParamInterface<LostLinkReturnRow> {
protected:
    void leaveWhileTheLinkIsLostAndComeBackTo(RequiredDisplayId reqDisplayId)
    {
        (this->*GetParam().reach)();
        settle();
        publish(RequiredDisplayId::HALT, CauseId::BT_LOSS);
        settle();
        ASSERT_TRUE(popup()) << "the lost link's halt";
        ui::Application::shared().resignActive();
        settle();
        time.advance(5.0);
        ui::Application::shared().becomeActive();
        publish(reqDisplayId, CauseId::BT_LOSS);
        settle();
        time.advance(1.0);
        settle();
    }

    long shownOfTheRow() const
    {
        const auto& screens = stack->viewControllers();
        return std::count_if(screens.begin(), screens.end(),
                             [](const auto& screen) { return std::type_index(typeid(*screen)) == GetParam().screen; });
    }
};

TEST_P(LostLinkReturnTest, TheStopShowsItsEndScreen)
{
    ASSERT_NO_FATAL_FAILURE(leaveWhileTheLinkIsLostAndComeBackTo(RequiredDisplayId::STOP));
    auto* const top = topScreen();
    auto* warn = dynamic_cast<WarnViewController*>(top);
    ASSERT_TRUE(warn) << "on " << typeid(*top).name() << ", not on the end screen";
    EXPECT_EQ(warn->causeId, CauseId::BT_LOSS);
    EXPECT_FALSE(popup());
}

TEST_P(LostLinkReturnTest, TheHaltComesBackOverOneScreen)
{
    ASSERT_NO_FATAL_FAILURE(leaveWhileTheLinkIsLostAndComeBackTo(RequiredDisplayId::HALT));
    auto* const top = topScreen();
    ASSERT_EQ(std::type_index(typeid(*top)), GetParam().screen);
    EXPECT_EQ(shownOfTheRow(), 1);
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->titleLabel().text(), "Unable to communicate with the vehicle");
}

INSTANTIATE_TEST_SUITE_P(EachScreen, LostLinkReturnTest,
                         ::testing::Values(LostLinkReturnRow{"GetIn", &RunScreenAwayTest::onArrival, typeid(ArrivalViewController)},
                                           LostLinkReturnRow{"Operating", &RunScreenAwayTest::onOperating, typeid(OperatingViewController)}),
                         [](const ::testing::TestParamInfo<LostLinkReturnRow>& info) { return std::string(info.param.name); });

// "取消" on the resume pop-up after a return: while the pop-up and its backdrop fade, the screen of
// the run under them is drawn, not an empty black one.
TEST_F(PopupAfterAReturn, TheScreenUnderAFadingPopupIsDrawn)
{
    leaveTheOperatingScreenWhileTheCarOffersToResume();
    ui::Application::shared().becomeActive();
    settle();
    ASSERT_TRUE(popup());

    popup()->thirdButton().tap();
    time.advance(0.1);
    const QColor under = ui::LayerRenderer(time.now()).renderView(*window, 1).pixelColor(20, 300);
    EXPECT_GT(under.red() + under.green() + under.blue(), 300) << "dark under the backdrop: " << under.name().toStdString();
}

// Back after the framework's time-out, the run's screen does not come back under the resume pop-up:
// the run starts again from the first screen.
TEST_F(PopupAfterAReturn, NoScreenOfTheRunComesBackAfterTheFrameworksTimeOut)
{
    leaveTheOperatingScreenWhileTheCarOffersToResume();
    ui::Application::shared().becomeActive();
    sdkState->setSdkState(SdkState::TIMEOUT);
    time.runUntilIdle();
    EXPECT_FALSE(dynamic_cast<OperatingViewController*>(topScreen()));
    // The time-out's restart of the link ends here, on the fixture's loops, not in its teardown.
    time.advance(5.0);
}

// Stand-alone, the waiting screen brought back by a return lies over the Blank screen: its leave
// button ends the run, as Exit does, instead of uncovering the Blank screen.
TEST_F(ReturnFromBackgroundTest, StandAloneTheWaitingScreensLeaveButtonEndsTheRun)
{
    returnFromBackground();
    auto* waiting = dynamic_cast<RequestIdWaitingViewController*>(stack->topViewController());
    ASSERT_TRUE(waiting);
    ASSERT_FALSE(TolvaneIntegrationAppHelper::shared().superViewController) << "stand-alone";

    waiting->tapNavigationButtonLeave();
    // The unit answers the end of the run by going back to its plan, before the program has closed.
    publish(RequiredDisplayId::SEL_PARK_IN, CauseId::DEF);
    settle();
    EXPECT_NE(std::find(sdkModel->calls.begin(), sdkModel->calls.end(), "requestFinishSdk"), sdkModel->calls.end())
        << "the framework is told the run ends";
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E003}) << "the run's row closes as left by the user";
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(dynamic_cast<PreConfirmationViewController*>(stack->topViewController())) << "on the first screen";
}

// Ended by the user, the run only leaves, however soon the window goes away afterwards: back, the
// first screen, the link closed, and the run's row keeps the reason it was closed with.
struct RunEnd {
    const char* name;
    void (*end)(RequestIdWaitingViewController& waiting, foundation::VirtualTime& time);
    EventCode reason;
};

const RunEnd kRunEnds[] = {
    {"the leave button", [](RequestIdWaitingViewController& waiting, foundation::VirtualTime&) { waiting.tapNavigationButtonLeave(); },
     EventCode::E003},
    {"Exit, then OK on the waiting time-out",
     [](RequestIdWaitingViewController& waiting, foundation::VirtualTime& time) {
         time.advance(30.0);
         waiting.baseViewModel->displayWarnConfirmation(InAppWarningKind::cancelConfrim);
         std::dynamic_pointer_cast<BaseViewModel>(waiting.baseViewModel)->tapCancelConfirmationPopupButtonYes();
     },
     EventCode::E010},
};

class EndedRunTest : public ReturnFromBackgroundTest, public ::testing::WithParamInterface<std::tuple<size_t, double>> {};

TEST_P(EndedRunTest, NeverComesBackWhenTheWindowIsLeftSoonAfter)
{
    const auto [endIndex, delay] = GetParam();
    const RunEnd& end = kRunEnds[endIndex];
    auto* waiting = dynamic_cast<RequestIdWaitingViewController*>(stack->topViewController());
    ASSERT_TRUE(waiting);

    end.end(*waiting, time);
    time.advance(delay);
    ui::Application::shared().resignActive();
    ui::Application::shared().enterBackground();
    time.advance(3.0);
    ui::Application::shared().becomeActive();
    settle();
    time.advance(35.0); // past the waiting screen's own time-out
    time.runUntilIdle();

    SCOPED_TRACE(std::string(end.name) + " then away after " + std::to_string(delay) + " s");
    // The first screen may have gone on to the next run's road meanwhile.
    EXPECT_TRUE(dynamic_cast<PreConfirmationViewController*>(stack->viewControllers().front().get()));
    EXPECT_EQ(shown<RequestIdWaitingViewController>() + shown<BlankViewController>(), 0) << "no screen of the run";
    EXPECT_FALSE(TerminalStore::shared()->isConnected()) << "the link stays closed";
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{end.reason}) << "the row keeps its reason";
}

INSTANTIATE_TEST_SUITE_P(EndsAndDelays, EndedRunTest,
                         ::testing::Combine(::testing::Values(0u, 1u), ::testing::Values(0.0, 0.05, 0.1, 0.25)));

// The run waits on Connecting for its unit, which is away, and the window is left: back, the user is
// on Connecting with its own buttons, and the unit, once back, moves the run on.
TEST_F(AwayBeforeTheTouchTest, ConnectingIsThereAgainAndTheUnitMovesTheRunOn)
{
    transitionManager->showConnecting();
    settle();
    ASSERT_EQ(topScreen(), typeid(ConnectingViewController).name());

    leaveTheWindowAndComeBack();
    ASSERT_EQ(topScreen(), typeid(ConnectingViewController).name()) << "back on Connecting";
    EXPECT_FALSE(top<ConnectingViewController>()->backButton->isHidden()) << "Change vehicle";

    acceptLink();
    publish(RequiredDisplayId::START_PARK_IN, CauseId::DEF);
    settle();
    EXPECT_EQ(topScreen(), typeid(ActivationViewController).name());
}

// A registered car, and the framework's time-out after a return: the run starts again from the first screen.
class TimeOutAfterAReturnTest : public ReturnFromBackgroundTest {
protected:
    TimeOutAfterAReturnTest()
    {
        CarRecordStore::destroyShared(); // one on this test's settings
        CarRecordStore::shared().saveCarRecords({car(kUnit, "My car")});
        defaults->setBool(rawValue(UserDefaultsKey::shouldShowFirstTutorial), false);
        time.advance(6.0); // whatever the first screen still had to do at the start is over
        earlierRun = currentHistoryId().copy();
        returnFromBackground();
        sdkState->setSdkState(SdkState::TIMEOUT);
        time.advance(0.5);
        time.runUntilIdle();
    }

    static std::optional<TolvaneControlHistory> historyRow(const std::string& id)
    {
        for (const auto& row : DataController::shared().fetchAllHistories())
            if (row.id == id)
                return row;
        return std::nullopt;
    }

    std::string earlierRun;
};

TEST_F(TimeOutAfterAReturnTest, TheFirstScreenGoesOnToTheTermsAsAtAStart)
{
    ASSERT_TRUE(dynamic_cast<PreConfirmationViewController*>(stack->topViewController()));

    time.advance(2.0);
    time.runUntilIdle();
    EXPECT_TRUE(dynamic_cast<DisclaimerViewController*>(stack->topViewController())) << "on to the terms of use";
}

TEST_F(TimeOutAfterAReturnTest, TheNewRunWritesItsCarOnARowOfItsOwn)
{
    time.advance(2.0);
    time.runUntilIdle();
    ASSERT_TRUE(dynamic_cast<DisclaimerViewController*>(stack->topViewController()));

    const std::string newRun = currentHistoryId().copy();
    EXPECT_NE(newRun, earlierRun);
    const auto row = historyRow(newRun);
    ASSERT_TRUE(row) << "the new run's row is in the store";
    EXPECT_EQ(row->carName, std::optional<std::string>("My car"));
    const auto earlier = historyRow(earlierRun);
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->carName.value_or(""), "") << "the earlier run never reached the terms of use";
}

} // namespace
} // namespace screen_testing
