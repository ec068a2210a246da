#include "foundation/BoundedConsole.h"
#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BoundedConsoleTest : public ::testing::Test {
protected:
    // Writes as the program's loops do: from a task on a run loop.
    void writeOnTheLoop(std::string text)
    {
        time.mainLoop().post([this, text = std::move(text)] { console.write(text); });
        time.runUntilIdle();
    }

    foundation::VirtualTime time;
    std::string shown;
    foundation::BoundedConsole console{time, 10.0, 100, [this](std::string_view text) { shown += text; },
                                       " bytes of log lines were not echoed here; the log files keep them.\n"};
};

TEST_F(BoundedConsoleTest, AFloodIsCutToTheWindowsBudgetAndEachWindowEndsSayingHowMuchWasLeftOut)
{
    // 75 s of 18-byte lines 16 a second, as a flooding peer's log lines would come, then a quiet moment.
    for (int i = 0; i < 1200; ++i) {
        writeOnTheLoop("flood line " + std::to_string(100000 + i) + "\n");
        time.advance(0.0625);
    }

    // Five lines per ten-second window, each window followed by one line on what it left out.
    EXPECT_LE(shown.size(), 8u * (100 + 80));
    EXPECT_NE(shown.find("flood line 100000\nflood line 100001\nflood line 100002\nflood line 100003\nflood line "
                         "100004\n2790 bytes of log lines were not echoed here; the log files keep them.\nflood line "
                         "100160\n"),
              std::string::npos)
        << shown;
    EXPECT_FALSE(shown.ends_with("were not echoed here; the log files keep them.\n")) << "the last window goes on";
    time.advance(10.0);
    EXPECT_TRUE(shown.ends_with("\n1350 bytes of log lines were not echoed here; the log files keep them.\n"))
        << "the burst's end is said when it comes, not with the next line: " << shown;
    writeOnTheLoop("the newest line\n");
    EXPECT_TRUE(shown.ends_with("were not echoed here; the log files keep them.\nthe newest line\n")) << shown;
}

TEST_F(BoundedConsoleTest, TextWithinTheBudgetIsShownAsItComes)
{
    console.write("one\n");
    time.advance(30.0);
    console.write("two\n");
    EXPECT_EQ(shown, "one\ntwo\n");
}

TEST_F(BoundedConsoleTest, WhatWasLeftOutIsSaidWhenTheConsoleGoes)
{
    std::string lastWords;
    {
        foundation::BoundedConsole ending(time, 10.0, 10, [&](std::string_view text) { lastWords += text; }, " left out.\n");
        ending.write("012345678\n");
        ending.write("kept until the end\n");
    }
    EXPECT_EQ(lastWords, "012345678\n19 left out.\n");
}

} // namespace
