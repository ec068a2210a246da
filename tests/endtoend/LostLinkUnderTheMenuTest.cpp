#include "WarnEndToEndTest.h"

#include "Class/SharedObject/AppEventHandler.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"
#include "Class/UI/Arrival/View/ArrivalViewController.h"
#include "Class/UI/Blank/View/BlankViewController.h"
#include "Class/UI/Operating/View/OperatingViewController.h"
#include "Class/UI/Settings/View/SettingsViewController.h"

#include "Internal/Model/CaseName.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using namespace tolvane;
using namespace tolvane::app;
using endtoend::K;
using endtoend::WarnEndToEndTest;

// The program's lifecycle exists before the fixture registers the application, so that what it
// registers when it is first made never replaces the fixture's services.
struct LifecycleFirst {
    LifecycleFirst() { AppEventHandler::eventHandlerDelegate(); }
};

// The car stands at the end point of its manoeuvre, on the get-in screen, the user having ended the
// run half-way; then the phone's Bluetooth goes, the menu is opened over the get-in screen and, with
// the lost link's halt come under it, closed again, and the window is left at once and brought back.
class LostLinkUnderTheMenuTest : private LifecycleFirst, public WarnEndToEndTest {
protected:
    LostLinkUnderTheMenuTest()
    {
        unit->startScenario(vehiclesim::ScenarioKind::forwardBackward);
        // The link's threads run on the fixture's loops; the store follows the framework's state as
        // the program's start has it do.
        store->setInitialize(true);
        store->subscribeSdkState();
        ui::Application::shared().reset();
        AppEventHandler::shared().startObserving();
        ui::Application::shared().becomeActive();
        time.runUntilIdle();
    }
    ~LostLinkUnderTheMenuTest() override
    {
        AppEventHandler::shared().removeObserver();
        ui::Application::shared().reset();
        AppEventHandler::eventHandlerDelegate()->isBackground.send(false);
    }

    ui::ViewController* topScreen() const { return stack->topViewController(); }

    // The screen on top of the stack presented last, the menu's included.
    ui::ViewController* shownScreen() const
    {
        return di::resolveOrDie<ITransitionManager>(container)->getTopNavigationController(*stack).topViewController();
    }

    CustomAlertController* popupOnShow() const
    {
        ui::ViewController* screen = shownScreen();
        return screen ? dynamic_cast<CustomAlertController*>(screen->presentedViewController()) : nullptr;
    }

    void tapPopupButton(const std::string& title)
    {
        CustomAlertController* popup = popupOnShow();
        ASSERT_TRUE(popup) << "no pop-up to press " << title << " on";
        for (ui::Button* button : {&popup->firstButton(), &popup->secondButton(), &popup->thirdButton()})
            if (button->superview() && !button->isHidden() && button->currentTitle() == title) {
                button->tap();
                time.advance(1.0);
                return;
            }
        FAIL() << "no button " << title << " on the pop-up";
    }

    // Forward, held a second and let go; the power button, "我要上车" and "Exit": the car stops where
    // it is for the user to get in.
    void endHalfwayToTheGetInScreen()
    {
        auto slide = di::resolveOrDie<ISlideViewModel>(container);
        startParking();
        user->notifyUserOperation(K::NOTIFY_DECIDE_SELECTED_DIRECTION_FORWARD_BACKWARD{PlanForwardBackwardDirection::FORWARD});
        time.advance(0.5);
        slide->onTap(true);
        time.advance(2.0);
        slide->onTap(false);
        time.advance(0.5);
        auto* operating = dynamic_cast<OperatingViewController*>(topScreen());
        ASSERT_TRUE(operating);
        operating->tapNavigationButtonExit();
        time.advance(1.0);
        ASSERT_NO_FATAL_FAILURE(tapPopupButton("我要上车"));
        ASSERT_NO_FATAL_FAILURE(tapPopupButton("Exit"));
        ASSERT_TRUE(dynamic_cast<ArrivalViewController*>(topScreen())) << "not on the get-in screen";
    }

    // Bluetooth off 2 s after the get-in screen, the menu 0.5 s later, closed once the lost link's
    // halt came under it, `menuOpenFor` seconds after it opened.
    void loseTheLinkUnderTheMenu(foundation::Seconds menuOpenFor)
    {
        time.advance(2.0);
        unit->setBluetoothPower(bt::PowerState::poweredOff);
        time.advance(0.5);
        dynamic_cast<TolvaneBaseViewController*>(topScreen())->tapNavigationButtonSetting();
        time.advance(1.0);
        auto* menu = dynamic_cast<SettingsViewController*>(shownScreen());
        ASSERT_TRUE(menu) << "the menu is not open";
        time.advance(menuOpenFor - 1.0);
        menu->tapNavigationButtonLeave();
        time.advance(0.05);
    }

