/*
 * Tests the touch pre-confirmation step at two levels. TouchTestViewModelTest binds the view model
 * directly to a TouchDetectorView over a chosen target area and feeds it synthetic touch
 * callbacks. It checks the scratch grid, the progress, the published action, the restart count and
 * the next-view timer. ScratchPictureTest checks which asset each drawn value selects.
 * TouchTestScreenTest shows the real screen through the transition manager, with the random source
 * pinned to 95, and checks the layout, the golden rendering, the timing of the move on after a
 * pass and the multi-touch pop-ups.
 */
#include "application/ScreenFramework/ApplicationTest.h"

#include "Class/UI/Operating/View/CircularProgressBarView.h"
#include "Class/UI/Operating/View/ToleranceFrame.h"
#include "Class/UI/Operating/View/TouchDetectorView.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/ConnectionConfirmation/View/ConnectionConfirmationViewController.h"
#include "Class/UI/PreConfirmation/View/PreConfirmationViewController.h"
#include "Class/UI/TouchPreConfirmation/View/ScratchElementView.h"
#include "Class/UI/TouchPreConfirmation/View/ScratchPicture.h"
#include "Class/UI/TouchPreConfirmation/View/TouchPreConfirmationViewController.h"
#include "Class/UI/TouchPreConfirmation/ViewModel/TouchPreConfirmationViewModel.h"

#include "platform/ui/GoldenImage.h"
#include "rx/Subject.h"
#include "ui/AssetCatalog.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayerRenderer.h"
#include "ui/Touch.h"
#include "ui/TouchDriver.h"

#include <string>
#include <typeinfo>

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using Action = TouchPreConfirmationAction;
using Texts = std::vector<std::string>;
using Codes = std::vector<EventCode>;

// The framework's slider with a target area chosen by the test.
class SizedSlideViewModel final : public ISlideViewModel {
public:
    explicit SizedSlideViewModel(ui::Rect operate) : operate(operate) {}
    ui::Rect operateFrame() const override { return operate; }
    // The start frame sits directly below the target area and has the same size. For example, {0,
    // 0, 20, 4} gives {0, 4, 20, 4}.
    ui::Rect startFrame() const override { return {operate.minX(), operate.maxY(), operate.width(), operate.height()}; }
    void onTap(bool) override {}
    // Emits only when a test sends on holdEnds, which none of these tests does.
    rx::Publisher<std::monostate> holdEndedByItself() const override { return holdEnds.publisher(); }
    ui::Rect operate;
    rx::PassthroughSubject<std::monostate> holdEnds;
};

// The view model over a touch detector that covers the target area at the window's origin.
class TouchTestViewModelTest : public ScreenFrameworkTest {
protected:
    // ToleranceFrame is global state. Resetting it to an empty rect keeps one test's tolerance
    // area from leaking into the next test.
    ~TouchTestViewModelTest() override { ToleranceFrame::set({}); }

    // The slide's target area is set first, so restart and the grid the tests read afterwards see
    // the new area. A caller that binds again in a loop removes the previous detector itself.
    void bindOver(ui::Rect operate)
    {
        slide->operate = operate;
        detector = std::make_shared<TouchDetectorView>(operate);
        window->addSubview(detector);
        viewModel->bind(*detector);
        viewModel->restart();
    }

    // One touch callback with a finger at each point (window coordinates), the first one changing.
    void touch(TouchEventType type, std::vector<ui::Point> fingers)
    {
        // Every finger goes into the event's full touch set, but only the first is passed as the
        // changed touch; the others act as fingers resting on the screen. fingers must not be
        // empty, because front() is called on it.
        ui::TouchSet all;
        for (const auto& finger : fingers)
            all.push_back(std::make_shared<ui::Touch>(*window, finger, 0.0));
        detector->touchEvent.send(TouchEvent{type, {all.front()}, ui::Event(ui::EventType::touches, 0.0, all)});
    }

    float progress() const { return viewModel->progressSubject.value(); }
    Action action() const { return viewModel->actionSubject.value(); }

    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
    std::shared_ptr<SizedSlideViewModel> slide = std::make_shared<SizedSlideViewModel>(ui::Rect{});
    // Built over the slide, so bindOver can change the target area that the view model reads
    // through it.
    std::shared_ptr<TouchPreConfirmationViewModel> viewModel = make<TouchPreConfirmationViewModel>(displayModel, slide);
    std::shared_ptr<TouchDetectorView> detector;
};

