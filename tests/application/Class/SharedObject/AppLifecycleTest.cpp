/*
 * Tests the lifecycle observer against fakes of the framework, the router and the sound model, and
 * reads which lifecycle bodies ran from the log lines printed while a piece of work runs. The
 * fixture registers its fakes with provide() and builds a RunEnd over the same router, so a run's
 * end and a time-out restart both show up in router->calls. The tests share the process-wide
 * singletons (the application, AppEventHandler, EventStack, TerminalStore), so each test either
 * resets what it reads or clears the fake call lists before the step it checks.
 */
#include "SharedDelegateTest.h"

#include "Class/Model/EventStack.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/Run/RunEnd.h"
#include "Class/SharedObject/ProgramRunHost.h"

#include "foundation/NotificationCenter.h"
#include "support/ScopedEnvironment.h"

#include <sstream>

namespace screen_testing {
namespace {

using Texts = std::vector<std::string>;

// Keeps every sound-setting update in arrival order, so a test can count the pushes and read their
// values.
class RecordingSoundModel final : public ISoundModel {
public:
    void requestUpdateSoundSetting(const SoundSettingUpdate& update) override { updates.push_back(update); }
    std::vector<SoundSettingUpdate> updates;
};

// The lifecycle observer with fakes of the framework and the router.
class AppLifecycleTest : public SharedDelegateTest {
protected:
    AppLifecycleTest()
    {
        // The router must be provided before RunEnd is built, because RunEnd and its
        // ProgramRunHost take this same router.
        provide<ITransitionManager>(router);
        // The run's end restarts the program through the same router.
        runEnd = std::make_shared<RunEnd>(runProgress, router, sdkModel, std::make_shared<ProgramRunHost>(router));
        provide<RunEnd>(runEnd);
        provide<ISoundModel>(sound);
    }

    // The lifecycle bodies the work ran, in order, as their opening lines name them.
    Texts bodies(const std::function<void()>& work)
    {
        // Only output printed during work is parsed. A line is kept when it contains the prefix
        // and ends with the suffix, and the text between them is the body's name. With the prefix
        // found at index 0 and p bytes long, from is p and the name's length is line.size() minus
        // the suffix's size minus p. Any other log line is skipped.
        std::istringstream printed(myLogLines(work));
        const std::string prefix = "[MyLog][生命周期] ";
        const std::string suffix = " 被调用";
        Texts names;
        for (std::string line; std::getline(printed, line);) {
            const auto at = line.find(prefix);
            if (at == std::string::npos || !line.ends_with(suffix))
                continue;
            const auto from = at + prefix.size();
            names.push_back(line.substr(from, line.size() - suffix.size() - from));
        }
        return names;
    }

