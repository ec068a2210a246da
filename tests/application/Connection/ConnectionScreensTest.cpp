/*
 * Shows each screen on the road to the link as the only screen of a fresh stack. It checks each
 * one against golden images, layout measurements, the event codes recorded and the route taken.
 * show builds the stack from a storyboard and registers it with the shared helper, and
 * shownViewModel reaches the view model through the base controller. Bluetooth permission, power
 * state and battery level are set on fakes before the application becomes active, and each test
 * that makes the application active resets it at its end.
 */
#include "application/ScreenFramework/ApplicationTest.h"

#include "Class/UI/Activation/View/ActivationViewController.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Connecting/View/ConnectingViewController.h"
#include "Class/UI/ConnectionConfirmation/ViewModel/ConnectionConfirmationViewModel.h"
#include "Class/UI/Disclaimer/View/DisclaimerPopViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerViewController.h"
#include "Class/UI/FirstRegistration/View/FirstRegistrationViewController.h"
#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"
#include "Class/UI/Base/View/TolvaneBaseViewController.h"
#include "Class/UI/TouchPreConfirmation/View/TouchPreConfirmationViewController.h"
#include "Class/UI/Tutorial/View/FirstTutorialFlowViewController.h"

#include "support/ScreensShown.h"

#include "platform/ui/GoldenImage.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayerRenderer.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/TextLayout.h"
#include "ui/View.h"

#include <algorithm>
#include <functional>

namespace screen_testing {
namespace {

// The screens of the road to the link, each as the only screen of the stack in the 390 x 844 window.
class ConnectionScreensTest : public ApplicationTest {
protected:
    // Returns null when the initial controller is not of the requested class; shown keeps the
    // controller either way.
    template <class Controller = ui::ViewController>
    std::shared_ptr<Controller> show(const std::string& storyboard)
    {
        shown = ui::StoryboardRegistry::shared().instantiateInitialViewController(storyboard);
        stack = std::make_shared<BaseUINavigationController>(shown);
        TolvaneIntegrationAppHelper::shared().navigationController = stack;
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        settle();
        return std::dynamic_pointer_cast<Controller>(shown);
    }

    template <class ViewModel>
    std::shared_ptr<ViewModel> shownViewModel() const
    {
        // A screen must have been shown and must derive from TolvaneBaseViewController, or the
        // reference cast throws std::bad_cast.
        return std::dynamic_pointer_cast<ViewModel>(dynamic_cast<TolvaneBaseViewController&>(*shown).baseViewModel);
    }

    QImage picture() const { return ui::LayerRenderer(time.now()).renderView(*window, 1); }

    // The first screen shown without Bluetooth permission, and the alert it raises for it.
    CustomAlertController* showThePermissionAlert()
    {
        // Permission is denied before the application becomes active and before the screen is
        // shown, so the first screen finds it missing.
        power->setAuthorization(bt::Authorization::denied);
        ui::Application::shared().becomeActive();
        show("PreConfirmation");
        settle();
        // The alert is presented on the stack, not on the shown screen.
        return dynamic_cast<CustomAlertController*>(stack->presentedViewController());
    }

