/*
 * Tests the park-in and park-out completed view models over the framework's fakes for time, the
 * link, the store, the router and the event stack, then the two screens as the router shows them
 * in the window. StoredRun inserts a history row and makes it current, so storedEventCode reads
 * the end recorded for that run at any moment. Park-in finishes at once without a link; with one
 * it waits for the unit to hang up, or warns after ten seconds. Another required screen withdraws
 * or replaces the stored end. Park-out stores the normal end on load and releases the close timer
 * about 50 ms later. The screen tests check texts, the spinner, picture size, golden images and
 * the statistics key.
 */
#include "application/ScreenFramework/ApplicationTest.h"
#include "application/support/StoredEventCode.h"

#include "Class/Model/DataController.h"
#include "Class/UI/ParkInCompleted/View/ParkInCompletedViewController.h"
#include "Class/UI/ParkInCompleted/ViewModel/ParkInCompletedViewModel.h"
#include "Class/UI/ParkOutCompleted/View/ParkOutCompletedViewController.h"
#include "Class/UI/ParkOutCompleted/ViewModel/ParkOutCompletedViewModel.h"

#include "platform/ui/GoldenImage.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayerRenderer.h"

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using Codes = std::vector<EventCode>;
using Texts = std::vector<std::string>;

// What a park-in completed view model told its screen, as text.
std::string describe(const ParkInCompletedAction& action)
{
    // A set path that is empty prints as "setCarImage()"; only an unset path prints "nil".
    if (const auto* image = std::get_if<ParkInCompletedAction::setCarImage>(&action.value))
        return "setCarImage(" + image->carImagePath.value_or("nil") + ")";
    if (const auto* hidden = std::get_if<ParkInCompletedAction::setIsHiddenActionLabel>(&action.value))
        return hidden->isHidden ? "hideHazardNote" : "showHazardNote";
    if (std::holds_alternative<ParkInCompletedAction::displayCompletedView>(action.value))
        return "displayCompletedView";
    // Any other action is printed as "none", so an unexpected one still shows up in a comparison.
    return "none";
}

using testing_support::storedEventCode;

// A run whose history row is in the store.
class StoredRun {
public:
    // id is initialised before this body runs, so the row exists before it is made current; view
    // models built later write their end into this row.
    StoredRun() { currentHistoryId().set(id); }

    const std::string id = DataController::shared().insertHistory();
};

class ParkInCompletedTest : public ScreenFrameworkTest {
protected:
    void load()
    {
        // The delegate is set before viewDidLoad so that the load already goes through it.
        store->setDelegate(viewModel);
        // What the run's row says when the screen is told the run is over.
        subscription = viewModel->action().dropFirst().sink([this](const ParkInCompletedAction& action) {
            const std::string text = describe(action);
            // The finished state is recorded together with the row's stored end at that moment,
            // showing whether the end was already written when the screen finished.
            actions.push_back(text == "displayCompletedView" ? text + ", row " + storedEventCode(run.id) : text);
        });
        viewModel->viewDidLoad();
    }

    // Declared before viewModel, and members are built in declaration order, so the run is current
    // before the view model is made.
    StoredRun run;
    std::shared_ptr<ParkInCompletedViewModel> viewModel = make<ParkInCompletedViewModel>();
    Texts actions;
    // Holds the sink for the fixture's whole life, so actions keep arriving after load returns.
    rx::Cancellable subscription;
};

TEST_F(ParkInCompletedTest, WithoutALinkTheRunFinishesAtOnceWithTheNormalEnd)
{
    load();
    // Without a link nothing is waited for: the image and the finished state come together and
    // N001 is pushed.
    EXPECT_EQ(actions, (Texts{"setCarImage()", "displayCompletedView, row N001"}));
    EXPECT_EQ(EventStack::shared().stack(), Codes{EventCode::N001});
    EXPECT_FALSE(store->hasCloseTimer());
}

