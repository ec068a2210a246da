/*
 * Drives the operating screen's animation pieces on a virtual clock and checks what they show: the
 * waiting and holding circles that OperateAnimation steps from its timers, the ring's control
 * points and hint path, a point's focus reversal, the fading trail and the gradient. Each
 * animation test builds a VirtualTime and touches its main loop, then starts an animation and
 * moves the clock with tick or advanceTo before reading view state. Several tests write
 * OperateAnimation's public time field directly to jump into the cycle, relying on the next tick
 * to carry on from the written value.
 */
#include "Class/UI/Operating/View/Animation/BeforeAnimationView.h"
#include "Class/UI/Operating/View/Animation/GradientLayer.h"
#include "Class/UI/Operating/View/Animation/HoldingAnimationView.h"
#include "Class/UI/Operating/View/Animation/OperateAnimation.h"
#include "Class/UI/Operating/View/Ring/FadeOutLineView.h"
#include "Class/UI/Operating/View/Ring/Ring.h"
#include "Class/UI/Operating/View/Ring/RingControlPointLayer.h"

#include "foundation/RunLoop.h"
#include "foundation/VirtualTime.h"
#include "ui/BasicAnimation.h"
#include "ui/DamageTracker.h"
#include "ui/ShapeLayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace tolvane::app;

// Runs `steps` ticks of 1/60 s and the view updates they post.
void tick(foundation::VirtualTime& time, int steps)
{
    for (int i = 0; i < steps; ++i)
        time.advance(1.0 / 60.0);
    // Run once, after all the advances, so work posted by the last tick has run before the caller
    // reads the view.
    time.runUntilIdle();
}

TEST(OperateAnimationTest, TheWaitingCirclesGrowFadeAndStartAgain)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto animation = std::make_shared<OperateAnimation>(1.5, 1.0);
    auto view = BeforeAnimationView::fromInterfaceFile({0, 0, 200, 200});
    animation->startBeforeAnimation(view);

    struct Step {
        double before; // the animation's time before one tick
        double alpha;
        double ratio;
        double after;
    };
    const double step = 1.0 / 60;
    // With these arguments the waiting cycle is 1.5 s. From 0.5 - 1/60, one tick lands on 0.5,
    // giving ratio 0.5 / 1.5 = 1/3 at full alpha. From 1.25 - 1/60, it lands on 1.25, giving ratio
    // 1.25 / 1.5 with alpha down to 0.5. From 1.5, the tick passes the end, so time, ratio and
    // alpha all start again at 0.
    for (const Step& s : {Step{0.5 - step, 1.0, 1.0 / 3, 0.5}, Step{1.25 - step, 0.5, 0.8333333, 1.25}, Step{1.5, 0.0, 0.0, 0.0}}) {
        // Writing the field jumps into the cycle; the next tick continues from the written value.
        animation->beforeAnimationTime = s.before;
        tick(time, 1);
        EXPECT_NEAR(view->alpha(), s.alpha, 1e-6) << s.before;
        EXPECT_NEAR(view->ratio(), s.ratio, 1e-6) << s.before;
        EXPECT_NEAR(animation->beforeAnimationTime, s.after, 1e-9) << s.before;
    }
    // The circles sit centred, the largest at its full 95.5 radius once the ratio reaches 1.
    view->setRatio(1.0);
    EXPECT_NEAR(view->largeCircleShapeLayer->frame().width(), 191.0, 1e-9);
    // A minX of 50 in the 200-point view puts the small circle 100 points wide and centred, from
    // 50 to 150.
    EXPECT_NEAR(view->smallCircleShapeLayer->frame().minX(), 50.0, 1e-9);
    // The small circle is the third sublayer, so it is drawn above the two before it.
    EXPECT_EQ(view->layer().sublayers().at(2), view->smallCircleShapeLayer);
}

