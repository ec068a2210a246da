/*
 * Runs readSmallRegularFile over a table of filesystem shapes with a limit of 8 bytes. Each row's
 * maker builds its shape in a fresh temporary folder. Each row checks three results together: the
 * contents, present only when nothing is refused, the refusal kind and the reason text. Links are
 * judged by what they lead to, and the refusal kind tells a missing path apart from one that
 * cannot be opened for another reason.
 */
#include "foundation/SmallFile.h"

#include "support/NonRegularFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace {

using foundation::SmallFileRead;
using Refusal = SmallFileRead::Refusal;

TEST(SmallFileTest, OnlyARegularFileUpToTheLimitIsReadAndAnythingElseIsRefusedWithTheReason)
{
    struct Row {
        const char* what;
        // Makes "<folder>/file".
        std::function<void(const std::string& folder)> make;
        const char* asked;
        std::optional<std::string> contents;
        Refusal refusal;
        std::string reason;
    };
    // Returns a maker that writes the text; the stream is a temporary, so it is flushed and closed
    // at the end of its statement, before the read.
    auto write = [](const std::string& text) {
        return [text](const std::string& folder) { std::ofstream(folder + "/file") << text; };
    };
    // Eight bytes is the limit and passes, and nine is one over. The sparse gigabyte is refused
    // for size, like nine bytes. A path through a file fails with "Not a directory" and counts as
    // unreadable, while a dangling link, like no file at all, counts as missing.
    const Row rows[] = {
        {"eight bytes, the limit", write("12345678"), "file", "12345678", Refusal::none, ""},
        {"an empty file", write(""), "file", "", Refusal::none, ""},
        {"nine bytes", write("123456789"), "file", std::nullopt, Refusal::tooLarge, "is larger than 8 bytes"},
        {"a sparse gigabyte",
         [](const std::string& folder) { testing_support::makeSparseFile(folder + "/file", 1ull << 30); }, "file",
         std::nullopt, Refusal::tooLarge, "is larger than 8 bytes"},
        {"a link to a file of the folder",
         [](const std::string& folder) {
             std::ofstream(folder + "/target") << "linked";
             std::filesystem::create_symlink(folder + "/target", folder + "/file");
         },
         "file", "linked", Refusal::none, ""},
        {"a FIFO nobody writes to", [](const std::string& folder) { testing_support::makeFifo(folder + "/file"); },
         "file", std::nullopt, Refusal::notRegularFile, "is not a regular file"},
        {"a link to /dev/zero", [](const std::string& folder) { testing_support::linkToDevZero(folder + "/file"); },
         "file", std::nullopt, Refusal::notRegularFile, "is not a regular file"},
        {"a folder", [](const std::string& folder) { std::filesystem::create_directory(folder + "/file"); }, "file",
         std::nullopt, Refusal::notRegularFile, "is not a regular file"},
        {"nothing", [](const std::string&) {}, "file", std::nullopt, Refusal::missing,
         "cannot be opened (No such file or directory)"},
        {"a link to nothing",
         [](const std::string& folder) { std::filesystem::create_symlink(folder + "/gone", folder + "/file"); }, "file",
         std::nullopt, Refusal::missing, "cannot be opened (No such file or directory)"},
        {"a path through a file", write("text"), "file/inside", std::nullopt, Refusal::unreadable,
         "cannot be opened (Not a directory)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new folder for each row, so what one row makes cannot be found by the next.
        QTemporaryDir folder;
        row.make(folder.path().toStdString());
        const SmallFileRead read = foundation::readSmallRegularFile(folder.path().toStdString() + "/" + row.asked, 8);
        EXPECT_EQ(read.contents, row.contents);
        EXPECT_EQ(read.refusal, row.refusal);
        EXPECT_EQ(read.reason, row.reason);
    }
}

} // namespace
