#include "SimulatedLink.h"

#include "application/support/StoredEventCode.h"

#include "Class/Composition/ModelDataAssembly.h"
#include "Class/Composition/ViewAssembly.h"
#include "Class/Composition/ViewModelAssembly.h"
#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/DataController.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Arrival/View/ArrivalViewController.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/IGONWarn/View/IGONWarnViewController.h"
#include "Class/UI/Operating/View/OperatingViewController.h"
#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"
#include "Class/UI/PreConfirmation/View/PreConfirmationViewController.h"
#include "Class/UI/RequestIdWaiting/View/RequestIdWaitingViewController.h"
#include "Class/UI/Warn/View/WarnViewController.h"

#include "ISlideViewModel.h"
#include "Internal/Model/IDisplayModel.h"
#include "Internal/Model/BtMekDspId.h"
#include "Internal/Model/BtSmpAct.h"
#include "Internal/Model/BtSmpBtn.h"
#include "Internal/Model/ISdkModel.h"
#include "Internal/Model/IUserOperationModel.h"
#include "TolvaneFramework.h"

#include "di/Assembly.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/StoryboardRegistry.h"
#include "ui/Window.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace tolvane;
using namespace tolvane::app;
using K = UserOperationKind;

// The history store of this process lives in a folder of its own, never in the user's.
const QTemporaryDir& dataFolder()
{
    static const QTemporaryDir folder;
    setenv("TOLVANE_DATA_DIR", folder.path().toUtf8().constData(), 1);
    return folder;
}

// The whole application over the framework's own services, linked to the simulated unit: the
// screens follow the vehicle as they do on a phone.
class WarnEndToEndTest : public endtoend::SimulatedLink {
protected:
    explicit WarnEndToEndTest(int distance = vehiclesim::Manoeuvre::START_DISTANCE, foundation::Seconds sensing = 0)
        : SimulatedLink(distance, sensing)
    {
        dataFolder();
        di::Assembler({std::make_shared<ViewAssembly>(), std::make_shared<ViewModelAssembly>(), std::make_shared<ModelDataAssembly>()},
                      container);
        openLink();
        stack = std::make_shared<BaseUINavigationController>(ui::StoryboardRegistry::shared().instantiateInitialViewController("PreConfirmation"));
        TolvaneIntegrationAppHelper::shared().navigationController = stack;
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        time.runUntilIdle();
        historyId = DataController::shared().insertHistory();
        currentHistoryId().set(historyId);
        EventStack::shared().setStack({});
    }
    ~WarnEndToEndTest() override
    {
        currentHistoryId().set({});
        TolvaneIntegrationAppHelper::shared().navigationController.reset();
        window->setRootViewController(nullptr);
        time.runUntilIdle();
    }

    std::shared_ptr<WarnViewController> shownWarn() const
    {
        return std::dynamic_pointer_cast<WarnViewController>(stack->viewControllers().back());
    }

    // The pop-up the screen on top shows, if any.
    InteruptCustomAlertController* shownPopup() const
    {
        return dynamic_cast<InteruptCustomAlertController*>(stack->presentedViewController());
    }

    std::string historyEventCode() const { return testing_support::storedEventCode(historyId); }

    // Links and asks the car to start.
    void startParking()
    {
        connect();
        di::resolveOrDie<ITransitionManager>(container)->showConnecting();
        di::resolveOrDie<IDisplayModel>(container)->notifyWaitingConnectConfirm();
        time.advance(0.5);
        user->notifyUserOperation(K::REQ_START_TOLVANE{});
        time.advance(0.5);
    }

    // Links, starts parking in to the left and holds the slider for a second.
    std::shared_ptr<ISlideViewModel> holdParkingIn()
    {
        auto slide = di::resolveOrDie<ISlideViewModel>(container);
        startParking();
        user->notifyUserOperation(K::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_IN{PlanParkInDirection::LEFT});
        time.advance(0.5);
        slide->onTap(true);
        time.advance(1.0);
        return slide;
    }

