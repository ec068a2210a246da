/*
 * Tests the settings menu's view model through its public handlers, then reads what they leave
 * behind: the actions it published, the router's and display model's recorded calls, the stored
 * user defaults and the recording sound model. It covers the alarm switch and volume slider,
 * display requests that arrive while the menu is open, the route taken when the menu closes, and
 * the add-car row's limit and disconnect questions. The fixture subscribes to the action stream in
 * its constructor, so a test that builds a new view model must subscribe again to keep recording.
 */
#include "MenuScreensTest.h"

#include "Class/Model/UserDefaultsKey.h"
#include "Class/Model/UserDefaultsValues.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/EditDevices/ViewModel/EditDevicesViewModel.h"
#include "Class/UI/Settings/View/SoundMuteCell.h"
#include "Class/UI/Settings/View/SoundSliderCell.h"
#include "Class/UI/Settings/ViewModel/SettingsViewModel.h"

#include "foundation/UserDefaults.h"
#include "support/RecordingAudioSystem.h"
#include "support/UnwritableSettings.h"
#include "ui/Label.h"
#include "ui/Slider.h"
#include "ui/Switch.h"

#include <bit>
#include <cmath>
#include <functional>
#include <optional>

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using Texts = std::vector<std::string>;

// Fixture over one settings view model built on the shared SDK state and a recording sound model.
// Settings actions collect in `actions` and base actions in `base`.
class SettingsViewModelTest : public MenuScreensTest {
protected:
    SettingsViewModelTest()
    {
        // Subscribes in the body, after every member is built. From here on, each published action
        // is appended in order, so `last` can read the newest.
        subscription = viewModel->action.publisher().sink([this](const SettingsAction& action) { actions.push_back(action); });
    }
    // A link stopped by a run's end closes 0.3 s later through the shared store: let it close
    // while this test's store is still the shared one.
    ~SettingsViewModelTest() override { time.advance(1.0); }

    // Walks the record newest first and returns the most recent action of the given alternative.
    // It returns nullptr when none of that kind was published, which is why tests ASSERT before
    // dereferencing.
    template <class Case>
    const Case* last() const
    {
        for (auto it = actions.rbegin(); it != actions.rend(); ++it)
            if (const auto* found = std::get_if<Case>(&it->value))
                return found;
        return nullptr;
    }

    std::shared_ptr<RecordingSoundModel> sound = std::make_shared<RecordingSoundModel>();
    // Declared after `sound` because members initialise in declaration order and the view model
    // takes the sound model.
    std::shared_ptr<SettingsViewModel> viewModel = make<SettingsViewModel>(sdkState, sound);
    std::vector<SettingsAction> actions;
    rx::Cancellable subscription;
    // Records the base class's action stream apart from the settings-specific one.
    ActionRecorder base{viewModel->baseActionPublisher()};
    // The volume preview plays into this, never a real device.
    testing_support::ScopedRecordingAudioSystem audio;
};

// Before anything is stored, the switch shows on and the slider shows 1.0, enabled. Turning the
// switch off stores false and sends a slider update with no volume, which only greys the slider.
// It tells the sound model the flag alone, with volume nullopt.
TEST_F(SettingsViewModelTest, TheSoundSwitchStoresTheFlagGreysTheSliderAndTellsTheFrameworkOnlyTheFlag)
{
    viewModel->showStoredSoundEnable();
    viewModel->showStoredSoundVolume();
    ASSERT_TRUE(last<SettingsAction::updateSoundMuteCell>());
    EXPECT_TRUE(last<SettingsAction::updateSoundMuteCell>()->isOn) << "never stored: on";
    EXPECT_EQ(last<SettingsAction::updateSoundSliderCell>()->volume, 1.0f);
    EXPECT_TRUE(last<SettingsAction::updateSoundSliderCell>()->isEnabled);

    viewModel->onChangeSoundMute(false);
    EXPECT_FALSE(UserDefaultsValues::soundEnable());
    EXPECT_EQ(last<SettingsAction::updateSoundSliderCell>()->volume, std::nullopt) << "the slider keeps its value";
    EXPECT_FALSE(last<SettingsAction::updateSoundSliderCell>()->isEnabled);
    // Exactly one update: the switch change does not resend the volume as well.
    ASSERT_EQ(sound->updates.size(), 1u);
    EXPECT_EQ(sound->updates[0].sound, false);
    EXPECT_EQ(sound->updates[0].volume, std::nullopt);
}

