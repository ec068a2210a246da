#include "SimulatedLink.h"

#include "application/support/StoredEventCode.h"
#include "support/ScreensShown.h"

#include "Class/Composition/ModelDataAssembly.h"
#include "Class/Composition/ViewAssembly.h"
#include "Class/Composition/ViewModelAssembly.h"
#include "Class/Model/CarRecordStore.h"
#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/DataController.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Activation/View/ActivationViewController.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/ConnectingForRegistration/View/ConnectingForRegistrationViewController.h"
#include "Class/UI/ConnectionCompletionForRegistration/View/ConnectionCompletionForRegistrationViewController.h"
#include "Class/UI/ConnectionConfirmation/View/ConnectionConfirmationViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerPopViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerViewController.h"
#include "Class/UI/EditDevices/View/EditDevicesViewController.h"
#include "Class/UI/FirstRegistration/View/FirstRegistrationViewController.h"
#include "Class/UI/Operating/View/TouchDetectorView.h"
#include "Class/UI/Registration/View/RegistrationViewController.h"
#include "Class/UI/RegistrationDevices/View/RegistrationDevicesViewController.h"
#include "Class/UI/RegistrationDevices/View/TerminalCell.h"
#include "Class/UI/TouchPreConfirmation/View/TouchPreConfirmationViewController.h"
#include "Internal/Model/IInternalCautionData.h"
#include "TolvaneFramework.h"

#include "di/Assembly.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/StoryboardRegistry.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TouchDriver.h"
#include "ui/Window.h"

#include <QImage>

#include <tuple>

namespace {

using namespace tolvane::app;
using testing_support::storedEventCode;

// The history store is made once for the process, so the documents folder lives as long.
std::string documentsFolder()
{
    static const QTemporaryDir folder;
    setenv("TOLVANE_DATA_DIR", folder.path().toUtf8().constData(), 1);
    return folder.path().toStdString();
}

// The whole application over the framework's own services and the simulated unit, driven by taps.
class RegistrationEndToEndTest : public endtoend::SimulatedLink {
protected:
    // `sensing`: how long the car senses after the start before it offers its plan.
    explicit RegistrationEndToEndTest(foundation::Seconds sensing = 0) : SimulatedLink(vehiclesim::Manoeuvre::START_DISTANCE, sensing)
    {
        CarRecordStore::destroyShared();
        openLink();
        // As the program's start leaves it: a next run finds its link started.
        store->setInitialize(true);
        di::Assembler({std::make_shared<ViewAssembly>(), std::make_shared<ViewModelAssembly>(), std::make_shared<ModelDataAssembly>()},
                      di::Container::defaultContainer());
        router = di::Container::defaultContainer().resolve<ITransitionManager>();
        stack = std::make_shared<BaseUINavigationController>(ui::StoryboardRegistry::shared().instantiateInitialViewController("PreConfirmation"));
        TolvaneIntegrationAppHelper::shared().navigationController = stack;
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        settle();
    }
    ~RegistrationEndToEndTest() override
    {
        TolvaneIntegrationAppHelper::shared().navigationController.reset();
        window->setRootViewController(nullptr);
        time.runUntilIdle();
        CarRecordStore::destroyShared();
    }

    void settle(double seconds = 1.0)
    {
        time.advance(seconds);
        time.runUntilIdle();
    }

    template <class Controller>
    std::shared_ptr<Controller> shown()
    {
        return std::dynamic_pointer_cast<Controller>(router->getTopNavigationController(*stack).viewControllers().back());
    }

    void tap(const ui::View& view)
    {
        ui::TouchDriver(*window).tap(view.convert(view.bounds(), nullptr).center());
        time.runUntilIdle();
    }

    // The car the registration screen hands to the disclaimer, registered, on a history row of its own.
    std::string chooseTheRegisteredCar()
    {
        const CarRecord car{.CarID = "VIN0001", .CarImagePath = "", .CarName = "My first car", .CreateDate = "", .UpdateDate = ""};
        CarRecordStore::shared().saveCarRecords({car});
        CarRecordStore::shared().selectedCarRecord = car;
        currentHistoryId().set(DataController::shared().insertHistory());
        EventStack::shared().setStack({});
        return currentHistoryId().copy();
    }

