/*
 * Scripts fingers on a SliderTestScreen and checks how SliderControlView turns them into tap
 * states, taps on the slide model, statistics events, knob and track frames and guidance text.
 * Most tests use the screen's default model and clock. The hold tests build a SlideViewModel on a
 * ServiceRig and read the operation frames it writes, or those a DataCoder sends from a 50 ms
 * loop. Other tests cover second fingers, control actions from the screen model, the early-release
 * counter, the tutorial and a golden picture. ToleranceFrame::set is process-wide, so the test
 * that sets it clears it again at the end of each case.
 */
#include "SliderTestScreen.h"

#include "framework/ServiceRig.h"

#include "Class/Model/UserDefaultsKey.h"
#include "Class/UI/Operating/View/Animation/BeforeAnimationView.h"
#include "Class/UI/Operating/View/Animation/HoldingAnimationView.h"
#include "Class/UI/Operating/View/Animation/OperateAnimation.h"
#include "Class/UI/Operating/View/ToleranceFrame.h"

#include "Internal/Model/DataCoder.h"
#include "platform/ui/GoldenImage.h"
#include "SlideViewModel.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayerRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace operating_testing {
namespace {

using TapState = SliderControlView::TapState;
using Factor = SliderControlView::LongTapInterruptionFactor;
using Taps = std::vector<bool>;

// The statistics event the slider is expected to report first.
constexpr const char* statisticsKey = "tirmalunesko/kongchecaozuo/huadongbingchangan";
// Guidance shown at rest; the second string replaces it during the hold.
constexpr const char* guidance = "To move the vehicle, slide the button up to the indicated area and hold it in place";
constexpr const char* releaseToStop = "To stop the vehicle, please release your finger from the screen";

TEST(SliderControlViewTest, TheFingerScriptBecomesTapStatesAndFrameworkCalls)
{
    SliderTestScreen screen;
    auto& slider = *screen.slider;
    std::shared_ptr<ui::Touch> finger;
    struct Step {
        const char* what;
        std::function<void()> act;
        TapState state;
        Taps newTaps;
        size_t statistics;
        double knobY;
    };
    // At rest the 75.96-point knob's top is 734.04, so its centre is 772.02, and a touch at 760
    // leaves it there. At 700 the knob centres on the finger: 700 - 37.98 = 662.02. In the target
    // it grows to 135.04 and centres on 630, the holding circle's centre: 630 - 67.52 = 562.48.
    // That top stays when the state falls back to start.
    const Step steps[]{
        {"down on the knob", [&] { finger = screen.fingers.begin({195, 760}); }, TapState::start, {false}, 1, 734.04},
        {"sliding up", [&] { screen.fingers.move(finger, {195, 700}); }, TapState::start, {}, 1, 662.02},
        {"in the target", [&] { screen.fingers.move(finger, {195, 640}); }, TapState::longTap, {true}, 1, 562.48},
        // On the target's bottom edge: a candidate through the start square, inside the target for the decision.
        {"on the target's edge", [&] { screen.fingers.move(finger, {195, 690}); }, TapState::longTap, {}, 1, 562.48},
        {"back below the target", [&] { screen.fingers.move(finger, {195, 700}); }, TapState::start, {false}, 2, 562.48},
        {"lifted", [&] { screen.fingers.end(finger); }, TapState::undetect, {false}, 2, 734.04},
    };
    Taps taps;
    for (const Step& step : steps) {
        step.act();
        // Each step's new taps are appended, so the check covers the whole sequence the slide
        // model received, in order.
        taps.insert(taps.end(), step.newTaps.begin(), step.newTaps.end());
        EXPECT_EQ(slider.tapState(), step.state) << step.what;
        EXPECT_EQ(screen.slide().taps, taps) << step.what;
        EXPECT_EQ(screen.statistics.size(), step.statistics) << step.what;
        EXPECT_NEAR(slider.outlets().slideButton->frame().minY(), step.knobY, 1e-6) << step.what;
    }
    EXPECT_EQ(screen.statistics.front(), statisticsKey);
    // The lift ends the hold as no touching, and because no time passed during the hold it counts
    // as one early release.
    EXPECT_EQ(slider.longTapInterruptionFactor(), Factor::noTouching);
    EXPECT_EQ(slider.longTapFailedTime(), 1);
}

TEST(SliderControlViewTest, TheLooksFollowTheTapState)
{
    SliderTestScreen screen;
    const auto& out = screen.slider->outlets();
    // At rest: the small knob at the bottom of the start square, the full track, the guidance.
    EXPECT_EQ(out.slideButton->frame(), (ui::Rect{157.02, 734.04, 75.96, 75.96}));
    // The knob's centre x is 157.02 + 37.98 = 195; the track runs from 588.222 to 813.798.
    EXPECT_NEAR(out.slideBar->frame().minY(), 588.222, 1e-9);
    EXPECT_NEAR(out.slideBar->frame().height(), 225.576, 1e-9);
    EXPECT_NEAR(out.slideBar->frame().width(), 83.556, 1e-9);
    EXPECT_EQ(out.guidanceLabel->text(), std::optional<std::string>(guidance));
    EXPECT_NEAR(out.guidanceLabel->font().pointSize(), 18.568, 1e-9);
    EXPECT_NEAR(out.holdingAnimation->frame().width(), 206.78, 1e-9);
    // The holding circle centres on (195, 630), the same point the held knob centres on.
    EXPECT_EQ(out.holdingAnimation->frame().center(), (ui::Point{195, 630}));

    auto finger = screen.fingers.begin({195, 760});
    screen.fingers.move(finger, {195, 700});
    // The track shortens by 72.02, exactly the knob's rise from 734.04 to 662.02.
    EXPECT_NEAR(out.slideBar->frame().height(), 153.556, 1e-9);
    EXPECT_FALSE(out.slideBar->isHidden());

    screen.fingers.move(finger, {195, 640});
    EXPECT_TRUE(out.slideBar->isHidden());
    EXPECT_TRUE(out.beforeAnimation->isHidden());
    EXPECT_FALSE(out.holdingAnimation->isHidden());
    // The held knob grows to 135.04, centred on 630.
    EXPECT_NEAR(out.slideButton->frame().width(), 135.04, 1e-9);
    EXPECT_EQ(out.guidanceLabel->text(), std::optional<std::string>(releaseToStop));

    // Back to start: the knob shrinks at its top-left corner.
    screen.fingers.move(finger, {195, 700});
    // 195 - 67.52 = 127.48 is the held knob's left edge, kept while the width shrinks.
    EXPECT_NEAR(out.slideButton->frame().minX(), 127.48, 1e-9);
    EXPECT_NEAR(out.slideButton->frame().width(), 75.96, 1e-9);
}

TEST(SliderControlViewTest, OnlyTouchesInsideTheSquaresCount)
{
    struct Case {
        const char* what;
        ui::Point moveTo;
        TapState state;
        Taps taps;
    };
    // The finger goes down at (195, 760) in every case. x = 254 counts as inside and 255 does not,
    // so the square's right edge is excluded; losing the finger adds a second false tap.
    const Case cases[]{
        {"inside the start square", {254, 760}, TapState::start, {false}},
        // The right edge is outside for the candidates: no finger left.
        {"on the right edge", {255, 760}, TapState::undetect, {false, false}},
        // Beside both squares but below the target: off the track.
        {"below the start square", {195, 811}, TapState::undetect, {false, false}},
    };
    // A fresh screen for each case, so nothing carries over between them.
    for (const Case& c : cases) {
        SliderTestScreen screen;
        auto finger = screen.fingers.begin({195, 760});
        screen.fingers.move(finger, c.moveTo);
        EXPECT_EQ(screen.slider->tapState(), c.state) << c.what;
        EXPECT_EQ(screen.slide().taps, c.taps) << c.what;
    }
}

TEST(SliderControlViewTest, EarlyReleasesAreCountedThenAnswered)
{
    struct Case {
        double hold;
        int counted;
    };
    // A hold released after exactly 5.0 s counts as early; one released after 5.01 s does not.
    // Both cases start the hint timer once.
    for (const Case& c : {Case{5.0, 1}, Case{5.01, 0}}) {
        SliderTestScreen screen;
        auto finger = screen.fingers.begin({195, 760});
        screen.fingers.move(finger, {195, 640});
        screen.time.advance(c.hold);
        screen.fingers.end(finger);
        EXPECT_EQ(screen.slider->longTapFailedTime(), c.counted) << c.hold;
        EXPECT_EQ(screen.model->hintTimerStarts, 1) << c.hold;
    }

    // After the first operation: no guidance at rest, but after the second early release, and from
    // then on at every release.
    SliderTestScreen screen;
    // The first operation is marked done before laying out again, so the rest state reads the
    // flag.
    screen.defaults->setBool(rawValue(UserDefaultsKey::notShowFirstOperate), true);
    screen.layoutAgain();
    const auto& label = *screen.slider->outlets().guidanceLabel;
    std::vector<std::optional<std::string>> shown;
    for (int release = 0; release < 3; ++release) {
        auto finger = screen.fingers.begin({195, 760});
        screen.fingers.move(finger, {195, 640});
        screen.fingers.end(finger);
        shown.push_back(label.text());
    }
    // The first early release leaves the label empty, the second brings the guidance, and the
    // guidance stays for the third.
    EXPECT_EQ(shown, (std::vector<std::optional<std::string>>{"", guidance, guidance}));
    // Three early releases leave a count of 1, not 3.
    EXPECT_EQ(screen.slider->longTapFailedTime(), 1);
}

TEST(SliderControlViewTest, ASecondFingerOnTheScreenEndsTheHold)
{
    struct Case {
        const char* what;
        bool screenLaidOut;
        bool hold;
        ui::Point second;
        std::vector<InAppWarningKind> warnings;
        TapState state;
    };
    const ui::Rect navigationBar{0, 47, 390, 44};
    // A second finger at y 300 lies outside both the tolerated band (100 to 200) and the
    // navigation bar (47 to 91), while y 150 and y 60 fall inside them and keep the hold. Only a
    // hold on a laid-out screen raises the override warning. A second finger while sliding ends
    // the slide without one, and before layout it is ignored.
    const Case cases[]{
        {"while holding", true, true, {60, 300}, {InAppWarningKind::overrideOperations}, TapState::undetect},
        {"while sliding", true, false, {60, 300}, {}, TapState::undetect},
        {"before the screen's layout", false, true, {60, 300}, {}, TapState::longTap},
        {"in the tolerated area", true, true, {60, 150}, {}, TapState::longTap},
        {"on the navigation bar", true, true, {60, 60}, {}, TapState::longTap},
    };
    for (const Case& c : cases) {
        SliderTestScreen screen;
        // A process-wide setting, reset at the end of each case.
        ToleranceFrame::set({0, 100, 390, 100});
        screen.model->navigationBar = navigationBar;
        if (c.screenLaidOut)
            screen.screenDidLayout();
        auto finger = screen.fingers.begin({195, 760});
        screen.fingers.move(finger, {195, c.hold ? 640.0 : 700.0});
        screen.fingers.begin(c.second);
        // The touch-down set, second finger included, goes to the receiver directly.
        screen.receiver->onTap(screen.fingers.touchesDown());
        EXPECT_EQ(screen.model->warnings, c.warnings) << c.what;
        EXPECT_EQ(screen.slider->tapState(), c.state) << c.what;
        // Cleared so the next case and later tests start without a tolerated area.
        ToleranceFrame::set({});
    }
}

TEST(SliderControlViewTest, ControlActionsStopAndEndTheControl)
{
    SliderTestScreen screen;
    using Control = IOperatingViewModel::ControlAction;
    // Going inactive sends a single false tap.
    screen.model->controls.send(Control::setActive{false});
    EXPECT_EQ(screen.slide().taps, Taps{false});

    screen.model->controls.send(Control::didLayoutSubviews{});
    EXPECT_TRUE(screen.slider->canDetectOverride());
    screen.model->controls.send(Control::willDisappear{});
    EXPECT_FALSE(screen.slider->canDetectOverride());
    EXPECT_TRUE(screen.defaults->boolean(rawValue(UserDefaultsKey::notShowFirstOperate)));
    // willDisappear also marks the first operation done and stops the waiting-circle timer.
    EXPECT_FALSE(screen.slider->operateAnimation()->beforeAnimationTimer->isValid());
    // Every subscription ended: touches no longer reach the control.
    screen.fingers.begin({195, 760});
    EXPECT_EQ(screen.slide().taps, Taps{false});
}

TEST(SliderControlViewTest, HoldingWithTheFrameworksSlideModelWritesPointsUntilLifted)
{
    testing_support::ServiceRig rig;
    // The display id is set to the operate screen before the model is built.
    rig.displayData->updateDisplayId(RequiredDisplayId::OPERATE);
    auto slide = std::make_shared<SlideViewModel>(rig.sendingData, rig.sdkStateData, rig.displayData, rig.willArbitrateData,
                                                  rig.vibrateControl);
    SliderTestScreen screen(slide, &rig.time);
    auto finger = screen.fingers.begin({195, 760});
    screen.fingers.move(finger, {195, 640});
    rig.time.advance(0.1);
    ASSERT_FALSE(rig.sendingData->written.empty());
    // After 0.1 s of holding, the last written operation has a non-zero x.
    EXPECT_NE(rig.sendingData->operation().x, 0u);
    screen.fingers.end(finger);
    // Lifting the finger writes an all-zero operation.
    EXPECT_EQ(rig.sendingData->operation().x, 0u);
    EXPECT_EQ(rig.sendingData->operation().y, 0u);
}

TEST(SliderControlViewTest, ALetGoHoldStaysReleasedUntilTheFingerPressesAgain)
{
    testing_support::ServiceRig rig;
    rig.displayData->updateDisplayId(RequiredDisplayId::OPERATE);
    auto slide = std::make_shared<SlideViewModel>(rig.sendingData, rig.sdkStateData, rig.displayData, rig.willArbitrateData,
                                                  rig.vibrateControl);
    SliderTestScreen screen(slide, &rig.time);
    auto finger = screen.fingers.begin({195, 760});
    screen.fingers.move(finger, {195, 640});
    rig.time.advance(0.1);
    ASSERT_NE(rig.sendingData->operation().x, 0u);

    // What the operating screen sends when the link's session ends.
    screen.model->controls.send(IOperatingViewModel::ControlAction::setActive{false});
    // Deactivation zeroes the operation even though the finger is still down.
    EXPECT_EQ(rig.sendingData->operation().x, 0u);
    EXPECT_EQ(rig.sendingData->operation().y, 0u);

    // A new session while the finger stays down: still released.
    rig.sendingData->written.clear();
    // Moving out of the target and back while still down is not a new press; only lifting and
    // pressing again restarts the hold.
    screen.fingers.move(finger, {190, 630});
    rig.time.advance(0.3);
    screen.fingers.move(finger, {195, 640});
    rig.time.advance(0.3);
    for (const auto& frame : rig.sendingData->written) {
        EXPECT_EQ(frame.x, 0u);
        EXPECT_EQ(frame.y, 0u);
    }
    EXPECT_EQ(rig.sendingData->operation().x, 0u);

    screen.fingers.end(finger);
    finger = screen.fingers.begin({195, 760});
    screen.fingers.move(finger, {195, 640});
    rig.time.advance(0.1);
    EXPECT_NE(rig.sendingData->operation().x, 0u);
    screen.fingers.end(finger);
}

// The hold under stalls, with the send thread's 50 ms cycle: a main loop stuck alone while the send
// thread runs on time ends the hold within three cycles, and the slider then shows it as over; the
// whole process held up (the send thread late as well) ends none.
TEST(SliderControlViewTest, OnlyAMainLoopStuckAloneEndsAHoldAndTheSliderThenShowsItOver)
{
    using Stall = std::function<void(foundation::VirtualTime&)>;
    const struct {
        const char* stall;
        Stall run;
        bool holdLasts;
    } rows[] = {
        {"main loop stuck for 2 s", [](foundation::VirtualTime& time) { time.advanceWhileBlocked(time.mainLoop(), 2.0); }, false},
        {"whole process paused for 0.25 s", [](foundation::VirtualTime& time) { time.pause(0.25); }, true},
        {"whole process paused 0.2 s at a time for 2 s, the send thread running first after each",
         [](foundation::VirtualTime& time) {
             for (int i = 0; i < 10; ++i) {
                 time.pause(0.2);
                 time.advanceWhileBlocked(time.mainLoop(), 0);
             }
         },
         true},
    };
    // Counts held frames, those with any non-zero axis, in sent[from, to).
    const auto heldFrames = [](const std::vector<SmpOperation>& sent, size_t from, size_t to) {
        return std::count_if(sent.begin() + static_cast<std::ptrdiff_t>(from), sent.begin() + static_cast<std::ptrdiff_t>(to),
                             [](const SmpOperation& frame) { return frame.x != 0 || frame.y != 0; });
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stall);
        testing_support::ServiceRig rig;
        rig.displayData->updateDisplayId(RequiredDisplayId::OPERATE);
        auto slide = std::make_shared<SlideViewModel>(rig.sendingData, rig.sdkStateData, rig.displayData, rig.willArbitrateData,
                                                      rig.vibrateControl);
        SliderTestScreen screen(slide, &rig.time);
        auto coder = std::make_shared<DataCoder>(rig.sendingData, rig.willArbitrateData, rig.detectService, rig.cautionData,
                                                 rig.displayData);
        auto sendLoop = rig.time.makeLoop("send");
        // The send loop calls encode every 50 ms, and each call appends to sent.
        auto cycle = sendLoop->scheduleTimer(0.05, true, [coder](foundation::Timer&) { coder->encode(); });
        auto finger = screen.fingers.begin({195, 760});
        screen.fingers.move(finger, {195, 640});
        rig.time.advance(0.5);
        const auto& sent = rig.sendingData->sent;
        ASSERT_FALSE(sent.empty());
        // Before any stall, every frame sent since the hold began must be held.
        ASSERT_EQ(heldFrames(sent, 0, sent.size()), static_cast<std::ptrdiff_t>(sent.size())) << "every frame since the hold began";

        // These indexes bracket the frames sent during the stall and those sent after it.
        const size_t stalled = sent.size();
        row.run(rig.time);
        const size_t resumed = sent.size();
        rig.time.advance(0.5);
        const auto heldDuring = heldFrames(sent, stalled, resumed);
        const auto heldAfter = heldFrames(sent, resumed, sent.size());
        if (row.holdLasts) {
            EXPECT_EQ(heldDuring, static_cast<std::ptrdiff_t>(resumed - stalled));
            EXPECT_EQ(heldAfter, static_cast<std::ptrdiff_t>(sent.size() - resumed));
            EXPECT_EQ(screen.slider->tapState(), TapState::longTap) << "the slider still shows the hold";
        } else {
            // The stuck-main-loop row allows at most three held frames, the send cycles before the
            // hold ends.
            EXPECT_LE(heldDuring, 3);
            EXPECT_EQ(heldAfter, 0) << "the finger never lifted: that hold is over";
            EXPECT_EQ(screen.slider->tapState(), TapState::undetect) << "the slider shows the hold as over";
            // 734.04 is the knob's resting top.
            EXPECT_NEAR(screen.slider->outlets().slideButton->frame().minY(), 734.04, 1e-6) << "the knob is back at rest";
        }
        // The repeating send timer is stopped and the finger lifted before the next row starts.
        cycle->invalidate();
        screen.fingers.end(finger);
    }
}

