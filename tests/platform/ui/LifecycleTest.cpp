/*
 * Checks the order in which view controller lifecycle callbacks arrive during navigation pushes
 * and pops, modal presentation, custom transitions and child containment, with each Screen
 * appending "Name.callback" to a shared Log. The fixture runs on a VirtualTime main loop, so a
 * transition's "will" calls happen at once and its "did" calls only when the test advances the
 * clock or drains the loop. FadeTransition supplies a presentation controller and an animator, to
 * check that a custom style leaves the presenter on screen and that a dismissal that does not
 * complete keeps the presented screen.
 */
#include "foundation/VirtualTime.h"
#include "ui/IViewControllerAnimatedTransitioning.h"
#include "ui/Layer.h"
#include "ui/IViewControllerTransitioningDelegate.h"
#include "ui/NavigationController.h"
#include "ui/PresentationController.h"
#include "ui/TransitionContext.h"
#include "ui/View.h"
#include "ui/ViewAnimation.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class Screen : public ui::ViewController {
public:
    Screen(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool) override { note("viewWillAppear"); }
    void viewDidAppear(bool) override { note("viewDidAppear"); }
    void viewWillDisappear(bool) override { note("viewWillDisappear"); }
    void viewDidDisappear(bool) override { note("viewDidDisappear"); }
    // A null parent is logged with "(nil)" so that leaving a parent can be told apart from joining
    // one.
    void willMoveToParent(ui::ViewController* parent) override { note(parent ? "willMoveToParent" : "willMoveToParent(nil)"); }
    void didMoveToParent(ui::ViewController* parent) override { note(parent ? "didMoveToParent" : "didMoveToParent(nil)"); }

private:
    void note(const std::string& what) { log_.push_back(name_ + "." + what); }
    Log& log_;
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
protected:
    foundation::VirtualTime time;
    Log log;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    std::shared_ptr<Screen> a = std::make_shared<Screen>(log, "A");
    std::shared_ptr<Screen> b = std::make_shared<Screen>(log, "B");
    std::shared_ptr<Screen> c = std::make_shared<Screen>(log, "C");

    // Creates the main loop before any test body schedules work on it.
    void SetUp() override { time.mainLoop(); }

    // Puts a stack rooted at a in the window, runs the loop until idle and clears the log, so a
    // test sees only the callbacks caused by its own actions.
    std::shared_ptr<ui::NavigationController> showStack()
    {
        auto navigation = std::make_shared<ui::NavigationController>(a);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        time.runUntilIdle();
        log.clear();
        return navigation;
    }
};

TEST_F(LifecycleTest, StackShownInTheWindowMakesItsRootAppear)
{
    auto navigation = std::make_shared<ui::NavigationController>(a);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    // A joins the stack before its view loads, and the appearance calls arrive at once, without
    // running the loop.
    EXPECT_EQ(log, (Log{"A.willMoveToParent", "A.didMoveToParent", "A.viewDidLoad", "A.viewWillAppear", "A.viewDidAppear"}));
    EXPECT_EQ(a->navigationController(), navigation.get());
}

TEST_F(LifecycleTest, PushAndPopCallTheCoveredAndTheNewScreenInOrder)
{
    struct Case {
        bool animated;
        double settle;
    };
    // The animated run waits the stack's transition duration and the plain run advances by zero;
    // both expect the same order, and in both the "did" calls wait until the loop runs.
    for (const auto& run : {Case{true, ui::NavigationController::transitionDuration}, Case{false, 0.0}}) {
        auto navigation = showStack();
        // This local b shadows the fixture's b, so each run pushes a fresh screen onto a fresh
        // stack.
        auto b = std::make_shared<Screen>(log, "B");
        navigation->pushViewController(b, run.animated);
        EXPECT_EQ(log, (Log{"B.willMoveToParent", "B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"})) << run.animated;
        log.clear();
        time.advance(run.settle);
        time.runUntilIdle();
        EXPECT_EQ(log, (Log{"A.viewDidDisappear", "B.viewDidAppear", "B.didMoveToParent"})) << run.animated;
        log.clear();

        // popViewController returns the screen it removed.
        EXPECT_EQ(navigation->popViewController(run.animated), b);
        EXPECT_EQ(log, (Log{"B.willMoveToParent(nil)", "B.viewWillDisappear", "A.viewWillAppear"})) << run.animated;
        log.clear();
        time.advance(run.settle);
        time.runUntilIdle();
        EXPECT_EQ(log, (Log{"B.viewDidDisappear", "A.viewDidAppear", "B.didMoveToParent(nil)"})) << run.animated;
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        log.clear();
    }
}

TEST_F(LifecycleTest, PopToRootSkipsTheScreensInBetween)
{
    auto navigation = showStack();
    navigation->setViewControllers({a, b, c}, false);
    time.runUntilIdle();
    log.clear();

    const auto popped = navigation->popToRootViewController(false);
    time.runUntilIdle();
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ui::ViewController>>{b, c}));
    // B was never visible, so it gets only the parent-move calls, while C, the top screen,
    // disappears as A reappears.
    EXPECT_EQ(log, (Log{"B.willMoveToParent(nil)", "C.willMoveToParent(nil)", "B.didMoveToParent(nil)", "C.viewWillDisappear",
                        "A.viewWillAppear", "C.viewDidDisappear", "A.viewDidAppear", "C.didMoveToParent(nil)"}));
    EXPECT_EQ(navigation->topViewController(), a.get());
    // With only the root left, popping returns null and leaves the stack unchanged.
    EXPECT_EQ(navigation->popViewController(false), nullptr) << "the root stays";
}