    std::shared_ptr<ui::ViewController> shown;
};

TEST_F(ConnectionScreensTest, EachScreenLooksAsDesigned)
{
    struct Case {
        const char* storyboard;
        const char* golden;
        std::function<void()> feed;
    };
    const Case cases[] = {
        {"PreConfirmation", "pre-confirmation", {}},
        {"FirstRegistration", "first-registration", {}},
        {"Disclaimer", "disclaimer-pop-up", {}},
        {"Connecting", "connecting", {}},
        {"ConnectionConfirmation", "vehicle-carousel-two-cars",
         [this] {
             // Two cars are saved and then loaded into the view model, so the carousel pictures
             // both.
             CarRecordStore::shared().saveCarRecords({car(kUnit, "My car"), car("VIN0002", "Family car")});
             shownViewModel<ConnectionConfirmationViewModel>()->loadCarRecords();
         }},
        {"RequestIdWaiting", "request-id-waiting", {}},
        {"Arrival", "arrival", {}},
        {"Activation", "activation-ready", [this] { publish(RequiredDisplayId::START_PARK_IN, CauseId::DEF); }},
    };
    // No car is registered yet: first registration shows only its way to a new vehicle.
    CarRecordStore::shared().saveCarRecords({});
    for (const Case& c : cases) {
        show(c.storyboard);
        // A case's feed runs after the screen is shown, and the screen settles again, so the data
        // it sends is in the picture.
        if (c.feed) {
            c.feed();
            settle();
        }
        EXPECT_TRUE(uitest::matchesGolden(picture(), c.golden)) << c.storyboard;
        // Any presented controller is dismissed and the root is cleared, so no alert or screen
        // lingers into the next picture.
        if (stack->presentedViewController())
            stack->dismiss(false);
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(ConnectionScreensTest, TheTimedOutTitleBreaksBeforeTheCarsNameAndNeverInsideIt)
{
    const auto screen = show<ConnectingViewController>("Connecting");
    ASSERT_TRUE(screen);
    screen->showTimeoutAlert();
    const ui::Label& title = *screen->connectingLabel;
    // Lays out the label's text with the label's own font, width and line limit.
    const ui::TextLayout layout(title.text().value_or(""), title.font(), title.bounds().width(), title.numberOfLines());
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.lines()[0].text.trimmed().toStdString(), "Unable to connect to");
    // A no-break space joins the car's name, so the only break falls before it.
    EXPECT_EQ(layout.lines()[1].text.toStdString(), "My\u00A0car") << "the name on one line, as one word";
}

TEST_F(ConnectionScreensTest, FirstRegistrationOffersTheRegisteredCarsOnlyWhenThereAreSomeAndLeavingRecordsE003)
{
    CarRecordStore::shared().saveCarRecords({});
    // With no saved cars the button is hidden; with one saved car it shows.
    EXPECT_TRUE(show<FirstRegistrationViewController>("FirstRegistration")->registCompleteBtn->isHidden());
    CarRecordStore::shared().saveCarRecords({car(kUnit, "My car")});
    const auto screen = show<FirstRegistrationViewController>("FirstRegistration");
    EXPECT_FALSE(screen->registCompleteBtn->isHidden());

    // Leaving with no selected car records E003.
    CarRecordStore::shared().selectedCarRecord.reset();
    screen->tapNavigationButtonLeave();
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E003});
}

TEST_F(ConnectionScreensTest, TheDisclaimerCardScalesWithTheScreenAndAgreeingLeadsToTheTouchTest)
{
    const auto screen = show<DisclaimerViewController>("Disclaimer");
    const auto popup = screen->popupVc.lock();
    ASSERT_NE(popup, nullptr);
    const ui::Rect card = popup->disclaimerPopView->frame();
    // The card scales its 396 x 650 size by the window against 428 x 926. That gives a width of
    // 390 / 428 * 396, about 360.8, and a height of 844 / 926 * 650, about 592.4, centred at x
    // 195.
    EXPECT_NEAR(card.size.width, 390.0 / 428.0 * 396.0, 1e-9);
    EXPECT_NEAR(card.size.height, 844.0 / 926.0 * 650.0, 1e-9);
    EXPECT_NEAR(card.midX(), 195.0, 1e-9);
    // The text is taller than its scroll view, so it has to be scrolled.
    EXPECT_GT(popup->disclaimerScrollView->contentSize().height, popup->disclaimerScrollView->frame().size.height);
    // waitingConnectConfirm reaches the display model exactly once when the terms are shown.
    EXPECT_EQ(std::count(displayModel->calls.begin(), displayModel->calls.end(), "waitingConnectConfirm"), 1);

    popup->okButton->sendActions(ui::ControlEvent::touchUpInside);
    settle();
    EXPECT_NE(dynamic_cast<TouchPreConfirmationViewController*>(stack->topViewController()), nullptr);
}

// The terms of use and the touch test do not follow the car: a stop that comes while they show is
// where the user's next step leads, with the stop's own end screen and code, never the run's next
// screen. The screen that asks to start the car follows it at once.
TEST_F(ConnectionScreensTest, AStopThatComesWhileTheTermsOrTheTouchTestShowIsWhereTheNextStepLeads)
{
    using enum RequiredDisplayId;
    struct Stop {
        const char* name;
        std::function<void()> comes;
        const char* endScreen;
        // The phone's own stop: it keeps the screen that follows the car busy with the halt before it.
        bool lostLink = false;
    };
    const Stop stops[] = {
        {"the car's VEHICLE_FAIL_OUT", [this] { publish(STOP, CauseId::VEHICLE_FAIL_OUT); }, "warn"},
        {"the car's TIMEOUT_CONTROL", [this] { publish(STOP, CauseId::TIMEOUT_CONTROL); }, "igonWarn"},
        {"the lost link's, its halt 30 s before",
         [this] {
             // The halt comes first and the stop follows 30 s later with the same cause.
             publish(HALT, CauseId::BT_LOSS);
             settle();
             time.advance(30.0);
             publish(STOP, CauseId::BT_LOSS);
         },
         "warn", true},
    };
    std::shared_ptr<DisclaimerPopViewController> terms;
    // agree captures terms by reference, so it taps the terms pop-up assigned in the current pass
    // of the loop.
    const auto agree = [&terms, this] {
        terms->okButton->sendActions(ui::ControlEvent::touchUpInside);
        settle();
    };
    struct Screen {
        const char* name;
        std::function<void()> reach;
        std::function<void()> nextStep;
        bool followsTheCar = false;
    };
    // reach brings the run to the screen and nextStep is the user's next move there. The touch
    // test's second after a pass and the activation screen have no step of their own.
    const Screen screens[] = {
        {"the terms of use", [] {}, agree},
        {"the touch test", agree, [this] { swipeTheTouchTestArea(); }},
        {"the touch test's second after its pass",
         [&] {
             agree();
             swipeTheTouchTestArea();
         },
         [] {}},
        {"Connected ... Continue",
         [&] {
             agree();
             swipeTheTouchTestArea();
             publish(START_PARK_IN, CauseId::DEF);
             settle();
             settle();
             ASSERT_NE(dynamic_cast<ActivationViewController*>(stack->topViewController()), nullptr);
         },
         [] {}, true},
    };
    for (const Screen& screen : screens) {
        for (const Stop& stop : stops) {
            // The lost link's stop is skipped on the screen that follows the car.
            if (stop.lostLink && screen.followsTheCar)
                continue;
            SCOPED_TRACE(std::string(stop.name) + " on " + screen.name);
            // Each pairing begins a new run with an empty event stack, so the single E010 checked
            // belongs to this pairing.
            runProgress->begin();
            EventStack::shared().setStack({});
            terms = show<DisclaimerViewController>("Disclaimer")->popupVc.lock();
            ASSERT_NE(terms, nullptr);
            screen.reach();
            stop.comes();
            // Records only the screens shown during the next step and its settles, which must be
            // the stop's end screen alone.
            const auto shownAfter = testing_support::screensShownDuring([&] {
                screen.nextStep();
                settle();
                settle();
            });
            EXPECT_EQ(shownAfter, std::vector<std::string>{stop.endScreen});
            EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E010});
            window->setRootViewController(nullptr);
            settle();
        }
    }
}