    std::shared_ptr<RecordingSoundModel> sound = std::make_shared<RecordingSoundModel>();
};

// The body names exactly as bodies() extracts them from the log, compared as whole strings.
constexpr const char* kActive = "applicationDidBecomeActive(_:restart:)";
constexpr const char* kResign = "applicationWillResignActive(_:)";
constexpr const char* kBackground = "applicationDidEnterBackground(_:)";
constexpr const char* kForeground = "applicationWillEnterForeground(_:)";
constexpr const char* kTerminate = "applicationWillTerminate(_:)";

// before puts the application into its starting state outside the recording, so only the bodies
// that transition runs are compared with expected.
struct TransitionCase {
    const char* name;
    std::function<void(ui::Application&)> before;
    std::function<void(ui::Application&)> transition;
    Texts expected;
};

TEST_F(AppLifecycleTest, EachNoticeRunsItsBodiesInThePlatformsOrder)
{
    const TransitionCase cases[] = {
        {"launch only logs", [](auto&) {}, [](auto& app) { app.launch(); }, {"didFinishLaunch"}},
        {"become active", [](auto&) {}, [](auto& app) { app.becomeActive(); }, {kActive}},
        {"resign active", [](auto& app) { app.becomeActive(); }, [](auto& app) { app.resignActive(); }, {kResign}},
        {"active to background", [](auto& app) { app.becomeActive(); }, [](auto& app) { app.enterBackground(); },
         {kResign, kBackground}},
        {"background to active", [](auto& app) { app.enterBackground(); }, [](auto& app) { app.becomeActive(); },
         {kForeground, kActive}},
        {"terminate", [](auto& app) { app.becomeActive(); }, [](auto& app) { app.terminate(); }, {kTerminate}},
    };
    // Each row resets the shared application and observes again, so no row inherits state from the
    // row before.
    for (const auto& row : cases) {
        auto& application = ui::Application::shared();
        application.reset();
        AppEventHandler::shared().startObserving();
        row.before(application);
        // An application that comes back from the background runs two bodies in order: first the
        // foreground body, then the active one.
        EXPECT_EQ(bodies([&] { row.transition(application); }), row.expected) << row.name;
    }
}

// After this further startObserving call, becoming active must still log the active body just
// once.
TEST_F(AppLifecycleTest, ObservingTwiceRunsEachBodyOnceAndTerminateEndsTheObservation)
{
    AppEventHandler::shared().startObserving();
    EXPECT_EQ(bodies([] { ui::Application::shared().becomeActive(); }), Texts{kActive});

    // Terminating stores isAppKilled and pushes L003. A didBecomeActive notice posted afterwards
    // runs no body, which shows that the observation has ended.
    ui::Application::shared().terminate();
    EXPECT_TRUE(defaults->boolean(rawValue(UserDefaultsKey::isAppKilled)));
    EXPECT_EQ(EventStack::shared().stack().back(), EventCode::L003);
    EXPECT_TRUE(bodies([] {
                    foundation::NotificationCenter::defaultCenter().post(ui::Application::didBecomeActiveNotification);
                }).empty());
}

TEST_F(AppLifecycleTest, TheLaunchStoresItsSettingsAndPushesTheSoundSettings)
{
    // Stored values are set before launch so that the launch can be seen overwriting them: log
    // level 4 is expected to become 1 and isAppKilled to be cleared.
    defaults->setInteger(rawValue(UserDefaultsKey::minimumLogLevel), 4);
    defaults->setBool(rawValue(UserDefaultsKey::isAppKilled), true);
    defaults->setFloat(rawValue(UserDefaultsKey::soundVolume), 0.5f);
    defaults->setBool(rawValue(UserDefaultsKey::soundEnable), false);

    EXPECT_EQ(bodies([&] { EXPECT_TRUE(delegate->application()); }), Texts{"application(_:)"});
    EXPECT_EQ(defaults->integer(rawValue(UserDefaultsKey::minimumLogLevel)), 1);
    EXPECT_FALSE(defaults->boolean(rawValue(UserDefaultsKey::isAppKilled)));
    // The stored float volume of 0.5 is expected to reach the sound model as 3, in a single update
    // with sound off.
    ASSERT_EQ(sound->updates.size(), 1u);
    EXPECT_EQ(sound->updates[0].sound, false);
    EXPECT_EQ(sound->updates[0].volume, 3);
}

TEST_F(AppLifecycleTest, ResigningWithoutALinkRecordsTheReasonButLeavesTheScreens)
{
    int blanks = 0;
    auto observation = foundation::NotificationCenter::defaultCenter().addObserver(
        AppEventHandler::shared().eventTransitToBlank, [&] { ++blanks; });
    ui::Application::shared().becomeActive();
    // Clearing here drops the foreground notice from becoming active, so only the calls made by
    // resigning are compared.
    sdkModel->calls.clear();

    ui::Application::shared().resignActive();
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::L001});
    EXPECT_EQ(sdkModel->calls, Texts{"notifyMoveToBackground"});
    // With no link, resigning only records L001 and tells the framework. The delegate stays out of
    // the background and no blank notice is posted.
    EXPECT_FALSE(delegate->isBackground.value());
    EXPECT_EQ(blanks, 0);

    ui::Application::shared().becomeActive();
    // Becoming active again empties the event stack.
    EXPECT_TRUE(EventStack::shared().stack().empty());
    EXPECT_EQ(sdkModel->calls, (Texts{"notifyMoveToBackground", "notifyMoveToForeground"}));
}

TEST_F(AppLifecycleTest, ResigningWithTheLinkInUseSendsTheScreensToTheBlankScreen)
{
    // With a link in use, resigning marks both the store and the delegate as background and posts
    // the blank notice exactly once.
    connect();
    int blanks = 0;
    auto observation = foundation::NotificationCenter::defaultCenter().addObserver(
        AppEventHandler::shared().eventTransitToBlank, [&] { ++blanks; });
    ui::Application::shared().becomeActive();
    ui::Application::shared().resignActive();
    EXPECT_TRUE(store->isBackground());
    EXPECT_TRUE(delegate->isBackground.value());
    EXPECT_EQ(blanks, 1);

    ui::Application::shared().becomeActive();
    EXPECT_FALSE(store->isBackground());
    EXPECT_FALSE(delegate->isBackground.value());
}

