/*
 * Drives the settings menu and the screens under it through the application's real router, then
 * checks cells, routing, animations and rendered pictures. The fixture points the car store at a
 * fresh temporary data folder and gives the history store another temporary folder, so each test
 * starts with no cars and no runs. Each test calls showStack, asks the router for screens, and
 * calls settle so transitions finish before shown() reads the top screen. Pictures are rendered at
 * scale 1, so pixel coordinates match the 390 x 844 window and golden images compare pixel for
 * pixel.
 */
#include "application/ScreenFramework/ApplicationTest.h"

#include "Class/Model/DataController.h"
#include "Class/UI/Connecting/View/ConnectingViewController.h"
#include "Class/UI/Connecting/ViewModel/ConnectingViewModel.h"
#include "Class/UI/DeleteDevices/View/DeleteDevicesViewController.h"
#include "Class/UI/FirstRegistration/View/FirstRegistrationViewController.h"
#include "Class/UI/DeleteDevices/View/RegisteredCarsList.h"
#include "Class/UI/EditDevices/View/EditDevicesViewController.h"
#include "Class/UI/EditDevices/View/SettingsDeviceCell.h"
#include "Class/UI/OperationHistory/View/OperationHistoryCell.h"
#include "Class/UI/OperationHistory/View/OperationHistoryViewController.h"
#include "Class/UI/Settings/View/SettingsTableViewCell.h"
#include "Class/UI/Settings/View/SettingsViewController.h"
#include "Class/UI/Settings/ViewModel/SettingsViewModel.h"
#include "Class/UI/Settings/View/VersionCell.h"

#include "foundation/Locale.h"
#include "foundation/TimeZone.h"
#include "platform/ui/GoldenImage.h"
#include "support/ScopedEnvironment.h"
#include "ui/BasicAnimation.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Layer.h"
#include "ui/LayerRenderer.h"
#include "ui/NavigationController.h"
#include "ui/TouchDriver.h"

#include <QTemporaryDir>

#include <chrono>

namespace screen_testing {
namespace {

using namespace std::chrono;

// The settings menu and its screens shown by the real router over a stack in a 390 x 844 window.
class MenuScreensRenderTest : public ApplicationTest {
protected:
    // The car store is destroyed after the data folder variable is set, so its next shared() use
    // reads the empty temporary folder and not a store left by an earlier test; the locale is
    // fixed so texts and dates render in US English.
    MenuScreensRenderTest()
    {
        environment.set("TOLVANE_DATA_DIR", dataFolder.path().toStdString());
        CarRecordStore::destroyShared();
        provide<IDataController>(history);
        foundation::Locale::setCurrentIdentifier("en_US");
    }
    // Resets the locale, any time zone a test set, and the shared car store, so no test sees
    // another test's settings or cars.
    ~MenuScreensRenderTest() override
    {
        foundation::Locale::setCurrentIdentifier(std::nullopt);
        foundation::TimeZone::setDefault(std::nullopt);
        CarRecordStore::destroyShared();
    }

    // The screen on top of the stack the router pushes on.
    template <class Screen>
    std::shared_ptr<Screen> shown() const
    {
        ui::NavigationController& top = transitionManager->getTopNavigationController(*stack);
        // dynamic_pointer_cast gives null when the top screen is of another type, so callers can
        // assert on the result instead of crashing.
        return std::dynamic_pointer_cast<Screen>(top.viewControllers().back());
    }

    // Shows the stack, then the given screen, and settles before opening the menu, so the menu
    // opens over a screen that has finished appearing; returns null when the top screen after
    // settling is not the menu.
    std::shared_ptr<SettingsViewController> openSettingsOver(const std::function<void()>& showUnder)
    {
        showStack();
        showUnder();
        settle();
        transitionManager->showSettings();
        settle();
        return shown<SettingsViewController>();
    }

    // The history from the menu, with no run of this launch among its rows.
    std::shared_ptr<OperationHistoryViewController> openHistory()
    {
        currentHistoryId().set("");
        showStack();
        transitionManager->showSettings();
        settle();
        transitionManager->showSettingsOperationHistory();
        settle();
        return shown<OperationHistoryViewController>();
    }

    // Saves one car per name with ids counting from one, so {"A", "B"} become VIN0001 and VIN0002;
    // a tenth name would get VIN00010.
    void registerCars(const std::vector<std::string>& names)
    {
        std::vector<CarRecord> cars;
        for (size_t i = 0; i < names.size(); ++i)
            cars.push_back({.CarID = "VIN000" + std::to_string(i + 1), .CarName = names[i]});
        CarRecordStore::shared().saveCarRecords(cars);
    }