    // What the first screen does without a car, and the first registration screen's add button, up
    // to the registered car's name.
    void registerTheSimulatedUnit()
    {
        router->showFirstRegistration();
        settle();
        router->showRegistrationDevices();
        settle();

        const auto devices = shown<RegistrationDevicesViewController>();
        ASSERT_TRUE(devices);
        const auto unitRow = std::dynamic_pointer_cast<TerminalCell>(devices->deviceList->cellForRow({0, 0}));
        ASSERT_TRUE(unitRow);
        EXPECT_EQ(unitRow->name().text(), "Tolvane Vehicle Unit");
        EXPECT_EQ(unitRow->udid().text(), "VIN0001");
        tap(*unitRow);
        EXPECT_TRUE(shown<ConnectingForRegistrationViewController>());

        settle(2.0);
        const auto completed = shown<ConnectionCompletionForRegistrationViewController>();
        ASSERT_TRUE(completed) << "the unit confirmed that the car may be registered";
        EXPECT_EQ(completed->deviceName->text(), "Tolvane Vehicle Unit");
        tap(*completed->addButton);
        settle();

        const auto registration = shown<RegistrationViewController>();
        ASSERT_TRUE(registration);
        EXPECT_EQ(registration->deviceNameText->text(), "Tolvane Vehicle Unit");
        registration->deviceNameText->setText("");
        registration->deviceNameText->insertText("My first car");
        tap(*registration->registerBtn);
        settle();
    }

    void agreeToTheTerms()
    {
        const auto disclaimer = shown<DisclaimerViewController>();
        ASSERT_TRUE(disclaimer);
        const auto terms = disclaimer->popupVc.lock();
        ASSERT_TRUE(terms);
        tap(*terms->okButton);
        settle();
    }

    // One finger rubs the touch test's area row by row.
    void passTheTouchTest()
    {
        const auto touchTest = shown<TouchPreConfirmationViewController>();
        ASSERT_TRUE(touchTest);
        const ui::Rect area = touchTest->touchDetectorView->convert(touchTest->touchDetectorView->bounds(), nullptr);
        ui::TouchDriver finger(*window);
        auto touch = finger.begin({area.minX() + 2, area.minY() + 2});
        for (double y = area.minY() + 2; y < area.maxY(); y += 10)
            for (double x = area.minX() + 2; x < area.maxX(); x += 10)
                finger.move(touch, {x, y});
        finger.end(touch);
        settle(2.0);
    }

    // Menu, "Edit the registered vehicle information", "+", OK on "Disconnect from ...?".
    void disconnectForANewRegistration()
    {
        router->showSettings();
        settle();
        router->showSettingsEditDevices();
        settle();
        const auto cars = shown<EditDevicesViewController>();
        ASSERT_TRUE(cars);
        tap(*cars->addCarButton);
        auto* question = dynamic_cast<CustomAlertController*>(router->getTopNavigationController(*stack).presentedViewController());
        ASSERT_TRUE(question);
        ASSERT_EQ(question->titleLabel().text(), "Disconnect from My first car?");
        question->firstButtonTapped();
        settle();
    }

    // The screens Agree on the terms leads to.
    std::vector<std::string> shownAfterAgree()
    {
        return testing_support::screensShownDuring([this] {
            agreeToTheTerms();
            settle();
        });
    }

    // The run up to "Connected ... Continue", where the car stops with `cause`; then Bluetooth goes off.
    void stopOnContinueThenBluetoothOff(const char* cause)
    {
        router->showDisclaimer();
        settle(2.0);
        ASSERT_NO_FATAL_FAILURE(agreeToTheTerms());
        ASSERT_NO_FATAL_FAILURE(passTheTouchTest());
        unit->interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, cause));
        settle();
        unit->setBluetoothPower(bt::PowerState::poweredOff);
        settle(3.0);
    }

    // What the framework would show for the causes it holds: none while the run has no halt or stop.
    std::optional<tolvane::InternalCause> heldCause() const
    {
        return di::resolveOrDie<tolvane::IInternalCautionData>(di::Container::defaultContainer())->topCause();
    }

    const std::string documents = documentsFolder();
    tolvane::TolvaneFramework framework;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
    std::shared_ptr<ITransitionManager> router;
    std::shared_ptr<BaseUINavigationController> stack;
};

