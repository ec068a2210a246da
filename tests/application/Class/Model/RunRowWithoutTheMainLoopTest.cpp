#include "Class/Model/RunRowWithoutTheMainLoop.h"

#include "Class/Model/DataController.h"
#include "support/NonRegularFiles.h"

#include "foundation/VirtualTime.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

using tolvane::app::DataController;
using tolvane::app::EventCode;

// The close code of the row `id` in the store at `path`, read without making a store there or
// waiting for a FIFO; none when there is no store or no such row.
std::optional<QString> codeIn(const QString& path, const std::string& id)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QString connection = QStringLiteral("reading a store");
    std::optional<QString> code;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(database);
        if (database.open() && query.exec(QStringLiteral("SELECT eventCode FROM TolvaneControlHistory WHERE id = '%1'")
                                              .arg(QString::fromStdString(id))) &&
            query.next())
            code = query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(connection);
    return code;
}

// The data folder's store, and a copy of it outside the folder where a link may lead.
struct Places {
    QString store;
    QString outside;
};

// The run's row was closed as L003 wherever a link in the store's place led, and a store gone from
// its place was made anew, empty, the line saying "Parameter count mismatch".
TEST(RunRowWithoutTheMainLoopTest, IsClosedInTheUsersOwnStoreInPlaceAloneAndWhatKeepsItOpenSaid)
{
    const std::optional<QString> open = QString();
    const std::optional<QString> none;
    struct Case {
        const char* name;
        std::function<void(const Places&)> change;
        // What follows "the history row <id> ".
        std::string said;
        std::optional<QString> codeInPlace, codeOutside;
        // The end the main loop wrote, if it did.
        std::optional<EventCode> endBefore = std::nullopt;
    };
    const Case cases[] = {
        {"the store in its place", [](const Places&) {}, "closed", "L003", open},
        {"a row that its run's end closed before", [](const Places&) {}, "closed before", "N001", "N001", EventCode::N001},
        {"a link to the store outside the folder",
         [](const Places& places) {
             QFile::remove(places.store);
             std::filesystem::create_symlink(places.outside.toStdString(), places.store.toStdString());
         },
         "left open (a link is in its store's place)", open, open},
        {"the store removed", [](const Places& places) { QFile::remove(places.store); },
         "left open (its store is gone from its place)", none, open},
        {"a FIFO in the store's place",
         [](const Places& places) {
             QFile::remove(places.store);
             testing_support::makeFifo(places.store.toStdString());
         },
         "left open (something other than a file is in its store's place)", none, open},
        {"a link in the journal's place",
         [](const Places& places) {
             std::filesystem::create_symlink((places.outside + "-journal").toStdString(), (places.store + "-journal").toStdString());
         },
         "left open (a link is in its store's journal's place)", open, open},
        {"a FIFO in the write-ahead log's place",
         [](const Places& places) { testing_support::makeFifo((places.store + "-wal").toStdString()); },
         "left open (something other than a file is in its store's journal's place)", open, open},
        {"a folder in the journal's place",
         [](const Places& places) { std::filesystem::create_directory((places.store + "-journal").toStdString()); },
         "left open (something other than a file is in its store's journal's place)", open, open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        QTemporaryDir elsewhere;
        const Places places{data.filePath("TolvaneControl.sqlite"), elsewhere.filePath("TolvaneControl.sqlite")};
        std::string id;
        {
            foundation::VirtualTime time;
            DataController store(data.path().toStdString(), time);
            id = store.insertHistory();
            if (c.endBefore)
                store.closeHistory(id, *c.endBefore, "car");
        }
        ASSERT_TRUE(QFile::copy(places.store, places.outside));
        c.change(places);

        EXPECT_EQ(tolvane::app::closeTheRunsRowWithoutTheMainLoop(places.store.toStdString(), id, 1.0),
                  "the history row " + id + " " + c.said);
        // What was put in a journal's place would keep the store from being read.
        for (const char* journal : {"-journal", "-wal"})
            if (const std::string place = (places.store + journal).toStdString(); !std::filesystem::is_regular_file(place))
                std::filesystem::remove(place);
        EXPECT_EQ(codeIn(places.store, id), c.codeInPlace);
        EXPECT_EQ(codeIn(places.outside, id), c.codeOutside);
        EXPECT_FALSE(QFile::exists(places.outside + "-journal")) << "nothing written through the journal's link";
    }
}

} // namespace
