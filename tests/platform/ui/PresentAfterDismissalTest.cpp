/*
 * Checks, with and without animation, that presentations started around a dismissal are kept. A
 * screen uncovered by the dismissal that presents from viewDidAppear keeps its pop-up. A present
 * asked for right after dismiss runs once the dismissal is done. Virtual time drives the main
 * loop, and advancing it by a second lets any slide finish.
 */
#include "foundation/VirtualTime.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A screen that shows its pop-up each time it appears, as a terms-of-use screen does.
class PopUpOnAppearance : public ui::ViewController {
public:
    void viewDidAppear(bool animated) override
    {
        ui::ViewController::viewDidAppear(animated);
        // Presents only while nothing is presented, so a repeated appearance adds no second
        // pop-up.
        if (!presentedViewController()) {
            popUp = std::make_shared<ui::ViewController>();
            present(popUp, false);
        }
    }

    std::shared_ptr<ui::ViewController> popUp;
};

// A screen uncovered by a dismissal may present again from its appearance, and what it presents stays.
class PresentAfterDismissalTest : public ::testing::TestWithParam<bool> {
protected:
    PresentAfterDismissalTest()
    {
        // The window is built and shown before any test runs, and runUntilIdle lets the root stack
        // appear first.
        time.mainLoop();
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        time.runUntilIdle();
    }

    foundation::VirtualTime time;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    std::shared_ptr<ui::NavigationController> stack = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
};

TEST_P(PresentAfterDismissalTest, APopUpShownAsTheCoverLeavesStays)
{
    const bool animated = GetParam();
    auto cover = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    stack->present(cover, false);
    time.runUntilIdle();
    auto screen = std::make_shared<PopUpOnAppearance>();
    // Pushed while the cover is presented, so the screen does not appear yet and popUp stays null.
    stack->pushViewController(screen, false);
    time.runUntilIdle();
    ASSERT_EQ(screen->popUp, nullptr) << "the screen is under the cover";

    stack->dismiss(animated);
    // A second of virtual time lets the animated slide end; without animation, runUntilIdle alone
    // would do.
    time.advance(1.0);
    time.runUntilIdle();

    ASSERT_NE(screen->popUp, nullptr) << "as the screen appeared, the cover was still presented";
    EXPECT_EQ(stack->presentedViewController(), screen->popUp.get());
    EXPECT_TRUE(screen->popUp->isAppeared());
    EXPECT_FALSE(cover->isAppeared());
}

TEST_P(PresentAfterDismissalTest, APresentationAskedDuringADismissalFollowsIt)
{
    const bool animated = GetParam();
    auto cover = std::make_shared<ui::ViewController>();
    stack->present(cover, false);
    time.runUntilIdle();
    auto next = std::make_shared<ui::ViewController>();
    stack->dismiss(animated);
    // Asked for before the dismissal has run, so it has to wait behind it.
    stack->present(next, false);
    time.advance(1.0);
    time.runUntilIdle();

    EXPECT_EQ(stack->presentedViewController(), next.get());
    EXPECT_TRUE(next->isAppeared());
    EXPECT_FALSE(cover->isAppeared());
}

// Runs each test once with animated false and once with animated true.
INSTANTIATE_TEST_SUITE_P(SlidOrAtOnce, PresentAfterDismissalTest, ::testing::Bool());

} // namespace