TEST_F(RegistrationEndToEndTest, AUserWithoutACarRegistersTheSimulatedUnitAndGoesOnToTheDisclaimer)
{
    ASSERT_FALSE(CarRecordStore::shared().loadCarRecords());
    ASSERT_NO_FATAL_FAILURE(registerTheSimulatedUnit());

    const auto cars = CarRecordStore::shared().loadCarRecords();
    ASSERT_TRUE(cars && cars->size() == 1);
    EXPECT_EQ(cars->front().CarID, "VIN0001");
    EXPECT_EQ(cars->front().CarName, "My first car");
    EXPECT_EQ(QImage(QString::fromStdString(documents + "/VIN0001.png")).size(), QSize(640, 480));
    EXPECT_EQ(CarRecordStore::shared().selectedCarRecord, cars->front());
    EXPECT_EQ(router->currentDisplay(), DisplayType::disclaimer) << "the disclaimer is pushed on the main stack";
    EXPECT_EQ(stack->viewControllers().size(), 3u);
    EXPECT_EQ(&router->getTopNavigationController(*stack), stack.get()) << "the registration flow is closed";
}

TEST_F(RegistrationEndToEndTest, ExitOnTheTermsOfUseClosesTheLinkAndLeavesForTheFirstScreen)
{
    // The car the registration screen hands to the disclaimer.
    CarRecordStore::shared().selectedCarRecord =
        CarRecord{.CarID = "VIN0001", .CarImagePath = "", .CarName = "My first car", .CreateDate = "", .UpdateDate = ""};
    router->showDisclaimer();
    settle(2.0);
    const auto disclaimer = shown<DisclaimerViewController>();
    ASSERT_TRUE(disclaimer);
    ASSERT_TRUE(unit->isConnected()) << "the link opens while the terms are shown";
    const auto terms = disclaimer->popupVc.lock();
    ASSERT_TRUE(terms);
    ASSERT_EQ(terms->endButton->title(ui::ControlState::normal), "Exit");

    tap(*terms->endButton);
    settle(2.0);
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E003});
    EXPECT_FALSE(unit->isConnected()) << "the link is closed";
    const auto framesAfterExit = unit->received().size();
    settle(1.0);
    EXPECT_EQ(unit->received().size(), framesAfterExit) << "no frame goes out after the exit";
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "the program is back on its first screen, not on an empty backdrop";
    EXPECT_EQ(stack->presentedViewController(), nullptr);
    EXPECT_EQ(ui::Application::shared().applicationState(), ui::ApplicationState::background) << "and leaves the foreground";
    ui::Application::shared().reset();
}

