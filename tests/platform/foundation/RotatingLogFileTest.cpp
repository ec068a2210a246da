/*
 * Checks a size-capped log writer that, once a file would pass its byte budget, moves that file to
 * a "-previous" sibling and starts a fresh one whose first line names it. Each test appends
 * through append, then reads both files back with fileText and splits them with lines. The checks
 * cover the budget, the newest line staying last, no line being lost or split at the move, and a
 * file left on disk by an earlier run counting toward the budget.
 */
#include "foundation/RotatingLogFile.h"

#include "support/FileText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::fileText;

// Splits at '\n' and drops the newline itself; a trailing newline adds no empty last entry, and
// empty text gives an empty vector.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

TEST(RotatingLogFileTest, PathOfThePreviousFileSortsBeforeTheFileOfTheSameDay)
{
    EXPECT_EQ(foundation::RotatingLogFile::previousPath("/d/logging_261211.log"), "/d/logging_261211-previous.log");
    EXPECT_EQ(foundation::RotatingLogFile::previousPath("/d.x/console"), "/d.x/console-previous");
    // The suffix goes before the extension so the moved file sorts first: '-' comes before '.' in
    // byte order.
    EXPECT_LT(std::string("elclog_261211-previous.log"), std::string("elclog_261211.log"));
}

TEST(RotatingLogFileTest, AFullFileMovesAsideWithOneLineSayingSoAndTheNewestLinesAreKept)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/logging_261211.log";
    const std::string previous = folder.path().toStdString() + "/logging_261211-previous.log";
    // The budget is 200 bytes, and each of the two files is held to it.
    foundation::RotatingLogFile file(200);

    // Lines of 10 bytes, one by one and in batches, as the logging queue hands them over.
    for (int batch = 0; batch < 20; ++batch) {
        std::string text;
        for (int i = 0; i < 3; ++i)
            text += "line " + std::to_string(100 + batch * 3 + i) + "\n";
        ASSERT_EQ(file.append(path, text), foundation::AppendResult::appended);
    }

    const std::string current = fileText(path);
    const std::string kept = fileText(previous);
    EXPECT_LE(current.size(), 200u);
    EXPECT_LE(kept.size(), 200u);
    const auto currentLines = lines(current);
    ASSERT_FALSE(currentLines.empty());
    EXPECT_EQ(currentLines.front(),
              "The lines before this one are in logging_261211-previous.log; older ones were dropped to keep this "
              "log within 200 bytes.");
    EXPECT_EQ(currentLines.back(), "line 159");
    // Nothing between the kept file's last line and the current file's first is lost.
    const auto keptLines = lines(kept);
    // substr(5) skips "line ", so the kept file must end on a numbered line and not on a notice.
    const int lastKept = std::stoi(keptLines.back().substr(5));
    // Index 1 is used because index 0 is the notice naming the previous file.
    EXPECT_EQ(currentLines.at(1), "line " + std::to_string(lastKept + 1));
    // Every line is whole.
    for (const auto& line : keptLines)
        EXPECT_TRUE(line.starts_with("line ") || line.starts_with("The lines before")) << line;
}

TEST(RotatingLogFileTest, AFileLeftByAnEarlierRunCountsAgainstTheBudget)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/elclog_261211.log";
    // 95 bytes plus a newline are on disk before the writer exists; adding the 20-byte line makes
    // 116, which is past the 100-byte budget.
    std::ofstream(path) << std::string(95, 'x') << "\n";
    foundation::RotatingLogFile file(100);

    ASSERT_EQ(file.append(path, "a later run's fault\n"), foundation::AppendResult::appended);

    // The earlier run's content moves aside unchanged rather than being cut.
    EXPECT_EQ(fileText(folder.path().toStdString() + "/elclog_261211-previous.log"), std::string(95, 'x') + "\n");
    EXPECT_EQ(lines(fileText(path)).back(), "a later run's fault");
}

} // namespace
