#include "Class/Model/HistoryDatabase.h"

#include "Class/Model/HistoryTable.h"
#include "Class/Model/Utility/LogManager.h"

#include "foundation/DateFormatter.h"
#include "foundation/StandardLocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <utility>

namespace tolvane::app {
namespace {

// SQLite's codes for a file that is no database or a damaged one.
constexpr int kNotADatabase = 26;
constexpr int kCorrupt = 11;

std::string describe(const QSqlError& error)
{
    return error.text().toStdString();
}

std::string userInformation(const QSqlError& error)
{
    return "[\"nativeErrorCode\": \"" + error.nativeErrorCode().toStdString() + "\", \"databaseText\": \"" +
           error.databaseText().toStdString() + "\", \"driverText\": \"" + error.driverText().toStdString() + "\"]";
}

bool isUnreadable(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    return code == kNotADatabase || code == kCorrupt;
}

std::string nextConnectionName()
{
    static std::atomic<int> counter{0};
    return "TolvaneControl-" + std::to_string(counter++);
}

} // namespace

HistoryDatabase::HistoryDatabase(std::string storePath, const foundation::Clock& clock)
    : storePath_(std::move(storePath)),
      clock_(clock),
      connectionName_(nextConnectionName())
{
    load();
}

HistoryDatabase::~HistoryDatabase()
{
    close();
}

QSqlDatabase HistoryDatabase::connection() const
{
    loopChecker_.check(typeid(*this));
    return QSqlDatabase::database(QString::fromStdString(connectionName_), false);
}

void HistoryDatabase::noteError(const QSqlError& error)
{
    loopChecker_.check(typeid(*this));
    isDamaged_ = isDamaged_ || isUnreadable(error);
}

bool HistoryDatabase::replaceIfDamaged(std::string_view function)
{
    loopChecker_.check(typeid(*this));
    if (!std::exchange(isDamaged_, false))
        return false;
    replaceDamagedStore(function);
    return true;
}

void HistoryDatabase::load()
{
    const auto failure = open();
    if (!failure) {
        isLoaded_ = true;
        return;
    }
    LogManager::print("Failed to load Core Data stack: " + failure->description, LogLevel::error,
                      {.values = {{"path", storePath_}}, .function = "loadPersistentContainer()"});
    if (failure->unreadable)
        replaceDamagedStore("loadPersistentContainer()");
    else
        close();
}

std::optional<HistoryDatabase::LoadFailure> HistoryDatabase::open()
{
    // SQLite would take an empty file (what a kill during its first write leaves) for a new store,
    // and cannot open a folder: either is kept aside like a damaged store.
    const QFileInfo file(QString::fromStdString(storePath_));
    if (file.exists() && !file.isFile())
        return LoadFailure{"something other than a file is in the store's place", true};
    if (file.exists() && file.size() == 0)
        return LoadFailure{"the store file is empty", true};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromStdString(connectionName_));
    db.setDatabaseName(QString::fromStdString(storePath_));
    // One connection per store: waiting for another would only hide a fault.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    auto failure = [](const QSqlError& error, bool unreadable) { return LoadFailure{describe(error), unreadable}; };
    if (!db.open())
        return failure(db.lastError(), isUnreadable(db.lastError()));
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) || !query.exec(HistoryTable::CREATE_TABLE))
        return failure(query.lastError(), isUnreadable(query.lastError()));
    // A table of another shape is no history store this code can read; it is checked before
    // anything else touches the table, so such a store is set aside like a corrupt one.
    if (!query.exec(QStringLiteral("SELECT %1 FROM TolvaneControlHistory LIMIT 0").arg(HistoryTable::COLUMNS)))
        return failure(query.lastError(), true);
    // Damaged pages would otherwise show only later, as writes that fail and rows that vanish.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() || query.value(0).toString() != "ok")
        return LoadFailure{"the store's pages are damaged", true};
    if (!query.exec(HistoryTable::CREATE_DEVICE_INDEX) || !query.exec(HistoryTable::CREATE_LAUNCH_INDEX))
        return failure(query.lastError(), isUnreadable(query.lastError()));
    // The runs name the user's cars; SQLite gives its journal the same mode.
    foundation::restrictToOwner(storePath_);
    return std::nullopt;
}