TEST_F(ParkInCompletedTest, WithTheLinkUpItFinishesWhenTheVehicleEndsTheSession)
{
    connect();
    load();
    EXPECT_EQ(actions, Texts{"setCarImage()"});
    // N001 is stored at load even though the finished state waits for the vehicle.
    EXPECT_EQ(storedEventCode(run.id), "N001") << "the car has parked: a kill while it ends the session loses nothing";
    EXPECT_TRUE(store->hasCloseTimer());
    // Three seconds is well inside the ten-second close time-out, so the hang-up is what finishes
    // the screen.
    time.advance(3.0);
    unit->hangUp();
    time.advance(0.1);
    EXPECT_EQ(actions, (Texts{"setCarImage()", "displayCompletedView, row N001"}));
    EXPECT_EQ(EventStack::shared().stack(), Codes{EventCode::N001});
    EXPECT_TRUE(logs.contains("Detect Disconnect"));
    time.advance(10.0);
    // Ten more seconds without any router call shows that the close timer went away with the
    // session.
    EXPECT_TRUE(router->calls.empty()) << "no close time-out after the session ended";
}

TEST_F(ParkInCompletedTest, ALinkStillUpAfterTenSecondsShowsTheCloseTimeOutWarning)
{
    connect();
    load();
    // 9.9 s is still before the time-out and 10.1 s is past it, which brackets the warning at ten
    // seconds.
    time.advance(9.9);
    EXPECT_TRUE(router->calls.empty());
    time.advance(0.2);
    EXPECT_EQ(router->calls, Texts{"showWarn(timedOutCloseTerminal)"});
    EXPECT_EQ(actions, Texts{"setCarImage()"}) << "never the finished state";
    EXPECT_EQ(EventStack::shared().stack(), Codes{EventCode::N001});
    EXPECT_TRUE(logs.contains("Detect Closed Timeout"));
}

TEST_F(ParkInCompletedTest, TheHazardNoteFollowsTheVehiclesCompletionDisplay)
{
    load();
    actions.clear();
    // Of the three displays, the forget-hazard one shows the note, OPERATE changes nothing, and
    // COMPLETE_PARK_IN hides it again; so three sends give two actions.
    for (auto id : {COMPLETE_PARK_IN_FORGET_HAZARD, OPERATE, COMPLETE_PARK_IN})
        displayData->subject.send(id);
    EXPECT_EQ(actions, (Texts{"showHazardNote", "hideHazardNote"}));
    EXPECT_FALSE(viewModel->isForgetHazard);
}