    TolvaneFramework framework;
    di::Container& container = di::Container::defaultContainer();
    std::shared_ptr<IUserOperationModel> user = di::resolveOrDie<IUserOperationModel>(container);
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
    std::shared_ptr<BaseUINavigationController> stack;
    std::string historyId;
};

TEST_F(WarnEndToEndTest, ACarThatFailsMidManoeuvreEndsOnTheEndScreenClosesTheLinkAndTheRunsHistoryRow)
{
    auto slide = holdParkingIn();
    ASSERT_LT(unit->manoeuvre().remainingDistance(), vehiclesim::Manoeuvre::START_DISTANCE) << "the car is moving";

    unit->interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "VEHICLE_FAIL_OUT"));
    time.advance(0.5);
    auto warn = shownWarn();
    ASSERT_TRUE(warn);
    EXPECT_EQ(warn->causeId, CauseId::VEHICLE_FAIL_OUT);
    EXPECT_EQ(warn->titleLabel->text(), "Exiting... \nPlease wait");
    EXPECT_TRUE(store->isConnected());

    slide->onTap(false);
    time.advance(10.0);
    EXPECT_EQ(warn->processingCompletedMessage->text(), "Please arrange a vehicle inspection at your local dealer");
    EXPECT_FALSE(warn->endBtn->isHidden());
    EXPECT_FALSE(store->isConnected());
    EXPECT_FALSE(unit->isConnected());
    EXPECT_EQ(historyEventCode(), "E010");
}

TEST_F(WarnEndToEndTest, ALinkDroppedWhileHoldingHaltsTheCarAndTheNewLinkGetsNoHeldFrame)
{
    auto slide = holdParkingIn();
    ASSERT_TRUE(unit->manoeuvre().isHeld());

    unit->dropLink();
    time.advance(0.1);
    ASSERT_TRUE(unit->isConnected()) << "the unit came back and was reopened";
    const size_t relinked = unit->received().size();
    time.advance(8.0);
    const auto received = unit->received();
    for (size_t i = relinked; i < received.size(); ++i) {
        if (received[i].operation) {
            EXPECT_EQ(received[i].operation->operation.x, 0u) << "frame " << i << " carries the old hold";
        }
    }
    EXPECT_FALSE(unit->manoeuvre().isHeld());
    EXPECT_NE(unit->manoeuvre().phase(), vehiclesim::Manoeuvre::Phase::completed);
    slide->onTap(false);
}

// The user ends a halted run: the end screen comes up with no pop-up left over it.
TEST_F(WarnEndToEndTest, EndingAHaltedRunLeavesNoPopupOverTheEndScreen)
{
    auto slide = holdParkingIn();
    unit->interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::halt, "OBSTACLE"));
    time.advance(1.0);
    slide->onTap(false);
    auto* halt = shownPopup();
    ASSERT_TRUE(halt);
    ASSERT_EQ(halt->firstButton().currentTitle(), "Exit");
    halt->firstButtonTapped();
    time.advance(1.0);
    auto* confirmation = dynamic_cast<CustomAlertController*>(stack->presentedViewController());
    ASSERT_TRUE(confirmation);
    ASSERT_THAT(confirmation->titleLabel().text(), ::testing::Optional(::testing::StartsWith("Turn off the vehicle and lock the doors?")));
    confirmation->firstButtonTapped();
    time.advance(3.0);

    const auto warn = shownWarn();
    ASSERT_TRUE(warn) << "no end screen";
    EXPECT_EQ(warn->causeId, CauseId::USER_SELF);
    EXPECT_EQ(stack->presentedViewController(), nullptr) << "a pop-up stays over the end screen";
}

