/*
 * Builds the operating screen's views over fakes and checks what they show and what they send.
 * ViewsRig registers the fake operating view model and a counting ring view model in the default
 * container, along with the nibs. Each test then pushes actions or control actions through the
 * fake's subjects and reads the views' outlets. The hold-control test instead wires a real
 * RingViewModel to a ServiceRig, so a let-go can be seen in the operation being sent, and it
 * drives touches with a TouchDriver on the window. The distance formatter and BalloonView's layout
 * are tested as plain functions of their inputs.
 */
#include "SliderTestScreen.h"

#include "framework/ServiceRig.h"

#include "Class/UI/Operating/View/BalloonView.h"
#include "Class/UI/Operating/View/CircularProgressBarView.h"
#include "Class/UI/Operating/View/DriveProgress/DriveProgressNib.h"
#include "Class/UI/Operating/View/DriveProgress/DriveProgressView.h"
#include "Class/UI/Operating/View/Ring/FadeOutLineView.h"
#include "Class/UI/Operating/View/Ring/Ring.h"
#include "Class/UI/Operating/View/Ring/RingControlNib.h"
#include "Class/UI/Operating/View/Ring/RingControlView.h"
#include "Class/UI/Operating/View/Sonar/ClearSonerDetectionNib.h"
#include "Class/UI/Operating/View/Sonar/ClearSonerDetectionView.h"

#include "IRingViewModel.h"
#include "foundation/RunLoop.h"
#include "RingViewModel.h"
#include "rx/Subject.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace operating_testing {
namespace {

using enum ObstaclePosition;
using enum ObstacleDistance;
using Sonar = IOperatingViewModel::ClearSonerDetectionAction;

// A recogniser the test puts into a state.
class ScriptedGesture final : public ui::GestureRecognizer {
public:
    using GestureRecognizer::setState;
};

// Counts how often a view attaches its touch listener, and gives the view a hold-ended stream that
// the test can fire.
class CountingRingViewModel final : public IRingViewModel {
public:
    void setOnTouchListenerOperate(ui::View&) override { ++attached; }
    rx::Publisher<std::monostate> holdEndedByItself() const override { return holdEnds.publisher(); }
    int attached = 0;
    rx::PassthroughSubject<std::monostate> holdEnds;
};

// The operating view model's fake in the shared container, with the views' nibs.
struct ViewsRig {
    foundation::VirtualTime time;
    std::shared_ptr<FakeOperatingViewModel> model = std::make_shared<FakeOperatingViewModel>();
    std::shared_ptr<CountingRingViewModel> ring = std::make_shared<CountingRingViewModel>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});

    ViewsRig()
    {
        time.mainLoop();
        auto& container = di::Container::defaultContainer();
        // The factories return the rig's own instances, so the views resolve the same fake that
        // the test sends through and inspects.
        container.registerService<IOperatingViewModel>([this](di::Resolver&) -> std::shared_ptr<IOperatingViewModel> { return model; });
        container.registerService<IRingViewModel>([this](di::Resolver&) -> std::shared_ptr<IRingViewModel> { return ring; });
        ClearSonerDetectionNib::registerNib();
        DriveProgressNib::registerNib();
        RingControlNib::registerNib();
    }
    template <class View>
    std::shared_ptr<View> show(std::shared_ptr<View> view)
    {
        window->addSubview(view);
        window->layoutIfNeeded();
        return view;
    }
};

