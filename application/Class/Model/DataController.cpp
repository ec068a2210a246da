/*
 * Reads and writes the run history table through HistoryDatabase. insertHistory gives each run a
 * row; updateHistory and closeHistory later set its device, car, end code and close time. Each
 * public call checks the main loop and runs beforeUse, which has the database clear store places,
 * load a store that was locked, and replace a damaged one before the statement runs. Changes are
 * HistoryChange statements that the database applies or defers, and saveContext commits them.
 * Reads bind their conditions, narrow them to a launch window, and sort the rows in memory by
 * local launch time, newest first.
 */
#include "Class/Model/DataController.h"

#include "Class/Model/HistoryDatabase.h"
#include "Class/Model/HistoryTable.h"
#include "Class/Model/Utility/LibraryBundle.h"

#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"
#include "foundation/StandardLocations.h"
#include "foundation/TimeZone.h"
#include "foundation/UUID.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <utility>

namespace tolvane::app {
namespace {

// Parses the id as a UUID and returns its canonical string, so ids written in any form the parser
// accepts match the stored ones. An id that does not parse gives none, and callers then change or
// fetch nothing.
std::optional<std::string> canonicalId(const std::string& id)
{
    const auto uuid = foundation::UUID::fromString(id);
    return uuid ? std::optional(uuid->uuidString()) : std::nullopt;
}

} // namespace

// The store file lives in the given documents directory; the clock stamps launch and close dates.
DataController::DataController(std::string documentsDirectory, const foundation::Clock& clock,
                               std::chrono::milliseconds busyTimeout)
    : clock_(clock),
      database_(std::make_unique<HistoryDatabase>(std::move(documentsDirectory) + "/" + std::string(STORE_FILE_NAME), clock,
                                                  busyTimeout))
{
}

DataController::~DataController() = default;

// The clock is declared first, so it exists when the controller is built with it, and since
// statics are destroyed in reverse order, it outlasts the controller.
DataController& DataController::shared()
{
    static const foundation::SystemClock clock;
    static DataController controller(foundation::documentsDirectory(), clock);
    return controller;
}

void DataController::writeWaitingChangesOnceMore()
{
    loopChecker_.check(typeid(*this));
    // Gives the database LAST_TRY_PATIENCE to write the changes still waiting, such as those
    // deferred while the store was locked.
    database_->writeWaitingChangesOnceMore(LAST_TRY_PATIENCE);
}

bool DataController::isLoaded() const
{
    return database_->isLoaded();
}

const std::string& DataController::storePath() const
{
    return database_->storePath();
}

void DataController::beforeUse()
{
    loopChecker_.check(typeid(*this));
    database_->clearStorePlaces();
    database_->loadIfItWasLocked();
    database_->replaceIfDamaged("saveContext()");
}

bool DataController::saveContext()
{
    loopChecker_.check(typeid(*this));
    // Runs beforeUse again even when its caller just did, so saveContext also works when called on
    // its own.
    beforeUse();
    return database_->commit();
}

std::string DataController::insertHistory()
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    // A new random UUID names the run. It is returned only when both the insert and the commit
    // succeed; otherwise an empty string is returned.
    const std::string id = foundation::UUID::random().uuidString();
    // The row starts with event code None, which closeHistory later replaces, and records the
    // library version and the time zone at launch.
    const HistoryChange insert{
        .statement = QStringLiteral("INSERT INTO TolvaneControlHistory (id, launchDate, eventCode, sdkVersion, timeZone) "
                                    "VALUES (?, ?, ?, ?, ?)"),
        .values = {HistoryTable::text(id), HistoryTable::storedDate(clock_.wallNow()), HistoryTable::text(rawValue(EventCode::None)),
                   HistoryTable::text(libraryBundle()->shortVersionString()),
                   HistoryTable::text(foundation::TimeZone::current().identifier())},
    };
    // Only a failed insert stops here; a deferred one still goes on to saveContext.
    if (database_->change(insert) == HistoryDatabase::ChangeOutcome::failed)
        return {};
    return saveContext() ? id : std::string();
}