void HistoryDatabase::close()
{
    {
        QSqlDatabase db = connection();
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(QString::fromStdString(connectionName_));
    hasChanges_ = false;
}

std::optional<std::string> HistoryDatabase::keepUnreadableStoreAside()
{
    const std::string stamp = foundation::DateFormatter("yyyyMMddHHmmss").string(clock_.wallNow());
    QString keptPath = QString::fromStdString(storePath_ + ".unreadable-" + stamp);
    for (int number = 1; QFileInfo::exists(keptPath); ++number)
        keptPath = QString::fromStdString(storePath_ + ".unreadable-" + stamp + "." + std::to_string(number));
    const QString path = QString::fromStdString(storePath_);
    if (!QDir().rename(path, keptPath))
        return std::nullopt;
    foundation::restrictToOwner(keptPath.toStdString());
    // Its journal belongs to it and must not be rolled into the new store.
    QFile::rename(path + "-journal", keptPath + "-journal");
    return keptPath.toStdString();
}

bool HistoryDatabase::change(QSqlQuery& query)
{
    loopChecker_.check(typeid(*this));
    QSqlDatabase db = connection();
    if (!hasChanges_) {
        if (!db.transaction()) {
            failChanges(db.lastError());
            return false;
        }
        hasChanges_ = true;
    }
    if (!query.exec()) {
        failChanges(query.lastError());
        return false;
    }
    return true;
}

bool HistoryDatabase::commit()
{
    loopChecker_.check(typeid(*this));
    if (!hasChanges_)
        return true;
    QSqlDatabase db = connection();
    if (!db.commit()) {
        failChanges(db.lastError());
        return false;
    }
    hasChanges_ = false;
    return true;
}

void HistoryDatabase::failChanges(const QSqlError& error)
{
    LogManager::print("Unresolved error " + describe(error) + ", " + userInformation(error), LogLevel::error,
                      {.function = "saveContext()"});
    if (hasChanges_)
        connection().rollback();
    hasChanges_ = false;
    // Replaced before the next use, once the queries of this one are gone.
    if (isUnreadable(error))
        isDamaged_ = true;
}

void HistoryDatabase::replaceDamagedStore(std::string_view function)
{
    // A damaged store would fail every later write and hide the rows: the rows that still read are
    // carried into a new store and the damaged file is kept aside.
    const std::vector<TolvaneControlHistory> salvaged = readableRows();
    close();
    const auto keptPath = keepUnreadableStoreAside();
    if (!keptPath) {
        LogManager::print("The unreadable history store could not be kept aside.", LogLevel::error,
                          {.values = {{"path", storePath_}}, .function = std::string(function)});
        isLoaded_ = false;
        return;
    }
    isLoaded_ = !open();
    if (!isLoaded_) {
        close();
        return;
    }
    size_t carried = 0;
    for (const TolvaneControlHistory& row : salvaged) {
        QSqlQuery insert(connection());
        insert.prepare(QStringLiteral("INSERT INTO TolvaneControlHistory (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(HistoryTable::COLUMNS));
        HistoryTable::bindRow(insert, row);
        carried += insert.exec() ? 1 : 0;
    }
    LogManager::print("The unreadable history store was kept aside and a new one is made; " + std::to_string(carried) +
                          " of " + std::to_string(salvaged.size()) + " readable rows were carried over.",
                      LogLevel::error, {.values = {{"path", *keptPath}}, .function = std::string(function)});
}

std::vector<TolvaneControlHistory> HistoryDatabase::readableRows()
{
    // Each row is looked up on its own, so a damaged page loses only the rows it holds; the store
    // is trimmed to a few hundred rows, and the range looked through is bounded all the same.
    constexpr qint64 longestRange = 100000;
    std::vector<TolvaneControlHistory> rows;
    // The bounds come from the table read from either end and from the launch index, each until
    // it meets the damage: a cut file or a damaged page may hide either end of the table.
    QSqlQuery query(connection());
    // Else a file cut short of the size its header gives reads as wholly damaged. The connection
    // is closed before anything is written again.
    query.exec(QStringLiteral("PRAGMA writable_schema=ON"));
    std::optional<qint64> first;
    std::optional<qint64> last;
    for (const char* statement : {"SELECT rowid FROM TolvaneControlHistory ORDER BY rowid",
                                  "SELECT rowid FROM TolvaneControlHistory ORDER BY rowid DESC",
                                  "SELECT rowid FROM TolvaneControlHistory INDEXED BY TolvaneControlHistoryLaunch ORDER BY launchDate"}) {
        if (!query.exec(QString::fromLatin1(statement)))
            continue;
        while (query.next()) {
            const qint64 row = query.value(0).toLongLong();
            first = std::min(first.value_or(row), row);
            last = std::max(last.value_or(row), row);
        }
    }
    if (!first)
        return rows;
    query.prepare(QStringLiteral("SELECT %1 FROM TolvaneControlHistory WHERE rowid = ?").arg(HistoryTable::READ_COLUMNS));
    for (qint64 row = *first; row <= std::min(*last, *first + longestRange); ++row) {
        query.addBindValue(row);
        if (query.exec() && query.next())
            rows.push_back(HistoryTable::rowFrom(query));
    }
    return rows;
}

} // namespace tolvane::app