    // Renders the window at scale 1 at the test clock's current time, so a running animation is
    // drawn at its present frame.
    QImage picture() { return ui::LayerRenderer(time.now()).renderView(*window, 1); }

    testing_support::ScopedEnvironment environment;
    QTemporaryDir dataFolder;
    QTemporaryDir historyFolder;
    // Declared after historyFolder because members are built in declaration order; the store gets
    // the folder's path and the fixture's clock, which tests move to stamp runs.
    std::shared_ptr<DataController> history = std::make_shared<DataController>(historyFolder.path().toStdString(), time);
};

TEST_F(MenuScreensRenderTest, TheVehicleRowIsUsableOnlyOverTheScreensThatLeadToAConnection)
{
    // Builds a connecting screen by hand and pushes it without animation; the same model serves as
    // both its view model and its base view model.
    auto pushConnecting = [this](bool timedOut) {
        auto model = std::make_shared<ConnectingViewModel>(injection());
        auto screen = std::make_shared<ConnectingViewController>();
        screen->viewModel = model;
        screen->baseViewModel = model;
        stack->pushViewController(screen, false);
        // A pushed screen starts a fresh wait when it appears; the time-out comes after.
        settle();
        model->_isTimedOut = timedOut;
    };
    // Each case names the screen left under the menu, how to show it, and whether the vehicle row
    // should then be usable.
    const struct {
        const char* under;
        std::function<void()> show;
        bool enabled;
    } cases[] = {
        {"connection confirmation", [this] { transitionManager->showConnectionConfirmation(); }, true},
        {"operating", [this] { transitionManager->showOperating(); }, false},
        {"connecting", [&] { pushConnecting(false); }, true},
        {"connecting, timed out", [&] { pushConnecting(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.under);
        auto settings = openSettingsOver(c.show);
        ASSERT_NE(settings, nullptr);
        // Section 1, row 0 is the vehicle row; its interaction, its label state and its arrow
        // picture must all follow the case.
        auto row = std::dynamic_pointer_cast<SettingsTableViewCell>(settings->tableView->cellForRow({1, 0}));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->isUserInteractionEnabled(), c.enabled);
        EXPECT_EQ(row->label->isEnabled(), c.enabled);
        EXPECT_EQ(row->label->text(), "Edit the registered vehicle information");
        ASSERT_TRUE(row->arrowImage->image());
        // The arrow must show the same pixels as the enabled or the disabled arrow image kept on
        // the cell.
        EXPECT_EQ(row->arrowImage->image()->pixels(), c.enabled ? row->enabledArrowImage->pixels() : row->unabledArrowImage->pixels());
        // Section 2, row 2 holds the version text, checked over every screen to show it does not
        // depend on the one underneath.
        auto version = std::dynamic_pointer_cast<VersionCell>(settings->tableView->cellForRow({2, 2}));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->versionLabel->text(), "Ver.1.0.0");
    }
}

TEST_F(MenuScreensRenderTest, ATapOnTheVehicleRowOpensTheListOnlyWhenTheRowIsEnabled)
{
    // False runs first over the operating screen, where the tap must leave the menu on top; true
    // runs over connection confirmation, where it must open the vehicle list.
    for (const bool enabled : {false, true}) {
        auto settings = openSettingsOver([this, enabled] {
            if (enabled)
                transitionManager->showConnectionConfirmation();
            else
                transitionManager->showOperating();
        });
        ASSERT_NE(settings, nullptr);
        // The row's rectangle is converted to window coordinates by passing nullptr, and the tap
        // lands at its centre.
        const ui::Rect row = settings->tableView->convert(settings->tableView->rectForRow({1, 0}), nullptr);
        ui::TouchDriver(*window).tap({row.midX(), row.midY()});
        settle();
        EXPECT_EQ(shown<EditDevicesViewController>() != nullptr, enabled);
    }
}

TEST_F(MenuScreensRenderTest, TheMenuArrivesFromTheRightAndLeavesToTheLeftOfTheWindow)
{
    registerCars({"Family car"});
    auto settings = openSettingsOver([this] { transitionManager->showOperating(); });
    ASSERT_NE(settings, nullptr);
    // Read before leaving so the animation values can be checked against the window's resting
    // centre.
    const double center = window->center().x;
    // Cleared so only the display calls made from here on, by the history and by the leave, are
    // compared below.
    displayModel->calls.clear();
    transitionManager->showSettingsOperationHistory();
    // Runs pending work so the history screen is shown before the leave is tapped.
    time.runUntilIdle();
    settings->tapNavigationButtonLeave();
    // Read before settle, while the leave transition is still on the window layer: it starts one
    // window width, 390, left of the centre and ends at the centre.
    const ui::BasicAnimation* push = window->layer().animation("transition");
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->fromValue, center - 390);
    EXPECT_EQ(push->toValue, center);
    settle();
    EXPECT_EQ(stack->presentedViewController(), nullptr) << "nothing pending and no link: the menu just closes";
    EXPECT_EQ(displayModel->calls, (std::vector<std::string>{"display:DEF", "outside:false", "display:OPERATE"}))
        << "the history, then the display of the screen under the menu again";
}

TEST_F(MenuScreensRenderTest, LeavingForRegistrationClosesTheMenuFromTheRightThenOpensFirstRegistration)
{
    auto settings = openSettingsOver([this] { transitionManager->showConnectionConfirmation(); });
    ASSERT_NE(settings, nullptr);
    auto viewModel = std::dynamic_pointer_cast<SettingsViewModel>(settings->viewModel);
    ASSERT_NE(viewModel, nullptr);
    // Asked on the view model directly, not by a tap; the transition recorded on the window then
    // starts one width right of the centre.
    viewModel->disconnectForRegistration();
    const ui::BasicAnimation* push = window->layer().animation("transition");
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->fromValue, window->center().x + 390);
    settle();
    EXPECT_EQ(stack->presentedViewController(), nullptr);
    // After settling, the menu is dismissed and first registration is the last screen pushed on
    // the stack.
    EXPECT_NE(std::dynamic_pointer_cast<FirstRegistrationViewController>(stack->viewControllers().back()), nullptr);
}

