/*
 * Checks how dismissals asked for while a transition of the same presentation is under way are
 * queued behind it. Completions run once each and in order. Presented controllers end disappeared,
 * and a presenter let go mid-slide stays alive until the slide ends. isBeingDismissed holds from
 * request to end. Dismissals asked for from viewWillDisappear as a presentation begins wait for
 * its end. The done vector records completions in order, and advancing virtual time by a second
 * ends any slide.
 */
#include "foundation/VirtualTime.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Dismissals asked for while a transition of the same presentation is under way wait for it.
class RepeatedDismissalTest : public ::testing::Test {
protected:
    // There is no runUntilIdle here, so work queued by showing the window runs with each test's
    // first run of the loop.
    RepeatedDismissalTest()
    {
        time.mainLoop();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }

    foundation::VirtualTime time;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::vector<std::string> done;
};

TEST_F(RepeatedDismissalTest, ADismissalAskedForAgainEndsOnceAndRunsEveryCompletion)
{
    auto outer = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    auto inner = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    root->present(outer, false);
    time.runUntilIdle();
    outer->present(inner, false);
    time.runUntilIdle();

    // All three requests are made before the loop runs. The second inner dismissal joins the
    // first, so its completion follows it. The outer dismissal, which also takes the inner
    // controller, finishes last.
    inner->dismiss(false, [&] { done.push_back("inner"); });
    // The outer dismissal takes whatever the outer stack presents first, the inner one included.
    root->dismiss(false, [&] { done.push_back("outer"); });
    inner->dismiss(false, [&] { done.push_back("inner again"); });
    time.runUntilIdle();

    EXPECT_EQ(done, (std::vector<std::string>{"inner", "inner again", "outer"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(outer->presentedViewController(), nullptr);
}

TEST_F(RepeatedDismissalTest, ADismissalAskedForDuringThePresentationFollowsItsEnd)
{
    auto presented = std::make_shared<ui::ViewController>();
    // An animated presentation with a dismissal queued behind it; running until idle alone cannot
    // end the slide.
    root->present(presented, true, [&] { done.push_back("presented"); });
    root->dismiss(false, [&] { done.push_back("dismissed"); });
    time.runUntilIdle();
    EXPECT_TRUE(done.empty()) << "the presentation is still moving";
    // A second of virtual time ends the slide, so the presentation's completion runs and then the
    // dismissal's.
    time.advance(1.0);
    time.runUntilIdle();
    EXPECT_EQ(done, (std::vector<std::string>{"presented", "dismissed"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(presented->isAppeared());
}

TEST_F(RepeatedDismissalTest, APresenterLetGoWhileItsControllerSlidesAwayLivesUntilTheSlideEnds)
{
    auto presenter = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    window->setRootViewController(presenter);
    presenter->present(std::make_shared<ui::ViewController>(), false);
    time.runUntilIdle();

    // The slide holds the presenter: with the window and the local pointer both let go, it stays
    // alive until the second passes.
    presenter->dismiss(true, [&] { done.push_back("dismissed"); });
    const std::weak_ptr<ui::ViewController> watched = presenter;
    window->setRootViewController(nullptr);
    presenter.reset();
    EXPECT_FALSE(watched.expired()) << "the slide is still moving";
    time.advance(1.0);
    time.runUntilIdle();
    EXPECT_EQ(done, std::vector<std::string>{"dismissed"});
    EXPECT_TRUE(watched.expired()) << "the presenter outlived the slide";
}

// isBeingDismissed is set from the dismiss call, even while waiting on an animated presentation,
// and cleared at the end. In the second round the dismissal is not animated, yet it still runs
// from the loop, so the flag stays set until runUntilIdle.
TEST_F(RepeatedDismissalTest, AControllerIsBeingDismissedFromTheRequestToTheEnd)
{
    auto presented = std::make_shared<ui::ViewController>();
    root->present(presented, true);
    EXPECT_FALSE(presented->isBeingDismissed());
    root->dismiss(false);
    EXPECT_TRUE(presented->isBeingDismissed()) << "waiting for the presentation to end";
    time.advance(1.0);
    time.runUntilIdle();
    EXPECT_FALSE(presented->isBeingDismissed());

    root->present(presented, false);
    time.runUntilIdle();
    root->dismiss(false, [&] { done.push_back("dismissed"); });
    EXPECT_TRUE(presented->isBeingDismissed());
    time.runUntilIdle();
    EXPECT_EQ(done, std::vector<std::string>{"dismissed"});
    EXPECT_FALSE(presented->isBeingDismissed());
    EXPECT_FALSE(root->isBeingDismissed()) << "the presenter is not presented";
}

TEST_F(RepeatedDismissalTest, APresentationStillMovingEndsWhenItsPresenterIsDismissedAndFreed)
{
    auto outer = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    root->present(outer, false);
    time.runUntilIdle();
    auto inner = std::make_shared<ui::ViewController>();
    // The inner presentation slides, its animated dismissal waits for it, and the outer dismissal
    // waits for both. Dropping the local outer must not cut the chain short, and once all ends,
    // outer is freed and inner has no presenter.
    outer->present(inner, true, [&] { done.push_back("presented"); });
    outer->dismiss(true, [&] { done.push_back("inner dismissed"); });
    root->dismiss(false, [&] { done.push_back("outer dismissed"); });
    std::weak_ptr<ui::NavigationController> outerGone = outer;
    outer.reset();
    time.runUntilIdle();
    time.advance(1.0);
    time.runUntilIdle();

    EXPECT_EQ(done, (std::vector<std::string>{"presented", "inner dismissed", "outer dismissed"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(outerGone.expired());
    EXPECT_EQ(inner->presentingViewController(), nullptr);
}

// A controller that asks for a dismissal as soon as it is covered.
class DismissingWhenCovered : public ui::ViewController {
public:
    // Calls the given dismissal after the base handling whenever the controller is about to
    // disappear.
    explicit DismissingWhenCovered(std::function<void(ui::ViewController&)> dismissal) : dismissal_(std::move(dismissal)) {}

    void viewWillDisappear(bool animated) override
    {
        ui::ViewController::viewWillDisappear(animated);
        dismissal_(*this);
    }

private:
    std::function<void(ui::ViewController&)> dismissal_;
};

TEST_F(RepeatedDismissalTest, ADismissalAskedForAsThePresentationBeginsFollowsItsEnd)
{
    // Presenting covers the presenter, whose viewWillDisappear dismisses what it presents. That
    // dismissal waits until the presentation completes, after which the presenter is shown again.
    auto presenter = std::make_shared<DismissingWhenCovered>(
        [&](ui::ViewController& self) { self.dismiss(false, [&] { done.push_back("dismissed"); }); });
    window->setRootViewController(presenter);
    time.runUntilIdle();
    auto presented = std::make_shared<ui::ViewController>();
    presenter->present(presented, false, [&] { done.push_back("presented"); });
    time.runUntilIdle();

    EXPECT_EQ(done, (std::vector<std::string>{"presented", "dismissed"}));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_FALSE(presented->isAppeared());
    EXPECT_TRUE(presenter->isAppeared());
}

TEST_F(RepeatedDismissalTest, APresenterDismissedAsItsOwnPresentationBeginsTakesItAlongAfterItsEnd)
{
    // Only when first covered: the outer controller disappears again as it is dismissed.
    bool asked = false;
    // std::exchange returns the old flag and sets it, so only the first call dismisses. That call
    // comes as inner covers outer; the later one comes as outer leaves with root's dismissal.
    auto outer = std::make_shared<DismissingWhenCovered>([&](ui::ViewController&) {
        if (!std::exchange(asked, true))
            root->dismiss(false, [&] { done.push_back("outer dismissed"); });
    });
    root->present(outer, false);
    time.runUntilIdle();
    auto inner = std::make_shared<ui::ViewController>();
    outer->present(inner, false, [&] { done.push_back("inner presented"); });
    time.runUntilIdle();

    EXPECT_EQ(done, (std::vector<std::string>{"inner presented", "outer dismissed"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(outer->presentedViewController(), nullptr);
    EXPECT_FALSE(inner->isAppeared());
    EXPECT_FALSE(outer->isAppeared());
    EXPECT_TRUE(root->isAppeared());
}

} // namespace
