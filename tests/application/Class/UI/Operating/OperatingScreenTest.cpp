/*
 * Tests the operating screen shown by the transition manager over the framework's fakes. The
 * fixture keeps the screen and its view model, and report pushes operate info into the vehicle
 * state and settles, so each check sees the screen after an update. forEachLayout rebuilds the
 * screen alone for three screen sizes and both directions; ScreenSizeKept puts the screen size
 * back afterwards. Tests check constraint priorities, button states, control actions, pop-ups,
 * that views do not overlap, a golden picture under a held touch, and that frames repainted only
 * where damaged match a whole drawing.
 */
#include "OperatingActionTexts.h"

#include "application/ScreenFramework/ApplicationTest.h"

#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Operating/View/DriveProgress/DriveProgressView.h"
#include "Class/UI/Operating/View/OperatingViewController.h"
#include "Class/UI/Operating/View/Slider/SliderControlView.h"
#include "Class/UI/Operating/View/Sonar/ClearSonerDetectionView.h"

#include "Internal/Model/IInternalVehicleStateData.h"
#include "platform/ui/GoldenImage.h"
#include "ui/Button.h"
#include "ui/DamageTracker.h"
#include "ui/FramePainter.h"
#include "ui/Label.h"
#include "ui/LayerRenderer.h"
#include "ui/LayoutConstraint.h"
#include "ui/NavigationController.h"
#include "ui/ScreenMetrics.h"
#include "ui/StoryboardRegistry.h"
#include "ui/TextLayout.h"
#include "ui/TouchDriver.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <functional>

namespace operating_testing {
namespace {

using namespace tolvane;
using namespace tolvane::app;
using Texts = std::vector<std::string>;

// The application over the framework's fakes, with the operating screen shown on its stack.
class OperatingScreenTest : public screen_testing::ApplicationTest {
protected:
    OperatingScreenTest()
    {
        // Cleared before showing the screen and again in the destructor, so no test starts with it
        // set or leaves it set.
        store->setInterrupted(false);
        showStack();
        transitionManager->showOperating();
        settle();
        // screen stays null if something else is on top; each test asserts it before use.
        // shared_from_this needs the screen to be owned by a shared_ptr, which the stack gives it.
        if (auto* top = dynamic_cast<OperatingViewController*>(stack->topViewController()))
            screen = std::static_pointer_cast<OperatingViewController>(top->shared_from_this());
        model = screen ? screen->viewModel : nullptr;
    }
    ~OperatingScreenTest() override { store->setInterrupted(false); }

    IInternalVehicleStateData& vehicle() const
    {
        // The vehicle state is resolved through its public interface and cast to the internal one
        // that has the update methods; a reference dynamic_cast throws if the type differs.
        return dynamic_cast<IInternalVehicleStateData&>(*di::Container::defaultContainer().resolve<IVehicleStateData>());
    }
    void report(OperateDirection direction, int64_t remain, OperateReq finish = OperateReq::HIDDEN)
    {
        // Interrupt and direction switch are always enabled here; only the direction, the
        // remaining distance and the finish request change between calls.
        vehicle().updateOperateInfo({.operateDirection = direction, .remainDistance = remain, .operateInterruptReq = OperateReq::ENABLE,
                                     .operateFinishReq = finish, .operateDirectionSwitchReq = OperateReq::ENABLE});
        settle();
    }

    // Runs `check` on the screen built anew for each screen size the layout tests use, alone on a
    // stack in a window of that size, once driving forward and once backward `remain` centimetres.
    void forEachLayout(int64_t remain, const std::function<void(OperatingViewController&, ui::Size, OperateDirection)>& check)
    {
        // Three sizes times two directions give six builds of the screen.
        for (const ui::Size size : {ui::Size{375, 667}, ui::Size{390, 844}, ui::Size{428, 926}}) {
            for (const OperateDirection direction : {OperateDirection::FORWARD_RIGHT, OperateDirection::BACKWARD_LEFT}) {
                SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " " << static_cast<int>(direction));
                // Screen metrics and the window frame are both set before the screen is built, so
                // its layout reads the new size.
                ui::ScreenMetrics::shared().setScreenSize(size);
                window->setFrame({{}, size});
                auto sized = std::dynamic_pointer_cast<OperatingViewController>(
                    ui::StoryboardRegistry::shared().instantiateInitialViewController("Operating"));
                ASSERT_TRUE(sized);
                // The stack from the constructor is replaced, leaving the fresh screen alone in
                // the window.
                stack = std::make_shared<BaseUINavigationController>(sized);
                window->setRootViewController(stack);
                settle();
                // Finish enabled, so each layout is checked with the end-halfway state on.
                report(direction, remain, OperateReq::ENABLE);
                check(*sized, size, direction);
            }
        }
    }