// Resigning and becoming active again must not start the send and receive threads a second time.
TEST_F(AppLifecycleTest, TheThreadsStartOncePerStoreAndAgainAfterAReset)
{
    ui::Application::shared().becomeActive();
    ui::Application::shared().resignActive();
    ui::Application::shared().becomeActive();
    EXPECT_EQ(started, (Texts{"send", "receive"}));
    EXPECT_TRUE(store->isInitialize());

    delegate->resetToFirst();
    // resetToFirst builds a new TerminalStore, which starts both threads again. runUntilIdle lets
    // the reset, with its pop to the root screen, complete.
    time.runUntilIdle();
    EXPECT_EQ(started, (Texts{"send", "receive", "send", "receive"}));
    EXPECT_NE(TerminalStore::shared(), store);
    EXPECT_TRUE(TerminalStore::shared()->isInitialize());
    EXPECT_EQ(router->calls, Texts{"popToRootViewController"});
}

TEST_F(AppLifecycleTest, OnlyTheFirstStateChangeAfterBecomingActiveIsHandled)
{
    sdkState->setSdkState(SdkState::OPERATING);
    ui::Application::shared().becomeActive();
    time.runUntilIdle();
    sdkState->setSdkState(SdkState::NOT_OPERATING);
    sdkState->setSdkState(SdkState::TIMEOUT);
    // After the first state change, the later NOT_OPERATING and TIMEOUT get no reaction, even once
    // delayed work has had a second to run.
    time.advance(1.0);
    EXPECT_EQ(sdkModel->calls, Texts{"notifyMoveToForeground"});
    EXPECT_TRUE(router->calls.empty());
}

TEST_F(AppLifecycleTest, BecomingActiveAfterTheTimeOutCausesNoReaction)
{
    // A time-out set before becoming active leads to nothing beyond the foreground notice.
    sdkState->setSdkState(SdkState::TIMEOUT);
    ui::Application::shared().becomeActive();
    time.advance(1.0);
    EXPECT_EQ(sdkModel->calls, Texts{"notifyMoveToForeground"});
    EXPECT_TRUE(router->calls.empty());
}

// The embedding entry's shared instance exists before the fixture registers its fakes, as the
// shared delegate does, so that its assemblies never replace them.
struct SharedHelperFirst {
    SharedHelperFirst() { TolvaneIntegrationAppHelper::shared(); }
};

// Base classes are built in the order they are declared, so the helper's shared instance exists
// before AppLifecycleTest registers its fakes.
class EmbeddingEntryTest : private SharedHelperFirst, public AppLifecycleTest {};

TEST_F(EmbeddingEntryTest, ASettingTheFeatureDoesNotTakeRefusesItsStartToTheHostAndRunsNoBody)
{
    {
        testing_support::ScopedEnvironment environment;
        environment.set("TOLVANE_LOG_DEBUG", "yes");
        environment.set("TOLVANE_DATA_DIR", "");
        Texts refusals;
        // With refused values, initHelper runs no lifecycle body and returns one refusal per
        // variable, in the order the settings are checked.
        EXPECT_EQ(bodies([&refusals] { refusals = TolvaneIntegrationAppHelper::initHelper().settingRefusals(); }), Texts{});
        EXPECT_EQ(refusals, (Texts{"TOLVANE_LOG_DEBUG: \"yes\" is not one of 0, 1", "TOLVANE_DATA_DIR: \"\" is not a folder's path in UTF-8"}));
        EXPECT_EQ(bodies([] { EXPECT_EQ(TolvaneIntegrationAppHelper::getPreConfirmationViewController(), nullptr); }), Texts{});
    }
    // Once the block's ScopedEnvironment is gone, the same call runs the launch and active bodies
    // and refuses nothing.
    EXPECT_EQ(bodies([] { TolvaneIntegrationAppHelper::initHelper(); }), (Texts{"application(_:)", kActive}));
    EXPECT_EQ(TolvaneIntegrationAppHelper::shared().settingRefusals(), Texts{});
}

// The car's unit while the application is away: arrivals are skipped then.
enum class WhileAway { staysLinked, leavesAndReturns, leaves };

