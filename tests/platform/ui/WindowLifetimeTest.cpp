#include "ui/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

TEST(WindowLifetimeTest, AWindowKeptUntilTheProcessEndsIsLetGoOfCleanly)
{
    // A child process of its own, so that the window's holder is made before anything the first
    // window makes, and is destroyed after it, as the program's delegate holds its window.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::shared_ptr<ui::Window> keptToTheEnd;
            keptToTheEnd = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
