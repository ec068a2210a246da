#include "Class/Model/HistoryDatabase.h"

#include "Class/Model/HistoryTable.h"
#include "Class/Model/Utility/LogManager.h"

#include "foundation/DateFormatter.h"
#include "foundation/OwnFiles.h"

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

// SQLite's codes for a file that is no database or a damaged one, and for a file another
// connection holds locked.
constexpr int kNotADatabase = 26;
constexpr int kCorrupt = 11;
constexpr int kBusy = 5;
constexpr int kLocked = 6;

std::string describe(const QSqlError& error)
{
    return error.text().toStdString();
}

std::string userInformation(const QSqlError& error)
{
    return "[\"nativeErrorCode\": \"" + error.nativeErrorCode().toStdString() + "\", \"databaseText\": \"" +
           error.databaseText().toStdString() + "\", \"driverText\": \"" + error.driverText().toStdString() + "\"]";
}

int primaryCode(const QSqlError& error)
{
    return error.nativeErrorCode().toInt() & 0xFF;
}

bool isUnreadable(const QSqlError& error)
{
    return primaryCode(error) == kNotADatabase || primaryCode(error) == kCorrupt;
}

bool isLocked(const QSqlError& error)
{
    return primaryCode(error) == kBusy || primaryCode(error) == kLocked;
}

bool supersedes(const HistoryChange& later, const HistoryChange& earlier)
{
    return later.overwritesRun && later.overwritesRun == earlier.overwritesRun && later.statement == earlier.statement;
}

std::string nextConnectionName()
{
    static std::atomic<int> counter{0};
    return "TolvaneControl-" + std::to_string(counter++);
}

} // namespace

HistoryDatabase::HistoryDatabase(std::string storePath, const foundation::Clock& clock,
                                 std::chrono::milliseconds busyTimeout)
    : storePath_(std::move(storePath)),
      clock_(clock),
      busyTimeout_(busyTimeout),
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

bool HistoryDatabase::clearStorePlaces()
{
    // SQLite refuses to open a link in any of them, and each is opened anew while the program runs:
    // a link put there later would fail every write. It would open a FIFO in a journal's place as a
    // journal left by a crash and wait on it for good, and a folder there fails every read.
    bool cleared = foundation::moveLinkAside(storePath_);
    for (const char* journal : {"-journal", "-wal", "-shm"})
        cleared = foundation::moveAsideUnlessPlainFile(storePath_ + journal) && cleared;
    return cleared;
}

void HistoryDatabase::load()
{
    const auto failure = open();
    loadWaitsForLock_ = failure && failure->locked;
    if (!failure) {
        isLoaded_ = true;
        return;
    }
    // Once is enough while the lock stays.
    if (!loadWaitsForLock_ || !lockedOut_)
        LogManager::print("Failed to load Core Data stack: " + failure->description, LogLevel::error,
                          {.values = {{"path", storePath_}}, .function = "loadPersistentContainer()"});
    if (failure->unreadable) {
        replaceDamagedStore("loadPersistentContainer()");
        return;
    }
    close();
    if (loadWaitsForLock_)
        setLockedOut(true);
}

void HistoryDatabase::loadIfItWasLocked()
{
    loopChecker_.check(typeid(*this));
    if (loadWaitsForLock_)
        load();
}

void HistoryDatabase::writeWaitingChangesOnceMore(std::chrono::milliseconds patience)
{
    loopChecker_.check(typeid(*this));
    if (waiting_.empty())
        return;
    lockedOutPatience_ = patience;
    clearStorePlaces();
    if (isLoaded_)
        QSqlQuery(connection()).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs()));
    loadIfItWasLocked();
    commit();
    lockedOutPatience_ = std::chrono::milliseconds(0);
    if (!waiting_.empty())
        LogManager::print(std::to_string(waiting_.size()) + (waiting_.size() == 1 ? " change" : " changes") +
                              " to the history of runs could not be written: another program kept the store locked to the end.",
                          LogLevel::error, {.values = {{"path", storePath_}}, .function = "applicationWillTerminate(_:)"});
}

std::optional<HistoryDatabase::LoadFailure> HistoryDatabase::open()
{
    if (!clearStorePlaces())
        return LoadFailure{"a link in the store's place or something in its journal's cannot be moved aside", false, false};
    // SQLite would take an empty file (what a kill during its first write leaves) for a new store,
    // and cannot open a folder: either is kept aside like a damaged store.
    const QFileInfo file(QString::fromStdString(storePath_));
    if (file.exists() && !file.isFile())
        return LoadFailure{"something other than a file is in the store's place", true, false};
    if (file.exists() && file.size() == 0)
        return LoadFailure{"the store file is empty", true, false};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromStdString(connectionName_));
    db.setDatabaseName(QString::fromStdString(storePath_));
    // Another program (the user's own sqlite3, or a second run on the same folder) may hold it.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs()));
    // A store that is locked is never taken for a damaged one.
    auto failure = [](const QSqlError& error, bool unreadable) {
        return LoadFailure{describe(error), unreadable && !isLocked(error), isLocked(error)};
    };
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
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return failure(query.lastError(), true);
    if (!query.next() || query.value(0).toString() != "ok")
        return LoadFailure{"the store's pages are damaged", true, false};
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
    transaction_.clear();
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