// A stop the user settles in the car: the ignition-on warning keeps the link, and neither the menu
// nor the window left asks the stopped car to wait. When the user leaves the warning for a next run,
// the car hears the phone finish before the link goes, so that the next start is one it notices.
TEST_F(WarnEndToEndTest, AStopSettledInTheCarIsAskedNothingAndHearsTheFinishBeforeTheNextRun)
{
    auto slide = holdParkingIn();
    unit->interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "LOSE_PATH"));
    time.advance(0.5);
    slide->onTap(false);
    time.advance(0.5);
    auto* warning = dynamic_cast<IGONWarnViewController*>(stack->topViewController());
    ASSERT_TRUE(warning) << "the ignition-on warning";
    const size_t stopped = unit->received().size();

    warning->tapNavigationButtonSetting();
    time.advance(1.0);
    auto framework = di::resolveOrDie<ISdkModel>(container);
    framework->notifyMoveToBackground();
    time.advance(1.0);
    framework->notifyMoveToForeground();
    time.advance(1.0);
    const auto received = unit->received();
    EXPECT_TRUE(std::none_of(received.begin() + static_cast<std::ptrdiff_t>(stopped), received.end(), [](const auto& frame) {
        return frame.operation && frame.operation->operation.disp == BtMekDspId::halt_background;
    })) << "the stopped car was asked to wait";
    EXPECT_TRUE(store->isConnected()) << "the warning keeps the link";

    di::resolveOrDie<ITransitionManager>(container)->showConnectionConfirmation();
    time.advance(1.0);
    EXPECT_FALSE(unit->isConnected()) << "the ended run's link goes";
    const auto heard = unit->received();
    const auto last = std::find_if(heard.rbegin(), heard.rend(), [](const auto& frame) { return frame.operation.has_value(); });
    ASSERT_NE(last, heard.rend());
    EXPECT_EQ(last->operation->operation.act, BtSmpAct::off) << "the last the car heard is the phone's finish";
    EXPECT_EQ(historyEventCode(), "E010");
}

// Each cause the car can halt with, told while the finger moved the car on the operating screen: the
// pop-up the user sees, with its words and buttons, or none. Then, with a pop-up that only tells
// answered, the power button's question, whose "取消" must not ask a car that halts to go on.
struct HaltCase {
    const char* cause;
    // None when the halt shows no pop-up.
    std::optional<std::string> title;
    std::string message;
    std::vector<std::string> buttons;
};

void PrintTo(const HaltCase& c, std::ostream* out) { *out << c.cause; }

class HaltCauseTest : public WarnEndToEndTest, public ::testing::WithParamInterface<HaltCase> {
protected:
    OperatingViewController* operating() const { return dynamic_cast<OperatingViewController*>(stack->topViewController()); }
    CustomAlertController* popupOnShow() const { return dynamic_cast<CustomAlertController*>(stack->presentedViewController()); }

    static std::vector<ui::Button*> buttonsOnShow(const CustomAlertController& popup)
    {
        std::vector<ui::Button*> buttons;
        for (ui::Button* button : {&popup.firstButton(), &popup.secondButton(), &popup.thirdButton()})
            if (button->superview() && !button->isHidden())
                buttons.push_back(button);
        return buttons;
    }

    static std::vector<std::string> buttonTitles(const CustomAlertController& popup)
    {
        std::vector<std::string> titles;
        for (ui::Button* button : buttonsOnShow(popup))
            titles.push_back(button->currentTitle().value_or(""));
        return titles;
    }

    void tapPopupButton(const std::string& title)
    {
        CustomAlertController* popup = popupOnShow();
        ASSERT_TRUE(popup) << "no pop-up for " << title;
        for (ui::Button* button : buttonsOnShow(*popup))
            if (button->currentTitle() == title) {
                button->sendActions(ui::ControlEvent::touchUpInside);
                return;
            }
        FAIL() << "no button " << title << " on show";
    }

    bool phoneAskedToResume() const
    {
        return std::ranges::any_of(unit->received(), [](const auto& frame) {
            return frame.operation && frame.operation->operation.btn == BtSmpBtn::restart;
        });
    }
};