TEST_F(RegistrationEndToEndTest, ASilentUnitFailsTheAttemptAfterFortySecondsAndASecondAttemptClearsTheFailure)
{
    unit->setFault(vehiclesim::Fault::silence, true);
    router->showRegistrationDevices();
    settle();
    const auto devices = shown<RegistrationDevicesViewController>();
    ASSERT_TRUE(devices);
    tap(*devices->deviceList->cellForRow({0, 0}));
    settle(38.0);
    EXPECT_TRUE(shown<ConnectingForRegistrationViewController>());
    EXPECT_FALSE(router->getTopNavigationController(*stack).presentedViewController());
    settle(2.5);
    auto* alert = dynamic_cast<CustomAlertController*>(router->getTopNavigationController(*stack).presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(std::ranges::count(EventStack::shared().stack(), EventCode::E018), 1);
    EXPECT_FALSE(CarRecordStore::shared().loadCarRecords());

    alert->firstButtonTapped();
    settle(3.0);
    ASSERT_TRUE(shown<RegistrationDevicesViewController>()) << "Back returns to the list";
    unit->setFault(vehiclesim::Fault::silence, false);
    tap(*shown<RegistrationDevicesViewController>()->deviceList->cellForRow({0, 0}));
    settle(2.0);
    EXPECT_TRUE(shown<ConnectionCompletionForRegistrationViewController>());
    EXPECT_TRUE(EventStack::shared().stack().empty()) << "the reached unit clears the failed attempt";
}

// The user leaves a run on the touch test to register another car and stays on "Register new
// vehicle" past the lost link's halt and stop: the run ends as one the user left, and the next one
// reaches the car.
TEST_F(RegistrationEndToEndTest, TheDisconnectForANewRegistrationIsNoLostLinkAndTheNextRunStartsClean)
{
    const std::string leftRun = chooseTheRegisteredCar();
    router->showDisclaimer();
    settle(2.0);
    ASSERT_NO_FATAL_FAILURE(agreeToTheTerms());
    ASSERT_TRUE(shown<TouchPreConfirmationViewController>());
    ASSERT_TRUE(unit->isConnected());

    ASSERT_NO_FATAL_FAILURE(disconnectForANewRegistration());
    ASSERT_TRUE(shown<FirstRegistrationViewController>());
    EXPECT_FALSE(unit->isConnected()) << "the session with the car ended";
    settle(4.0);
    EXPECT_EQ(heldCause(), std::nullopt) << "no halt for a lost link";
    settle(30.0);
    EXPECT_EQ(heldCause(), std::nullopt) << "no stop for a lost link";
    EXPECT_TRUE(shown<FirstRegistrationViewController>());
    EXPECT_EQ(storedEventCode(leftRun), "E003") << "the run left half-way is closed as the user's own end";

    // Exit, Connect, Agree, the touch test.
    tap(*shown<FirstRegistrationViewController>()->registCompleteBtn);
    settle();
    const auto choice = shown<ConnectionConfirmationViewController>();
    ASSERT_TRUE(choice);
    tap(*choice->connectButton);
    settle(2.0);
    ASSERT_NO_FATAL_FAILURE(agreeToTheTerms());
    ASSERT_NO_FATAL_FAILURE(passTheTouchTest());
    const auto activation = shown<ActivationViewController>();
    ASSERT_TRUE(activation) << "the car's start request, not an end carried over";
    EXPECT_FALSE(activation->startButton->isHidden());
    EXPECT_EQ(heldCause(), std::nullopt);
    EXPECT_NE(currentHistoryId().copy(), leftRun) << "the next run has a row of its own";
    EXPECT_EQ(storedEventCode(currentHistoryId().copy()), "");
    EXPECT_EQ(storedEventCode(leftRun), "E003");
}

// Where the car stops before the phone's start: the terms of use, the touch test, or "Connected ...
// Continue".
enum class ScreenBeforeTheStart { terms, touchTest, continueToStart };

// A stop that ends the run before the phone's start, and the end screen it leads to.
struct StopBeforeTheStart {
    const char* name;
    void (*comes)(vehiclesim::VehicleUnit&, foundation::VirtualTime&);
    const char* endScreen;
};

const StopBeforeTheStart carFailure{
    "CarFailure",
    [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime&) {
        unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "VEHICLE_FAIL_OUT"));
    },
    "warn"};
const StopBeforeTheStart controlTimeOut{
    "ControlTimeOut",
    [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime&) {
        unit.interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "TIMEOUT_CONTROL"));
    },
    "igonWarn"};
// The phone's own stop: Bluetooth off past the lost link's halt and stop, then on again.
const StopBeforeTheStart lostLink{"LostLink",
                                  [](vehiclesim::VehicleUnit& unit, foundation::VirtualTime& time) {
                                      unit.setBluetoothPower(bt::PowerState::poweredOff);
                                      time.advance(40.0);
                                      unit.setBluetoothPower(bt::PowerState::poweredOn);
                                      time.advance(3.0);
                                  },
                                  "warn"};

using StopOnAScreen = std::tuple<ScreenBeforeTheStart, StopBeforeTheStart>;

std::string nameOfStopOnAScreen(const ::testing::TestParamInfo<StopOnAScreen>& info)
{
    const auto& [screen, stop] = info.param;
    const char* const screens[] = {"Terms", "TouchTest", "ContinueToStart"};
    return std::string(screens[static_cast<int>(screen)]) + "_" + stop.name;
}

class StopBeforeTheStartEndToEndTest : public RegistrationEndToEndTest, public ::testing::WithParamInterface<StopOnAScreen> {};

// The user's next step on a screen that does not follow the car leads to the stop's end screen, with
// the stop's code on the run's row, never to the run's next screen; the screen that asks to start
// the car shows it at once.
TEST_P(StopBeforeTheStartEndToEndTest, TheStopIsWhereTheNextStepLeads)
{
    const auto& [screen, stop] = GetParam();
    const std::string run = chooseTheRegisteredCar();
    router->showDisclaimer();
    settle(2.0);
    ASSERT_TRUE(unit->isConnected());
    if (screen != ScreenBeforeTheStart::terms) {
        ASSERT_NO_FATAL_FAILURE(agreeToTheTerms());
    }
    if (screen == ScreenBeforeTheStart::continueToStart) {
        ASSERT_NO_FATAL_FAILURE(passTheTouchTest());
        ASSERT_TRUE(shown<ActivationViewController>());
    }

    const auto shownAfter = testing_support::screensShownDuring([&] {
        stop.comes(*unit, time);
        settle();
        if (screen == ScreenBeforeTheStart::terms)
            agreeToTheTerms();
        if (screen == ScreenBeforeTheStart::touchTest)
            passTheTouchTest();
        settle();
    });
    EXPECT_EQ(shownAfter, std::vector<std::string>{stop.endScreen});
    EXPECT_EQ(storedEventCode(run), "E010");
}