// A growing step repaints where the circles were and go; a fading step repaints the whole view.
TEST(OperateAnimationTest, AWaitingStepRepaintsOnlyWhatItsCirclesCoverUntilTheyFade)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto animation = std::make_shared<OperateAnimation>(1.5, 1.0);
    auto view = BeforeAnimationView::fromInterfaceFile({0, 0, 200, 200});
    animation->startBeforeAnimation(view);
    ui::DamageTracker damage;
    struct Step {
        double before;
        QRect repainted;
    };
    // At 0.3 s the ratio is 0.2, so a tick changes only a 12-point square about the centre (100,
    // 100). At 1.2 s alpha is changing, so the whole 200-point view plus a 2-point margin on each
    // side is repainted.
    for (const Step& s : {Step{0.3, QRect(94, 94, 12, 12)}, Step{1.2, QRect(-2, -2, 204, 204)}}) {
        animation->beforeAnimationTime = s.before;
        tick(time, 1);
        // This first reading takes up the damage from starting and from the jump, so the next
        // reading holds only one tick's change.
        damage.advance(view->layer(), time.now());
        tick(time, 1);
        EXPECT_EQ(damage.advance(view->layer(), time.now()).damage.boundingRect(), s.repainted) << s.before;
    }
}

TEST(OperateAnimationTest, StartingTwiceRestartsTheOneTimer)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto animation = std::make_shared<OperateAnimation>(1.5, 1.0);
    auto view = BeforeAnimationView::fromInterfaceFile({0, 0, 200, 200});
    animation->startBeforeAnimation(view);
    const auto timer = animation->beforeAnimationTimer;
    tick(time, 30);
    animation->startBeforeAnimation(view);
    // The second start reuses the timer object it already holds and puts the time back to 0.
    EXPECT_EQ(animation->beforeAnimationTimer, timer);
    EXPECT_EQ(animation->beforeAnimationTime, 0.0);
    tick(time, 1);
    // One tick from 0 gives (1/60) / 1.5 = 1/90.
    EXPECT_NEAR(view->ratio(), 1.0 / 90, 1e-9);
}

TEST(OperateAnimationTest, TheHoldingCircleBreathesOverTwoSeconds)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto animation = std::make_shared<OperateAnimation>(1.5, 1.0);
    auto view = HoldingAnimationView::fromInterfaceFile({0, 0, 206.78, 206.78});
    animation->startHoldingAnimation(view);
    // After 0.5 s and again after 1.5 s the ratio is 0.5, once on the way up and once on the way
    // down.
    tick(time, 30);
    EXPECT_NEAR(view->ratio(), 0.5, 1e-6);
    tick(time, 60);
    EXPECT_NEAR(view->ratio(), 0.5, 1e-6);
    // Radius midway between 40 and an eighth of the 844-point screen.
    EXPECT_NEAR(view->circleShapeLayer->frame().width(), 40.0 + 105.5, 1e-4);
}