    void leaveAndComeBack(foundation::Seconds after)
    {
        time.advance(after);
        ui::Application::shared().resignActive();
        ui::Application::shared().enterBackground();
        time.advance(2.5);
        ui::Application::shared().becomeActive();
        time.advance(2.0);
    }

    // What is wrong with the screen on show once the menu is closed: empty when the run's get-in
    // screen or an end screen with its words and a control that acts is there, with no pop-up but the
    // live lost link's over the get-in screen.
    std::string whatIsWrongOnShow() const
    {
        ui::ViewController* screen = shownScreen();
        if (!screen || dynamic_cast<BlankViewController*>(screen))
            return "the Blank screen shows" + std::string(popupOnShow() ? ", a pop-up over it" : "");
        if (dynamic_cast<ArrivalViewController*>(screen))
            return {};
        if (popupOnShow())
            return "a pop-up over " + std::string(typeid(*screen).name());
        auto* warn = dynamic_cast<WarnViewController*>(screen);
        if (!warn)
            return std::string("neither the get-in screen nor the end screen: ") + typeid(*screen).name();
        if (warn->titleLabel->text().value_or("").empty() || warn->endBtn->isHidden() || !warn->endBtn->isEnabled())
            return "an end screen without words or without its Exit (" + caseName(warn->causeId) + ")";
        return {};
    }
};

// Closed before and after the lost link's stop, 30 s after the link went: the menu gives way to the
// get-in screen, or to the lost link's end screen with its words and Exit, as without the menu.
TEST_F(LostLinkUnderTheMenuTest, ClosingTheMenuShowsTheRunsEndScreenWithItsWordsAndExit)
{
    const struct {
        foundation::Seconds menuOpenFor;
        bool onTheGetInScreen;
    } closings[] = {{4.5, true}, {40.0, false}};
    for (const auto& closing : closings) {
        SCOPED_TRACE("the menu open for " + std::to_string(closing.menuOpenFor) + " s");
        if (!dynamic_cast<ArrivalViewController*>(topScreen())) {
            ASSERT_NO_FATAL_FAILURE(endHalfwayToTheGetInScreen());
        }
        ASSERT_NO_FATAL_FAILURE(loseTheLinkUnderTheMenu(closing.menuOpenFor));
        time.advance(1.0);
        EXPECT_EQ(whatIsWrongOnShow(), "");
        EXPECT_EQ(dynamic_cast<ArrivalViewController*>(shownScreen()) != nullptr, closing.onTheGetInScreen);
        EXPECT_EQ(historyEventCode(), "E003") << "the run's row keeps the user's own end";
        unit->setBluetoothPower(bt::PowerState::poweredOn);
        time.advance(3.0);
    }
}

// Left within a second of the menu's close and back 2.5 s later, the window shows the get-in screen,
// never a black screen with the ended run's halt over it, and every later leave brings back the same.
class LeftAfterTheMenuTest : public LostLinkUnderTheMenuTest, public ::testing::WithParamInterface<foundation::Seconds> {};

TEST_P(LeftAfterTheMenuTest, TheReturnShowsNoBlackScreenAndNoPopupOfTheEndedRun)
{
    ASSERT_NO_FATAL_FAILURE(endHalfwayToTheGetInScreen());
    ASSERT_NO_FATAL_FAILURE(loseTheLinkUnderTheMenu(4.5));
    for (int leave = 0; leave < 2; ++leave) {
        SCOPED_TRACE("leave " + std::to_string(leave + 1));
        leaveAndComeBack(GetParam());
        EXPECT_EQ(whatIsWrongOnShow(), "");
        if (CustomAlertController* popup = popupOnShow()) {
            // The lost link's halt still stands: the get-in screen tells of it, and its 确定 leaves the screen.
            EXPECT_EQ(popup->titleLabel().text(), "Unable to communicate with the vehicle");
            ASSERT_NO_FATAL_FAILURE(tapPopupButton("确定"));
            EXPECT_EQ(whatIsWrongOnShow(), "");
            EXPECT_EQ(popupOnShow(), nullptr);
        }
    }
    EXPECT_EQ(historyEventCode(), "E003");
}

INSTANTIATE_TEST_SUITE_P(WithinASecond, LeftAfterTheMenuTest, ::testing::Values(0.0, 0.5, 1.0),
                         [](const ::testing::TestParamInfo<foundation::Seconds>& info) {
                             return "After" + std::to_string(int(info.param * 1000)) + "ms";
                         });

} // namespace