TEST_F(MenuScreensRenderTest, SettingsOverTheConnectionConfirmation)
{
    openSettingsOver([this] { transitionManager->showConnectionConfirmation(); });
    EXPECT_TRUE(uitest::matchesGolden(picture(), "settings-menu"));
}

TEST_F(MenuScreensRenderTest, TheVehicleListMarksTheLinkedCar)
{
    registerCars({"Family car", "Blue hatchback", "Weekend van"});
    // Opens a link to the second registered car, so row 1 carries the check mark and row 0 does
    // not.
    store->open("VIN0002", TerminalStore::ConnectionOpenPattern::first, 5);
    showStack();
    transitionManager->showSettings();
    settle();
    transitionManager->showSettingsEditDevices();
    settle();
    auto list = shown<EditDevicesViewController>();
    ASSERT_NE(list, nullptr);
    auto linked = std::dynamic_pointer_cast<SettingsDeviceCell>(list->list->deviceList->cellForRow({0, 1}));
    ASSERT_NE(linked, nullptr);
    EXPECT_FALSE(linked->checkImage->isHidden());
    EXPECT_TRUE(std::dynamic_pointer_cast<SettingsDeviceCell>(list->list->deviceList->cellForRow({0, 0}))->checkImage->isHidden());
    EXPECT_TRUE(uitest::matchesGolden(picture(), "vehicle-list"));
}

TEST_F(MenuScreensRenderTest, TheDeletionList)
{
    registerCars({"Family car", "Blue hatchback"});
    showStack();
    transitionManager->showSettings();
    settle();
    transitionManager->showSettingsDeleteDevices();
    settle();
    ASSERT_NE(shown<DeleteDevicesViewController>(), nullptr);
    const QImage shownList = picture();
    EXPECT_TRUE(uitest::matchesGolden(shownList, "vehicle-deletion-list"));
    // The list ends after its last car: below it no empty rows, no separators, one plain ground.
    const QRgb ground = shownList.pixel(200, 400);
    // Every pixel from row 400 to the bottom, across the full 390 width, must equal the sample at
    // (200, 400); the first differing pixel stops the test and prints its coordinates.
    for (int y = 400; y < 844; ++y)
        for (int x = 0; x < 390; ++x)
            ASSERT_EQ(shownList.pixel(x, y), ground) << x << "," << y;
}