// While the waiting circles are hidden behind the held control, their steps wait for the holding
// circle's, so the loop wakes once a step for both; shown again, they look as if they never waited.
TEST(OperateAnimationTest, HiddenWaitingStepsWakeTheLoopWithTheHoldingSteps)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto animation = std::make_shared<OperateAnimation>(1.5, 1.0);
    auto waiting = BeforeAnimationView::fromInterfaceFile({0, 0, 200, 200});
    auto holding = HoldingAnimationView::fromInterfaceFile({0, 0, 206.78, 206.78});
    // Times below are measured from here; the holding animation starts 0.005 s later, so its steps
    // fall between the waiting ones.
    const double start = time.now();
    animation->startBeforeAnimation(waiting);
    time.advance(0.005);
    animation->startHoldingAnimation(holding);
    waiting->setHidden(true);

    int wakeUps = 0;
    // Each pass jumps to the next due timer and counts one wake-up; the loop stops at the first
    // date past start + 1.0, or when no timer is due.
    for (auto next = foundation::RunLoop::main().nextTimerDate(); next && *next <= start + 1.0; next = foundation::RunLoop::main().nextTimerDate()) {
        time.advanceTo(*next);
        ++wakeUps;
    }
    // The holding steps at 0.005 s past each sixtieth, up to 0.98833 s.
    EXPECT_EQ(wakeUps, 59);
    // The last holding step falls at 0.005 + 59/60 = 0.988333 s and the 60th, at 1.005 s, lies
    // past the limit; no extra wake-up on a plain sixtieth was needed for the waiting circles.
    EXPECT_NEAR(time.now() - start, 0.988333, 1e-6);

    waiting->setHidden(false);
    ASSERT_TRUE(foundation::RunLoop::main().nextTimerDate());
    // Shown again, the waiting circles' own next step is due at exactly 1.0 s, their 60th.
    EXPECT_NEAR(*foundation::RunLoop::main().nextTimerDate() - start, 1.0, 1e-9);
    time.advanceTo(start + 1.002);
    // At 1.002 s the waiting circles show all 60 steps: ratio 1.0 / 1.5 with alpha still full. The
    // holding circle's 60th step, due at 1.005 s, has not come yet, which leaves it at 59/60.
    EXPECT_NEAR(waiting->ratio(), 1.0 / 1.5, 1e-9);
    EXPECT_NEAR(waiting->alpha(), 1.0, 1e-6);
    EXPECT_NEAR(holding->ratio(), 59.0 / 60, 1e-9);
}

TEST(RingTest, WavesOfTwentyFourPointsAroundTheOrigin)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto ring = Ring::make({{100, 10, 0}, {120, 10, 0}});
    // Two waves of 24 points each.
    ASSERT_EQ(ring->pointLayers().size(), 48u);
    // Angle 0 puts the first point at -pi/2: (-D/2, 0).
    EXPECT_NEAR(ring->pointLayers()[0]->frame().minX(), -50, 1e-9);
    EXPECT_NEAR(ring->pointLayers()[0]->frame().minY(), 0, 1e-9);
    // Base focus radius from the 10 in the wave specs: 10 x 1.69 = 16.9.
    EXPECT_NEAR(ring->focusRadiusBase(), 10 * 1.69, 1e-9);

    // Focusing at the first point: its neighbours on the 50-radius wave lie 2 x 50 x sin 7.5° ≈
    // 13.05 away, inside 13.45. The next ones, at about 25.9, and the outer wave's neighbours, at
    // about 17.4, fall outside.
    ring->focusPoints(false, {-50, 0});
    int focused = 0;
    for (const auto& point : ring->pointLayers())
        focused += point->animationDirection() == RingControlPointLayer::AnimationDirection::Focusing;
    // Within 8.45 + 5 points of (-50, 0): the point, its two neighbours and the outer wave's nearest.
    EXPECT_EQ(focused, 4);

    auto empty = Ring::make({});
    // An empty wave list is accepted and yields no points and a base radius of 0.
    EXPECT_TRUE(empty->pointLayers().empty());
    EXPECT_EQ(empty->focusRadiusBase(), 0);
}