TEST_F(TouchTestViewModelTest, OnlyAMovingFingerScratchesAndExactlyEightyPercentDoesNotPass)
{
    // A 20 x 4 area yields five cells, 4 points apart along x at y 0: 0, 4, 8, 12 and 16.
    bindOver({0, 0, 20, 4});
    ASSERT_EQ(viewModel->scratchElements.size(), 5u);
    EXPECT_EQ(viewModel->scratchElements[4]->point, (ui::Point{16, 0}));
    // A touch that begins and ends scratches nothing; only a move does.
    touch(TouchEventType::began, {{-40, 0}});
    touch(TouchEventType::ended, {{-40, 0}});
    EXPECT_FLOAT_EQ(progress(), 0.0f) << "touching down and lifting passes nothing";
    // Progress is counted against the 80 percent mark, which is 4 of 5 cells here. From x -40,
    // only the cell at 0 is within 40 points, so 1 of 4 gives 0.25.
    touch(TouchEventType::moved, {{-40, 0}});
    EXPECT_FLOAT_EQ(progress(), 0.25f) << "only the first corner is within 40 points, inclusive";
    // From x -28, the cells at 0, 4, 8 and 12 are within 40 points (12 + 28 = 40), so 4 of 4 gives
    // 1.0.
    touch(TouchEventType::moved, {{-28, 0}});
    EXPECT_FLOAT_EQ(progress(), 1.0f);
    EXPECT_EQ(action(), Action::reset) << "4 of 5 is exactly 80 percent: no pass";
    // The restart count is raised first to show that a pass puts it back to 0.
    viewModel->restartCount() = 2;
    // From x 56, the cell at 16 is exactly 40 points away, so all 5 cells have passed.
    touch(TouchEventType::moved, {{56, 0}});
    EXPECT_EQ(action(), Action::checkComplete);
    EXPECT_EQ(viewModel->restartCount(), 0);
    // A pass starts the timer for the move to the next view.
    ASSERT_TRUE(viewModel->nextViewTimer());
    EXPECT_TRUE(viewModel->nextViewTimer()->isValid());
}

TEST_F(TouchTestViewModelTest, TheTestPassesOnTheCellThatTakesItOverEightyPercent)
{
    struct Case {
        ui::Rect operate;
        size_t cells;
        size_t passingCell;
    };
    // 120 x 120 gives 30 x 30 = 900 cells and 300 x 60 gives 75 x 15 = 1125 cells. 80 percent is
    // 720 and 900 cells, so cell 721 or 901 is the first that passes.
    const Case cases[] = {{{0, 0, 120, 120}, 900, 721}, {{0, 0, 300, 60}, 1125, 901}};
    for (const auto& c : cases) {
        bindOver(c.operate);
        ASSERT_EQ(viewModel->scratchElements.size(), c.cells);
        // Marks passingCell - 1 cells as passed directly, which is exactly the 80 percent mark.
        for (size_t i = 0; i + 1 < c.passingCell; ++i)
            viewModel->scratchElements[i]->state = ScratchElementInfo::State::passed;
        // A move at (600, 800) is far from every cell, so it scratches nothing new but makes the
        // view model judge the grid again.
        touch(TouchEventType::moved, {{600, 800}});
        EXPECT_EQ(action(), Action::reset) << c.cells;
        viewModel->scratchElements[c.passingCell - 1]->state = ScratchElementInfo::State::passed;
        touch(TouchEventType::moved, {{600, 800}});
        EXPECT_EQ(action(), Action::checkComplete) << c.cells;
        // Removing the detector leaves the next case's bindOver working over its fresh detector
        // alone.
        detector->removeFromSuperview();
    }
}

TEST_F(TouchTestViewModelTest, AnAreaSmallerThanACellShowsNoProgressAndNeverPasses)
{
    // At 3 points wide the area is narrower than one 4-point cell, so no grid is built and nothing
    // can ever pass.
    bindOver({0, 0, 3, 60});
    EXPECT_TRUE(viewModel->scratchElements.empty());
    EXPECT_TRUE(logs.contains("The target area is smaller than one cell"));
    touch(TouchEventType::moved, {{1, 1}});
    EXPECT_FLOAT_EQ(progress(), 0.0f);
    EXPECT_EQ(action(), Action::reset);
}