    std::shared_ptr<OperatingViewController> screen;
    std::shared_ptr<IOperatingViewModel> model;

private:
    struct ScreenSizeKept {
        // Captured when the fixture is built; the destructor puts it back after forEachLayout has
        // changed it.
        ui::Size saved = ui::ScreenMetrics::shared().mainBounds().size;
        ~ScreenSizeKept() { ui::ScreenMetrics::shared().setScreenSize(saved); }
    } screenSizeKept_;
};


TEST_F(OperatingScreenTest, TheDriveDirectionPlacesTheProgressAndNamesTheDirection)
{
    ASSERT_TRUE(screen);
    struct Case {
        OperateDirection direction;
        // The two alignment constraints' priorities decide which one wins: 750 over 250.
        float forwardPriority;
        float backwardPriority;
        const char* label;
        double top;
    };
    // Backward places the progress view at y 236 and forward at y 96.
    for (const Case& c : {Case{OperateDirection::BACKWARD_LEFT, 250, 750, "Backward", 236}, Case{OperateDirection::FORWARD_RIGHT, 750, 250, "Forward", 96}}) {
        report(c.direction, 50);
        EXPECT_EQ(screen->outlets.driveProgressViewAlignConstraintOnDriveForward->priority, c.forwardPriority);
        EXPECT_EQ(screen->outlets.driveProgressViewAlignConstraintOnDriveBackward->priority, c.backwardPriority);
        EXPECT_EQ(screen->outlets.frontBackLabel->text(), std::optional<std::string>(c.label));
        EXPECT_EQ(screen->outlets.driveProgressView->frame().minY(), c.top);
    }
}

TEST_F(OperatingScreenTest, TheEndHalfwayAndInterruptButtonsStayHiddenButFollowTheirEnabledState)
{
    ASSERT_TRUE(screen);
    // Hidden whether enabled or not: ENABLE enables the end-halfway button and DISABLE disables
    // it.
    report(OperateDirection::FORWARD, 50, OperateReq::ENABLE);
    EXPECT_TRUE(screen->outlets.endHalfwayButton->isHidden());
    EXPECT_TRUE(screen->outlets.endHalfwayButton->isEnabled());
    report(OperateDirection::FORWARD, 50, OperateReq::DISABLE);
    EXPECT_FALSE(screen->outlets.endHalfwayButton->isEnabled());
    EXPECT_TRUE(screen->outlets.interruptButton->isHidden());
    // Forward: only the button that changes to backward.
    EXPECT_TRUE(screen->outlets.directionChangeForwardButton->isHidden());
    EXPECT_FALSE(screen->outlets.directionChangeBackwardButton->isHidden());
    EXPECT_TRUE(screen->outlets.powerOffButtonHintView->isHidden());
}

TEST_F(OperatingScreenTest, PresentingAnythingDeactivatesTheHoldControl)
{
    ASSERT_TRUE(screen);
    TextRecorder<ControlAction> controls{model->controlAction()};
    screen->present(std::make_shared<CustomAlertController>("Anything", std::nullopt, CustomAlertControlerStyle::alert), false);
    settle();
    // The first control action after anything is presented switches the hold control off.
    EXPECT_EQ(controls.take().front(), "setActive(false)");
    EXPECT_FALSE(model->presentedPopup());
}

TEST_F(OperatingScreenTest, ASettingsRoundTripShowsTheScreenAgainOnce)
{
    ASSERT_TRUE(screen);
    TextRecorder<ControlAction> controls{model->controlAction()};
    screen->tapNavigationButtonSetting();
    settle();
    ASSERT_TRUE(screen->presentedViewController());
    screen->presentedViewController()->dismiss(false);
    settle();
    const Texts texts = controls.take();
    // Exactly one progress reset and one willDisappear after going to Settings and back, so the
    // return does not show the screen twice.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "setProgress(0, 0)"), 1) << ::testing::PrintToString(texts);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "willDisappear"), 1) << ::testing::PrintToString(texts);
}

TEST_F(OperatingScreenTest, TheExitButtonInterruptsTheOperation)
{
    ASSERT_TRUE(screen);
    screen->tapNavigationButtonExit();
    ASSERT_FALSE(userOperations->operations.empty());
    // Exit sends an interrupt request as the last user operation and sets the store's interrupted
    // flag.
    EXPECT_TRUE(std::holds_alternative<UserOperationKind::REQ_INTERRUPT_OPERATE>(userOperations->operations.back().value));
    EXPECT_TRUE(store->isInterrupted());
}

TEST_F(OperatingScreenTest, TheEndHalfwayPopupOffersCancelThenExit)
{
    ASSERT_TRUE(screen);
    model->didRequestEndHalfway();
    settle();
    auto* alert = dynamic_cast<CustomAlertController*>(screen->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->titleLabel().text(), std::optional<std::string>("Exit Tolvane?"));
    // Leaving the screen takes its own pop-up with it.
    screen->willMoveToParent(nullptr);
    settle();
    EXPECT_FALSE(screen->presentedViewController());
}

// Every view without subviews under `view`, `except` and its subviews left out: all a screen part
// can show, shown or hidden now.
void collectLeaves(const ui::View& view, const ui::View* except, std::vector<const ui::View*>& leaves)
{
    // The excepted view is cut off together with its whole subtree.
    if (&view == except)
        return;
    // For A with children B, a leaf, and C, which holds D, the leaves are B and D.
    if (view.subviews().empty())
        leaves.push_back(&view);
    for (const auto& subview : view.subviews())
        collectLeaves(*subview, except, leaves);
}

TEST_F(OperatingScreenTest, TheMovingObjectBannerCoversNothingTheSonarAndTheControlsBesideItShow)
{
    // 42 is just a remaining distance to show; the check runs for every size and direction.
    forEachLayout(42, [this](OperatingViewController& shown, ui::Size size, OperateDirection) {
        // A moving object on the front left shows the banner.
        vehicle().updateObstacleInfo({.moves = std::vector<MovesPosition>{MovesPosition::FRONT_LEFT}});
        settle();
        const auto& banner = *shown.outlets.clearSonerDetectionView->outlets().movingObjectsDetectionLabel;
        ASSERT_FALSE(banner.isHidden());
        // Converting to a null view gives window coordinates, so frames from different parents can
        // be compared.
        const ui::Rect bannerFrame = banner.convert(banner.bounds(), nullptr);
        EXPECT_GE(bannerFrame.minX(), 0);
        EXPECT_LE(bannerFrame.maxX(), size.width);

        const auto& outlets = shown.outlets;
        // The car, every bar and every side's frame; the trajectories and distances; the buttons
        // and titles round the sonar.
        std::vector<const ui::View*> neighbours;
        collectLeaves(*outlets.clearSonerDetectionView, &banner, neighbours);
        collectLeaves(*outlets.driveProgressView, nullptr, neighbours);
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
                 outlets.titleLabel, outlets.frontBackLabel, outlets.directionChangeForwardButton, outlets.directionChangeBackwardButton,
                 outlets.endHalfwayButton, outlets.interruptButton})
            collectLeaves(*view, nullptr, neighbours);
        // More than 50 leaves shows that the walk found the views it is meant to check.
        ASSERT_GT(neighbours.size(), 50u);
        for (const ui::View* view : neighbours) {
            const ui::Rect frame = view->convert(view->bounds(), nullptr);
            EXPECT_FALSE(frame.intersects(bannerFrame)) << frame.minX() << "," << frame.minY() << " " << frame.width() << "x" << frame.height();
        }
    });
}