TEST(SliderControlViewTest, TheTutorialPlaysByItselfAndIgnoresLayoutPassesAndTouches)
{
    SliderTestScreen screen;
    auto& slider = *screen.slider;
    slider.startTutorialAnimation();
    const ui::Rect knob = slider.outlets().slideButton->frame();
    // (844 - 75.96) x 0.42 = 322.5768 for the knob's top, and (844 - 75.96) x 0.14 = 107.5256 for
    // the hold button's.
    EXPECT_NEAR(knob.minY(), (844 - 75.96) * 0.42, 1e-9);
    EXPECT_NEAR(slider.outlets().holdButton->frame().minY(), (844 - 75.96) * 0.14, 1e-9);
    screen.layoutAgain();
    // A layout pass leaves the tutorial's knob where it was.
    EXPECT_EQ(slider.outlets().slideButton->frame(), knob);

    struct Step {
        double at; // seconds since the start
        bool arrowsHidden;
    };
    double now = 0;
    for (const Step& step : {Step{0.6, false}, Step{0.8, true}, Step{3.4, true}, Step{3.7, false}}) {
        // Steps give absolute times, so the clock moves by the gap since the previous step.
        screen.time.advance(step.at - now);
        screen.time.runUntilIdle();
        now = step.at;
        EXPECT_EQ(slider.outlets().arrow1->isHidden(), step.arrowsHidden) << step.at;
    }
    // By 3.7 s the hand image is hidden, and a touch after that records no taps.
    EXPECT_TRUE(slider.handImage()->isHidden());
    screen.fingers.begin({195, 760});
    EXPECT_TRUE(screen.slide().taps.empty());
}

TEST(SliderControlViewTest, TheHoldingLookMatchesItsPicture)
{
    SliderTestScreen screen;
    // A fixed background, so the render can be compared with the stored picture.
    screen.window->setBackgroundColor(ui::Color::rgb255(0xF2, 0xF4, 0xF8));
    auto finger = screen.fingers.begin({195, 760});
    screen.fingers.move(finger, {195, 640});
    // Half a second into the hold, then pending work runs, so the render at the clock's current
    // time is the same frame on every run.
    screen.time.advance(0.5);
    screen.time.runUntilIdle();
    EXPECT_TRUE(uitest::matchesGolden(ui::LayerRenderer(screen.time.now()).renderView(*screen.window, 1), "slider-holding"));
}

} // namespace
} // namespace operating_testing
