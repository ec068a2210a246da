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

std::optional<std::string> canonicalId(const std::string& id)
{
    const auto uuid = foundation::UUID::fromString(id);
    return uuid ? std::optional(uuid->uuidString()) : std::nullopt;
}

} // namespace

DataController::DataController(std::string documentsDirectory, const foundation::Clock& clock)
    : clock_(clock),
      database_(std::make_unique<HistoryDatabase>(std::move(documentsDirectory) + "/" + std::string(STORE_FILE_NAME), clock))
{
}

DataController::~DataController() = default;

DataController& DataController::shared()
{
    static const foundation::SystemClock clock;
    static DataController controller(foundation::documentsDirectory(), clock);
    return controller;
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
    database_->replaceIfDamaged("saveContext()");
}

bool DataController::saveContext()
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    return database_->commit();
}

std::string DataController::insertHistory()
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    if (!isLoaded())
        return {};
    const std::string id = foundation::UUID::random().uuidString();
    QSqlQuery query(database_->connection());
    query.prepare(QStringLiteral("INSERT INTO TolvaneControlHistory (id, launchDate, eventCode, sdkVersion, timeZone) "
                                 "VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(HistoryTable::text(id));
    query.addBindValue(HistoryTable::storedDate(clock_.wallNow()));
    query.addBindValue(HistoryTable::text(rawValue(EventCode::None)));
    query.addBindValue(HistoryTable::text(libraryBundle()->shortVersionString()));
    query.addBindValue(HistoryTable::text(foundation::TimeZone::current().identifier()));
    if (!database_->change(query))
        return {};
    return saveContext() ? id : std::string();
}

std::optional<int64_t> DataController::rowOf(const std::string& id)
{
    const auto canonical = canonicalId(id);
    if (!isLoaded() || !canonical)
        return std::nullopt;
    QSqlQuery query(database_->connection());
    query.prepare(QStringLiteral("SELECT rowid FROM TolvaneControlHistory WHERE %1 ORDER BY rowid LIMIT 1").arg(HistoryTable::text(UUID_FORMAT)));
    query.addBindValue(HistoryTable::text(*canonical));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

bool DataController::updateHistory(const std::string& id, const std::string& deviceId, const std::string& carName)
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    const auto row = rowOf(id);
    if (!row)
        return false;
    QSqlQuery query(database_->connection());
    query.prepare(QStringLiteral("UPDATE TolvaneControlHistory SET deviceId = ?, carName = ? WHERE rowid = ?"));
    query.addBindValue(HistoryTable::text(deviceId));
    query.addBindValue(HistoryTable::text(carName));
    query.addBindValue(static_cast<qint64>(*row));
    return database_->change(query) && saveContext();
}

bool DataController::closeHistory(const std::string& id, EventCode eventCode, const std::string& carName)
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    const auto row = rowOf(id);
    if (!row)
        return false;
    QSqlQuery query(database_->connection());
    query.prepare(QStringLiteral(
        "UPDATE TolvaneControlHistory SET eventCode = ?, carName = ?, closeDate = ?, timeZone = ? WHERE rowid = ?"));
    query.addBindValue(HistoryTable::text(rawValue(eventCode)));
    query.addBindValue(HistoryTable::text(carName));
    query.addBindValue(HistoryTable::storedDate(clock_.wallNow()));
    query.addBindValue(HistoryTable::text(foundation::TimeZone::current().identifier()));
    query.addBindValue(static_cast<qint64>(*row));
    return database_->change(query) && saveContext();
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
    if (!isLoaded())
        return rows;
    QSqlQuery query(database_->connection());
    query.setForwardOnly(true);
    QString text = QStringLiteral("SELECT %1 FROM TolvaneControlHistory").arg(HistoryTable::READ_COLUMNS);
    if (!where.empty())
        text += " WHERE " + HistoryTable::text(where);
    // With conditions the rows found are sorted afterwards: ordered by the plain rowid, SQLite would
    // walk the whole table in row order rather than search an index, though most of a long history
    // lies before the launch window.
    query.prepare(text + (where.empty() ? " ORDER BY rowid" : " ORDER BY +rowid"));
    for (const std::string& value : values)
        query.addBindValue(HistoryTable::text(value));
    if (query.exec())
        while (query.next())
            rows.push_back(HistoryTable::rowFrom(query));
    database_->noteError(query.lastError());
    return rows;
}