TEST_F(OperatingScreenTest, TheRemainingDistanceKeepsClearOfTheSonarsSideFrameAndOfTheScreensEdge)
{
    // A remaining distance of 123 is shown as "12.3 m".
    forEachLayout(123, [](OperatingViewController& shown, ui::Size size, OperateDirection direction) {
        const auto& progress = shown.outlets.driveProgressView->outlets();
        // The label that shows the distance depends on the direction.
        const auto& label = direction == OperateDirection::FORWARD_RIGHT ? *progress.remainingDistanceFrontLabel : *progress.remainingDistanceBackLabel;
        ASSERT_EQ(label.text(), std::optional<std::string>("12.3 m approx. \nremaining"));
        const ui::Rect frame = label.convert(label.bounds(), nullptr);
        // Measures the text as laid out in the label's width, so widest is the longest line rather
        // than the label's width.
        const ui::TextLayout text(*label.text(), label.font(), frame.width(), label.numberOfLines());
        const double widest = text.size().width;
        const auto& sideFrame = *shown.outlets.clearSonerDetectionView->outlets().rightObstacleDetectionBarViewCollection.front();
        const ui::Rect rightFrame = sideFrame.convert(sideFrame.bounds(), nullptr);
        // The text is centred in the label, so its edges are at midX ± widest/2; the left edge
        // must be 12 points past the right side frame, the right edge 8 points short of the
        // screen's edge.
        EXPECT_GE(frame.midX() - widest / 2, rightFrame.maxX() + 12) << "the text keeps 12 points from the side's frame";
        EXPECT_LE(frame.midX() + widest / 2, size.width - 8) << "and 8 from the screen's edge";
        EXPECT_LE(text.size().height, frame.height()) << "every line fits";
    });
}