TEST_P(HaltCauseTest, ShowsTheCausesPopupAndAsksNothingToResumeWhileTheCarHalts)
{
    const HaltCase& halt = GetParam();
    auto slide = holdParkingIn();
    ASSERT_TRUE(operating());
    const auto interruption = vehiclesim::interruptionFor(vehiclesim::InterruptionKind::halt, halt.cause);
    ASSERT_TRUE(interruption) << "the unit takes the halt";
    unit->interrupt(*interruption);
    time.advance(1.0);
    slide->onTap(false);
    time.advance(1.0);

    CustomAlertController* popup = popupOnShow();
    EXPECT_EQ(popup ? popup->titleLabel().text() : std::nullopt, halt.title) << "the pop-up's title, none without a pop-up";
    if (popup && halt.title) {
        EXPECT_EQ(popup->messageLabel().text().value_or(""), halt.message);
        EXPECT_EQ(buttonTitles(*popup), halt.buttons);
    }
    if (popup && halt.buttons == std::vector<std::string>{"确定"}) {
        ASSERT_NO_FATAL_FAILURE(tapPopupButton("确定"));
        time.advance(1.0);
    }

    ASSERT_TRUE(operating());
    operating()->tapNavigationButtonExit();
    time.advance(0.5);
    ASSERT_TRUE(popupOnShow()) << "the power button asks nothing";
    EXPECT_EQ(popupOnShow()->titleLabel().text(), "结束Tolvane辅助");
    ASSERT_NO_FATAL_FAILURE(tapPopupButton("取消"));
    time.advance(2.0);
    EXPECT_FALSE(phoneAskedToResume()) << "the car that halts was asked to go on";
}

const char* const resumeIfYouCannot = "If maneuver cannot be resumed, please enter the vehicle to manually complete the maneuver";
const char* const operatedFromOutside = "Tolvane suspended. \nVehicle was operated from outside.";

INSTANTIATE_TEST_SUITE_P(
    EveryCauseTheUnitTakes, HaltCauseTest,
    ::testing::Values(
        HaltCase{"BT_LOSS", "Unable to communicate with the vehicle", resumeIfYouCannot, {"确定"}},
        HaltCase{"OUT_AREA", "Smart key out of detection range. Please get closer to the vehicle to resume the maneuver.", "", {"确定"}},
        HaltCase{"OPEN_DOOR", operatedFromOutside, "", {"Exit"}},
        HaltCase{"ACT_PKSB", "Obstacle detected. \nPlease remove it or enter the vehicle to manually complete the maneuver.", "",
                 {"Exit"}},
        HaltCase{"BY_DRIVE", "Tolvane suspended.\nVehicle was operated from inside.", "", {"Exit"}},
        HaltCase{"SMART_OPE", operatedFromOutside, "", {"Exit"}},
        HaltCase{"CAN_LOSS", "Unable to communicate with the vehicle", resumeIfYouCannot, {"确定"}},
        HaltCase{"KEY_IN_CAR", "Please exit the vehicle with your smart key and close the door", "", {}},
        HaltCase{"BELT_ON", "Tolvane suspended. \nDriver's seat belt is fastened.", "", {"Exit"}},
        HaltCase{"PLUG_CONNECT", operatedFromOutside, "", {"Exit"}},
        HaltCase{"OBSTACLE", "Tolvane suspended. \nObstacle detected.",
                 "Please remove it or enter the vehicle to manually complete the maneuver", {"Exit"}},
        HaltCase{"DOOR_UNLOCK", operatedFromOutside, "", {"Exit"}},
        HaltCase{"ROUTE_LOST", "Tolvane  suspended. \n\nObject interfering with the vehicle movement.", resumeIfYouCannot, {"Exit"}},
        HaltCase{"WRONG_WAY", "Please select the maneuver in the vehicle", "", {"确定"}},
        HaltCase{"CHECKSUM_ANOMALY", "Unable to communicate with the vehicle", resumeIfYouCannot, {}},
        HaltCase{"KEYS_NO_DETECT", "Please select the maneuver in the vehicle", "未在车辆附近检测到智能钥匙，\n请靠近车辆", {"确定"}},
        HaltCase{"ABNORMAL_CONNECT_BATTERY",
                 "Tolvane unavailable.\nVehicle is being charged. \n\nPlease disconnect the charging cable to use Tolvane.", "", {}},
        HaltCase{"ABNORMAL_KEY_IN_CAR", "Please exit the vehicle with your smart key and close the door", "", {"Resume"}}),
    [](const ::testing::TestParamInfo<HaltCase>& info) { return std::string(info.param.cause); });