TEST_F(TouchTestViewModelTest, ASecondFingerFailsTheTestUnlessItRestsInTheToleranceArea)
{
    bindOver({0, 0, 120, 120});
    // The tolerance frame spans x 200 to 300 and y 700 to 800.
    ToleranceFrame::set({200, 700, 100, 100});
    // The second finger at (250, 750) lies inside the frame, so it is ignored while the first
    // finger scratches.
    touch(TouchEventType::moved, {{10, 10}, {250, 750}});
    EXPECT_EQ(action(), Action::reset) << "the finger in the tolerance area does not count";
    EXPECT_GT(progress(), 0.0f);
    // At (150, 750) the second finger lies outside the frame, so the test fails with multiTap.
    touch(TouchEventType::moved, {{10, 10}, {150, 750}});
    EXPECT_EQ(action(), Action::multiTap);
    const float before = progress();
    touch(TouchEventType::moved, {{100, 100}});
    EXPECT_FLOAT_EQ(progress(), before) << "touches are ignored after a failure";
    // Restart returns every cell to its initial state.
    viewModel->restart();
    for (const auto& cell : viewModel->scratchElements)
        EXPECT_EQ(cell->state, ScratchElementInfo::State::initial);
}

TEST_F(TouchTestViewModelTest, AfterAPassOnlyAStartRequestWithinTheSecondLeadsToActivation)
{
    struct Case {
        std::optional<RequiredDisplayId> before;
        std::optional<RequiredDisplayId> within;
        const char* shown;
    };
    // A START_PARK_IN or START_PARK_OUT that arrives within the pass's second picks the matching
    // activation screen. A request sent before the pass, or SENSING, leads to showConnecting.
    const Case cases[] = {
        {std::nullopt, START_PARK_IN, "showParkInActivation"},
        {std::nullopt, START_PARK_OUT, "showParkOutActivation"},
        {START_PARK_IN, std::nullopt, "showConnecting"},
        {std::nullopt, SENSING, "showConnecting"},
    };
    for (const auto& c : cases) {
        router->calls.clear();
        // An 8 x 4 area has two cells, at x 0 and 4, both within 40 points of (4, 0), so a single
        // move passes.
        bindOver({0, 0, 8, 4});
        if (c.before)
            displayData->subject.send(*c.before);
        touch(TouchEventType::moved, {{4, 0}});
        ASSERT_EQ(action(), Action::checkComplete);
        if (c.within)
            displayData->subject.send(*c.within);
        // Nothing is routed at 0.9 s; by 1.1 s the one route has been called.
        time.advance(0.9);
        EXPECT_TRUE(router->calls.empty());
        time.advance(0.2);
        EXPECT_EQ(router->calls, Texts{c.shown});
        // DEF clears the display request so that it does not carry over into the next case.
        displayData->subject.send(DEF);
        detector->removeFromSuperview();
    }
}

TEST_F(TouchTestViewModelTest, CancellingRecordsTheUsersLeavingAndHandsBackToTheHost)
{
    auto host = std::make_shared<ui::ViewController>();
    // A host view controller must be set before cancelling, so the cancel can hand back to it.
    TolvaneIntegrationAppHelper::shared().superViewController = host;
    viewModel->restartCount() = 2;
    viewModel->cancelTouchTest();
    // After a second, the restart count is 0, cancelApp is published, E003 is recorded and the SDK
    // model has been asked to finish.
    time.advance(1.0);
    EXPECT_EQ(viewModel->restartCount(), 0);
    EXPECT_EQ(action(), Action::cancelApp);
    EXPECT_EQ(EventStack::shared().stack(), Codes{EventCode::E003});
    EXPECT_EQ(sdkModel->calls, Texts{"requestFinishSdk"});
    // The helper is shared, so the host is cleared for later tests.
    TolvaneIntegrationAppHelper::shared().superViewController.reset();
}

