/*
 * Tests for DataController, the store that keeps one history row per run in an SQLite file named
 * TolvaneControl.sqlite inside a given folder. Each test builds a store over a temporary folder
 * with a virtual clock and a default time zone, works on it through inserts, updates, closes,
 * deletes and fetches, and then reopens the folder with a second store to see what really reached
 * the disk. Other tests open their own Qt SQLite connections to the same file to lock it, add
 * triggers, overwrite bytes or plant links, FIFOs and folders beside it. This checks how the store
 * waits, logs, keeps a damaged file aside and recovers.
 */
#include "Class/Model/DataController.h"
#include "Class/Model/Utility/LibraryBundle.h"
#include "application/support/ScopedLogCapture.h"
#include "support/CapturingSystemLog.h"
#include "support/NonRegularFiles.h"

#include "foundation/TimeZone.h"
#include "foundation/UUID.h"
#include "foundation/VirtualTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace {

using namespace std::chrono;
using tolvane::app::DataController;
using tolvane::app::EventCode;
using tolvane::app::TolvaneControlHistory;

// Builds an instant from UTC calendar fields by adding the hours, minutes and seconds to the day
// count, so utc(2026, 3, 1, 1, 2, 3) is 01:02:03 UTC on 1 March 2026.
foundation::Date utc(int y, unsigned mo, unsigned d, int h, int mi, int s)
{
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

// Builds the same fields as a wall-clock reading with no zone, wrapped in an optional so it
// compares directly with localLaunchTime().
std::optional<local_seconds> clockReading(int y, unsigned mo, unsigned d, int h, int mi, int s)
{
    return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

class DataControllerTest : public ::testing::Test {
protected:
    // Each test starts in Tokyo, nine hours ahead of UTC, and the destructor clears the default so
    // no zone leaks into the next test.
    DataControllerTest() { setZone("Asia/Tokyo"); }
    ~DataControllerTest() override { foundation::TimeZone::setDefault(std::nullopt); }

    static void setZone(const std::string& identifier)
    {
        foundation::TimeZone::setDefault(foundation::TimeZone::fromIdentifier(identifier));
    }
    void setNow(foundation::Date date) { time.setWallStart(date); }
    std::string folderPath() const { return folder.path().toStdString(); }
    // Never waits for a locked store: the tests lock it on purpose.
    std::unique_ptr<DataController> open() const { return std::make_unique<DataController>(folderPath(), time, 0ms); }

    // Reduces fetched rows to their ids, in order, so whole orderings compare as one vector.
    std::vector<std::string> ids(const std::vector<TolvaneControlHistory>& rows)
    {
        std::vector<std::string> result;
        for (const auto& row : rows)
            result.push_back(row.id);
        return result;
    }

    // Each test gets a fresh empty folder, removed with the fixture, so TolvaneControl.sqlite
    // never carries over between tests.
    QTemporaryDir folder;
    // One virtual clock is shared by every store a test opens; setNow and advance move it for all
    // of them.
    foundation::VirtualTime time;
};

TEST_F(DataControllerTest, InsertStampsANewRowAndSavesIt)
{
    setNow(utc(2026, 3, 1, 1, 2, 3));
    auto store = open();
    ASSERT_TRUE(store->isLoaded());
    const std::string id = store->insertHistory();
    // Round-tripping through the UUID parser shows the id is already in the parser's own canonical
    // text form.
    ASSERT_EQ(foundation::UUID::fromString(id)->uuidString(), id);

    // A second store over the same folder sees the row, so insertHistory writes to disk without an
    // explicit saveContext.
    const auto rows = open()->fetchAllHistories();
    ASSERT_EQ(rows.size(), 1u);
    // A fresh row has no close date, device or car name, an empty event code, and takes the launch
    // time, library version and current default zone.
    const TolvaneControlHistory expected{
        .closeDate = std::nullopt,
        .deviceId = std::nullopt,
        .carName = std::nullopt,
        .eventCode = "",
        .id = id,
        .launchDate = utc(2026, 3, 1, 1, 2, 3),
        .sdkVersion = tolvane::app::libraryBundle()->shortVersionString(),
        .timeZone = "Asia/Tokyo",
    };
    EXPECT_EQ(rows[0], expected);
    // 01:02:03 UTC shown in the row's Tokyo zone (UTC+9) reads 10:02:03 on the same day.
    EXPECT_EQ(rows[0].localLaunchTime(), clockReading(2026, 3, 1, 10, 2, 3));
    // A row with an empty event code counts as not a normal end.
    EXPECT_EQ(store->fetchHistories({.isNormalEnd = false, .limit = 5}).size(), 1u);
}

TEST_F(DataControllerTest, UpdateAndCloseWriteTheFirstMatchingRowAndRefuseIdentifiersThatMatchNone)
{
    auto store = open();
    const std::string id = store->insertHistory();
    std::string lower = id;
    // The lowercased copy checks that identifiers match whatever their letter case.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });

    // Empty text, non-UUID text, a braced UUID and a well-formed UUID naming no row are all
    // refused by both update and close.
    for (const std::string& bad : {std::string(), std::string("not-a-uuid"), std::string("{") + id + "}",
                                   std::string("00000000-0000-4000-8000-000000000000")}) {
        EXPECT_FALSE(store->updateHistory(bad, "SN1", "car")) << bad;
        EXPECT_FALSE(store->closeHistory(bad, EventCode::E003, "car")) << bad;
    }
    EXPECT_TRUE(store->updateHistory(lower, "SN1", "First name"));

    // Changing the zone before the close shows that closing rewrites the row's zone to the one
    // current at close time.
    setZone("Europe/Paris");
    time.advance(90.0);
    // The close replaces the car name given by the update, keeps its device id, and stamps the
    // virtual clock's time 90 seconds later.
    EXPECT_TRUE(store->closeHistory(id, EventCode::E010, "Second name"));
    auto row = open()->fetchAllHistories().at(0);
    EXPECT_EQ(row.deviceId, "SN1");
    EXPECT_EQ(row.carName, "Second name");
    EXPECT_EQ(row.eventCode, "E010");
    EXPECT_EQ(row.closeDate, time.wallNow());
    EXPECT_EQ(row.timeZone, "Europe/Paris");

    time.advance(5.0);
    // A second close is accepted and overwrites the first; EventCode::None stores an empty event
    // code and moves the close date on by the extra 5 seconds.
    EXPECT_TRUE(store->closeHistory(id, EventCode::None, ""));
    row = open()->fetchAllHistories().at(0);
    EXPECT_EQ(row.eventCode, "");
    EXPECT_EQ(row.closeDate, time.wallNow());
}

TEST_F(DataControllerTest, StoredTextsReadBackExactlyAndAnEmptyTextStaysApartFromNone)
{
    struct Case {
        std::string deviceId;
        std::string carName;
    };
    // Covers empty strings, non-ASCII text with an emoji, and a tab plus leading and trailing
    // spaces.
    for (const Case& written : {Case{"", ""}, Case{"SN1", "Família 車 🚗"}, Case{"ab\tc", " spaced "}}) {
        // Each case opens another store over the same folder, so rows pile up across cases; the
        // row is found by id instead of by position.
        auto store = open();
        const std::string id = store->insertHistory();
        ASSERT_TRUE(store->updateHistory(id, written.deviceId, written.carName));
        const auto rows = open()->fetchHistories({.limit = 150});
        const auto row = std::find_if(rows.begin(), rows.end(), [&id](const TolvaneControlHistory& each) { return each.id == id; });
        ASSERT_NE(row, rows.end());
        // An empty string written comes back as a present empty value, never as std::nullopt.
        EXPECT_EQ(row->deviceId, std::optional(written.deviceId));
        EXPECT_EQ(row->carName, std::optional(written.carName));
        EXPECT_EQ(row->timeZone, "Asia/Tokyo");
    }
}

TEST_F(DataControllerTest, FetchAppliesEveryConditionAndTheLimitNewestFirst)
{
    auto store = open();
    // Each insert is 60 seconds after the one before, so later rows are newer; a missing device or
    // code leaves the row without an update or close.
    auto insert = [&](std::optional<std::string> device, std::optional<EventCode> code) {
        time.advance(60.0);
        const std::string id = store->insertHistory();
        if (device)
            store->updateHistory(id, *device, "car");
        if (code)
            store->closeHistory(id, *code, "car");
        return id;
    };
    // The four rows are A with N001, A with E003, B with N001, and r4 with no device and an empty
    // code.
    const std::string r1 = insert("A", EventCode::N001);
    const std::string r2 = insert("A", EventCode::E003);
    const std::string r3 = insert("B", EventCode::N001);
    const std::string r4 = insert(std::nullopt, std::nullopt);
    std::string lowerR3 = r3;
    std::transform(lowerR3.begin(), lowerR3.end(), lowerR3.begin(), [](unsigned char c) { return std::tolower(c); });

    struct Case {
        std::string name;
        DataController::FetchArguments arguments;
        std::vector<std::string> expected;
    };
    // A limit of zero or below gives nothing; a malformed excludingId gives nothing rather than
    // being ignored; a fresh row with an empty code falls under isNormalEnd = false; excludingId
    // matches whatever its case; and the limit counts rows after the filters, so excluding r3
    // among normal ends with limit 1 leaves r1.
    const std::vector<Case> cases = {
        {"limit 0", {.limit = 0}, {}},
        {"negative limit", {.limit = -3}, {}},
        {"everything", {.limit = 150}, {r4, r3, r2, r1}},
        {"limit cuts the oldest", {.limit = 2}, {r4, r3}},
        {"excluding the current run", {.excludingId = r4, .limit = 150}, {r3, r2, r1}},
        {"excluding a malformed id", {.excludingId = "current", .limit = 150}, {}},
        {"one device", {.deviceId = "A", .limit = 150}, {r2, r1}},
        {"normal ends", {.isNormalEnd = true, .limit = 150}, {r3, r1}},
        {"other ends, fresh rows included", {.isNormalEnd = false, .limit = 150}, {r4, r2}},
        {"device and other ends", {.deviceId = "A", .isNormalEnd = false, .limit = 150}, {r2}},
        {"all three conditions", {.excludingId = lowerR3, .deviceId = "B", .isNormalEnd = true, .limit = 150}, {}},
        {"excluding and normal", {.excludingId = lowerR3, .isNormalEnd = true, .limit = 1}, {r1}},
    };
    // Each case runs on the same store and names itself on failure.
    for (const Case& c : cases)
        EXPECT_EQ(ids(store->fetchHistories(c.arguments)), c.expected) << c.name;
}

TEST_F(DataControllerTest, OrderFollowsTheLocalDigitsOfEachRowsZoneAndKeepsTiesInInsertOrder)
{
    auto store = open();
    // setNow comes after open() here, so the store is opened at the clock's starting time; only
    // the rows' launch times matter.
    setNow(utc(2026, 3, 1, 1, 0, 0)); // 10:00 in Tokyo
    const std::string tokyo = store->insertHistory();
    setZone("UTC");
    setNow(utc(2026, 3, 1, 2, 0, 0)); // 02:00 in UTC: later in time, earlier in digits
    const std::string london = store->insertHistory();
    // Inserted in the same second as london, so it ties on local time and must follow london.
    const std::string sameSecond = store->insertHistory();
    setNow(utc(2026, 3, 1, 0, 30, 0));
    const std::string early = store->insertHistory();

    // Newest first by each row's own local digits: tokyo's 10:00 comes before london's 02:00
    // although london is an hour later in UTC, and early at 00:30 UTC comes last.
    EXPECT_EQ(ids(store->fetchHistories({.limit = 10})), (std::vector<std::string>{tokyo, london, sameSecond, early}));
}

TEST_F(DataControllerTest, RunsLaunchedInOneSecondOfTheirZonesClockTieAndKeepTheirInsertOrder)
{
    struct Launch {
        std::string name, zone;
        foundation::Date at;
    };
    // Inserted in this order.
    const std::vector<Launch> launches = {
        {"Paris, first 02:30 of the night the clocks go back", "Europe/Paris", utc(2026, 10, 25, 0, 30, 0)},
        {"Tokyo 10:00:00", "Asia/Tokyo", utc(2026, 3, 1, 1, 0, 0)},
        {"UTC 10:00:00.4, nine hours later", "UTC", utc(2026, 3, 1, 10, 0, 0) + milliseconds{400}},
        {"Paris, second 02:30", "Europe/Paris", utc(2026, 10, 25, 1, 30, 0)},
        {"New York 23:59:59.999 the day before", "America/New_York", utc(2026, 3, 1, 4, 59, 59) + milliseconds{999}},
        {"UTC 10:00:00.9", "UTC", utc(2026, 3, 1, 10, 0, 0) + milliseconds{900}},
        {"Tokyo 10:00:00 again, the same instant", "Asia/Tokyo", utc(2026, 3, 1, 1, 0, 0)},
        {"UTC 10:00:01", "UTC", utc(2026, 3, 1, 10, 0, 1)},
    };
    auto store = open();
    std::map<std::string, std::string> names;
    // Setting the zone before the clock makes each insert record the launch's own zone.
    for (const Launch& launch : launches) {
        setZone(launch.zone);
        setNow(launch.at);
        names[store->insertHistory()] = launch.name;
    }

    struct Case {
        int limit;
        std::vector<std::string> expected;
    };
    // Ordering drops fractions of a second: the four runs read 10:00:00 whatever their
    // milliseconds and come out in insert order, as do the two Paris 02:30 runs; limits 1, 4 and 5
    // cut that same order, including inside the 10:00:00 tie.
    const std::vector<Case> cases = {
        {10,
         {"Paris, first 02:30 of the night the clocks go back", "Paris, second 02:30", "UTC 10:00:01", "Tokyo 10:00:00",
          "UTC 10:00:00.4, nine hours later", "UTC 10:00:00.9", "Tokyo 10:00:00 again, the same instant",
          "New York 23:59:59.999 the day before"}},
        {1, {"Paris, first 02:30 of the night the clocks go back"}},
        {4, {"Paris, first 02:30 of the night the clocks go back", "Paris, second 02:30", "UTC 10:00:01", "Tokyo 10:00:00"}},
        {5,
         {"Paris, first 02:30 of the night the clocks go back", "Paris, second 02:30", "UTC 10:00:01", "Tokyo 10:00:00",
          "UTC 10:00:00.4, nine hours later"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> listed;
        // Rows are shown by launch name so a failure prints the readable order.
        for (const auto& id : ids(store->fetchHistories({.limit = c.limit})))
            listed.push_back(names[id]);
        EXPECT_EQ(listed, c.expected) << "limit " << c.limit;
    }
}

TEST_F(DataControllerTest, ALimitedListKeepsARowLaunchedADayEarlierInAZoneFarAhead)
{
    auto store = open();
    setZone("Pacific/Kiritimati"); // UTC+14
    setNow(utc(2026, 3, 1, 0, 0, 0)); // 14:00 on 1 March there
    // Launched a day before the Pago Pago rows in UTC, yet its local 14:00 on 1 March is later
    // than their 13:00 to 13:04 on the same date.
    const std::string farAhead = store->insertHistory();
    setZone("Pacific/Pago_Pago"); // UTC-11
    std::vector<std::string> behind;
    for (int minute = 0; minute < 5; ++minute) {
        setNow(utc(2026, 3, 2, 0, minute, 0)); // 13:0x on 1 March there
        behind.push_back(store->insertHistory());
    }

    // Picking the two newest by stored UTC would drop farAhead; it appears first, so the local
    // order is applied before the limit.
    EXPECT_EQ(ids(store->fetchHistories({.limit = 2})), (std::vector<std::string>{farAhead, behind[4]}));
    // The other-ends filter, which takes in fresh rows, keeps the same local order under its
    // limit.
    EXPECT_EQ(ids(store->fetchHistories({.isNormalEnd = false, .limit = 3})), (std::vector<std::string>{farAhead, behind[4], behind[3]}));
}

TEST_F(DataControllerTest, AZoneTheSystemDoesNotKnowFallsBackToTheDevicesZone)
{
    // A row built by hand with a zone identifier that resolves to nothing.
    const TolvaneControlHistory row{.launchDate = utc(2026, 3, 1, 1, 0, 0), .timeZone = "Nowhere/City"};
    // With Tokyo as the default, 01:00 UTC reads 10:00; after switching the default to UTC the
    // same row reads 01:00, so the fallback follows the default current at the call.
    EXPECT_EQ(row.localLaunchTime(), clockReading(2026, 3, 1, 10, 0, 0));
    setZone("UTC");
    EXPECT_EQ(row.localLaunchTime(), clockReading(2026, 3, 1, 1, 0, 0));
}

TEST_F(DataControllerTest, RowsPersistAcrossReopenInARollbackJournalStore)
{
    std::string id;
    {
        auto store = open();
        id = store->insertHistory();
        // The store is destroyed at the end of this block, before the reopen.
        ASSERT_TRUE(store->closeHistory(id, EventCode::L003, "car"));
    }
    auto reopened = open();
    ASSERT_EQ(reopened->countHistories(), 1);
    EXPECT_EQ(reopened->fetchAllHistories().at(0).eventCode, "L003");
    // No write-ahead log file is left beside the store.
    EXPECT_FALSE(QFile::exists(folder.filePath("TolvaneControl.sqlite-wal")));

    // A separate connection asks SQLite directly for the journal mode of the saved file.
    QSqlDatabase probe = QSqlDatabase::addDatabase("QSQLITE", "journal-probe");
    probe.setDatabaseName(folder.filePath("TolvaneControl.sqlite"));
    ASSERT_TRUE(probe.open());
    {
        QSqlQuery query(probe);
        ASSERT_TRUE(query.exec("PRAGMA journal_mode") && query.next());
        EXPECT_EQ(query.value(0).toString(), "delete");
    }
    probe.close();
    // The handle is released before removeDatabase, since Qt warns when a connection is removed
    // while a QSqlDatabase still refers to it.
    probe = QSqlDatabase();
    QSqlDatabase::removeDatabase("journal-probe");
}

// A store the program did not write may hold any integer as a date; one beyond what the clock can
// hold reads as the clock's far end instead of wrapping round.
TEST_F(DataControllerTest, ADateBeyondTheClocksRangeReadsAsItsEnd)
{
    std::string id;
    {
        auto store = open();
        id = store->insertHistory();
        ASSERT_TRUE(store->closeHistory(id, EventCode::L003, "car"));
    }
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "far-dates");
        raw.setDatabaseName(folder.filePath("TolvaneControl.sqlite"));
        ASSERT_TRUE(raw.open());
        QSqlQuery query(raw);
        // The dates are written straight into the table, bypassing DataController, to put values
        // in the file that the store itself would not write.
        ASSERT_TRUE(query.exec("UPDATE TolvaneControlHistory SET launchDate = 9223372036854775807, "
                               "closeDate = -9223372036854775807"));
        // The connection is closed and its handle dropped with the block before the name is
        // removed.
        raw.close();
    }
    QSqlDatabase::removeDatabase("far-dates");

    const auto rows = open()->fetchAllHistories();
    ASSERT_EQ(rows.size(), 1u);
    // The out-of-range launch and close dates read as the clock's largest and smallest instants.
    EXPECT_EQ(rows[0].launchDate, foundation::Date::max());
    EXPECT_EQ(rows[0].closeDate, foundation::Date::min());
}

TEST_F(DataControllerTest, DeletionsWaitForTheSaveAndRemoveARowOrACarsRows)
{
    auto store = open();
    const std::string a1 = store->insertHistory();
    const std::string a2 = store->insertHistory();
    const std::string b = store->insertHistory();
    store->updateHistory(a1, "A", "car");
    store->updateHistory(a2, "A", "car");
    // Deleting by device removes both A rows from this store's view at once, while a second store
    // still sees all three until saveContext writes the change.
    ASSERT_TRUE(store->deleteHistories("A"));
    EXPECT_EQ(store->countHistories(), 1);
    EXPECT_EQ(open()->countHistories(), 3);
    ASSERT_TRUE(store->saveContext());
    EXPECT_EQ(open()->countHistories(), 1);

    // An identifier naming no row is refused.
    EXPECT_FALSE(store->deleteHistory("nope"));
    ASSERT_TRUE(store->deleteHistory(b));
    ASSERT_TRUE(store->saveContext());
    EXPECT_EQ(ids(open()->fetchAllHistories()), std::vector<std::string>{});
    // Saving with nothing pending still reports success.
    EXPECT_TRUE(store->saveContext());
}

// Runs `statements` on the store through a connection of its own, as another program would.
void executeOnTheStore(const QString& path, const std::vector<QString>& statements)
{
    {
        // The inner block destroys the connection handle before removeDatabase runs on its name.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "statements");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase("statements");
}

TEST_F(DataControllerTest, AFailedSaveIsReportedAsFalseAndRolledBack)
{
    // The capture lets the test read what the store logged while the writes failed.
    testing_support::ScopedLogCapture log;
    auto store = open();
    const std::string id = store->insertHistory();
    ASSERT_TRUE(store->closeHistory(id, EventCode::E001, "before"));
    // Every write fails, as on a full disk.
    const QString storePath = folder.filePath("TolvaneControl.sqlite");
    // The triggers abort every insert and update on the table, so any write the store tries fails
    // inside SQLite.
    executeOnTheStore(storePath, {"CREATE TRIGGER refuseUpdates BEFORE UPDATE ON TolvaneControlHistory BEGIN SELECT RAISE(ABORT, 'refused'); END",
                                  "CREATE TRIGGER refuseInserts BEFORE INSERT ON TolvaneControlHistory BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    EXPECT_FALSE(store->closeHistory(id, EventCode::E010, "after"));
    EXPECT_FALSE(store->updateHistory(id, "SN", "after"));
    // A failed insert returns an empty id instead of an identifier.
    EXPECT_EQ(store->insertHistory(), "");
    executeOnTheStore(storePath, {"DROP TRIGGER refuseUpdates", "DROP TRIGGER refuseInserts"});
    EXPECT_TRUE(log.contains("Unresolved error "));
    // Read back through the same store after the triggers are gone, the row still holds only what
    // was saved before them, so the failed changes were undone in memory too.
    const auto rows = store->fetchAllHistories();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].eventCode, "E001");
    EXPECT_EQ(rows[0].carName, "before");
    EXPECT_EQ(rows[0].deviceId, std::nullopt);
    // Once writes succeed again, the same close goes through.
    EXPECT_TRUE(store->closeHistory(id, EventCode::E010, "after"));
}

// Another program's connection to the store, left where its statements put it (a read or write
// transaction it keeps open) until it goes.
class AnotherProgramHoldingTheStore {
public:
    AnotherProgramHoldingTheStore(const QString& path, const std::vector<QString>& statements)
        : db_(QSqlDatabase::addDatabase("QSQLITE", "another-program"))
    {
        // A zero busy timeout keeps this connection's own statements from waiting on the store.
        db_.setDatabaseName(path);
        db_.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        EXPECT_TRUE(db_.open());
        QSqlQuery query(db_);
        for (const QString& statement : statements) {
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            // Steps into each statement's result, if any, before the next statement runs; the
            // transaction begun by the statements stays open after the constructor returns.
            query.next();
        }
    }
    ~AnotherProgramHoldingTheStore()
    {
        // ROLLBACK ends whatever transaction the statements left open, releasing its lock before
        // the connection closes.
        QSqlQuery(db_).exec("ROLLBACK");
        db_.close();
        // The handle is dropped before removeDatabase so the named connection has no live copies.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase("another-program");
    }

private:
    QSqlDatabase db_;
};

struct Holder {
    const char* what;
    std::vector<QString> statements;
};

// Three levels of hold on the file: a reader's read transaction, a writer that has begun and
// written, and an exclusive lock.
const Holder holders[] = {
    {"a reader in a transaction", {"BEGIN", "SELECT count(*) FROM TolvaneControlHistory"}},
    {"a writer's open transaction, as sqlite3 leaves it", {"BEGIN IMMEDIATE", "DELETE FROM TolvaneControlHistory WHERE 0"}},
    {"an exclusive transaction", {"BEGIN EXCLUSIVE"}},
};

TEST_F(DataControllerTest, ChangesALockedStoreRefusesAreWrittenInOrderWithTheNextWriteOnceItIsFree)
{
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.what);
        // Each holder uses its own folder and store, so leftover state from one case cannot help
        // the next.
        QTemporaryDir own;
        auto reopen = [&] { return std::make_unique<DataController>(own.path().toStdString(), time, 0ms); };
        testing_support::ScopedLogCapture log;
        auto store = reopen();
        const std::string first = store->insertHistory();
        ASSERT_TRUE(store->closeHistory(first, EventCode::E001, "first"));
        std::string held;
        {
            AnotherProgramHoldingTheStore another(own.filePath("TolvaneControl.sqlite"), holder.statements);
            // While the file is held, insert, update and close still return an id or true, and the
            // store logs that the changes wait.
            held = store->insertHistory();
            EXPECT_FALSE(held.empty());
            EXPECT_TRUE(store->updateHistory(held, "SN1", "held"));
            EXPECT_TRUE(store->closeHistory(held, EventCode::E002, "held"));
            // A second close of the held row replaces the first, so only E010 has to appear once
            // the changes are written.
            EXPECT_TRUE(store->closeHistory(held, EventCode::E010, "held"));
            EXPECT_TRUE(store->closeHistory(first, EventCode::E003, "first"));
            EXPECT_TRUE(log.contains("The history store is locked by another program; its changes wait for the next write."));
        }
        // Once the holder is gone, the next ordinary write also writes everything that waited, in
        // order, and logs that the store is free.
        const std::string next = store->insertHistory();
        EXPECT_TRUE(log.contains("The history store is free again; what waited for it is written."));
        const auto rows = reopen()->fetchAllHistories();
        // The waiting row lands between the row written before the lock and the one written after,
        // each with its last state.
        ASSERT_EQ(ids(rows), (std::vector<std::string>{first, held, next}));
        EXPECT_EQ(rows[0].eventCode, "E003");
        EXPECT_EQ(rows[1].deviceId, "SN1");
        EXPECT_EQ(rows[1].carName, "held");
        EXPECT_EQ(rows[1].eventCode, "E010");
        EXPECT_EQ(rows[1].closeDate, time.wallNow());
        EXPECT_EQ(rows[2].eventCode, "");
    }
}

// What a store locked across the end still refused was dropped without a word.
TEST_F(DataControllerTest, AtTheEndWhatALockedStoreRefusesGetsALastTryAndTheLogSaysHowManyChangesWereNotWritten)
{
    // The run's row is inserted before the lock, so only its later update and close wait.
    testing_support::ScopedLogCapture log;
    auto store = open();
    const std::string run = store->insertHistory();
    {
        AnotherProgramHoldingTheStore another(folder.filePath("TolvaneControl.sqlite"), {"BEGIN EXCLUSIVE"});
        EXPECT_TRUE(store->updateHistory(run, "SN1", "held"));
        EXPECT_TRUE(store->closeHistory(run, EventCode::L003, "held"));
        // While still exclusively locked, the last try cannot write, so the store logs the count
        // of the two waiting changes.
        store->writeWaitingChangesOnceMore();
        EXPECT_TRUE(log.contains(
            "2 changes to the history of runs could not be written: another program kept the store locked to the end."));
    }
    // The file shows the row as it was inserted, with an empty event code.
    EXPECT_EQ(open()->fetchAllHistories()[0].eventCode, "");

    // Free by the last try: written, and nothing to say.
    testing_support::ScopedLogCapture after;
    // The same call after the lock is released writes both waiting changes and logs no count.
    store->writeWaitingChangesOnceMore();
    EXPECT_FALSE(after.contains("2 changes"));
    const auto rows = open()->fetchAllHistories();
    ASSERT_EQ(ids(rows), std::vector<std::string>{run});
    EXPECT_EQ(rows[0].eventCode, "L003");
    EXPECT_EQ(rows[0].carName, "held");
}

TEST_F(DataControllerTest, AStoreLockedWhenItIsLoadedIsLoadedWithTheNextWriteAndWhatWaitedIsWritten)
{
    // The first row is written and its store closed before the lock is taken.
    const std::string first = open()->insertHistory();
    std::unique_ptr<DataController> store;
    std::string held;
    {
        AnotherProgramHoldingTheStore another(folder.filePath("TolvaneControl.sqlite"), {"BEGIN EXCLUSIVE"});
        // Opening while another connection holds an exclusive lock leaves the store unloaded, yet
        // it still hands out an id and takes changes.
        store = open();
        EXPECT_FALSE(store->isLoaded());
        held = store->insertHistory();
        EXPECT_FALSE(held.empty());
        EXPECT_TRUE(store->closeHistory(held, EventCode::E004, "held"));
        // Saving while the file is still locked reports true; the changes keep waiting.
        EXPECT_TRUE(store->saveContext());
    }
    // After release, saving loads the store and writes the waiting row after the one already in
    // the file.
    EXPECT_TRUE(store->saveContext());
    EXPECT_TRUE(store->isLoaded());
    const auto rows = open()->fetchAllHistories();
    ASSERT_EQ(ids(rows), (std::vector<std::string>{first, held}));
    EXPECT_EQ(rows[1].eventCode, "E004");
    EXPECT_EQ(rows[1].carName, "held");
}

TEST_F(DataControllerTest, AFileThatIsNoHistoryStoreIsLoggedKeptAsideAndReplacedByANewStore)
{
    testing_support::ScopedLogCapture log;
    // 4096 bytes of one letter, a file SQLite cannot read as a database.
    const QByteArray garbage(4096, 'g');
    {
        QFile file(folder.filePath("TolvaneControl.sqlite"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    // The clock is set so the kept-aside name gets a fixed local timestamp.
    setNow(utc(2026, 3, 1, 1, 2, 3));
    auto store = open();
    ASSERT_TRUE(store->isLoaded());
    EXPECT_FALSE(store->insertHistory().empty());
    EXPECT_TRUE(log.contains("Failed to load Core Data stack: "));

    // The bad file is renamed with the Tokyo local time of opening, 10:02:03 on 1 March 2026,
    // appended as digits, and its bytes are left unchanged.
    QFile kept(folder.filePath("TolvaneControl.sqlite.unreadable-20260301100203"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
}

TEST_F(DataControllerTest, AStoreOfAnotherShapeOrWithDamagedPagesIsKeptAsideAtOpen)
{
    const QString path = folder.filePath("TolvaneControl.sqlite");
    const std::vector<std::function<void()>> damages = {
        [&] {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-shape"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            // A table of the right name but with another column, so the file opens as SQLite yet
            // does not have the store's layout.
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE TolvaneControlHistory (something TEXT)"));
            db.close();
        },
        [&] {
            {
                // Twenty rows make the file longer than one page of 4096 bytes, so the bytes after
                // the header page are table data.
                auto store = open();
                for (int i = 0; i < 20; ++i)
                    store->insertHistory();
                ASSERT_TRUE(store->saveContext());
            }
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_GT(file.size(), 4096);
            file.seek(4096); // the table's first page, past the file's header
            file.write(QByteArray(64, '\xff'));
        },
    };
    // Both damages run on the same path; each iteration removes the earlier file first.
    for (size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(i);
        QFile::remove(path);
        // A gtest ASSERT inside a lambda only returns from the lambda, so the loop goes on after
        // it fails.
        damages[i]();
        // Removed here, after the lambda has returned and its handle is gone.
        QSqlDatabase::removeDatabase(QStringLiteral("other-shape"));
        // The seconds field is the loop index, giving each kept-aside file its own name ending in
        // 0 or 1.
        setNow(utc(2026, 3, 1, 1, 2, static_cast<int>(i)));
        testing_support::ScopedLogCapture log;
        auto store = open();
        ASSERT_TRUE(store->isLoaded());
        EXPECT_FALSE(store->insertHistory().empty());
        EXPECT_TRUE(store->saveContext());
        EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("TolvaneControl.sqlite.unreadable-2026030110020%1").arg(i))));
    }
}

TEST_F(DataControllerTest, DamageFoundWhileRunningKeepsTheStoreAsideAndCarriesTheRowsThatStillRead)
{
    auto store = open();
    // Long names make 200 rows fill more than ten pages, so one damaged page holds only part of
    // them.
    const std::string longName(300, 'n');
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(store->closeHistory(store->insertHistory(), EventCode::N001, longName));
    {
        // Another writer damages a page in the middle and marks the file changed, so the store's
        // cached pages are read again.
        QFile file(folder.filePath("TolvaneControl.sqlite"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), 10 * 4096);
        // Overwrites bytes at the start of the seventh page, in the middle of the data.
        file.seek(6 * 4096);
        file.write(QByteArray(200, '\xff'));
        // The four bytes at offset 24 of the SQLite header are the file change counter; a new
        // value tells the open connection its cached pages are stale.
        file.seek(24);
        const QByteArray counter = file.read(4);
        file.seek(24);
        // All four bytes are set to the old low byte plus one, which changes the counter's value.
        file.write(QByteArray(4, static_cast<char>(counter[3] + 1)));
    }
    setNow(utc(2026, 3, 1, 1, 2, 9));
    testing_support::ScopedLogCapture log;
    const auto rows = store->fetchAllHistories();
    EXPECT_TRUE(log.contains("The unreadable history store was kept aside"));
    // The fetch keeps the file aside and carries over the rows that still read, so most of the 200
    // remain but not all.
    EXPECT_GT(rows.size(), 150u) << "only the rows on the damaged page are lost";
    EXPECT_LT(rows.size(), 200u);
    EXPECT_TRUE(QFile::exists(folder.filePath("TolvaneControl.sqlite.unreadable-20260301100209")));
    // The store keeps working after the recovery, and the next insert adds exactly one row to
    // those carried over.
    EXPECT_FALSE(store->insertHistory().empty());
    EXPECT_EQ(store->fetchAllHistories().size(), rows.size() + 1);
}

// A link put in one of the journal's places while the program ran failed every later write with
// "unable to open database file", and the run's row stayed open.
TEST_F(DataControllerTest, ALinkInAJournalsPlaceIsMovedAsideSaidAndTheRunsRowWrittenWhatItLeadsToUntouched)
{
    // Each journal-side name SQLite may use, with the link pointing at an existing file or at
    // nothing.
    for (const char* place : {"-journal", "-wal", "-shm"}) {
        for (const bool targetExists : {true, false}) {
            SCOPED_TRACE(std::string(place) + (targetExists ? ", to a file" : ", to nothing"));
            QTemporaryDir own;
            QTemporaryDir elsewhere;
            const std::string link = own.filePath("TolvaneControl.sqlite").toStdString() + place;
            const std::string target = elsewhere.filePath("target").toStdString();
            if (targetExists) {
                QFile file(QString::fromStdString(target));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("the user's own");
            }
            DataController store(own.path().toStdString(), time, 0ms);
            ASSERT_TRUE(store.isLoaded());
            // The link is made after the store has loaded, while it runs.
            ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
            testing_support::ScopedLogCapture log;
            // The system log capture is separate from the program log; it records the message
            // about the link.
            testing_support::ScopedSystemLogCapture said;

            const std::string id = store.insertHistory();
            ASSERT_FALSE(id.empty());
            EXPECT_TRUE(store.closeHistory(id, EventCode::N001, "car"));

            const auto rows = store.fetchAllHistories();
            ASSERT_EQ(ids(rows), std::vector<std::string>{id});
            EXPECT_EQ(rows[0].eventCode, "N001");
            // The writes succeed without the error logging seen when writes fail.
            EXPECT_FALSE(log.contains("Unresolved error"));
            EXPECT_EQ(said->lines(), std::vector<std::string>{link + " was a link to " + target + "; it was moved aside to " +
                                                              link + ".link, and what it leads to was left as it was."});
            // The link itself is renamed with a .link suffix and still points at the same target.
            EXPECT_EQ(std::filesystem::read_symlink(link + ".link"), target);
            // The target's contents, or its absence, are left as they were.
            if (targetExists) {
                QFile file(QString::fromStdString(target));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), "the user's own");
            } else {
                EXPECT_FALSE(QFile::exists(QString::fromStdString(target)));
            }
        }
    }
}

// SQLite would take a FIFO in a journal's place for a journal left by a crash and wait on it for
// good, and a folder there fails every read: either is moved aside unopened, whether it was there at
// the start or came while the program runs.
TEST_F(DataControllerTest, AFifoOrAFolderInAJournalsPlaceIsMovedAsideUnopenedAndTheRunsRowWritten)
{
    struct Thing {
        const char* said;
        std::function<void(const std::string&)> make;
        std::function<bool(const QFileInfo&)> isIt;
    };
    const Thing things[] = {
        {"a FIFO", [](const std::string& path) { testing_support::makeFifo(path); },
         [](const QFileInfo& aside) { return aside.exists() && !aside.isFile() && !aside.isDir(); }},
        {"a folder",
         [](const std::string& path) {
             std::filesystem::create_directory(path);
             QFile inside(QString::fromStdString(path + "/the user's"));
             ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
         },
         [](const QFileInfo& aside) { return aside.isDir() && QFile::exists(aside.filePath() + "/the user's"); }},
    };
    for (const char* place : {"-journal", "-wal", "-shm"}) {
        for (const Thing& thing : things) {
            // At the start the store is destroyed before the thing appears and opened again after;
            // otherwise the thing appears under a running store.
            for (const bool atTheStart : {true, false}) {
                SCOPED_TRACE(std::string(thing.said) + " in " + place + (atTheStart ? " at the start" : " while it runs"));
                QTemporaryDir own;
                const std::string blocked = own.filePath("TolvaneControl.sqlite").toStdString() + place;
                std::unique_ptr<DataController> store = std::make_unique<DataController>(own.path().toStdString(), time, 0ms);
                ASSERT_TRUE(store->isLoaded());
                if (atTheStart)
                    store.reset();
                testing_support::ScopedLogCapture log;
                testing_support::ScopedSystemLogCapture said;
                // The FIFO or folder appears after the capture starts, so its notice is recorded
                // in both cases.
                thing.make(blocked);
                if (atTheStart)
                    store = std::make_unique<DataController>(own.path().toStdString(), time, 0ms);

                ASSERT_TRUE(store->isLoaded());
                const std::string id = store->insertHistory();
                ASSERT_FALSE(id.empty());
                EXPECT_TRUE(store->closeHistory(id, EventCode::N001, "car"));
                const auto rows = store->fetchAllHistories();
                ASSERT_EQ(ids(rows), std::vector<std::string>{id});
                EXPECT_EQ(rows[0].eventCode, "N001");
                // Loading does not fail; the blocking thing is moved aside before SQLite gets to
                // it.
                EXPECT_FALSE(log.contains("Failed to load Core Data stack"));
                EXPECT_EQ(said->lines(), std::vector<std::string>{blocked + " was " + thing.said + "; it was moved aside to " +
                                                                  blocked + ".aside, unopened."});
                // The moved thing is still a FIFO, or a folder with the user's file inside, under
                // the .aside name.
                EXPECT_TRUE(thing.isIt(QFileInfo(QString::fromStdString(blocked + ".aside"))));
            }
        }
    }
}

TEST_F(DataControllerTest, AStoreThatCannotBeOpenedFailsEveryOperationSoftly)
{
    testing_support::ScopedLogCapture log;
    // The documents folder is a file, so the store can be neither opened nor made.
    QFile blocking(folder.filePath("a-file"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    // No wait is passed here, so the constructor's default applies; the folder path is a regular
    // file.
    auto store = std::make_unique<DataController>(blocking.fileName().toStdString(), time);
    EXPECT_FALSE(store->isLoaded());
    EXPECT_TRUE(log.contains("Failed to load Core Data stack: "));
    // Every call returns its empty or false result instead of throwing: an empty id, a refused
    // update, no rows, a count of zero, a refused delete.
    EXPECT_EQ(store->insertHistory(), "");
    EXPECT_FALSE(store->updateHistory("00000000-0000-4000-8000-000000000000", "a", "b"));
    EXPECT_EQ(store->fetchHistories({.limit = 10}).size(), 0u);
    EXPECT_EQ(store->countHistories(), 0);
    EXPECT_FALSE(store->deleteHistories("a"));
}

} // namespace
