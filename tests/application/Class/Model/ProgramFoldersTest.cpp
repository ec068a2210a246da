/*
 * Builds a data folder path exactly as long as the longest one programFolderContents() accepts,
 * then checks that a DataController there loads, inserts and closes a row that a second
 * controller, opened later, reads back. It also checks that a settings file in that folder keeps a
 * string across two separate UserDefaults instances.
 */
#include "Class/Model/DataController.h"
#include "Class/Model/ProgramFolders.h"

#include "foundation/UserDefaults.h"
#include "foundation/VirtualTime.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using tolvane::app::DataController;
using tolvane::app::EventCode;

// Under the longest data folder the start accepts, the history and the settings are kept as under any other.
TEST(ProgramFoldersTest, UnderTheLongestFolderAcceptedTheHistoryAndTheSettingsAreKept)
{
    QTemporaryDir root;
    std::string folder = root.path().toStdString() + "/f";
    // A '/' is added whenever the length is a multiple of 200, so no single name grows past about
    // 200 characters while the whole path reaches the limit.
    while (folder.size() < tolvane::app::programFolderContents().longestFolderPath)
        folder += folder.size() % 200 == 0 ? '/' : 'x';
    // Pins the limit the loop stopped at, so a change in longestFolderPath shows up here.
    ASSERT_EQ(folder.size(), 447u);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    foundation::VirtualTime time;

    std::string id;
    {
        // Scoped so the first store is closed before the second one opens the same folder.
        DataController store(folder, time);
        ASSERT_TRUE(store.isLoaded());
        id = store.insertHistory();
        EXPECT_TRUE(store.closeHistory(id, EventCode::N001, "car"));
    }
    DataController reopened(folder, time);
    const auto rows = reopened.fetchAllHistories();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, id);

    // Two separate instances are used, so the read comes from the file and not from the writer's
    // memory.
    EXPECT_TRUE(foundation::UserDefaults(folder + "/TolvaneControl.ini").setString("key", "kept"));
    EXPECT_EQ(foundation::UserDefaults(folder + "/TolvaneControl.ini").string("key"), "kept");
}

} // namespace