// The phone's Bluetooth goes off while the finger moves the car and comes back on 10 s later: the
// car halts for the lost link until it is told to go on, and the lost link's pop-up stays as long.
class LostLinkHaltTest : public WarnEndToEndTest {
protected:
    // A car that parks only after 100 s held, so that it is still on its way after the blip.
    LostLinkHaltTest() : WarnEndToEndTest(1000) {}
};

TEST_F(LostLinkHaltTest, ThePopupStaysWhileTheCarHaltsAfterBluetoothComesBack)
{
    auto slide = holdParkingIn();
    unit->setBluetoothPower(bt::PowerState::poweredOff);
    time.advance(4.0);
    slide->onTap(false);
    ASSERT_TRUE(shownPopup()) << "no halt pop-up for the lost link";
    ASSERT_EQ(shownPopup()->title(), "Unable to communicate with the vehicle");
    time.advance(6.0);

    unit->setBluetoothPower(bt::PowerState::poweredOn);
    for (int step = 1; step <= 20; ++step) {
        time.advance(0.5);
        ASSERT_TRUE(unit->isConnected());
        ASSERT_TRUE(shownPopup()) << "the pop-up went " << 0.5 * step << " s after Bluetooth came back, the car still halting";
        ASSERT_EQ(shownPopup()->title(), "Unable to communicate with the vehicle");
    }

    unit->resume();
    time.advance(1.0);
    EXPECT_FALSE(shownPopup()) << "the pop-up stays once the car goes on";
}

// A car that senses longer than the phone waits; the user ends the run from the time-out pop-up.
class SensingTimeOutTest : public WarnEndToEndTest {
protected:
    SensingTimeOutTest() : WarnEndToEndTest(vehiclesim::Manoeuvre::START_DISTANCE, 40.0) {}

    void tapPopupButton(const std::string& title)
    {
        auto* popup = dynamic_cast<CustomAlertController*>(stack->presentedViewController());
        ASSERT_TRUE(popup) << "no pop-up for " << title;
        for (auto* button : {&popup->firstButton(), &popup->secondButton()}) {
            if (!button->isHidden() && button->currentTitle() == title) {
                button->sendActions(ui::ControlEvent::touchUpInside);
                return;
            }
        }
        FAIL() << "no button " << title;
    }
};

TEST_F(SensingTimeOutTest, ExitAndOkOnTheTimeOutEndTheRunOnTheFirstScreenWithTheLinkClosed)
{
    startParking();
    ASSERT_TRUE(std::dynamic_pointer_cast<RequestIdWaitingViewController>(stack->viewControllers().back()));
    time.advance(30.0);
    ASSERT_NO_FATAL_FAILURE(tapPopupButton("Exit"));
    time.advance(0.5);
    ASSERT_NO_FATAL_FAILURE(tapPopupButton("OK"));
    time.advance(3.0);

    EXPECT_FALSE(store->isConnected());
    EXPECT_FALSE(unit->isConnected());
    EXPECT_EQ(historyEventCode(), "E010");
    ASSERT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<PreConfirmationViewController>(stack->viewControllers().front()));
    EXPECT_EQ(stack->presentedViewController(), nullptr);

    // Nothing the user does now reaches the car.
    di::resolveOrDie<ISlideViewModel>(container)->onTap(true);
    time.advance(2.0);
    di::resolveOrDie<ISlideViewModel>(container)->onTap(false);
    EXPECT_NE(unit->manoeuvre().phase(), vehiclesim::Manoeuvre::Phase::operating);
    EXPECT_EQ(unit->manoeuvre().remainingDistance(), vehiclesim::Manoeuvre::START_DISTANCE);
}