// Uses the real cells set up against the view model, so the round trip from control to view model
// and back to the control is covered.
TEST_F(SettingsViewModelTest, TheSoundCellsShowTheStoredSettingsAndTheSwitchGreysTheSliderWithoutMovingIt)
{
    auto mute = std::make_shared<SoundMuteCell>();
    auto slider = std::make_shared<SoundSliderCell>();
    mute->setup(viewModel);
    slider->setup(viewModel);
    EXPECT_TRUE(mute->soundMute->isOn());
    EXPECT_EQ(slider->soundVolume->value(), 1.0f);
    EXPECT_TRUE(slider->soundVolume->isEnabled());
    EXPECT_EQ(mute->label->text(), "Alarm ON/OFF");
    EXPECT_EQ(slider->label->text(), "Volume");
    EXPECT_TRUE(slider->soundVolume->minimumValueImage() && slider->soundVolume->maximumValueImage());

    // The value is set directly and the cell's change handler is then called by hand, as a user's
    // drag would; the switch below is driven the same way.
    slider->soundVolume->setValue(0.5f);
    slider->sondVolumeChanged();
    mute->soundMute->setOn(false, false);
    mute->onTapSoundMute();
    EXPECT_FALSE(slider->soundVolume->isEnabled());
    // The slider keeps 0.5 through the disable and the re-enable, because a switch change sends no
    // volume.
    EXPECT_EQ(slider->soundVolume->value(), 0.5f);
    mute->soundMute->setOn(true, false);
    mute->onTapSoundMute();
    EXPECT_TRUE(slider->soundVolume->isEnabled());
    EXPECT_EQ(slider->soundVolume->value(), 0.5f);
}

// The switch went back to on when the settings file could not take "off", and the next volume change,
// once the file could be written, stored that "off" too: the switch turned off while the sound model,
// never told, kept the alarm on.
TEST_F(SettingsViewModelTest, ASoundChangeThatCannotBeStoredIsForgottenAndTheScreenTheStoreAndTheSoundModelKeepOneValue)
{
    // One round for each way the support helper has of making the settings file unwritable. The
    // view model and sound model are shared across rounds, so updates are cleared after setup.
    for (const auto& c : testing_support::unwritableSettings(defaults.path())) {
        SCOPED_TRACE(c.name);
        auto mute = std::make_shared<SoundMuteCell>();
        auto slider = std::make_shared<SoundSliderCell>();
        mute->setup(viewModel);
        slider->setup(viewModel);
        ASSERT_TRUE(mute->soundMute->isOn());
        sound->updates.clear();
        // Writes are blocked before the tap, so storing off fails and the switch must return to
        // on.
        c.block();
        mute->soundMute->setOn(false, false);
        mute->onTapSoundMute();
        EXPECT_TRUE(mute->soundMute->isOn()) << "as stored";
        // Writes work again before the volume change, which must store the volume and not the off
        // that failed.
        c.unblock();

        slider->soundVolume->setValue(0.5f);
        slider->sondVolumeChanged();
        EXPECT_TRUE(mute->soundMute->isOn());
        EXPECT_TRUE(slider->soundVolume->isEnabled());
        EXPECT_EQ(slider->soundVolume->value(), 0.5f);
        // Only updates carrying a flag are kept. Across the failed tap and the later volume
        // change, the sound model hears the flag once, as on, and never hears off.
        std::vector<std::optional<bool>> told;
        for (const SoundSettingUpdate& update : sound->updates)
            if (update.sound)
                told.push_back(update.sound);
        EXPECT_EQ(told, std::vector<std::optional<bool>>{true}) << "the sound model plays on";
        // A separate reader over the same path shows what a next start would find: no flag key at
        // all, and the volume as the string "0.5".
        const foundation::UserDefaults nextStart(defaults.path());
        EXPECT_FALSE(nextStart.hasObject("TolvaneControl_soundEnable"));
        EXPECT_EQ(nextStart.string("TolvaneControl_soundVolume"), "0.5");
        EXPECT_TRUE(UserDefaultsValues::soundEnable());
    }
}