// The normal end recorded at load is withdrawn when the run goes on elsewhere before the car ended
// the session, so that what it comes to is recorded.
TEST_F(ParkInCompletedTest, AnotherScreenRequiredBeforeTheSessionEndsWithdrawsTheNormalEnd)
{
    struct Case {
        RequiredDisplayId displayId;
        CauseId cause;
        const char* storedEnd;
    };
    // Completion displays and DEF keep N001, STOP for BT_LOSS stores E010 in its place, and HALT
    // clears the stored end.
    const Case cases[] = {
        {COMPLETE_PARK_IN, CauseId::DEF, "N001"},
        {COMPLETE_PARK_IN_FORGET_HAZARD, CauseId::DEF, "N001"},
        {DEF, CauseId::DEF, "N001"},
        {STOP, CauseId::BT_LOSS, "E010"},
        {HALT, CauseId::OBSTACLE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(caseName(c.displayId));
        // Each case starts with an empty event stack and its own current run.
        EventStack::shared().setStack({});
        StoredRun caseRun;
        connect();
        auto screenModel = make<ParkInCompletedViewModel>();
        // Built without load(), so no actions are recorded; only the stored end is checked.
        screenModel->viewDidLoad();
        // One second in, the link is still up and the close timer still running when the
        // transition comes.
        time.advance(1.0);
        screenModel->transition(c.displayId, c.cause);
        time.advance(0.1);
        EXPECT_EQ(storedEventCode(caseRun.id), c.storedEnd);
        // The link is closed and the unit replaced so that the next case can connect anew.
        store->closeTerminal();
        time.advance(0.5);
        replaceUnit();
        time.advance(0.1);
    }
}

TEST_F(ParkInCompletedTest, TheCarEndingTheSessionAfterAHaltRecordsTheNormalEndAgain)
{
    connect();
    load();
    // HALT clears the stored end, as in the last case above.
    viewModel->transition(HALT, CauseId::OBSTACLE);
    time.advance(0.1);
    EXPECT_EQ(storedEventCode(run.id), "");
    // The hang-up after the halt still finishes the screen and writes N001 again.
    unit->hangUp();
    time.advance(0.1);
    EXPECT_EQ(actions, (Texts{"setCarImage()", "displayCompletedView, row N001"}));
}

TEST_F(ParkInCompletedTest, LeavingForAWarningReleasesTheLinkFirst)
{
    connect();
    load();
    // Leaving for a warning drops the close timer at once and logs it; the link is down half a
    // second later.
    viewModel->transitionToWarn(false, CauseId::BT_LOSS);
    EXPECT_FALSE(store->hasCloseTimer());
    EXPECT_TRUE(logs.contains("releaseCloseTimer has been executed."));
    time.advance(0.5);
    EXPECT_FALSE(store->isConnected());
    EXPECT_EQ(router->calls.back(), "showWarn(BT_LOSS)");
}

class ParkOutCompletedTest : public ScreenFrameworkTest {
protected:
    StoredRun run;
    std::shared_ptr<ParkOutCompletedViewModel> viewModel = make<ParkOutCompletedViewModel>();
    // Declared after viewModel, so it subscribes to the view model that already exists.
    ActionRecorder recorder{viewModel->baseActionPublisher()};
};

TEST_F(ParkOutCompletedTest, TheRunEndsNormallyOnLoadAndTheLinkClosesAfterFiftyMilliseconds)
{
    connect();
    viewModel->viewDidLoad();
    EXPECT_EQ(storedEventCode(run.id), "N001") << "the screen says the run is over: a kill now loses nothing";
    // At 40 ms the close timer has not yet been released and at 60 ms it has, which brackets the
    // 50 ms.
    time.advance(0.04);
    EXPECT_FALSE(logs.contains("releaseCloseTimer has been executed."));
    time.advance(0.02);
    EXPECT_TRUE(logs.contains("releaseCloseTimer has been executed."));
    time.advance(0.5);
    EXPECT_FALSE(store->isConnected());
    EXPECT_EQ(EventStack::shared().stack(), Codes{EventCode::N001});
}

TEST_F(ParkOutCompletedTest, AnotherScreenRequiredBeforeTheCloseLeavesTheLinkToIt)
{
    struct Case {
        RequiredDisplayId displayId;
        CauseId cause;
        bool closes;
        const char* storedEnd;
    };
    // Completion closes the link and keeps N001; STOP for BT_LOSS keeps the link open for the next
    // screen and stores E010.
    const Case cases[] = {{COMPLETE_PARK_OUT, CauseId::DEF, true, "N001"}, {STOP, CauseId::BT_LOSS, false, "E010"}};
    for (const auto& c : cases) {
        EventStack::shared().setStack({});
        connect();
        auto screenModel = make<ParkOutCompletedViewModel>();
        screenModel->viewDidLoad();
        // The transition comes at 10 ms, before the 50 ms release.
        time.advance(0.01);
        screenModel->transition(c.displayId, c.cause);
        time.advance(0.5);
        EXPECT_EQ(!store->isConnected(), c.closes) << caseName(c.displayId);
        EXPECT_EQ(EventStack::shared().stack() == Codes{EventCode::N001}, c.closes) << caseName(c.displayId);
        EXPECT_EQ(storedEventCode(run.id), c.storedEnd) << caseName(c.displayId);
        // Closing and replacing the unit readies the next case; the fixture's run stays current
        // for both cases.
        store->closeTerminal();
        time.advance(0.5);
        replaceUnit();
    }
}

TEST_F(ParkOutCompletedTest, ExitAfterTheCloseKeepsTheNormalEndAndStaysWithoutAHostOrASpinner)
{
    // No connect here, so the link and its session are already over when exit is called.
    viewModel->viewDidLoad();
    time.advance(0.1);
    viewModel->exit();
    // exit turns the spinner on at once, and hides it a moment later when nothing follows.
    EXPECT_EQ(recorder.texts(), Texts{"setIndicator"});
    time.advance(0.1);
    EXPECT_EQ(EventStack::shared().stack(), Codes{EventCode::N001}) << "the leaving ranks below the normal end";
    EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"}) << "the link's close ended the run's session; no host to hand back to: no exit cycle";
    EXPECT_EQ(recorder.texts(), (Texts{"setIndicator", "hideIndicator"})) << "nothing follows: no spinner is left turning";
}

TEST_F(ParkOutCompletedTest, ExitWithAHostDismissesItAndEndsTheCycle)
{
    auto host = std::make_shared<ui::ViewController>();
    // The host is set on the shared helper before load and reset at the end, so it does not reach
    // other tests.
    TolvaneIntegrationAppHelper::shared().superViewController = host;
    viewModel->viewDidLoad();
    viewModel->exit();
    time.advance(1.0);
    EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"});
    TolvaneIntegrationAppHelper::shared().superViewController.reset();
}

// The two screens as the router shows them, in the window.
class CompletedScreenTest : public ApplicationTest {
protected:
    CompletedScreenTest()
    {
        // Records the key of each statistics event; it is cleared in the destructor because the
        // helper is shared beyond this fixture.
        TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = [this](const auto& event) { statistics.push_back(event.at("key")); };
        showStack();
    }
    ~CompletedScreenTest() override { TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = nullptr; }

    // Settles, then gives the top of the stack as Screen, or null when the top is some other type.
    template <class Screen>
    std::shared_ptr<Screen> shown()
    {
        settle();
        return std::dynamic_pointer_cast<Screen>(stack->viewControllers().back());
    }

    // Renders the whole window at scale 1 at the fake clock's current time, so animations are
    // drawn where they stand.
    QImage picture() const { return ui::LayerRenderer(time.now()).renderView(*window, 1); }

    Texts statistics;
};

TEST_F(CompletedScreenTest, ParkInFinishedShowsTheTitleAndTheExitButton)
{
    // No link, so the screen shows its finished state straight away.
    transitionManager->showParkInCompleted();
    auto screen = shown<ParkInCompletedViewController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->titleLabel->text(), "Tolvane finished");
    EXPECT_FALSE(screen->exitButton->isHidden());
    EXPECT_FALSE(screen->processIndicatorView->isAnimating());
    EXPECT_TRUE(screen->actionLabel->isHidden());
    ASSERT_TRUE(screen->myCarImageView->image().has_value()) << "the vehicle icon stands in for a car without a picture";
    // The icon drawn as large as its 240 x 180 place allows, at three pixels per point.
    EXPECT_EQ(screen->myCarImageView->image()->pixels().size(), QSize(540, 540));
    // Compared against the stored golden picture for this screen.
    EXPECT_TRUE(uitest::matchesGolden(picture(), "park-in-completed"));
    screen->exitButton->tap();
    // Tapping exit reports this one statistics key and leaves the normal end on the event stack.
    EXPECT_EQ(statistics, Texts{"tirmalunesko/bocheyiwancheng/queding"});
    EXPECT_EQ(EventStack::shared().stack(), Codes{EventCode::N001});
}