TEST_F(MenuScreensRenderTest, TheHistoryWithEveryKindOfEnd)
{
    registerCars({"Family car"});
    // A fixed zone makes the rendered start and end times the same on any machine.
    foundation::TimeZone::setDefault(foundation::TimeZone::fromIdentifier("Europe/Berlin"));
    const auto day = sys_days{2026y / 3 / 5};
    // Four runs on one day at 9, 11, 13 and 15 o'clock UTC; the 13 o'clock run has no end code and
    // is never closed, and the 11 o'clock run is on VIN0404, which no registered car uses.
    const std::pair<int, std::optional<EventCode>> runs[] = {
        {9, EventCode::N001}, {11, EventCode::E015}, {13, std::nullopt}, {15, EventCode::E006}};
    for (const auto& [hour, code] : runs) {
        // The clock is moved before each call, so insertHistory stamps the start at that hour and
        // closeHistory stamps the end 25 minutes later.
        time.setWallStart(foundation::Date(duration_cast<foundation::Date::duration>(day.time_since_epoch() + hours{hour})));
        const std::string id = history->insertHistory();
        history->updateHistory(id, hour == 11 ? "VIN0404" : "VIN0001", "");
        if (code) {
            time.setWallStart(foundation::Date(duration_cast<foundation::Date::duration>(day.time_since_epoch() + hours{hour} + minutes{25})));
            history->closeHistory(id, *code, "");
        }
    }
    auto screen = openHistory();
    ASSERT_NE(screen, nullptr);
    // Row 3 exists, so all four runs are listed, including the one never closed and the one on an
    // unregistered car.
    EXPECT_EQ(screen->operationHistoryTableView->cellForRow({0, 3}) != nullptr, true);
    EXPECT_TRUE(uitest::matchesGolden(picture(), "operation-history"));
}

TEST_F(MenuScreensRenderTest, TheHistoryScrolledToItsEndShowsItsOldestRunsTexts)
{
    registerCars({"Family car", "Van"});
    // Tokyo is nine hours ahead of UTC, so a 09:00 UTC start shows as 18:00 and its end 25 minutes
    // later as 18:25.
    foundation::TimeZone::setDefault(foundation::TimeZone::fromIdentifier("Asia/Tokyo"));
    // One run a day from 1 January at 09:00 UTC: the oldest ended normally on the family car, the
    // next early on the van, the rest never ended.
    for (int run = 0; run < 150; ++run) {
        const auto start = sys_days{2026y / 1 / 1} + days{run} + hours{9};
        time.setWallStart(foundation::Date(duration_cast<foundation::Date::duration>(start.time_since_epoch())));
        const std::string id = history->insertHistory();
        // Runs after the first two stay unlinked and unclosed; only their start time is stored.
        if (run > 1)
            continue;
        history->updateHistory(id, run == 0 ? "VIN0001" : "VIN0002", "");
        time.setWallStart(foundation::Date(duration_cast<foundation::Date::duration>((start + minutes{25}).time_since_epoch())));
        history->closeHistory(id, run == 0 ? EventCode::N001 : EventCode::E006, "");
    }
    auto screen = openHistory();
    ASSERT_NE(screen, nullptr);
    auto& table = *screen->operationHistoryTableView;
    // The list is newest first, so row 149 is the first run and lies below the visible rows.
    EXPECT_EQ(table.cellForRow({0, 149}), nullptr) << "the oldest row is out of sight at first";

    // Scrolls to the end: offset = content height minus visible height, so the last screenful of
    // rows is shown.
    table.setContentOffset({0, table.contentSize().height - table.bounds().height()});
    settle();
    // The rendered picture is discarded; rendering is done only for its effect on the table before
    // its cells are read.
    picture();
    const auto oldest = std::dynamic_pointer_cast<OperationHistoryCell>(table.cellForRow({0, 149}));
    ASSERT_NE(oldest, nullptr);
    const auto next = std::dynamic_pointer_cast<OperationHistoryCell>(table.cellForRow({0, 148}));
    ASSERT_NE(next, nullptr);
    // Missing label text reads as empty, so a blank label fails the comparison with its expected
    // text instead of throwing.
    auto textsOf = [](const OperationHistoryCell& cell) {
        return std::vector<std::string>{cell.carNameLabel->text().value_or(""),   cell.resultLabel->text().value_or(""),
                                        cell.startDateLabel->text().value_or(""), cell.endDateLabel->text().value_or(""),
                                        cell.endEventLabel->text().value_or("")};
    };
    // Row 149 is run 0, on the family car and ended with N001; row 148 is run 1, on the van and
    // ended with E006; both run 18:00 to 18:25 local time.
    EXPECT_EQ(textsOf(*oldest), (std::vector<std::string>{"1/1/2026 Family car", "Tolvane successful completion", "1/1/2026, 18:00",
                                                          "1/1/2026, 18:25", "Normal termination"}));
    EXPECT_EQ(textsOf(*next), (std::vector<std::string>{"1/2/2026 Van", "Tolvane abnormal termination", "1/2/2026, 18:00",
                                                        "1/2/2026, 18:25", "Terminated due to an interruption in Bluetooth communications with the vehicle"}));
}

} // namespace
} // namespace screen_testing