// The car stops for the control time-out and keeps stopping for it: the run ends on one end screen,
// whether the link is dropped before the ignition-on warning gives up on it or kept until then.
struct ControlTimeOutCase {
    const char* name;
    bool dropsTheLink;
    foundation::Seconds wait;
    InAppWarningKind endScreen;
    const char* historyEventCode;
};

void PrintTo(const ControlTimeOutCase& c, std::ostream* out) { *out << c.name; }

class ControlTimeOutTest : public WarnEndToEndTest, public ::testing::WithParamInterface<ControlTimeOutCase> {
protected:
    size_t ignitionOnWarnings() const
    {
        return static_cast<size_t>(std::ranges::count_if(stack->viewControllers(), [](const auto& screen) {
            return std::dynamic_pointer_cast<IGONWarnViewController>(screen) != nullptr;
        }));
    }
};

TEST_P(ControlTimeOutTest, TheRunSettlesOnItsEndScreenWithNoNewWarningOverIt)
{
    auto slide = holdParkingIn();
    unit->interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "TIMEOUT_CONTROL"));
    time.advance(0.5);
    slide->onTap(false);
    ASSERT_TRUE(std::dynamic_pointer_cast<IGONWarnViewController>(stack->viewControllers().back()));

    if (GetParam().dropsTheLink)
        unit->dropLink();
    time.advance(GetParam().wait);
    const auto warn = shownWarn();
    ASSERT_TRUE(warn) << "no end screen";
    EXPECT_EQ(warn->inAppWarningKind, GetParam().endScreen);

    const size_t screens = stack->viewControllers().size();
    time.advance(300.0);
    EXPECT_EQ(stack->viewControllers().back(), warn) << "the end screen is covered";
    EXPECT_EQ(stack->viewControllers().size(), screens);
    EXPECT_EQ(ignitionOnWarnings(), 1u);
    EXPECT_FALSE(shownPopup());
    EXPECT_EQ(historyEventCode(), GetParam().historyEventCode);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlTimeOutTest,
    ::testing::Values(ControlTimeOutCase{"LinkDropped", true, 1.0, InAppWarningKind::disconnectAtIGONWarn, "E010"},
                      ControlTimeOutCase{"LinkKept", false, 120.5, InAppWarningKind::timeoutAtIGONWarn, "N001"}),
    [](const ::testing::TestParamInfo<ControlTimeOutCase>& info) { return std::string(info.param.name); });

// A fault of the unit while the finger is down: the phone's own watchdogs halt the car with a
// pop-up and end the run on the cause's end screen, whether or not the link itself stays up. A unit
// that stops reading is noticed once frames have waited 3 s for it; from then on its link counts as
// lost. While the halt is shown, the unit reads no held frame.
struct UnitFaultCase {
    const char* name;
    std::function<void(std::unique_ptr<vehiclesim::VehicleUnit>&)> fault;
    foundation::Seconds haltAfter;
    foundation::Seconds endAfterHalt;
    CauseId endCause;
    const char* endTitle;
};

void PrintTo(const UnitFaultCase& c, std::ostream* out) { *out << c.name; }

class UnitFaultTest : public WarnEndToEndTest, public ::testing::WithParamInterface<UnitFaultCase> {
protected:
    // A car that parks only after 100 s held: a shorter manoeuvre would end before the watchdogs do.
    UnitFaultTest() : WarnEndToEndTest(1000) {}

    // The frames the unit read since `from` that still carry the finger's position.
    std::vector<size_t> heldFramesReadSince(foundation::Seconds from) const
    {
        std::vector<size_t> held;
        if (!unit)
            return held;
        const auto received = unit->received();
        for (size_t i = 0; i < received.size(); ++i)
            if (received[i].time >= from && received[i].operation && received[i].operation->operation.x != 0)
                held.push_back(i);
        return held;
    }
};