TEST_F(CompletedScreenTest, ParkInWaitsWithASpinnerWhileTheLinkIsUp)
{
    // With the link up the view model waits for the vehicle, so the screen shows the waiting title
    // and the spinner and hides exit.
    connect();
    transitionManager->showParkInCompleted();
    auto screen = shown<ParkInCompletedViewController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->titleLabel->text(), "Exiting... \nPlease wait");
    EXPECT_TRUE(screen->processIndicatorView->isAnimating());
    EXPECT_TRUE(screen->exitButton->isHidden());
}

TEST_F(CompletedScreenTest, ParkOutShowsTheCarAndExitsThroughItsViewModel)
{
    transitionManager->showParkOutCompleted();
    auto screen = shown<ParkOutCompletedViewController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->titleLabel->text(), "Tolvane finished");
    EXPECT_EQ(screen->exitButton->currentTitle(), "Exit");
    ASSERT_TRUE(screen->myCarImageView->image().has_value());
    EXPECT_EQ(screen->myCarImageView->image()->pixels().size(), QSize(540, 540));
    EXPECT_TRUE(uitest::matchesGolden(picture(), "park-out-completed"));
    screen->exitButton->tap();
    // The tap shows a spinner before anything has settled.
    ASSERT_TRUE(screen->indicator);
    settle();
    EXPECT_EQ(statistics, Texts{"tirmalunesko/bocheyiwancheng/queding"});
    EXPECT_EQ(EventStack::shared().stack(), Codes{EventCode::N001});
    // After a second the spinner is gone and the same screen is still on top.
    time.advance(1.0);
    EXPECT_FALSE(screen->indicator) << "stand-alone the screen stays without a spinner over its title";
    EXPECT_EQ(shown<ParkOutCompletedViewController>(), screen);
}

} // namespace
} // namespace screen_testing