TEST_F(SettingsViewModelTest, TheVolumeGoesToTheFrameworkInSeventhsAndIsStoredBitForBit)
{
    // Each volume in [0, 1] becomes a step from 0 to 7; for example 0.5 gives 3 and 1.0 gives 7.
    // The boundary cases pin float behaviour: 1/7 gives 0 and 2/7 gives 1, while 4/7 gives 4. So
    // the expected step is not simply volume × 7.
    const struct {
        float volume;
        int64_t step;
    } cases[] = {
        {1.0f, 7}, {0.5f, 3}, {0.0f, 0}, {1.0f / 7.0f, 0}, {2.0f / 7.0f, 1}, {4.0f / 7.0f, 4},
        // The single-precision seventh the conversion counts in (bits 0x3E124925) is still step 0;
        // the next float above it is step 1.
        {std::bit_cast<float>(0x3E124925u), 0}, {std::bit_cast<float>(0x3E124926u), 1},
    };
    for (const auto& c : cases) {
        viewModel->onChangeSoundVolume(c.volume);
        ASSERT_FALSE(sound->updates.empty());
        EXPECT_EQ(sound->updates.back().volume, c.step) << c.volume;
        // A volume change carries no flag.
        EXPECT_EQ(sound->updates.back().sound, std::nullopt);
        // Compared as bit patterns, so a stored value that only compares equal, such as -0.0
        // against 0.0, still fails.
        EXPECT_EQ(std::bit_cast<uint32_t>(UserDefaultsValues::soundVolume()), std::bit_cast<uint32_t>(c.volume)) << c.volume;
    }
}

// `transition` returns false for every request, so the menu itself is never replaced. A kept
// request waits in reqDisplayId and causeId for the close button to act on, and a refused one
// leaves DEF. In these cases only a user stop and the park-out and park-in-end screens stop the
// link.
TEST_F(SettingsViewModelTest, DisplayRequestsWhileOpenAreCheckedKeptAndTheRunsEndsStopTheLink)
{
    const struct {
        RequiredDisplayId displayId;
        CauseId cause;
        bool kept;
        bool stopsLink;
    } cases[] = {
        {SENSING, CauseId::OBSTACLE, false, false},      {STOP, CauseId::DEF, false, false},
        {DEF, CauseId::DEF, false, false},               {HALT, CauseId::OBSTACLE, true, false},
        {SEL_PARK_IN, CauseId::DEF, true, false},        {STOP, CauseId::LOW_BATTERY, true, false},
        {STOP, CauseId::USER_SELF, true, true},          {COMPLETE_PARK_OUT, CauseId::DEF, true, true},
        {COMPLETE_PARK_IN_FORGET_HAZARD, CauseId::DEF, true, true},
    };
    for (const auto& c : cases) {
        // Reset before each case, so a request kept or a link stopped by the previous case cannot
        // carry over.
        viewModel->reqDisplayId = DEF;
        viewModel->causeId = CauseId::DEF;
        store->setConnectionStop(false);
        EXPECT_FALSE(viewModel->transition(c.displayId, c.cause));
        EXPECT_EQ(viewModel->reqDisplayId, c.kept ? c.displayId : DEF) << caseName(c.displayId) << " " << caseName(c.cause);
        EXPECT_EQ(viewModel->causeId, c.kept ? c.cause : CauseId::DEF) << caseName(c.displayId);
        EXPECT_EQ(store->isConnectionStop(), c.stopsLink) << caseName(c.displayId) << " " << caseName(c.cause);
    }
    // SENSING is refused by display-id validation, which logs the skip.
    EXPECT_TRUE(logs.contains("Skip the transition. validateDisplayId is false.  view. displayViewCategory : SENSING"));
    EXPECT_TRUE(router->calls.empty()) << "the menu never changes the screen for the vehicle";
    EXPECT_TRUE(base.texts().empty());
}