TEST(ClearSonerDetectionViewTest, EachObstacleLightsItsBarAndItsSidesFrame)
{
    struct Case {
        std::map<ObstaclePosition, ObstacleDistance> obstacles;
        std::set<std::string> lit;
        std::vector<bool> frames; // front, rear, right, left
    };
    // Cases go one after another to the same view, each replacing the whole obstacle map, so bars
    // lit by an earlier case must go dark again, as the NONE case after two lit cases shows.
    const Case cases[]{
        {{}, {}, {false, false, false, false}},
        {{{FRONT_LEFT_CENTER, MOST_LONG}}, {"frontLeftCenterFarthestObstacleDetectionBarView"}, {true, false, false, false}},
        // A corner has no farthest bar, but the obstacle is there.
        {{{FRONT_LEFT, MOST_LONG}}, {}, {true, false, false, false}},
        {{{REAR_RIGHT_SIDE, NONE}}, {}, {false, false, false, false}},
        {{{REAR_RIGHT_SIDE, MOST_SHORT}, {REAR_LEFT, LONG}},
         {"rearRightSideNearestObstacleDetectionBarView", "rearLeftFarObstacleDetectionBarView"},
         {false, true, true, false}},
    };
    ViewsRig rig;
    auto sonar = rig.show(std::make_shared<ClearSonerDetectionView>(ui::Rect{105, 177, 180, 280}));
    const auto& out = sonar->outlets();
    // There is one bar per (position, distance) key; the lit set is rebuilt from these in each
    // case, using the bar's outlet name.
    ASSERT_EQ(out.bars.size(), 52u);
    for (const Case& c : cases) {
        rig.model->sonar.send(Sonar::setObstaclePositions{c.obstacles});
        std::set<std::string> lit;
        for (const auto& [key, bar] : out.bars)
            if (!bar->isHidden())
                lit.insert(ClearSonerDetectionView::barName(key.first, key.second));
        EXPECT_EQ(lit, c.lit) << c.obstacles.size();
        // Only the first view of each side's collection is checked, in the order front, rear,
        // right, left that Case::frames uses.
        const std::vector<bool> frames{!out.frontObstacleDetectionBarViewCollection.front()->isHidden(),
                                       !out.rearObstacleDetectionBarViewCollection.front()->isHidden(),
                                       !out.rightObstacleDetectionBarViewCollection.front()->isHidden(),
                                       !out.leftObstacleDetectionBarViewCollection.front()->isHidden()};
        EXPECT_EQ(frames, c.frames) << c.obstacles.size();
    }

    rig.model->sonar.send(Sonar::setIsMovingObjects{true});
    EXPECT_FALSE(out.movingObjectsDetectionLabel->isHidden());
    EXPECT_EQ(out.movingObjectsDetectionLabel->text(), std::optional<std::string>("Moving object has been detected"));
    // Once the screen goes, the view follows no more.
    rig.model->controls.send(IOperatingViewModel::ControlAction::willDisappear{});
    rig.model->sonar.send(Sonar::setIsMovingObjects{false});
    EXPECT_FALSE(out.movingObjectsDetectionLabel->isHidden());
}

TEST(DriveProgressViewTest, DistancesAreShownInTenthsRoundedDown)
{
    struct Case {
        double metres;
        const char* text;
    };
    // Each case truncates rather than rounding to nearest: 12.34 gives 12.3, 0.99 gives 0.9 and
    // 0.05 gives 0.0, and 1234.5 gets a thousands separator.
    for (const Case& c : {Case{12.34, "12.3 m"}, Case{0.99, "0.9 m"}, Case{3, "3.0 m"}, Case{0.05, "0.0 m"}, Case{1234.5, "1,234.5 m"}})
        EXPECT_EQ(DriveProgressView::formattedDistance(c.metres), c.text) << c.metres;
    // Whatever binary makes of k x 0.1, k tenths from the vehicle show as k tenths.
    for (int k = 0; k < 10000; ++k)
        ASSERT_EQ(DriveProgressView::formattedDistance(k * 0.1), std::to_string(k / 10) + "." + std::to_string(k % 10) + " m") << k;
}