TEST_P(UnitFaultTest, HaltsOnAPopupAndEndsOnTheCausesEndScreen)
{
    auto slide = holdParkingIn();
    ASSERT_TRUE(unit->manoeuvre().isHeld());

    GetParam().fault(unit);
    time.advance(GetParam().haltAfter - 0.2);
    EXPECT_FALSE(shownPopup()) << "nothing is said before the watchdog's time";
    time.advance(0.4);
    auto* popup = shownPopup();
    ASSERT_TRUE(popup) << "no halt pop-up " << GetParam().haltAfter + 0.2 << " s after the fault";
    EXPECT_EQ(popup->title(), "Unable to communicate with the vehicle");
    EXPECT_FALSE(shownWarn());
    // One frame may already be on its way when the pop-up opens.
    const foundation::Seconds halted = time.now();
    EXPECT_THAT(heldFramesReadSince(halted + 0.1), ::testing::IsEmpty()) << "held frames go on under the halt";

    time.advance(GetParam().endAfterHalt - 0.4);
    EXPECT_FALSE(shownWarn()) << "the end comes " << GetParam().endAfterHalt << " s after the halt";
    time.advance(0.4);
    auto warn = shownWarn();
    ASSERT_TRUE(warn) << "no end screen " << GetParam().endAfterHalt + 0.2 << " s after the halt";
    EXPECT_EQ(warn->causeId, GetParam().endCause);
    EXPECT_FALSE(shownPopup());
    EXPECT_THAT(heldFramesReadSince(halted + 0.1), ::testing::IsEmpty());
    slide->onTap(false);
    time.advance(12.0);
    EXPECT_EQ(warn->titleLabel->text(), GetParam().endTitle);
    EXPECT_EQ(historyEventCode(), "E010");
}

const char* const manualCompletion =
    "Tolvane canceled.\nPlease enter the vehicle with your smart key to manually complete the maneuver.";

INSTANTIATE_TEST_SUITE_P(
    Table, UnitFaultTest,
    ::testing::Values(
        UnitFaultCase{"GoneForGood", [](std::unique_ptr<vehiclesim::VehicleUnit>& unit) { unit.reset(); }, 3.0, 30.0,
                      CauseId::BT_LOSS, manualCompletion},
        UnitFaultCase{"LinkedButSilent",
                      [](std::unique_ptr<vehiclesim::VehicleUnit>& unit) { unit->setFault(vehiclesim::Fault::silence, true); },
                      3.0, 30.0, CauseId::BT_LOSS, manualCompletion},
        UnitFaultCase{"StoppedReading",
                      [](std::unique_ptr<vehiclesim::VehicleUnit>& unit) { unit->setFault(vehiclesim::Fault::stall, true); },
                      6.0, 30.0, CauseId::BT_LOSS, manualCompletion},
        // The counter counts as fixed from the first record that repeats it, one tick after the
        // fault, and the halt comes with the first record after 3.0 s of it.
        UnitFaultCase{"FrozenCounter",
                      [](std::unique_ptr<vehiclesim::VehicleUnit>& unit) { unit->setFault(vehiclesim::Fault::frozenCounter, true); },
                      3.2, 3.0, CauseId::COUNTER_ANOMALY, manualCompletion}),
    [](const ::testing::TestParamInfo<UnitFaultCase>& info) { return std::string(info.param.name); });

// A forward/backward run at its end point, or ended half-way by the user to get in: the link goes
// and comes back. The phone shows the car's state again, the get-in screen with nothing over it
// once the car answers, and the manoeuvre never starts again without a new run.
struct EndPointCase {
    const char* name;
    bool endsHalfway;
};

void PrintTo(const EndPointCase& c, std::ostream* out) { *out << c.name; }