// Each road arranges the link, the run and any pending request, closes the menu, and checks the
// router's calls and the dismissal. In the shown roads, only those routed to resetDispID dismiss
// the menu.
TEST_F(SettingsViewModelTest, LeavingTheMenuTakesTheRoadTheLinkAndThePendingRequestCallFor)
{
    struct Road {
        const char* name;
        std::function<void()> arrange;
        Texts routes;
        bool dismissed;
    };
    const Road roads[] = {
        {"operating, link gone", [&] { store->setActOn(true); }, {"showWarn(CAN_LOSS)"}, false},
        {"the car at its end point, link gone, the lost link's halt pending",
         [&] {
             store->setActOn(true);
             runProgress->runScreenShown(REACH_POINT);
             viewModel->transition(HALT, CauseId::BT_LOSS);
         },
         {"resetDispID"}, true},
        {"the car at its end point, the lost link's stop come under the menu",
         [&] {
             store->setActOn(true);
             runProgress->runScreenShown(REACH_POINT);
             viewModel->transition(STOP, CauseId::BT_LOSS);
         },
         {"showWarn(BT_LOSS)"}, false},
        {"an end screen under the menu, link gone, the lost link's stop pending",
         [&] {
             store->setActOn(true);
             runProgress->endScreenShown([](ITransitionManager&) {});
             viewModel->transition(STOP, CauseId::BT_LOSS);
         },
         {"resetDispID"}, true},
        {"no car registered", [&] { registerCars(0); }, {"showFirstRegistration"}, false},
        {"link stopped by a park-out end",
         [&] {
             registerCars(1);
             viewModel->transition(COMPLETE_PARK_OUT, CauseId::DEF);
         },
         {"showParkOutCompleted"}, false},
        {"link stopped by a stop",
         [&] {
             registerCars(1);
             viewModel->transition(STOP, CauseId::USER_SELF);
         },
         {"showWarn(USER_SELF)"}, false},
        {"link stopped after the car parked, asked for before the menu opened",
         [&] {
             registerCars(1);
             runProgress->noteRequest(COMPLETE_PARK_IN, CauseId::DEF);
             store->setConnectionStop(true);
         },
         {"showParkInCompleted"}, false},
        {"link stopped with nothing pending",
         [&] {
             registerCars(1);
             store->setConnectionStop(true);
         },
         {"showWarn(BT_LOSS)"}, false},
        {"link being opened, request pending",
         [&] {
             registerCars(1);
             store->open("VIN0009", TerminalStore::ConnectionOpenPattern::first, 5);
             viewModel->transition(SEL_PARK_IN, CauseId::DEF);
         },
         {"showConnectionConfirmation"}, false},
        {"link being opened, nothing pending",
         [&] {
             registerCars(1);
             store->open("VIN0009", TerminalStore::ConnectionOpenPattern::first, 5);
         },
         {"resetDispID"}, true},
        {"no link, start of park-in pending",
         [&] {
             registerCars(1);
             viewModel->transition(START_PARK_IN, CauseId::DEF);
         },
         {"showConnectionConfirmation"}, false},
        {"no link, nothing pending", [&] { registerCars(1); }, {"resetDispID"}, true},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        runProgress->begin();
        // A fresh view model per road, so a request pending from an earlier road cannot stay
        // behind. The subscription is replaced too, because the old sink listens to the old model.
        viewModel = make<SettingsViewModel>(sdkState, sound);
        actions.clear();
        subscription = viewModel->action.publisher().sink([this](const SettingsAction& action) { actions.push_back(action); });
        ActionRecorder commands{viewModel->baseActionPublisher()};
        // Every road starts with no operation, no link stop, the terminal shut down with its work
        // drained, and the car records gone from both the shared store and the defaults.
        store->setActOn(false);
        store->setConnectionStop(false);
        store->shutdownTerminal([] {});
        time.runUntilIdle();
        CarRecordStore::destroyShared();
        defaults->removeObject("TolvaneControl_CarRecords");
        router->calls.clear();
        road.arrange();
        // Cleared after arranging, so the first display call checked is the one the close makes.
        displayModel->calls.clear();

        viewModel->onTapCloseButton();
        // A stop replayed to the base decision goes to its warning once the alerts are gone.
        const Texts published = commands.texts();
        // The removal is only completed when one was published; roads without it have nothing to
        // complete.
        if (std::any_of(published.begin(), published.end(), [](const std::string& text) { return text.starts_with("removeAllStackAlert"); }))
            commands.completeLastRemoveAll();

        ASSERT_FALSE(displayModel->calls.empty());
        // On every road, the close's first display call is outside:false.
        EXPECT_EQ(displayModel->calls.front(), "outside:false");
        EXPECT_EQ(router->calls, road.routes);
        EXPECT_EQ(last<SettingsAction::dismiss>() != nullptr, road.dismissed);
    }
    // Logged by at least one road whose link was already down when the menu closed.
    EXPECT_TRUE(logs.contains("It has already been disconnected."));
}