TEST_F(OperatingScreenTest, HoldingForwardWithTwoObstaclesMatchesItsPicture)
{
    ASSERT_TRUE(screen);
    report(OperateDirection::FORWARD, 123);
    vehicle().updateObstacleInfo({.obstacles = std::map<ObstaclePosition, ObstacleDistance>{
                                      {ObstaclePosition::FRONT_LEFT_CENTER, ObstacleDistance::MIDDLE},
                                      {ObstaclePosition::FRONT_RIGHT, ObstacleDistance::SHORT}}});
    ui::TouchDriver fingers(*window);
    // A drag from y 760 up to y 640 holds the slider forward while the picture is taken.
    auto finger = fingers.begin({195, 760});
    fingers.move(finger, {195, 640});
    // Half a second and an idle run let the animations and the model settle before rendering.
    time.advance(0.5);
    time.runUntilIdle();
    EXPECT_EQ(screen->outlets.driveProgressView->outlets().remainingDistanceFrontLabel->text(),
              std::optional<std::string>("12.3 m approx. \nremaining"));
    EXPECT_TRUE(uitest::matchesGolden(ui::LayerRenderer(time.now()).renderView(*window, 1), "operating-forward-held"));
    fingers.cancelAll(); // a touch still down keeps the slider's touch area, which keeps its last touches
}

// The window's picture as the window host keeps it: each frame paints again only where the tree
// changed since the last.
class RepaintedPicture {
public:
    // Starts magenta, so any pixel that was never repainted stands out against a whole drawing.
    explicit RepaintedPicture(const ui::Window& window) : window_(window) { picture_.fill(Qt::magenta); }

    const QImage& paint(double now)
    {
        // The damage since the previous call; everything painted is clipped to it, so pixels
        // outside it keep what was drawn before.
        const QRegion damage = tracker_.advance(window_.layer(), now).damage;
        QPainter painter(&picture_);
        painter.setClipRegion(damage);
        frames_.paint(painter, window_.layer(), now);
        return picture_;
    }

    // The frame at `now` drawn whole, with nothing kept.
    QImage straight(double now) const
    {
        // The same 390 x 844 RGB32 size as the kept picture, drawn by a new painter that has no
        // state from earlier frames.
        QImage image(390, 844, QImage::Format_RGB32);
        QPainter painter(&image);
        ui::FramePainter fresh;
        fresh.paint(painter, window_.layer(), now);
        return image;
    }

private:
    const ui::Window& window_;
    QImage picture_{390, 844, QImage::Format_RGB32};
    // Keeps the tree as it was at the last frame, so that each advance gives only what changed.
    ui::DamageTracker tracker_;
    ui::FramePainter frames_;
};

// Where two pictures differ by more than rounding, and by how much at most.
struct Difference {
    QRect where;
    // The largest difference in any one channel, counting differences of 1 that are not added to
    // where.
    int most = 0;
};

Difference differenceBetween(const QImage& a, const QImage& b)
{
    Difference difference;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // The largest of the three channel differences at one pixel; (10,20,30) against
            // (11,20,33) gives 3.
            const int most = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                       std::abs(qBlue(p[x]) - qBlue(q[x]))});
            // A difference of 1 is allowed as rounding; anything larger adds the pixel to the
            // bounding rectangle.
            if (most > 1)
                difference.where |= QRect(x, y, 1, 1);
            difference.most = std::max(difference.most, most);
        }
    }
    return difference;
}

// At rest the pulse round the knob and the arrows over it fade in turn, each arrow out to nothing
// and back: painted only where they changed, three seconds of frames show what a whole drawing does.
TEST_F(OperatingScreenTest, FramesRepaintedWhereTheyChangedShowWhatAWholeDrawingShows)
{
    ASSERT_TRUE(screen);
    RepaintedPicture picture(*window);
    // The first paint fills the picture before any frame is compared.
    picture.paint(time.now());
    // 180 frames at 1/60 s each cover three seconds, enough for the fades described above to run
    // through.
    for (int frame = 0; frame < 180; ++frame) {
        time.advance(1.0 / 60);
        time.runUntilIdle();
        const Difference difference = differenceBetween(picture.paint(time.now()), picture.straight(time.now()));
        // Fatal, so the test stops at the first frame that differs and reports where it differs
        // and by how much.
        ASSERT_TRUE(difference.where.isEmpty()) << "frame " << frame << ": up to " << difference.most << " levels in "
                                                << difference.where.x() << "," << difference.where.y() << " "
                                                << difference.where.width() << "x" << difference.where.height();
    }
}

} // namespace
} // namespace operating_testing