INSTANTIATE_TEST_SUITE_P(
    EachScreenAndStop, StopBeforeTheStartEndToEndTest,
    ::testing::Combine(::testing::Values(ScreenBeforeTheStart::terms, ScreenBeforeTheStart::touchTest, ScreenBeforeTheStart::continueToStart),
                       ::testing::Values(carFailure, controlTimeOut, lostLink)),
    nameOfStopOnAScreen);

// The terms show while the car is off; it comes on stopped, and says so first thing.
TEST_F(RegistrationEndToEndTest, ACarThatComesOnStoppedWhileTheTermsShowEndsTheRunAtAgree)
{
    const std::string run = chooseTheRegisteredCar();
    unit->setBluetoothPower(bt::PowerState::poweredOff);
    unit->interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::stop, "LOSE_PATH"));
    router->showDisclaimer();
    settle(3.0);
    unit->setBluetoothPower(bt::PowerState::poweredOn);
    settle(5.0);
    ASSERT_TRUE(unit->isConnected());
    EXPECT_EQ(shownAfterAgree(), std::vector<std::string>{"igonWarn"});
    EXPECT_EQ(storedEventCode(run), "E010");
}

// The car stops before the phone's start and stands stopped: the run that follows hears the same
// stop on its terms, and it is that run's end as much as the one before's.
TEST_F(RegistrationEndToEndTest, ACarStillStoppedEndsTheNextRunAtAgreeWithTheSameStop)
{
    chooseTheRegisteredCar();
    ASSERT_NO_FATAL_FAILURE(stopOnContinueThenBluetoothOff("USER_DRIVE"));
    router->showConnectionConfirmation();
    settle(2.0);
    unit->setBluetoothPower(bt::PowerState::poweredOn);
    settle(3.0);

    router->showDisclaimer();
    settle(2.0);
    ASSERT_TRUE(unit->isConnected());
    const std::string run = currentHistoryId().copy();
    EXPECT_EQ(shownAfterAgree(), std::vector<std::string>{"igonWarn"});
    EXPECT_EQ(storedEventCode(run), "E010");
}

// The car stops a run, and Bluetooth goes off on its end screen. The next run passes the terms and
// the touch test unlinked; as Bluetooth comes back on Connecting, the car, still stopped, ends it with
// the same stop. Bluetooth goes off and on again there. The stop is that ended run's: once the run
// after begins, its terms hear nothing of it, and the user goes on to the start.
TEST_F(RegistrationEndToEndTest, TheSameStopEndingARunOnConnectingIsNotTheNextRuns)
{
    const auto powerOffAndOn = [this] {
        unit->setBluetoothPower(bt::PowerState::poweredOff);
        settle(3.0);
        unit->setBluetoothPower(bt::PowerState::poweredOn);
        settle(5.0);
    };
    chooseTheRegisteredCar();
    ASSERT_NO_FATAL_FAILURE(stopOnContinueThenBluetoothOff("LOSE_PATH"));

    router->showConnectionConfirmation();
    settle(2.0);
    router->showDisclaimer();
    settle(2.0);
    ASSERT_NO_FATAL_FAILURE(agreeToTheTerms());
    ASSERT_NO_FATAL_FAILURE(passTheTouchTest());
    const std::string endedRun = currentHistoryId().copy();
    const auto shownAsTheLinkComes = testing_support::screensShownDuring([&] {
        unit->setBluetoothPower(bt::PowerState::poweredOn);
        settle(5.0);
    });
    ASSERT_EQ(shownAsTheLinkComes, std::vector<std::string>{"igonWarn"});
    powerOffAndOn();
    ASSERT_TRUE(unit->isConnected()) << "the link came back over the end screen";

    router->showConnectionConfirmation();
    settle(2.0);
    router->showDisclaimer();
    settle(2.0);
    ASSERT_TRUE(unit->isConnected());
    EXPECT_EQ(heldCause(), std::nullopt) << "the ended run's stop is held for the next run";
    const auto shownAfter = testing_support::screensShownDuring([&] {
        agreeToTheTerms();
        passTheTouchTest();
    });
    EXPECT_EQ(shownAfter, (std::vector<std::string>{"touchPreConfirmation", "connecting", "activation"}));
    EXPECT_EQ(storedEventCode(endedRun), "E010");
}