// assignments is the SET clause, and its placeholders take the values in order. The run's
// canonical id is appended last, for the WHERE clause.
bool DataController::changeRun(const std::string& id, const QString& assignments, QVariantList values)
{
    const auto canonical = canonicalId(id);
    if (!canonical)
        return false;
    // The first row of the run, found as the change runs, so a change can wait for a locked store
    // before its row is written.
    values.push_back(HistoryTable::text(*canonical));
    // UUID_FORMAT fills the subquery's WHERE, which binds the appended id. Only the matching row
    // with the lowest rowid is updated.
    const HistoryChange change{
        .statement = QStringLiteral("UPDATE TolvaneControlHistory SET %1 WHERE rowid = "
                                    "(SELECT rowid FROM TolvaneControlHistory WHERE %2 ORDER BY rowid LIMIT 1)")
                         .arg(assignments, HistoryTable::text(UUID_FORMAT)),
        .values = std::move(values),
        .overwritesRun = HistoryTable::text(*canonical),
    };
    // A deferred change counts as done without a commit. A change that matched no row returns
    // false, just as a failed one does.
    switch (database_->change(change)) {
    case HistoryDatabase::ChangeOutcome::changedRows:
        return saveContext();
    case HistoryDatabase::ChangeOutcome::deferred:
        return true;
    case HistoryDatabase::ChangeOutcome::changedNothing:
    case HistoryDatabase::ChangeOutcome::failed:
        break;
    }
    return false;
}

bool DataController::updateHistory(const std::string& id, const std::string& deviceId, const std::string& carName)
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    return changeRun(id, QStringLiteral("deviceId = ?, carName = ?"), {HistoryTable::text(deviceId), HistoryTable::text(carName)});
}

bool DataController::closeHistory(const std::string& id, EventCode eventCode, const std::string& carName)
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    // timeZone is overwritten with the zone at close, together with the close date.
    return changeRun(id, QStringLiteral("eventCode = ?, carName = ?, closeDate = ?, timeZone = ?"),
                     {HistoryTable::text(rawValue(eventCode)), HistoryTable::text(carName),
                      HistoryTable::storedDate(clock_.wallNow()), HistoryTable::text(foundation::TimeZone::current().identifier())});
}

std::vector<TolvaneControlHistory> DataController::select(std::string_view where, const std::vector<std::string>& values)
{
    auto rows = selectOnce(where, values);
    // Rows behind damaged pages would stay hidden: the store is replaced with what still reads,
    // and asked again.
    if (database_->replaceIfDamaged("fetchHistories(excludingId:deviceId:isNormalEnd:limit:)"))
        rows = selectOnce(where, values);
    return rows;
}

std::vector<TolvaneControlHistory> DataController::selectOnce(std::string_view where, const std::vector<std::string>& values)
{
    std::vector<TolvaneControlHistory> rows;
    // An unloaded store gives no rows rather than an error.
    if (!isLoaded())
        return rows;
    QSqlQuery query(database_->connection());
    // Each row is read once, in order, so the query need not keep earlier rows.
    query.setForwardOnly(true);
    QString text = QStringLiteral("SELECT %1 FROM TolvaneControlHistory").arg(HistoryTable::READ_COLUMNS);
    if (!where.empty())
        text += " WHERE " + HistoryTable::text(where);
    // With conditions the rows found are sorted afterwards: ordered by the plain rowid, SQLite would
    // walk the whole table in row order rather than search an index, though most of a long history
    // lies before the launch window.
    query.prepare(text + (where.empty() ? " ORDER BY rowid" : " ORDER BY +rowid"));
    // Values are bound in the same order as their conditions were added to the where text.
    for (const std::string& value : values)
        query.addBindValue(HistoryTable::text(value));
    if (query.exec())
        while (query.next())
            rows.push_back(HistoryTable::rowFrom(query));
    // The query's last error is passed to the database after every read, whether or not any rows
    // were read.
    database_->noteError(query.lastError());
    return rows;
}