TEST_F(ConnectionScreensTest, ExitingTheDisclaimerRecordsE003)
{
    const auto popup = show<DisclaimerViewController>("Disclaimer")->popupVc.lock();
    ASSERT_NE(popup, nullptr);
    // Tapping the end button on the terms pop-up leaves and records E003.
    popup->endButton->sendActions(ui::ControlEvent::touchUpInside);
    settle();
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E003});
}

TEST_F(ConnectionScreensTest, WithoutBluetoothPermissionTheFirstScreenAsksForItAndRecordsE002WhileAsking)
{
    auto* alert = showThePermissionAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleLabel().text(), "To use Tolvane, please allow Bluetooth permission in the app settings");
    EXPECT_EQ(alert->preferredStyle, CustomAlertControlerStyle::alert);
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E002});

    // The first button opens the settings once and withdraws the E002, while the first screen
    // stays on top.
    alert->firstButtonTapped();
    settle();
    EXPECT_EQ(ui::Application::shared().settingsRequestCount(), 1);
    EXPECT_TRUE(EventStack::shared().stack().empty());
    EXPECT_EQ(stack->topViewController(), shown.get()) << "no route without permission";
    ui::Application::shared().reset();
}

TEST_F(ConnectionScreensTest, ThePermissionAlertOfAnEarlierRunWithdrawsNothingFromTheNextRun)
{
    auto* alert = showThePermissionAlert();
    ASSERT_NE(alert, nullptr);
    // A new run begins after the alert and raises its own E002.
    runProgress->begin();
    EventStack::shared().setStack({});
    runEnd->currentRun().raise(EventCode::E002);

    // The earlier run's alert, tapped now, must leave that E002 in place.
    alert->firstButtonTapped();
    settle();
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E002});
    ui::Application::shared().reset();
}