// A halt is no end: one the car reports before the phone's start waits for the start, as its plan
// does, and the run goes on from the terms to the screen that asks to start the car.
TEST_F(RegistrationEndToEndTest, ACarsHaltBeforeThePhonesStartLeavesTheRunOnItsWayToTheStart)
{
    chooseTheRegisteredCar();
    router->showDisclaimer();
    settle(2.0);
    unit->interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::halt, "OPEN_DOOR"));
    settle();
    ASSERT_NO_FATAL_FAILURE(agreeToTheTerms());
    ASSERT_NO_FATAL_FAILURE(passTheTouchTest());
    settle();
    EXPECT_TRUE(shown<ActivationViewController>());
}

// "<" on "Register new vehicle" leaves the feature as the other leave buttons of a run do: the row
// closed as the user's own end, the link closed and the first screen.
TEST_F(RegistrationEndToEndTest, LeavingRegisterNewVehicleEndsTheRunOnTheFirstScreen)
{
    const std::string run = chooseTheRegisteredCar();
    router->showDisclaimer();
    settle(2.0);
    ASSERT_NO_FATAL_FAILURE(agreeToTheTerms());
    ASSERT_NO_FATAL_FAILURE(disconnectForANewRegistration());
    const auto registerNewVehicle = shown<FirstRegistrationViewController>();
    ASSERT_TRUE(registerNewVehicle);

    registerNewVehicle->tapNavigationButtonLeave();
    settle(2.0);
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "the program is back on its first screen";
    EXPECT_TRUE(stack->viewControllers().front()->isAppeared()) << "on show, so that it goes on to the next run";
    EXPECT_EQ(stack->presentedViewController(), nullptr) << "the menu went with the run";
    EXPECT_FALSE(unit->isConnected());
    EXPECT_EQ(storedEventCode(run), "E003");
    EXPECT_EQ(ui::Application::shared().applicationState(), ui::ApplicationState::background) << "and leaves the foreground";
    ui::Application::shared().reset();
}

// The first run goes on the link of the registration, or on one of its own (the parameter: whether
// after the registration). The car senses for 20 s after the start before it offers its plan, less
// than the 30 s the waiting screen waits.
class FirstRunEndToEndTest : public RegistrationEndToEndTest, public ::testing::WithParamInterface<bool> {
protected:
    FirstRunEndToEndTest() : RegistrationEndToEndTest(20.0) {}
};

// From Continue the run waits through the car's sensing for the plan the car offers then, and shows
// no plan the car offered before it heard the start, also when the unit reads the start late.
TEST_P(FirstRunEndToEndTest, FromContinueTheRunWaitsForTheCarsSensingBeforeAnyPlan)
{
    CarRecordStore::shared().saveCarRecords({});
    if (GetParam()) {
        ASSERT_NO_FATAL_FAILURE(registerTheSimulatedUnit());
    } else {
        chooseTheRegisteredCar();
        router->showDisclaimer();
        settle(2.0);
    }
    ASSERT_NO_FATAL_FAILURE(agreeToTheTerms());
    ASSERT_NO_FATAL_FAILURE(passTheTouchTest());
    const auto activation = shown<ActivationViewController>();
    ASSERT_TRUE(activation);
    ASSERT_FALSE(activation->startButton->isHidden());

    const std::vector<std::string> screens = testing_support::screensShownDuring([&] {
        // A busy unit reads the start late: what it says meanwhile is no answer to it.
        unit->setFault(vehiclesim::Fault::stall, true);
        tap(*activation->startButton);
        time.advance(0.5);
        unit->setFault(vehiclesim::Fault::stall, false);
        settle(15.0);
    });
    EXPECT_EQ(screens, std::vector<std::string>{"requestIdWaiting"});
    settle(6.0);
    EXPECT_EQ(router->currentDisplay(), DisplayType::planConfirmation) << "the plan the car offers once it sensed";
}

INSTANTIATE_TEST_SUITE_P(OnEachLink, FirstRunEndToEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "AfterTheRegistration" : "OnALinkOfItsOwn"; });

} // namespace