std::vector<TolvaneControlHistory> DataController::fetchHistories(const FetchArguments& arguments)
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    if (arguments.limit < 1)
        return {};
    std::string where;
    std::vector<std::string> values;
    auto condition = [&](std::string_view text, std::string value) {
        where += where.empty() ? "" : " AND ";
        where += text;
        values.push_back(std::move(value));
    };
    if (arguments.excludingId) {
        const auto excluded = canonicalId(*arguments.excludingId);
        if (!excluded)
            return {};
        condition("id != ?", *excluded);
    }
    if (arguments.deviceId)
        condition("deviceId = ?", *arguments.deviceId);
    if (arguments.isNormalEnd)
        condition(*arguments.isNormalEnd ? "eventCode = ?" : "eventCode != ?", std::string(rawValue(EventCode::N001)));

    // Rows are listed by their launch time's digits in their own time zone, which no SQL can order
    // by. A zone moves those digits by at most a day and a few hours either way, so no row launched
    // that much before the newest `limit` launches can rank among them: only those rows are read.
    if (const auto window = launchWindowStart(where, values, arguments.limit))
        condition("launchDate >= ?", std::to_string(*window));

    // The keys are sorted with the rows' places, so each row is moved once, into the answer.
    auto found = select(where, values);
    std::vector<std::pair<std::optional<std::chrono::local_seconds>, size_t>> keyed;
    keyed.reserve(found.size());
    for (size_t place = 0; place < found.size(); ++place)
        keyed.emplace_back(found[place].localLaunchTime(), place);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    keyed.resize(std::min(keyed.size(), static_cast<size_t>(arguments.limit)));
    std::vector<TolvaneControlHistory> rows;
    rows.reserve(keyed.size());
    for (const auto& [key, place] : keyed)
        rows.push_back(std::move(found[place]));
    return rows;
}

std::optional<int64_t> DataController::launchWindowStart(std::string_view where, const std::vector<std::string>& values, int limit)
{
    constexpr int64_t widestZoneSpread = std::chrono::microseconds(std::chrono::hours(28)).count();
    if (!isLoaded())
        return std::nullopt;
    QSqlQuery query(database_->connection());
    QString text = QStringLiteral("SELECT launchDate FROM TolvaneControlHistory");
    if (!where.empty())
        text += " WHERE " + HistoryTable::text(where);
    query.prepare(text + " ORDER BY launchDate DESC LIMIT 1 OFFSET ?");
    for (const std::string& value : values)
        query.addBindValue(HistoryTable::text(value));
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
    if (!query.exec(QStringLiteral("SELECT count(*) FROM TolvaneControlHistory")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

std::vector<TolvaneControlHistory> DataController::fetchAllHistories()
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    return select({}, {});
}

bool DataController::deleteHistory(const std::string& id)
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    const auto canonical = canonicalId(id);
    if (!isLoaded() || !canonical)
        return false;
    QSqlQuery query(database_->connection());
    query.prepare(QStringLiteral("DELETE FROM TolvaneControlHistory WHERE id = ?"));
    query.addBindValue(HistoryTable::text(*canonical));
    return database_->change(query);
}

bool DataController::deleteHistories(const std::string& deviceId)
{
    loopChecker_.check(typeid(*this));
    beforeUse();
    if (!isLoaded())
        return false;
    QSqlQuery query(database_->connection());
    query.prepare(QStringLiteral("DELETE FROM TolvaneControlHistory WHERE deviceId = ?"));
    query.addBindValue(HistoryTable::text(deviceId));
    return database_->change(query);
}

} // namespace tolvane::app