TEST_F(ConnectionScreensTest, BluetoothOffAtLaunchAsksToEnableItUntilItComesOnThenTheRunGoesOn)
{
    power->setState(bt::PowerState::poweredOff);
    ui::Application::shared().becomeActive();
    show("PreConfirmation");
    settle();
    auto* alert = dynamic_cast<CustomAlertController*>(stack->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleLabel().text(), "Please enable Bluetooth");
    EXPECT_EQ(alert->preferredStyle, CustomAlertControlerStyle::alertUpDown);
    EXPECT_EQ(titles(alert->actions()), std::vector<std::string>{"确定"});

    // Once power comes on, the alert is taken down and the tutorial flow is pushed.
    power->setState(bt::PowerState::poweredOn);
    settle();
    settle();
    EXPECT_EQ(stack->presentedViewController(), nullptr);
    EXPECT_NE(dynamic_cast<FirstTutorialFlowViewController*>(stack->topViewController()), nullptr);
    ui::Application::shared().reset();
}

// Bluetooth turned off and on while the run's screens cover the first screen is the link's business:
// the router's way back to the first screen on the way to the next screen never shows it, so the
// first screen does not start the run again.
TEST_F(ConnectionScreensTest, BluetoothOffAndOnUnderTheRunsScreensDoesNotStartTheRunAgain)
{
    ui::Application::shared().becomeActive();
    show("PreConfirmation");
    settle();
    settle();
    settle();
    // The three settles let the run move on from the first screen.
    ASSERT_NE(stack->topViewController(), shown.get()) << "the run went on from the first screen";

    power->setState(bt::PowerState::poweredOff);
    settle();
    power->setState(bt::PowerState::poweredOn);
    settle();
    // After the power cycle, a route to plan park-in leaves two screens: the first screen and the
    // plan confirmation.
    transitionManager->showPlanParkIn();
    settle();
    settle();
    EXPECT_NE(dynamic_cast<PlanConfirmationViewController*>(stack->topViewController()), nullptr)
        << "the run starts again from the first screen";
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    ui::Application::shared().reset();
}

TEST_F(ConnectionScreensTest, BluetoothOnWithALowBatteryShowsTheBatteryAlertOnceTheBluetoothAlertHasGone)
{
    power->setState(bt::PowerState::poweredOff);
    ui::Application::shared().becomeActive();
    show("PreConfirmation");
    settle();
    ASSERT_NE(dynamic_cast<CustomAlertController*>(stack->presentedViewController()), nullptr);

    // The 19 percent battery level is below the 20 percent the alert names.
    battery->level = 0.19f;
    power->setState(bt::PowerState::poweredOn);
    // The battery alert replaces the Bluetooth alert once power comes on, and the first screen
    // stays on top.
    settle();
    auto* alert = dynamic_cast<CustomAlertController*>(stack->presentedViewController());
    ASSERT_NE(alert, nullptr) << "the battery alert was dropped";
    EXPECT_EQ(alert->titleLabel().text(), "Low battery. Please charge the device battery above 20% before using Tolvane.");
    EXPECT_EQ(stack->topViewController(), shown.get());
    ui::Application::shared().reset();
}

TEST_F(ConnectionScreensTest, AResultHeldBackWhileInactiveDoesNotRouteOverAScreenPushedMeanwhile)
{
    show("PreConfirmation");
    // The connecting screen is pushed before the application becomes active.
    transitionManager->showConnecting();
    settle();
    const auto* covering = stack->topViewController();
    ui::Application::shared().becomeActive();
    // 10 s after becoming active, the connecting screen is still on top and nothing is presented
    // over it.
    time.advance(10.0);
    settle();
    EXPECT_EQ(stack->topViewController(), covering);
    EXPECT_EQ(stack->presentedViewController(), nullptr);
    ui::Application::shared().reset();
}

} // namespace
} // namespace screen_testing