TEST(RingTest, TheHintStartsAtSevenSixthsOfPiClockwiseAndGoesRoundWithoutAPause)
{
    foundation::VirtualTime time;
    time.mainLoop();
    // Wave radii 50 and 60: the hint's circle is 1.3 x 55 round the ring's origin.
    auto ring = Ring::make({{100, 10, 0}, {120, 10, 0}});
    // The cast yields null for any other behaviour kind, and the ASSERT stops the test before that
    // null is read.
    const auto* hint = dynamic_cast<const LoopAnimationWithNoDelay*>(ring->hintPositionAnimation->behavior().get());
    ASSERT_TRUE(hint) << "a ring's hint never pauses between loops";
    EXPECT_EQ(hint->duration, 2.0);
    const CircleTrajectory& trajectory = hint->trajectory;
    EXPECT_EQ(trajectory.center, (ui::Point{0, 0}));
    // 71.5 = 1.3 x 55, where 55 is the mean of the two wave radii.
    EXPECT_NEAR(trajectory.radius, 71.5, 1e-9);
    // Start angle pi/6, end angle 13pi/6.
    EXPECT_NEAR(trajectory.startRadianAngle, 0.5235987755982988, 1e-15);
    EXPECT_NEAR(trajectory.endRadianAngle, 6.806784082777885, 1e-15);
    EXPECT_TRUE(trajectory.isClockwise);

    const ui::Point start = trajectory.position(0, hint->duration);
    // At time 0 the point is 71.5 x (0.5, -sqrt(3)/2).
    EXPECT_NEAR(start.x, 71.5 * 0.5, 1e-9);
    EXPECT_NEAR(start.y, 71.5 * -0.8660254037844386, 1e-9);
    // Once round every 2 x 2pi / (13pi/6) seconds, about 1.846 s.
    const ui::Point round = trajectory.position(2.0 * 12 / 13, hint->duration);
    EXPECT_NEAR(round.x, start.x, 1e-9);
    EXPECT_NEAR(round.y, start.y, 1e-9);
}

TEST(RingControlPointLayerTest, AReversalPartWayTakesTheSameShareOfItsLength)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto point = std::make_shared<RingControlPointLayer>(5);
    point->focus(true);
    // A fresh focus runs its full 0.1 s.
    EXPECT_EQ(point->circleLayer()->animation("focus")->duration, 0.1);
    point->focus(true); // already focusing: nothing
    time.advance(0.05);
    // Reversed at 0.05 s, halfway through the focus, so the unfocus gets half its length: 0.25 s.
    point->unfocus(true);
    EXPECT_NEAR(point->circleLayer()->animation("unfocus")->duration, 0.25, 1e-9);
    EXPECT_EQ(point->circleLayer()->animation("unfocus")->timing, ui::TimingFunction::easeIn);
    // The new dot starts from the focused colour.
    EXPECT_EQ(point->circleLayer()->fillColor(), RingControlPointLayer::focusedColor());
    time.advance(1.0);
    // A second later the unfocus is over and the presented colour is the unfocused one.
    EXPECT_EQ(point->circleLayer()->presentationColor(ui::AnimatedProperty::fillColor, time.now()), RingControlPointLayer::unfocusedColor());
}

TEST(FadeOutLineViewTest, KeepsTheLastTenPointsAndDrawsFromThree)
{
    FadeOutLineView trail({0, 0, 300, 300});
    trail.addPoint({0, 0});
    trail.addPoint({10, 0});
    // Two points are too few for a path.
    EXPECT_FALSE(trail.trailPath());
    for (int i = 2; i <= 10; ++i)
        trail.addPoint({10.0 * i, 0});
    ASSERT_EQ(trail.points->size(), 10u);
    // Eleven points were added, so the oldest, (0, 0), has been dropped.
    EXPECT_EQ(trail.points->front(), (ui::Point{10, 0}));
    EXPECT_TRUE(trail.trailPath());
    trail.points.reset();
    // With points reset there is nothing to draw.
    EXPECT_FALSE(trail.trailPath());
}

TEST(GradientLayerTest, IsARadialBlendOfTwoTranslucentBlues)
{
    GradientLayer layer(50);
    // Radial from the layer's centre (0.5, 0.5) in unit coordinates to its corner (1, 1), with one
    // colour at each end.
    EXPECT_EQ(layer.type(), ui::GradientType::radial);
    EXPECT_EQ(layer.colors(), (std::vector<ui::Color>{ui::Color::rgb255(103, 107, 194, 0.2), ui::Color::rgb255(66, 129, 255, 0.2)}));
    EXPECT_EQ(layer.locations(), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(layer.startPoint(), (ui::Point{0.5, 0.5}));
    EXPECT_EQ(layer.endPoint(), (ui::Point{1.0, 1.0}));
}

} // namespace