class RelinkAtTheEndPointTest : public WarnEndToEndTest,
                                public ::testing::WithParamInterface<std::tuple<EndPointCase, endtoend::LinkLoss>> {
protected:
    RelinkAtTheEndPointTest() { unit->startScenario(vehiclesim::ScenarioKind::forwardBackward); }

    bool onTheGetInScreen() const { return dynamic_cast<ArrivalViewController*>(stack->topViewController()); }

    bool planOnTheStack() const
    {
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
    time.advance(endsHalfway ? 1.0 : 5.0);
    slide->onTap(false);
    time.advance(0.5);
    if (endsHalfway) {
        user->notifyUserOperation(K::REQ_FINISH_OPERATE{});
        time.advance(1.0);
    }
    ASSERT_TRUE(onTheGetInScreen());
    const int remaining = unit->manoeuvre().remainingDistance();

    std::get<1>(GetParam()).loseAndRelink(*unit, time);
    ASSERT_TRUE(unit->isConnected()) << "the link came back";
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

INSTANTIATE_TEST_SUITE_P(EachEndAndWay, RelinkAtTheEndPointTest,
                         ::testing::Combine(::testing::Values(EndPointCase{"EndPoint", false}, EndPointCase{"EndedHalfway", true}),
                                            ::testing::ValuesIn(endtoend::linkLosses())),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

// Each way the car or the link ends a run while the finger moves the car, and how the phone is left
// with it.
struct RunEndedByTheCarCase {
    const char* name;
    std::function<void(vehiclesim::VehicleUnit&, foundation::VirtualTime&)> end;
    // The user taps the end screen's "Exit" and opens the menu before the next run begins from there.
    bool exitsAndOpensTheMenu;
    const char* historyEventCode;
};

void PrintTo(const RunEndedByTheCarCase& c, std::ostream* out) { *out << c.name; }

// The user leaves what the ended run shows for a next run: the car hears the session end, or, when
// the link was gone, sees the next run start anew, and the next run reaches the plan on a row of its
// own, the ended run's row closed with its code.
class NextRunAfterTheCarsEndTest : public WarnEndToEndTest, public ::testing::WithParamInterface<RunEndedByTheCarCase> {
protected:
    // A car that parks only after 100 s held, so that it is still on its way when the run ends.
    NextRunAfterTheCarsEndTest() : WarnEndToEndTest(1000) {}
};

TEST_P(NextRunAfterTheCarsEndTest, TheNextRunReachesThePlanOnARowOfItsOwn)
{
    auto slide = holdParkingIn();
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
    startParking();
    time.advance(2.0);
    EXPECT_TRUE(dynamic_cast<PlanConfirmationViewController*>(stack->topViewController())) << "the next run is not on its plan";
    EXPECT_EQ(stack->presentedViewController(), nullptr) << "a pop-up over the next run";
    EXPECT_EQ(unit->manoeuvre().phase(), vehiclesim::Manoeuvre::Phase::selecting);
    EXPECT_EQ(unit->manoeuvre().remainingDistance(), 1000) << "the car does not start from the beginning";
    EXPECT_EQ(historyEventCode(), GetParam().historyEventCode);
    EXPECT_NE(currentHistoryId().copy(), historyId) << "the next run writes to the ended run's row";
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, NextRunAfterTheCarsEndTest,
    ::testing::Values(
        RunEndedByTheCarCase{"StopSettledInTheCar",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "LOSE_PATH"));
                                 time.advance(1.0);
                             },
                             false, "E010"},
        RunEndedByTheCarCase{"CarFailure",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "VEHICLE_FAIL_OUT"));
                                 time.advance(1.0);
                             },
                             false, "E010"},
        // The lost link's halt, then its stop 30 s later; Bluetooth comes back on the end screen.
        RunEndedByTheCarCase{"BluetoothOffUntilTheStop",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.setBluetoothPower(bt::PowerState::poweredOff);
                                 time.advance(40.0);
                                 unit.setBluetoothPower(bt::PowerState::poweredOn);
                                 time.advance(3.0);
                             },
                             false, "E010"},
        // The link comes back at once to a car that halts for it; the user leaves the run half-way.
        RunEndedByTheCarCase{"LinkDropped",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.dropLink();
                                 time.advance(5.0);
                             },
                             false, "E003"},
        // The end screen closes the link after 10 s and then offers its "Exit".
        RunEndedByTheCarCase{"CarFailureLeftThroughExitAndTheMenu",
                             [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                 unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "VEHICLE_FAIL_OUT"));
                                 time.advance(12.0);
                             },
                             true, "E010"}),
    [](const ::testing::TestParamInfo<RunEndedByTheCarCase>& info) { return std::string(info.param.name); });

} // namespace
