#include "StoppedReader.h"

#include "foundation/Console.h"
#include "foundation/QtMessages.h"
#include "foundation/StandardErrorLog.h"
#include "foundation/VirtualTime.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include <poll.h>

#include <unistd.h>

namespace {

using foundation::SystemLogType;

Q_LOGGING_CATEGORY(qtTest, "qt.test")

class ConsoleTest : public ::testing::Test {
protected:
    // The system log's lines, "s[c] <text>\n", to the console as the program writes them.
    void log(const char* text) { systemLog.write(SystemLogType::info, "s", "c", text); }

    foundation::VirtualTime time; // the main loop, which watches for the reader to read again
    StoppedReader reader;
    // Room for two lines waiting.
    foundation::Console console{reader.writeEnd(), 20};
    foundation::StandardErrorLog systemLog{time, [this](std::string_view text) { console.write(text); }, false};
};

TEST_F(ConsoleTest, AStoppedReaderHoldsNoLogCallUpAndIsToldOnceWhatWasDroppedAsSoonAsItReadsAgain)
{
    log("one");
    log("two");
    log("three");
    log("four");
    // The main loop watches for the reader; while it is stopped nothing more goes out.
    time.runUntilIdle();
    EXPECT_EQ(reader.drain(), std::string(reader.capacity(), '.'));

    // The reader has read what the pipe held.
    time.runUntilIdle();
    EXPECT_EQ(reader.drain(), "s[c] one\ns[c] two\n2 lines were dropped here while the console was not reading.\n");
    log("five");
    EXPECT_EQ(reader.drain(), "s[c] five\n");
}

TEST_F(ConsoleTest, TheNextLineAlsoBringsWhatWaitedAndTheCountBeforeIt)
{
    log("one");
    log("two");
    log("three");
    EXPECT_EQ(reader.drain(), std::string(reader.capacity(), '.'));

    console.write("next\n");
    EXPECT_EQ(reader.drain(), "s[c] one\ns[c] two\n1 line was dropped here while the console was not reading.\nnext\n");
}

// Qt's own warnings, with the standard error's reader stopped: the call that warns comes back at once.
TEST_F(ConsoleTest, QtsOwnMessagesNeverWaitForAStoppedStandardError)
{
    const int standardError = ::dup(STDERR_FILENO);
    ::dup2(reader.writeEnd(), STDERR_FILENO);
    foundation::sendQtMessagesToTheConsole();
    qWarning("one");
    qCWarning(qtTest, "two\x1B[2J");
    EXPECT_EQ(reader.drain(), std::string(reader.capacity(), '.'));
    qWarning("three");
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(reader.drain(), "one\nqt.test: two\\x1B[2J\nthree\n");
}

TEST_F(ConsoleTest, ALineLongerThanThePipeIsShownWholeBeforeAnythingElse)
{
    reader.drain();
    const std::string longLine = std::string(3 * reader.capacity() / 2, 'x') + "\n";
    console.write(longLine);
    console.write("after\n");
    std::string shown = reader.drain();
    time.runUntilIdle();
    shown += reader.drain();
    time.runUntilIdle();
    shown += reader.drain();
    EXPECT_TRUE(shown.starts_with(longLine)) << shown.size() << " bytes shown";
    EXPECT_EQ(shown.substr(std::min(shown.size(), longLine.size())),
              "1 line was dropped here while the console was not reading.\n");
}

// A line of one cut in two by a line of the other, as two consoles on one pipe wrote them.
TEST(ConsoleOutputsTest, TheOutputAndTheErrorOnOnePipeKeepTheirLinesWholeAndInOrder)
{
    StoppedReader reader;
    reader.drain();
    const int error = ::dup(reader.writeEnd());
    {
        foundation::ConsoleOutputs consoles(reader.writeEnd(), error, 2 * reader.capacity());
        // The pipe takes the second line in part, and then the rest of it in part.
        const std::string first = std::string(reader.capacity() - 100, 'o') + "\n";
        const std::string second = std::string(reader.capacity() + 900, 'p') + "\n";
        consoles.output().write(first);
        consoles.output().write(second);
        std::string shown = reader.drain();
        consoles.error().write("error\n");
        shown += reader.drain();
        consoles.error().write("more\n");
        shown += reader.drain();
        EXPECT_EQ(shown, first + second + "error\nmore\n");
    }
    ::close(error);
}

TEST(ConsoleOutputsTest, TwoPipesKeepTheirOwnText)
{
    StoppedReader output;
    StoppedReader error;
    output.drain();
    error.drain();
    foundation::ConsoleOutputs consoles(output.writeEnd(), error.writeEnd(), 64);
    consoles.output().write("out\n");
    consoles.error().write("error\n");
    EXPECT_EQ(output.drain(), "out\n");
    EXPECT_EQ(error.drain(), "error\n");
}

// Text still waiting when the program ends was lost, and with it the line on what was dropped.
TEST_F(ConsoleTest, AtTheEndWhatWaitsGetsALastTryAndTheDroppedLinesAreSaid)
{
    log("one");
    log("two");
    log("three");
    log("four");
    std::string shown;
    std::thread readerBack([&] {
        const std::string note = "2 lines were dropped here while the console was not reading.\n";
        for (int tries = 0; !shown.ends_with(note) && tries < 20000; ++tries) {
            pollfd readable{.fd = reader.readEnd(), .events = POLLIN, .revents = 0};
            ::poll(&readable, 1, 1);
            shown += reader.drain();
        }
    });
    EXPECT_EQ(console.finish(60.0), 0u);
    readerBack.join();
    EXPECT_EQ(shown, std::string(reader.capacity(), '.') + "s[c] one\ns[c] two\n2 lines were dropped here while the console was not reading.\n");
}

TEST_F(ConsoleTest, AtTheEndAReaderThatNeverReadsHoldsTheLastTryUpNoLongerThanItsPatience)
{
    log("one");
    log("two");
    log("three");
    EXPECT_EQ(console.finish(0.05), 3u) << "two waiting, one dropped";
    EXPECT_EQ(reader.drain(), std::string(reader.capacity(), '.'));
    time.runUntilIdle();
    EXPECT_EQ(reader.drain(), "") << "nothing is left to go out";
}

} // namespace