std::vector<TolvaneControlHistory> DataController::fetchHistories(const FetchArguments& arguments)
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    // A limit below 1 returns nothing before any query runs.
    if (arguments.limit < 1)
        return {};
    std::string where;
    std::vector<std::string> values;
    // Each condition is joined with AND, and its value is pushed at the same time, so placeholders
    // and bound values stay aligned.
    auto condition = [&](std::string_view text, std::string value) {
        where += where.empty() ? "" : " AND ";
        where += text;
        values.push_back(std::move(value));
    };
    if (arguments.excludingId) {
        const auto excluded = canonicalId(*arguments.excludingId);
        // An excluded id that does not parse returns no rows at all, not every row.
        if (!excluded)
            return {};
        condition("id != ?", *excluded);
    }
    if (arguments.deviceId)
        condition("deviceId = ?", *arguments.deviceId);
    // True keeps only runs with code N001, false keeps all others, and an unset value keeps both.
    if (arguments.isNormalEnd)
        condition(*arguments.isNormalEnd ? "eventCode = ?" : "eventCode != ?", std::string(rawValue(EventCode::N001)));

    // Rows are listed by their launch time's digits in their own time zone, which no SQL can order
    // by. A zone moves those digits by at most a day and a few hours either way, so no row launched
    // that much before the newest `limit` launches can rank among them: only those rows are read.
    if (const auto window = launchWindowStart(where, values, arguments.limit))
        condition("launchDate >= ?", std::to_string(*window));

    // The keys are sorted with the rows' places, so each row is moved once, into the answer.
    auto found = select(where, values);
    // Each pair is a row's local launch time and its index in found. An empty optional compares
    // below any time, so with the descending sort, rows without a launch time come last.
    std::vector<std::pair<std::optional<std::chrono::local_seconds>, size_t>> keyed;
    keyed.reserve(found.size());
    for (size_t place = 0; place < found.size(); ++place)
        keyed.emplace_back(found[place].localLaunchTime(), place);
    // The stable sort keeps rowid order among equal times, because the rows arrive ordered by
    // rowid.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Only the newest limit entries remain; for example, 120 rows found with limit 50 leave 50.
    keyed.resize(std::min(keyed.size(), static_cast<size_t>(arguments.limit)));
    std::vector<TolvaneControlHistory> rows;
    rows.reserve(keyed.size());
    for (const auto& [key, place] : keyed)
        rows.push_back(std::move(found[place]));
    return rows;
}

std::optional<int64_t> DataController::launchWindowStart(std::string_view where, const std::vector<std::string>& values, int limit)
{
    // Twenty-eight hours counted in microseconds, the unit in which it is subtracted from the
    // stored launchDate below.
    constexpr int64_t widestZoneSpread = std::chrono::microseconds(std::chrono::hours(28)).count();
    if (!isLoaded())
        return std::nullopt;
    QSqlQuery query(database_->connection());
    QString text = QStringLiteral("SELECT launchDate FROM TolvaneControlHistory");
    if (!where.empty())
        text += " WHERE " + HistoryTable::text(where);
    // OFFSET limit - 1 picks the limit-th newest launchDate: with limit 50 it skips 49 rows. That
    // date, less the spread, starts the window.
    query.prepare(text + " ORDER BY launchDate DESC LIMIT 1 OFFSET ?");
    for (const std::string& value : values)
        query.addBindValue(HistoryTable::text(value));
    // Bound after the condition values, matching the order of the placeholders in the text.
    query.addBindValue(limit - 1);
    // Fewer rows than the limit, or a store that does not read: every row is looked at.
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong() - widestZoneSpread;
}

int DataController::countHistories()
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    if (!isLoaded())
        return 0;
    QSqlQuery query(database_->connection());
    // A failed count reads as 0, the same as an empty table.
    if (!query.exec(QStringLiteral("SELECT count(*) FROM TolvaneControlHistory")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

std::vector<TolvaneControlHistory> DataController::fetchAllHistories()
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    // With no conditions, every row is read, ordered by rowid, and no launch window applies.
    return select({}, {});
}

bool DataController::deleteHistory(const std::string& id)
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    const auto canonical = canonicalId(id);
    if (!canonical)
        return false;
    // Only a failed outcome gives false, so deleting an id that has no row counts as done. No
    // saveContext follows here.
    return database_->change({.statement = QStringLiteral("DELETE FROM TolvaneControlHistory WHERE id = ?"),
                              .values = {HistoryTable::text(*canonical)}}) != HistoryDatabase::ChangeOutcome::failed;
}

bool DataController::deleteHistories(const std::string& deviceId)
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    // Removes every run of that device; the device id is matched as given, without being put in
    // canonical form.
    return database_->change({.statement = QStringLiteral("DELETE FROM TolvaneControlHistory WHERE deviceId = ?"),
                              .values = {HistoryTable::text(deviceId)}}) != HistoryDatabase::ChangeOutcome::failed;
}

} // namespace tolvane::app