QSqlQuery HistoryDatabase::prepared(const HistoryChange& change) const
{
    QSqlQuery query(connection());
    query.prepare(change.statement);
    for (const QVariant& value : change.values)
        query.addBindValue(value);
    return query;
}

std::optional<QSqlError> HistoryDatabase::execute(const QString& statement)
{
    // Statements rather than the driver's transaction calls, which drop SQLite's code: a store
    // another program locks must be told from one that fails.
    QSqlQuery query(connection());
    if (query.exec(statement))
        return std::nullopt;
    return query.lastError();
}

std::optional<QSqlError> HistoryDatabase::beginChanges()
{
    if (auto error = execute(QStringLiteral("BEGIN")))
        return error;
    hasChanges_ = true;
    transaction_ = std::exchange(waiting_, {});
    for (const HistoryChange& waiting : transaction_) {
        QSqlQuery query = prepared(waiting);
        if (!query.exec())
            return query.lastError();
    }
    return std::nullopt;
}

HistoryDatabase::ChangeOutcome HistoryDatabase::change(const HistoryChange& change)
{
    loopChecker_.check(typeid(*this));
    if (!isLoaded_) {
        if (!loadWaitsForLock_)
            return ChangeOutcome::failed;
        keepWaiting({change});
        return ChangeOutcome::deferred;
    }
    if (!hasChanges_)
        if (const auto error = beginChanges())
            return failChanges(*error, &change);
    QSqlQuery query = prepared(change);
    if (!query.exec())
        return failChanges(query.lastError(), &change);
    if (query.numRowsAffected() > 0 || !transaction_.empty()) {
        transaction_.push_back(change);
        return query.numRowsAffected() > 0 ? ChangeOutcome::changedRows : ChangeOutcome::changedNothing;
    }
    // Nothing to save: the store is not kept locked for it.
    execute(QStringLiteral("ROLLBACK"));
    hasChanges_ = false;
    return ChangeOutcome::changedNothing;
}

bool HistoryDatabase::commit()
{
    loopChecker_.check(typeid(*this));
    if (!hasChanges_ && (waiting_.empty() || !isLoaded_))
        return true;
    std::optional<QSqlError> error = hasChanges_ ? std::nullopt : beginChanges();
    if (!error)
        error = execute(QStringLiteral("COMMIT"));
    if (error)
        return failChanges(*error, nullptr) == ChangeOutcome::deferred;
    hasChanges_ = false;
    transaction_.clear();
    setLockedOut(false);
    return true;
}

HistoryDatabase::ChangeOutcome HistoryDatabase::failChanges(const QSqlError& error, const HistoryChange* refused)
{
    if (hasChanges_)
        execute(QStringLiteral("ROLLBACK"));
    hasChanges_ = false;
    std::vector<HistoryChange> changes = std::exchange(transaction_, {});
    if (isLocked(error)) {
        if (refused)
            changes.push_back(*refused);
        keepWaiting(std::move(changes));
        return ChangeOutcome::deferred;
    }
    LogManager::print("Unresolved error " + describe(error) + ", " + userInformation(error), LogLevel::error,
                      {.function = "saveContext()"});
    // Replaced before the next use, once the queries of this one are gone.
    if (isUnreadable(error))
        isDamaged_ = true;
    return ChangeOutcome::failed;
}

void HistoryDatabase::keepWaiting(std::vector<HistoryChange> changes)
{
    for (HistoryChange& change : changes) {
        if (!waiting_.empty() && supersedes(change, waiting_.back()))
            waiting_.back() = std::move(change);
        else
            waiting_.push_back(std::move(change));
    }
    setLockedOut(true);
}

int HistoryDatabase::busyTimeoutMs() const
{
    return static_cast<int>((lockedOut_ ? lockedOutPatience_ : busyTimeout_).count());
}

void HistoryDatabase::setLockedOut(bool lockedOut)
{
    if (lockedOut == lockedOut_)
        return;
    lockedOut_ = lockedOut;
    if (lockedOut)
        LogManager::print("The history store is locked by another program; its changes wait for the next write.",
                          LogLevel::warning, {.values = {{"path", storePath_}}, .function = "saveContext()"});
    else
        LogManager::print("The history store is free again; what waited for it is written.", LogLevel::information,
                          {.values = {{"path", storePath_}}, .function = "saveContext()"});
    if (isLoaded_)
        QSqlQuery(connection()).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs()));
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
    // What was refused before SQLite opened it (an empty file, a folder, a FIFO) has no rows to read.
    if (!connection().isOpen())
        return rows;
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
