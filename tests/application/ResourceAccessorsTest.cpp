/*
 * Checks the generated resource accessors: a localized text resolves to the same English string
 * for a known and an unknown language code. Each storyboard reference carries its storyboard's
 * name, and a reference with no registered builder yields no view controller.
 */
#include "R.h"

#include "di/Container.h"

#include <gtest/gtest.h>

namespace {

namespace R = tolvane::app::R;

TEST(ResourceAccessorsTest, TextsComeFromTheCompiledInTablesWithTheDevelopmentFallback)
{
    EXPECT_EQ(R::string::localizable::ConnectingForRegistration_ConnectingConfirm_255_1st({"en"}), "Please contact your dealer");
    // The unknown code "xx" falls back to the same text as "en".
    EXPECT_EQ(R::string::localizable::ConnectingForRegistration_ConnectingConfirm_255_1st({"xx"}), "Please contact your dealer");
}

TEST(ResourceAccessorsTest, StoryboardReferencesNameTheirStoryboards)
{
    EXPECT_STREQ(R::storyboard::connectingForRegistration.name, "ConnectingForRegistration");
    EXPECT_STREQ(R::storyboard::igonWarn.name, "IGONWarn");
    EXPECT_STREQ(R::storyboard::tutorialMovieFlow.name, "TutorialMovieFlow");
    EXPECT_STREQ(R::storyboard::tutorialParkInOverrideView.name, "TutorialParkInOverrideView");
    // Tests of the screens register their builders in the process-wide registry; this one has none.
    ui::StoryboardRegistry::shared().remove(R::storyboard::blank.name);
    // Removing the entry first keeps the result independent of any builder another test left in
    // the shared registry.
    EXPECT_EQ(R::storyboard::blank.instantiateInitialViewController(), nullptr) << "no builder registered";
}

} // namespace
