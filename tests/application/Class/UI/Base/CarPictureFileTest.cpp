/*
 * Checks that ScreenElements::carPicture, given a Documents path that is a FIFO, a link to
 * /dev/zero, a file one byte over 32 MiB, or nothing at all, returns the default asset's pixels.
 * For the first three it also logs one line saying why the file was not read; for a missing file
 * it logs nothing.
 */
#include "Class/UI/Base/View/ScreenElements.h"

#include "application/support/ScopedDocumentsFolder.h"
#include "support/CapturingSystemLog.h"
#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tolvane::app::ScreenElements;

// The activation screen and the end screens show a registered car's picture as they come up; what
// sits in its place must never hold them up.
TEST(CarPictureFileTest, APictureThatIsNoRegularFileOrTooLargeIsRefusedAtOnceAndTheDefaultOneShows)
{
    testing_support::ScopedDocumentsFolder documents;
    const ui::Size size{120, 90};
    // The same asset that carPicture falls back to, drawn at the same size so that the pixels can
    // be compared directly.
    const auto defaultPicture = ScreenElements::asset("#Tolvane_VehicleIcon", size);
    ASSERT_TRUE(defaultPicture);
    struct Row {
        const char* name;
        std::function<void(const std::string& path)> make;
        std::string logged;
    };
    const Row rows[] = {
        {"fifo.png", testing_support::makeFifo, " is not a regular file; it is not read."},
        {"zero.png", testing_support::linkToDevZero, " is not a regular file; it is not read."},
        {"huge.png", [](const std::string& path) { testing_support::makeSparseFile(path, 32 * 1024 * 1024 + 1); },
         " is larger than 33554432 bytes; it is not read."},
        {"gone.png", [](const std::string&) {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = documents.filePath(row.name);
        row.make(path);
        // A new capture for each row, so a row sees only its own log lines.
        testing_support::ScopedSystemLogCapture log;
        // The picture is asked for by a relative Documents path, while the log line names the full
        // path that filePath gives.
        const auto shown = ScreenElements::carPicture("Documents/" + std::string(row.name), "#Tolvane_VehicleIcon", size);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->pixels(), defaultPicture->pixels());
        EXPECT_EQ(log->lines(), row.logged.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{"The picture " + path + row.logged});
    }
}

} // namespace