// With a connected link, closing only resets the display id and dismisses, whether or not the car
// is operating. The link stays up even with a request pending.
TEST_F(SettingsViewModelTest, WithTheLinkUpLeavingJustClosesTheMenu)
{
    registerCars(1);
    connect();
    for (const bool operating : {true, false}) {
        store->setActOn(operating);
        viewModel->transition(SEL_PARK_IN, CauseId::DEF);
        actions.clear();
        router->calls.clear();
        viewModel->onTapCloseButton();
        EXPECT_EQ(router->calls, Texts{"resetDispID"}) << operating;
        EXPECT_NE(last<SettingsAction::dismiss>(), nullptr) << operating;
        EXPECT_TRUE(store->isConnected());
    }
}

// A halt pending while the link is still being opened: closing clears the target terminal and
// cancels its retry timer.
TEST_F(SettingsViewModelTest, LeavingWhileTheLinkIsBeingOpenedWithARequestPendingReleasesTheLink)
{
    registerCars(1);
    store->open("VIN0009", TerminalStore::ConnectionOpenPattern::first, 5);
    viewModel->transition(HALT, CauseId::OBSTACLE);
    viewModel->onTapCloseButton();
    EXPECT_EQ(store->targetTerminalUdid(), std::nullopt);
    EXPECT_FALSE(store->hasRetryTimer());
}

// Row {1, 1} is the add row. With no car it dismisses straight into first registration; with five
// cars it raises the limit alert; with a car being linked it first asks to disconnect.
TEST_F(SettingsViewModelTest, AddingACarChecksTheLimitThenTheLinkedCar)
{
    const ui::IndexPath addRow{1, 1};
    viewModel->onSelectCell(addRow);
    EXPECT_NE(last<SettingsAction::dismissAndShowFirstRegistration>(), nullptr) << "no car: straight to registration";
    EXPECT_EQ(displayModel->calls, Texts{"outside:false"});

    registerCars(5);
    viewModel->onSelectCell(addRow);
    const auto* limit = last<SettingsAction::presentAlert>();
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->title, "Registration of another vehicle is not possible. To register a new vehicle, please remove one of the "
                            "registered vehicles.");
    EXPECT_EQ(titles(limit->alertActions), (Texts{"OK", "Cancel"}));
    tap(limit->alertActions, "OK");
    EXPECT_EQ(router->calls, Texts{"showSettingsDeleteDevices"});
    // Both actions of one alert are tapped in turn; Cancel deselects the add row without
    // animation.
    tap(limit->alertActions, "Cancel");
    ASSERT_NE(last<SettingsAction::deselectRow>(), nullptr);
    EXPECT_EQ(last<SettingsAction::deselectRow>()->at, addRow);
    EXPECT_FALSE(last<SettingsAction::deselectRow>()->animated);

    auto cars = registerCars(4);
    // A name holding format specifiers checks that the title inserts it as plain text, with the
    // specifiers shown literally.
    cars[2].CarName = "Blue %@ car %s";
    CarRecordStore::shared().saveCarRecords(cars);
    // The renamed car is the one being linked, so the alert must carry its new name.
    store->open(cars[2].CarID, TerminalStore::ConnectionOpenPattern::first, 5);
    viewModel->onSelectCell(addRow);
    const auto* disconnect = last<SettingsAction::presentAlert>();
    EXPECT_EQ(disconnect->title, "Disconnect from Blue %@ car %s?");
    tap(disconnect->alertActions, "OK");
    EXPECT_EQ(store->targetTerminalUdid(), std::nullopt);
    EXPECT_NE(last<SettingsAction::dismissAndShowFirstRegistration>(), nullptr);
}