TEST_F(LifecycleTest, FullScreenPresentationHidesThePresenterAndBringsItBack)
{
    window->setRootViewController(a);
    window->makeKeyAndVisible();
    log.clear();
    Log done;
    a->present(b, true, [&] { done.push_back("presented"); });
    EXPECT_EQ(log, (Log{"A.viewWillDisappear", "B.viewDidLoad", "B.viewWillAppear"}));
    EXPECT_EQ(a->presentedViewController(), b.get());
    EXPECT_EQ(b->presentingViewController(), a.get());
    log.clear();
    // After 0.3 s B has appeared before A's disappearance completes, the completion block has run,
    // and A's view has been taken out of the window.
    time.advance(0.3);
    EXPECT_EQ(log, (Log{"B.viewDidAppear", "A.viewDidDisappear"}));
    EXPECT_EQ(done, (Log{"presented"}));
    EXPECT_EQ(a->view().window(), nullptr) << "the presenter's view leaves the window";
    log.clear();

    // A non-animated dismissal makes the "will" calls at once; the "did" calls and the completion
    // come when the loop runs.
    b->dismiss(false, [&] { done.push_back("dismissed"); });
    EXPECT_EQ(log, (Log{"B.viewWillDisappear", "A.viewWillAppear"}));
    time.runUntilIdle();
    EXPECT_EQ(log, (Log{"B.viewWillDisappear", "A.viewWillAppear", "A.viewDidAppear", "B.viewDidDisappear"}));
    EXPECT_EQ(done, (Log{"presented", "dismissed"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(a->view().window(), window.get());
}

// Fades the presented view, and records what the platform asked it.
class FadeTransition : public ui::IViewControllerTransitioningDelegate, public ui::IViewControllerAnimatedTransitioning {
public:
    // Holds the log by reference; the test's log must outlive this object.
    explicit FadeTransition(Log& log) : log_(log) {}
    // A presentation controller that logs when a presentation begins and whether a dismissal
    // completed.
    class Chrome : public ui::PresentationController {
    public:
        Chrome(ui::ViewController& presented, ui::ViewController* presenting, Log& log) : PresentationController(presented, presenting), log_(log) {}
        void presentationTransitionWillBegin() override { log_.push_back("willBegin"); }
        void dismissalTransitionDidEnd(bool completed) override { log_.push_back(completed ? "dismissed" : "kept"); }

    private:
        Log& log_;
    };
    std::shared_ptr<ui::PresentationController> presentationController(ui::ViewController& presented, ui::ViewController* presenting,
                                                                       ui::ViewController&) override
    {
        return std::make_shared<Chrome>(presented, presenting, log_);
    }
    std::shared_ptr<ui::IViewControllerAnimatedTransitioning> animationControllerForPresented(ui::ViewController&, ui::ViewController&,
                                                                                              ui::ViewController&) override
    {
        // The aliasing constructor with an empty owner gives a pointer that does not own this
        // object; the test's shared_ptr keeps it alive.
        return std::shared_ptr<ui::IViewControllerAnimatedTransitioning>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<ui::IViewControllerAnimatedTransitioning> animationControllerForDismissed(ui::ViewController&) override
    {
        return std::shared_ptr<ui::IViewControllerAnimatedTransitioning>(std::shared_ptr<void>(), this);
    }
    double transitionDuration(const ui::TransitionContext*) const override { return 0.5; }
    void animateTransition(ui::TransitionContext& context) override
    {
        // Only a presentation has a destination view, so its presence tells presenting apart from
        // dismissing.
        const bool presenting = context.view(ui::TransitionKey::to) != nullptr;
        ui::View* view = context.view(presenting ? ui::TransitionKey::to : ui::TransitionKey::from);
        // When presenting, the new view is added; when dismissing, the outgoing view is added back
        // to the container.
        context.containerView().addSubview(view->shared_from_this());
        // completes is read when the animation ends, not when it starts, so the test's setting
        // before dismiss decides the outcome.
        ui::ViewAnimation::animate(0.5, [view, presenting] { view->setAlpha(presenting ? 1 : 0); },
                                   [&context, this](bool) { context.completeTransition(completes); });
    }
    bool completes = true;

private:
    Log& log_;
};

TEST_F(LifecycleTest, CustomPresentationLeavesThePresenterSilentAndUsesTheDelegate)
{
    window->setRootViewController(a);
    window->makeKeyAndVisible();
    Log chrome;
    auto fade = std::make_shared<FadeTransition>(chrome);
    b->setModalPresentationStyle(ui::ModalPresentationStyle::custom);
    b->setTransitioningDelegate(fade);
    log.clear();

    a->present(b, true);
    time.advance(0.5);
    // A custom presentation gives the presenter no disappearance calls.
    EXPECT_EQ(log, (Log{"B.viewDidLoad", "B.viewWillAppear", "B.viewDidAppear"}));
    EXPECT_EQ(chrome, (Log{"willBegin"}));
    EXPECT_EQ(a->view().window(), window.get()) << "the presenter stays on screen";
    ASSERT_NE(b->presentationController(), nullptr);
    // The presented view sits inside the presentation controller's container view.
    EXPECT_EQ(b->view().superview(), b->presentationController()->containerView());
    log.clear();

    // The animator now reports an uncompleted transition, which the Chrome controller logs as
    // "kept".
    fade->completes = false;
    b->dismiss(true);
    time.advance(0.5);
    EXPECT_EQ(chrome, (Log{"willBegin", "kept"}));
    EXPECT_EQ(a->presentedViewController(), b.get()) << "a dismissal that did not complete keeps the pop-up";

    fade->completes = true;
    log.clear();
    b->dismiss(true);
    time.advance(0.5);
    // Only B gets calls; A receives no appearance calls because it never disappeared.
    EXPECT_EQ(log, (Log{"B.viewWillDisappear", "B.viewDidDisappear"}));
    EXPECT_EQ(chrome.back(), "dismissed");
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(b->view().window(), nullptr);
}

TEST_F(LifecycleTest, PresentingFromAStackPresentsFromItAndTwiceDoesNothing)
{
    auto navigation = showStack();
    // A sits inside a stack, so the presentation goes to the navigation controller, which passes
    // the disappearance on to A.
    a->present(b, false);
    time.runUntilIdle();
    EXPECT_EQ(navigation->presentedViewController(), b.get());
    EXPECT_EQ(b->presentingViewController(), navigation.get());
    EXPECT_EQ(log.front(), "A.viewWillDisappear") << "the stack passes the disappearance to its top screen";
    log.clear();
    // b is still presented, so presenting c does nothing and logs no callbacks.
    a->present(c, false);
    time.runUntilIdle();
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, ChildWhoseViewJoinsAnAppearedParentAppearsAndLeavesWithIt)
{
    window->setRootViewController(a);
    window->makeKeyAndVisible();
    log.clear();
    // Manual containment: addChild logs willMoveToParent, adding the view into the on-screen
    // parent makes B load and appear, and the explicit didMoveToParent ends the sequence.
    a->addChild(b);
    a->view().addSubview(b->viewPointer());
    b->didMoveToParent(a.get());
    EXPECT_EQ(log, (Log{"B.willMoveToParent", "B.viewDidLoad", "B.viewWillAppear", "B.viewDidAppear", "B.didMoveToParent"}));
    log.clear();

    // The reverse order: announce leaving, remove the view so it disappears, then detach.
    b->willMoveToParent(nullptr);
    b->view().removeFromSuperview();
    b->removeFromParent();
    EXPECT_EQ(log, (Log{"B.willMoveToParent(nil)", "B.viewWillDisappear", "B.viewDidDisappear", "B.didMoveToParent(nil)"}));
}

TEST(ViewAnimationTest, ValuesJumpAndTheScreenShowsThemMovingUntilTheCompletion)
{
    foundation::VirtualTime time;
    time.mainLoop();
    auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 10, 10});
    Log done;
    // A 0.2 s delay and a 0.5 s linear animation; the model alpha jumps to 0 straight away.
    ui::ViewAnimation::animate(0.5, 0.2, {.curve = ui::TimingFunction::linear}, [&] { view->setAlpha(0); },
                               [&](bool finished) { done.push_back(finished ? "finished" : "stopped"); });
    EXPECT_DOUBLE_EQ(view->alpha(), 0);
    const double start = time.now();
    EXPECT_DOUBLE_EQ(view->layer().presentationValue(ui::AnimatedProperty::opacity, start + 0.1), 1.0) << "held during the delay";
    // 0.45 s is 0.25 s into the half-second fade from 1 to 0, which gives 0.5.
    EXPECT_DOUBLE_EQ(view->layer().presentationValue(ui::AnimatedProperty::opacity, start + 0.45), 0.5);
    // The completion is due at 0.7 s, the delay plus the duration, so it has not run at 0.69 s.
    time.advance(0.69);
    EXPECT_TRUE(done.empty());
    time.advance(0.01);
    EXPECT_EQ(done, (Log{"finished"}));

    // With zero duration, the completion is deferred to the next turn of the loop instead of
    // running immediately.
    ui::ViewAnimation::animate(0, [&] { view->setAlpha(1); }, [&](bool) { done.push_back("next turn"); });
    EXPECT_EQ(done.size(), 1u);
    time.runUntilIdle();
    EXPECT_EQ(done.back(), "next turn");

    // A repeating, autoreversing animation is still attached after 10 s, well past its 1 s
    // duration.
    ui::ViewAnimation::animate(1.0, 0, {.repeats = true, .autoreverses = true}, [&] { view->setAlpha(0.2); });
    time.advance(10);
    EXPECT_NE(view->layer().animation("opacity"), nullptr) << "a repeating animation stays";
}

} // namespace