TEST(ScratchPictureTest, TheDrawnValueChoosesThePicture)
{
    // Drawn values 0 to 79 choose normal, 80 to 94 gin and 95 to 99 kin; the cases sit on each
    // boundary.
    const std::pair<int, const char*> cases[] = {{0, "touchPreConfirmation_normal"}, {79, "touchPreConfirmation_normal"},
                                                 {80, "touchPreConfirmation_gin"},   {94, "touchPreConfirmation_gin"},
                                                 {95, "touchPreConfirmation_kin"},   {99, "touchPreConfirmation_kin"}};
    for (const auto& [drawn, asset] : cases)
        EXPECT_EQ(ScratchPicture::assetName(drawn), asset) << drawn;
}

// The screen as the router shows it, over the target area of a 390 x 844 phone (135, 570, 120, 120).
class TouchTestScreenTest : public ApplicationTest {
protected:
    TouchTestScreenTest()
    {
        // Pinning the random source to 95 makes the kin picture the one drawn.
        ScratchPicture::setRandomSource([] { return 95; });
        showStack();
        transitionManager->showTouchPreConfirmation();
        settle();
        // The screen and its view model are taken from the top of the stack after the transition
        // has settled.
        screen = std::dynamic_pointer_cast<TouchPreConfirmationViewController>(stack->viewControllers().back());
        viewModel = std::dynamic_pointer_cast<TouchPreConfirmationViewModel>(screen->viewModel);
    }
    // Undoes the pin for later tests.
    ~TouchTestScreenTest() override { ScratchPicture::setRandomSource(nullptr); }

    void twoFingers()
    {
        // Both fingers land inside the target area. The first moves 10 points while the second
        // stays, and then both lift.
        ui::TouchDriver fingers(*window);
        auto first = fingers.begin({150, 600});
        auto second = fingers.begin({200, 650});
        fingers.move(first, {160, 610});
        fingers.end(first);
        fingers.end(second);
        settle();
    }

    // Null when nothing is presented or when the presented controller is of another class.
    CustomAlertController* popup() const { return dynamic_cast<CustomAlertController*>(screen->presentedViewController()); }

    // The class of the screen on top of the main stack.
    std::string screenOnShow() const
    {
        const ui::ViewController& top = *stack->viewControllers().back();
        // typeid on the referenced object gives its dynamic class name. The tests compare it with
        // typeid(...).name() of the expected controllers.
        return typeid(top).name();
    }

    std::shared_ptr<TouchPreConfirmationViewController> screen;
    std::shared_ptr<TouchPreConfirmationViewModel> viewModel;
};

TEST_F(TouchTestScreenTest, AtRestTheGridCoversTheDrawnPictureOverTheTargetArea)
{
    ASSERT_TRUE(screen && viewModel);
    EXPECT_EQ(screen->scratchElements.size(), 900u);
    EXPECT_EQ(viewModel->scratchElements.size(), 900u);
    EXPECT_EQ(screen->scratchImage->image()->pixels(), ui::AssetCatalog::shared().image("touchPreConfirmation_kin")->pixels());
    // In window coordinates the picture sits at the target area's origin and is 117 points square,
    // 3 short of the area's 120.
    EXPECT_EQ(screen->scratchImage->convert(screen->scratchImage->bounds(), nullptr), (ui::Rect{135, 570, 117, 117}));
    EXPECT_FALSE(screen->InfoLabel->isHidden());
    EXPECT_TRUE(screen->checkImage->isHidden());
    EXPECT_TRUE(uitest::matchesGolden(ui::LayerRenderer(time.now()).renderView(*window, 1), "touch-test-at-rest"));
}

TEST_F(TouchTestScreenTest, SwipingTheAreaPassesWithTheCheckMarkAndAFullRing)
{
    swipeTheTouchTestArea();
    EXPECT_EQ(viewModel->actionSubject.value(), TouchPreConfirmationAction::checkComplete);
    EXPECT_TRUE(screen->InfoLabel->isHidden());
    EXPECT_FALSE(screen->checkImage->isHidden());
    EXPECT_TRUE(screen->guidanceLabel->isHidden());
    EXPECT_DOUBLE_EQ(screen->circleProgressView->value, 1.0) << "progress above the mark shows a full ring";
    // Opening the settings 2 s before the clock check cancels the pending move on.
    screen->tapNavigationButtonSetting();
    time.advance(2.0);
    EXPECT_FALSE(viewModel->nextViewTimer()->isValid()) << "opening the settings drops the move to the next screen";
}

