#include "WarnEndToEndTest.h"

#include "application/support/StoredEventCode.h"

#include "Class/Composition/ModelDataAssembly.h"
#include "Class/Composition/ViewAssembly.h"
#include "Class/Composition/ViewModelAssembly.h"
#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/DataController.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/IGONWarn/View/IGONWarnViewController.h"
#include "Class/UI/Operating/View/OperatingViewController.h"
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
#include <vector>

namespace {

using namespace tolvane;
using namespace tolvane::app;
using endtoend::WarnEndToEndTest;
using K = UserOperationKind;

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
                      ControlTimeOutCase{"LinkKept", false, 120.5, InAppWarningKind::timeoutAtIGONWarn, "E010"}),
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

} // namespace