TEST(DriveProgressViewTest, ShowsTheDirectionsPictureAndTheLabelOnItsSide)
{
    using Drive = IOperatingViewModel::Action::applyDriveDirectionAndProgress;
    ViewsRig rig;
    auto progress = rig.show(std::make_shared<DriveProgressView>(ui::Rect{276, 187, 110, 112}));
    const auto& out = progress->outlets();
    // BACKWARD_RIGHT with 4.2 m should show only the right-backward picture, the last of the six,
    // and put the text on the back label while the front label hides.
    rig.model->actions.send(Drive{OperateDirection::BACKWARD_RIGHT, 4.2});
    const std::vector<std::shared_ptr<ui::ImageView>> pictures{
        out.remainingTrajectoryLeftForward4m,  out.remainingTrajectoryStraightForward4m,  out.remainingTrajectoryRightForward4m,
        out.remainingTrajectoryLeftBackward4m, out.remainingTrajectoryStraightBackward4m, out.remainingTrajectoryRightBackward4m};
    auto shown = [&] {
        std::vector<bool> visible;
        for (const auto& picture : pictures)
            visible.push_back(!picture->isHidden());
        return visible;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_TRUE(out.remainingDistanceFrontLabel->isHidden());
    EXPECT_FALSE(out.remainingDistanceBackLabel->isHidden());
    EXPECT_EQ(out.remainingDistanceBackLabel->text(), std::optional<std::string>("4.2 m approx. \nremaining"));

    // Two forward commands in a row: the second must hide the picture the first showed, leaving
    // only the left-forward one.
    rig.model->actions.send(Drive{OperateDirection::FORWARD, 9});
    rig.model->actions.send(Drive{OperateDirection::FORWARD_LEFT, 8});
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_FALSE(out.remainingDistanceFrontLabel->isHidden());
    // Another command changes nothing.
    rig.model->actions.send(IOperatingViewModel::Action::initView{});
    EXPECT_EQ(out.remainingDistanceFrontLabel->text(), std::optional<std::string>("8.0 m approx. \nremaining"));
}

// Let go by the operating screen when the link's session ends, or by the framework when the main
// loop stopped confirming the touches while the send thread ran on time.
TEST(RingControlViewTest, ALetGoHoldStaysReleasedUntilTheFingerPressesAgain)
{
    using LetGo = std::function<void(testing_support::ServiceRig&, FakeOperatingViewModel&)>;
    const struct {
        const char* by;
        LetGo letGo;
    } rows[] = {
        {"the session's end", [](testing_support::ServiceRig&, FakeOperatingViewModel& model) {
             model.controls.send(IOperatingViewModel::ControlAction::setActive{false});
         }},
        {"the send thread's hold guard", [](testing_support::ServiceRig& rig, FakeOperatingViewModel&) {
             // Four cycles are taken 0.05 s apart and only the last one's number is confirmed, so
             // the cycles before it went out unconfirmed, which this row expects to release the
             // hold.
             SendCycle last;
             for (int cycle = 0; cycle < 4; ++cycle) {
                 rig.time.pause(0.05);
                 last = rig.sendingData->operationToSend(rig.time);
             }
             rig.sendingData->confirmHold(last.number);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.by);
        // Each row builds a fresh rig, view models and view, so a release from the first row
        // cannot carry into the second.
        testing_support::ServiceRig rig;
        rig.displayData->updateDisplayId(RequiredDisplayId::OPERATE);
        auto model = std::make_shared<FakeOperatingViewModel>();
        auto ringModel = std::make_shared<RingViewModel>(rig.sendingData, rig.sdkStateData, rig.displayData, rig.willArbitrateData);
        auto& container = di::Container::defaultContainer();
        container.registerService<IOperatingViewModel>([model](di::Resolver&) -> std::shared_ptr<IOperatingViewModel> { return model; });
        container.registerService<IRingViewModel>([ringModel](di::Resolver&) -> std::shared_ptr<IRingViewModel> { return ringModel; });
        RingControlNib::registerNib();
        auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
        // The ring's 260-square frame at (65, 520) puts its centre at (195, 650) in the window,
        // which is where the finger lands.
        auto ring = RingControlView::make({65, 520, 260, 260});
        window->addSubview(ring);
        window->layoutIfNeeded();
        ui::TouchDriver fingers(*window);

        auto finger = fingers.begin({195, 650});
        // A press at the centre sends x 130. A move of 20 points right puts the stick at 130 + 20
        // = 150 in the ring's own coordinates, whose centre is (130, 130).
        ASSERT_EQ(rig.sendingData->operation().x, 130u);
        fingers.move(finger, {215, 650});
        ASSERT_EQ(ring->outlets().ringControlStick->center(), (ui::Point{150, 130}));

        row.letGo(rig, *model);
        EXPECT_EQ(rig.sendingData->operation().x, 0u);
        EXPECT_EQ(rig.sendingData->operation().y, 0u);
        EXPECT_EQ(ring->outlets().ringControlStick->center(), (ui::Point{130, 130}));

        // The finger stays down and moves: still released, the stick at rest.
        fingers.move(finger, {200, 650});
        fingers.move(finger, {195, 640});
        EXPECT_EQ(rig.sendingData->operation().x, 0u);
        EXPECT_EQ(rig.sendingData->operation().y, 0u);
        EXPECT_EQ(ring->outlets().ringControlStick->center(), (ui::Point{130, 130}));

        // Only lifting and pressing again ends the release: the same centre press sends x 130 once
        // more.
        fingers.end(finger);
        finger = fingers.begin({195, 650});
        EXPECT_EQ(rig.sendingData->operation().x, 130u);
        fingers.end(finger);
    }
}

TEST(RingControlViewTest, TheStickFollowsTheFingerAndShakesEveryTenPoints)
{
    ViewsRig rig;
    // The ring sits inside a plain view rather than directly in the window, and the ring view
    // model's touch listener must still be attached exactly once.
    auto container = rig.show(std::make_shared<ui::View>(ui::Rect{0, 0, 390, 844}));
    auto ring = RingControlView::make({65, 520, 260, 260});
    container->addSubview(ring);
    rig.window->layoutIfNeeded();
    EXPECT_EQ(rig.ring->attached, 1);
    ui::TouchDriver fingers(*rig.window);
    const auto& stick = *ring->outlets().ringControlStick;

    // Pressing at the centre focuses the ring and counts one shake before any movement.
    auto finger = fingers.begin({195, 650});
    EXPECT_TRUE(ring->isPointsFocused());
    EXPECT_EQ(rig.model->shakes, 1);
    EXPECT_EQ(stick.center(), (ui::Point{130, 130}));
    // A second press while one is tracked is ignored.
    auto second = std::make_shared<ScriptedGesture>();
    ring->addGestureRecognizer(second);
    second->setState(ui::GestureRecognizerState::began);
    ring->onLongTap(*second);
    EXPECT_EQ(rig.model->shakes, 1);
    // Removed again so it takes no part in the finger's later moves.
    ring->removeGestureRecognizer(second.get());

    struct Step {
        ui::Point to;
        int shakes;
        ui::Point stick;
    };
    // From the centre, 9.9 points right leaves the shakes at one with the stick at 139.9, while 10
    // points gives the second shake. A point 200 up, twice the 100-point radius, pins the stick to
    // (130, 130 - 100) = (130, 30).
    const Step steps[]{
        {{204.9, 650}, 1, {139.9, 130}},
        {{205, 650}, 2, {140, 130}},
        // Twice the range's radius away: the stick stays on its circle.
        {{195, 450}, 2, {130, 30}},
    };
    for (const Step& step : steps) {
        fingers.move(finger, step.to);
        EXPECT_EQ(rig.model->shakes, step.shakes) << step.to.x << "," << step.to.y;
        EXPECT_NEAR(stick.center().x, step.stick.x, 1e-9);
        EXPECT_NEAR(stick.center().y, step.stick.y, 1e-9);
    }
    // Read before lifting, so the check counts only the start that the lift causes.
    const int hintStarts = rig.model->hintTimerStarts;
    fingers.end(finger);
    EXPECT_EQ(stick.center(), (ui::Point{130, 130}));
    EXPECT_FALSE(ring->outlets().fadeOutLineView->points);
    EXPECT_EQ(rig.model->hintTimerStarts, hintStarts + 1);

    // Progress of 12 over 10 must show as 10 of 10: the value is capped at the maximum.
    rig.model->controls.send(IOperatingViewModel::ControlAction::setProgress{12, 10});
    EXPECT_EQ(ring->outlets().circularProgressBarView->value, 10);
    EXPECT_EQ(ring->outlets().circularProgressBarView->maxValue, 10);
    // Built with no waves: its hint has nothing to light.
    ASSERT_TRUE(ring->ring());
    EXPECT_TRUE(ring->ring()->pointLayers().empty());
}

TEST(RingControlViewTest, HidingTheControlStopsItsHintAndShowingItArmsTheHintAgain)
{
    ViewsRig rig;
    auto ring = rig.show(RingControlView::make({65, 520, 260, 260}));
    ASSERT_TRUE(ring->ring());
    // The hint's behaviour must be a LoopAnimation; the reference cast throws if it is not, which
    // fails the test.
    auto& hint = dynamic_cast<LoopAnimation&>(*ring->ring()->hintPositionAnimation->behavior());
    // A one-shot 10 s timer is put in the fake model's slot, and a reference to it is kept so its
    // invalidation can be checked after the slot is emptied.
    rig.model->hintTimer = foundation::RunLoop::main().scheduleTimer(10.0, false, [](foundation::Timer&) {});
    const foundation::TimerRef armed = rig.model->hintTimer;
    rig.model->controls.send(IOperatingViewModel::ControlAction::playHintAnimation{});
    ASSERT_TRUE(hint.repeatTimer);

    // Hiding must stop both timers: the model's pending hint timer is invalidated and emptied, and
    // the animation's repeat timer is dropped.
    ring->setHidden(true);
    EXPECT_TRUE(ring->isHidden());
    EXPECT_FALSE(armed->isValid());
    EXPECT_FALSE(rig.model->hintTimer);
    EXPECT_FALSE(hint.repeatTimer);

    const int starts = rig.model->hintTimerStarts;
    // Showing the ring again re-arms the hint by starting the model's timer exactly once.
    ring->setHidden(false);
    EXPECT_EQ(rig.model->hintTimerStarts, starts + 1);
    // Hidden while inactive: the hint stays off when it is shown again.
    rig.model->controls.send(IOperatingViewModel::ControlAction::setActive{false});
    ring->setHidden(true);
    ring->setHidden(false);
    EXPECT_EQ(rig.model->hintTimerStarts, starts + 1);
}

TEST(BalloonViewTest, TheContentSitsInTheBodyBesideTheTail)
{
    struct Case {
        int orientation;
        ui::Rect content;
    };
    // 100 x 60 with a tail of 0.2: 12 high on the top and bottom, 20 wide on the sides; padding 0.2.
    const Case cases[]{
        {0, {10, 16.8, 80, 38.4}},
        {1, {8, 6, 64, 48}},
        {2, {10, 4.8, 80, 38.4}},
        {3, {28, 6, 64, 48}},
        {7, {10, 16.8, 80, 38.4}},
    };
    // Orientation 0 puts the tail on top. The body runs from y 12 to 60, 48 high, and padding 0.2
    // takes 9.6 split evenly, so the content starts at 12 + 4.8 = 16.8 and is 38.4 high. The width
    // loses 20, giving x 10 and a width of 80. Orientations 1 and 3 lose 20 of width on the right
    // and on the left instead, and 7 lays out like 0.
    for (const Case& c : cases) {
        BalloonView balloon({0, 0, 100, 60});
        balloon.setOrientation(c.orientation);
        balloon.setPaddingRatio(0.2);
        // drawBalloon is given no drawing context here; only the content rectangle it returns is
        // checked.
        const ui::Rect content = balloon.drawBalloon(nullptr, balloon.balloonRect(balloon.bounds()));
        EXPECT_NEAR(content.minX(), c.content.minX(), 1e-9) << c.orientation;
        EXPECT_NEAR(content.minY(), c.content.minY(), 1e-9) << c.orientation;
        EXPECT_NEAR(content.width(), c.content.width(), 1e-9) << c.orientation;
        EXPECT_NEAR(content.height(), c.content.height(), 1e-9) << c.orientation;
    }
    // Out-of-range settings read back bounded: an aspect of -3 and a tail ratio of 7 both as 1.0,
    // and a corner ratio of -1 as 0.0.
    BalloonView balloon;
    balloon.setAspect(-3);
    balloon.setTriangleRatio(7);
    balloon.setCornerRadiusRatio(-1);
    EXPECT_EQ(balloon.aspect(), 1.0);
    EXPECT_EQ(balloon.triangleRatio(), 1.0);
    EXPECT_EQ(balloon.cornerRadiusRatio(), 0.0);
}

} // namespace
} // namespace operating_testing