// OK on "Disconnect from ...?", from the menu's add row or from the vehicle list's "+": the user
// leaves the run on show half-way. The framework hears of the end, so no lost link is raised, the
// row gets the user's own end, the link goes with the run's session and the run is over.
TEST_F(SettingsViewModelTest, TheDisconnectForARegistrationEndsTheRunOnShowAsTheUsersOwnEnd)
{
    auto vehicleList = make<EditDevicesViewModel>(sdkState, history);
    std::vector<RegisteredCarsAction> listActions;
    const rx::Cancellable listSubscription =
        vehicleList->action.publisher().sink([&listActions](const RegisteredCarsAction& action) { listActions.push_back(action); });
    const struct {
        const char* way;
        std::function<void()> answerOk;
    } ways[]{
        {"the menu's add row",
         [this] {
             viewModel->onSelectCell({1, 1});
             tap(last<SettingsAction::presentAlert>()->alertActions, "OK");
         }},
        {"the vehicle list's +",
         [&] {
             vehicleList->reloadCarRecords();
             vehicleList->onTapAddCar();
             tap(std::get<RegisteredCarsAction::presentAlert>(listActions.back().value).actions, "OK");
         }},
    };
    // Each way starts from two cars with the second being linked, a new run, an empty event stack
    // and no SDK calls. The checks then see only what the OK answer caused.
    for (const auto& way : ways) {
        const auto cars = registerCars(2);
        store->open(cars[1].CarID, TerminalStore::ConnectionOpenPattern::first, 5);
        runProgress->begin();
        EventStack::shared().setStack({});
        sdkModel->calls.clear();

        way.answerOk();
        EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"}) << way.way;
        // E003 is the only event recorded.
        EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E003}) << way.way;
        EXPECT_EQ(store->targetTerminalUdid(), std::nullopt) << way.way;
        EXPECT_EQ(runProgress->phase(), RunProgress::Phase::over) << way.way;
        // Gives the stopped link its delayed close before the next way links again.
        time.advance(1.0);
    }
}

// Row {1, 0} leads to the vehicle list, {2, 0} to the tutorial flow and {2, 1} to the operation
// history. Rows {2, 2} and {0, 1} add no router call.
TEST_F(SettingsViewModelTest, TheRowsLeadToTheirScreens)
{
    viewModel->onSelectCell({1, 0});
    viewModel->onSelectCell({2, 0});
    viewModel->onSelectCell({2, 1});
    viewModel->onSelectCell({2, 2});
    viewModel->onSelectCell({0, 1});
    EXPECT_EQ(router->calls, (Texts{"showSettingsEditDevices", "showFirstTutorialFlowFromSetting", "showSettingsOperationHistory"}));
}

// The menu closed with a question about adding a car up: its view model goes, with the answers it
// published.
TEST_F(SettingsViewModelTest, AViewModelReleasedWithAnAddingQuestionUpGoes)
{
    const struct {
        const char* question;
        std::function<void()> arrange;
    } cases[]{
        {"the limit", [] { registerCars(5); }},
        {"the linked car", [this] { store->open(registerCars(1)[0].CarID, TerminalStore::ConnectionOpenPattern::first, 5); }},
    };
    for (const auto& c : cases) {
        c.arrange();
        auto model = make<SettingsViewModel>(sdkState, sound);
        model->onSelectCell({1, 1});
        // `action.value()` holds the latest published action, here the question's alert.
        ASSERT_TRUE(std::holds_alternative<SettingsAction::presentAlert>(model->action.value().value)) << c.question;
        // Once the only owning pointer is dropped, the weak pointer must expire: nothing the
        // question set up may keep the view model alive.
        std::weak_ptr<SettingsViewModel> released = std::exchange(model, nullptr);
        EXPECT_TRUE(released.expired()) << c.question;
    }
}

} // namespace
} // namespace screen_testing
