/*
 * Instantiates each tutorial storyboard's initial controller as the root of a fresh navigation
 * stack and registers that stack with the shared helper. It then compares a scale-1 rendering of
 * the window with the storyboard's golden image.
 */
#include "application/ScreenFramework/ApplicationTest.h"

#include "platform/ui/GoldenImage.h"
#include "ui/LayerRenderer.h"

namespace screen_testing {
namespace {

// The tutorial screens as a person sees them on a 390 x 844 phone, each the first screen of its stack.
class TutorialGoldenTest : public ApplicationTest {
protected:
    // Replaces the fixture's stack on each call, so every storyboard is pictured as the first and
    // only screen.
    QImage shown(const char* storyboard)
    {
        auto screen = ui::StoryboardRegistry::shared().instantiateInitialViewController(storyboard);
        stack = std::make_shared<BaseUINavigationController>(screen);
        // Pointing the shared helper at the new stack makes code that routes through it act on the
        // screen under test.
        TolvaneIntegrationAppHelper::shared().navigationController = stack;
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        settle();
        return ui::LayerRenderer(time.now()).renderView(*window, 1);
    }
};

TEST_F(TutorialGoldenTest, TutorialScreensLookAsStored)
{
    const struct {
        const char* storyboard;
        const char* golden;
    } screens[] = {
        {"FirstTutorialFlow", "tutorial-first-run-page0"},
        {"TutorialMenu", "tutorial-menu"},
        {"TutorialConnectionFlow", "tutorial-connection"},
        {"TutorialParkInFlow", "tutorial-park-in"},
        {"TutorialParkOutFlow", "tutorial-park-out"},
        {"TutorialMovieFlow", "tutorial-movie"},
    };
    for (const auto& s : screens)
        EXPECT_TRUE(uitest::matchesGolden(shown(s.storyboard), s.golden)) << s.storyboard;
}

} // namespace
} // namespace screen_testing