struct AwayCase {
    const char* name;
    WhileAway whileAway;
    bool linkedAfter;
    int connectionsTaken; // by the unit listening at the end
};

class AwayAndBackTest : public AppLifecycleTest, public ::testing::WithParamInterface<AwayCase> {
protected:
    // leavesAndReturns puts a replacement unit in place, whose accepted() count starts on its own;
    // leaves removes the unit altogether.
    void happenWhileAway(WhileAway what)
    {
        switch (what) {
        case WhileAway::staysLinked:
            break;
        case WhileAway::leavesAndReturns:
            replaceUnit();
            break;
        case WhileAway::leaves:
            unit.reset();
            break;
        }
    }
};

TEST_P(AwayAndBackTest, BecomingActiveOpensTheCarsUnitWhenItIsThereAndNotLinked)
{
    const auto& row = GetParam();
    ui::Application::shared().becomeActive();
    connect();
    ui::Application::shared().enterBackground();
    // Time passes while the application state is 2, so the lost link can be noticed before the
    // return.
    applicationState = 2;
    happenWhileAway(row.whileAway);
    time.advance(3.0);
    ASSERT_EQ(store->isConnected(), row.whileAway == WhileAway::staysLinked);

    applicationState = 0;
    ui::Application::shared().becomeActive();
    time.advance(0.1);
    EXPECT_EQ(store->isConnected(), row.linkedAfter);
    EXPECT_EQ(store->targetTerminalUdid(), std::optional<std::string>(kUnit));
    EXPECT_FALSE(store->hasRetryTimer()) << "nothing to wait for";
    // staysLinked expects one connection taken in all. leavesAndReturns expects its replacement to
    // have taken one, and leaves expects none, since there is no unit.
    EXPECT_EQ(unit ? unit->accepted() : 0, row.connectionsTaken);
}

INSTANTIATE_TEST_SUITE_P(Unit, AwayAndBackTest,
    ::testing::Values(AwayCase{"staysLinked", WhileAway::staysLinked, true, 1},
                      AwayCase{"leavesAndReturns", WhileAway::leavesAndReturns, true, 1},
                      AwayCase{"leaves", WhileAway::leaves, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class AppLifecycleTimeoutTest : public AppLifecycleTest {
public:
    void connectLink() { connect(); }
    // The unit is gone before the open, so the connection attempt that starts within the 0.02 s
    // has nothing to answer it.
    void openWithoutUnit()
    {
        unit.reset();
        store->open(kUnit, TerminalStore::ConnectionOpenPattern::first, 5);
        time.advance(0.02);
    }
};

TEST_F(AppLifecycleTimeoutTest, ATimeOutFinishesTheRunAndReturnsToTheFirstScreen)
{
    const std::pair<const char*, std::function<void()>> links[] = {
        {"no link", [] {}},
        {"link opening", [this] { openWithoutUnit(); }},
    };
    // Each pass should see the time-out finish the framework and return to the first screen. The
    // pass ends by resetting the SDK state, resigning, and picking up the TerminalStore shared
    // now, because a time-out replaces the store.
    for (const auto& [name, link] : links) {
        link();
        ui::Application::shared().becomeActive();
        time.runUntilIdle();
        sdkModel->calls.clear();
        router->calls.clear();
        sdkState->setSdkState(SdkState::TIMEOUT);
        EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"}) << name;
        EXPECT_EQ(router->calls, Texts{"popToRootViewController"}) << name;
        sdkState->initParam();
        ui::Application::shared().resignActive();
        store = TerminalStore::shared();
    }
}

TEST_F(AppLifecycleTimeoutTest, ATimeOutOnALiveLinkClosesItFirst)
{
    connectLink();
    ui::Application::shared().becomeActive();
    time.runUntilIdle();
    sdkState->setSdkState(SdkState::TIMEOUT);
    EXPECT_TRUE(store->isConnected());
    // A live link is not closed at once: at 0.29 s nothing has happened yet, and by 0.79 s in
    // total the link is closed, its target cleared, the root screen shown and a new store in
    // place.
    time.advance(0.29);
    EXPECT_TRUE(router->calls.empty());
    time.advance(0.5);
    EXPECT_FALSE(store->isConnected());
    EXPECT_FALSE(store->targetTerminalUdid());
    EXPECT_EQ(router->calls, Texts{"popToRootViewController"});
    EXPECT_NE(TerminalStore::shared(), store);
}

} // namespace
} // namespace screen_testing
