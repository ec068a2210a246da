/*
 * Checks ConsoleLog, which copies console text into a log file within a byte budget and moves
 * older text to a "-previous" file beside it. It also cuts over-long lines and starts both files
 * anew when constructed. Each test writes through take() and finish() into a temporary folder and
 * reads the files back.
 */
#include "ConsoleLog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class ConsoleLogTest : public ::testing::Test {
protected:
    std::string contents(const std::string& file) const
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The folder is declared before the paths, so it exists when they are built from it.
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/program.log";
    const std::string previous = folder.path().toStdString() + "/program-previous.log";
};

TEST_F(ConsoleLogTest, AFloodKeepsTheNewestLinesWithinTheFileAndItsPreviousOne)
{
    console_log::ConsoleLog log(path, 1000, 100);
    // 200 KB of 20-byte lines in pieces that cut lines anywhere.
    std::string stream;
    // Numbering from 1000000 gives every line the same width.
    for (int i = 0; i < 10000; ++i)
        stream += "console line " + std::to_string(1000000 + i) + "\n";
    // Pieces of 333 bytes do not line up with line ends, so lines arrive split across calls.
    for (size_t at = 0; at < stream.size(); at += 333)
        log.take(std::string_view(stream).substr(at, 333));
    log.finish();

    EXPECT_LE(std::filesystem::file_size(path), 1000u);
    EXPECT_LE(std::filesystem::file_size(previous), 1000u);
    const std::string kept = contents(path);
    EXPECT_TRUE(kept.starts_with("The lines before this one are in program-previous.log; older ones were dropped to keep "
                                 "this log within 1000 bytes.\n"))
        << kept;
    EXPECT_TRUE(kept.ends_with("\nconsole line 1009998\nconsole line 1009999\n")) << kept;
    EXPECT_NE(contents(previous).find("console line 1009"), std::string::npos);
}

TEST_F(ConsoleLogTest, ALineLongerThanTheLineBudgetKeepsItsStartAndAMark)
{
    console_log::ConsoleLog log(path, 1000, 10);
    for (int i = 0; i < 1000; ++i)
        log.take("no line end in sight ");
    log.take("\nshort\nunfinished");
    log.finish();
    // With a 10-byte line budget, the long line keeps "no line en" plus the mark. finish() gives
    // the unfinished last line its newline.
    EXPECT_EQ(contents(path), "no line en [the rest of this line was left out]\nshort\nunfinished\n");
}

TEST_F(ConsoleLogTest, EachCopyStartsTheFileAnew)
{
    std::ofstream(path) << "an earlier run\n";
    std::ofstream(previous) << "a run before it\n";
    console_log::ConsoleLog log(path, 1000, 100);
    log.take("this run\n");
    EXPECT_EQ(contents(path), "this run\n");
    // Constructing the log emptied the earlier copy and removed the previous file.
    EXPECT_FALSE(std::filesystem::exists(previous));
}

} // namespace