TEST_F(TouchTestScreenTest, APassMovesOnWithinItsRunOnly)
{
    struct Case {
        const char* name;
        std::function<void()> endTheRun;
        std::string remainsOnShow;
    };
    // Each case ends the run 0.2 s into the pass's second, and the screen then on show must stay:
    // the pass's pending move must not act in the new state.
    const Case cases[] = {
        {"a next run began", [this] { transitionManager->showConnectionConfirmation(); }, typeid(ConnectionConfirmationViewController).name()},
        {"left for the host with \"<\"",
         [this] {
             TolvaneIntegrationAppHelper::shared().superViewController = std::make_shared<ui::ViewController>();
             screen->tapNavigationButtonLeave();
         },
         typeid(PreConfirmationViewController).name()},
    };
    for (const auto& c : cases) {
        // The second case shows the touch test again, since the first case left another screen on
        // top and reset screen.
        if (!screen) {
            transitionManager->showTouchPreConfirmation();
            settle();
            screen = std::dynamic_pointer_cast<TouchPreConfirmationViewController>(stack->viewControllers().back());
            ASSERT_TRUE(screen) << c.name;
        }
        swipeTheTouchTestArea();
        ASSERT_EQ(viewModel->actionSubject.value(), TouchPreConfirmationAction::checkComplete) << c.name;
        time.advance(0.2);
        c.endTheRun();
        // 0.2 s plus 0.7 s stays within the second. runUntilIdle then lets everything pending
        // fire, the pass's move included.
        time.advance(0.7);
        time.runUntilIdle();
        ASSERT_EQ(screenOnShow(), c.remainsOnShow) << c.name;
        // One more settle confirms that the screen still stays after any remaining transition.
        settle();
        EXPECT_EQ(screenOnShow(), c.remainsOnShow) << c.name << ": the pass's move belonged to the run before";
        TolvaneIntegrationAppHelper::shared().superViewController.reset();
        screen.reset();
    }
}

// Embedded, a leave ends the run only once the host's dismissal is done and the link has closed: a
// leave late in the pass's second lasts past it, and the move on is not made meanwhile.
TEST_F(TouchTestScreenTest, APassLeftForTheHostWhileTheLinkClosesShowsNoFurtherScreen)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    TolvaneIntegrationAppHelper::shared().superViewController = std::make_shared<ui::ViewController>();
    swipeTheTouchTestArea();
    ASSERT_EQ(viewModel->actionSubject.value(), TouchPreConfirmationAction::checkComplete);
    time.advance(0.6);
    screen->tapNavigationButtonLeave();
    std::vector<std::string> onShow;
    // Samples the top screen every 0.1 s for 5 s and records only changes, so a brief appearance
    // of any other screen would show in the list.
    for (int step = 0; step < 50; ++step) {
        time.advance(0.1);
        if (onShow.empty() || onShow.back() != screenOnShow())
            onShow.push_back(screenOnShow());
    }
    EXPECT_EQ(onShow, (std::vector<std::string>{typeid(TouchPreConfirmationViewController).name(), typeid(PreConfirmationViewController).name()}));
    TolvaneIntegrationAppHelper::shared().superViewController.reset();
}

TEST_F(TouchTestScreenTest, TheThirdMultiTouchEndsTheTestWithoutAPopUp)
{
    // The first multi-touch raises the suspension pop-up and counts one restart; the second counts
    // two.
    twoFingers();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->title(), "Tolvane suspended.\nMultiple touches detected on the screen.\nPlease only use one finger to operate.");
    EXPECT_EQ(viewModel->restartCount(), 1);
    // The pop-up is dismissed without animation and restart is called by hand, so the test drives
    // each retry itself.
    popup()->dismiss(false);
    settle();
    viewModel->restart();
    twoFingers();
    EXPECT_EQ(viewModel->restartCount(), 2);
    ASSERT_NE(popup(), nullptr);
    popup()->dismiss(false);
    settle();
    viewModel->restart();
    // The third multi-touch shows no pop-up, puts the count back to 0 and records E003.
    twoFingers();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(viewModel->restartCount(), 0);
    EXPECT_EQ(EventStack::shared().stack(), Codes{EventCode::E003});
}

} // namespace
} // namespace screen_testing
