#pragma once

#include "Class/Model/TolvaneControlHistory.h"

#include "foundation/Clock.h"
#include "foundation/LoopChecker.h"

#include <QSqlError>
#include <QString>
#include <QVariantList>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace tolvane::app {

// One changing statement with its values, kept as written so a store that another program holds
// can have it again at the next write.
struct HistoryChange {
    QString statement;
    QVariantList values;
    // The run whose columns it sets to its values alone, if it does: a later change of the same
    // statement to the same run then makes a waiting one moot.
    std::optional<QString> overwritesRun = std::nullopt;
};

// The history's SQLite file and its one connection, with a rollback journal so a crash at any point
// leaves the last saved state. Changes run in a transaction that commit() ends. A file that is no
// readable history store (or an empty file, or a folder in its place) is kept aside as
// "<file>.unreadable-<yyyyMMddHHmmss>" and a new store is made with the rows that still read; a
// store that still cannot be loaded is reported, and isLoaded() says so. A store that another
// program holds locked is waited for `busyTimeout` at the most; the changes it refuses, or those
// made while it could not be loaded for the lock, are kept in order and written with the next
// write once the lock has gone (loading the store first). Called on the main loop, never on the
// link's send thread.
class HistoryDatabase {
public:
    // Short against a send cycle, so the operating screen's hold guard never meets the wait; a
    // commit of another program takes a few milliseconds.
    static constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{20};

    enum class ChangeOutcome { changedRows, changedNothing, deferred, failed };

    // Loads the store at once; `clock` stamps the name of a file kept aside.
    HistoryDatabase(std::string storePath, const foundation::Clock& clock,
                    std::chrono::milliseconds busyTimeout = DEFAULT_BUSY_TIMEOUT);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    bool isLoaded() const { return isLoaded_; }
    const std::string& storePath() const { return storePath_; }
    QSqlDatabase connection() const;

    // Runs one change inside the open transaction (opening it first, with the changes that wait
    // for the store before it). Another program's lock defers the transaction's changes to the
    // next write; any other failure rolls the whole transaction back.
    ChangeOutcome change(const HistoryChange& change);
    // Commits the open transaction, or the changes that wait for the store; false when they failed,
    // true when they are written or wait for the next write.
    bool commit();
    // Loads the store when another program's lock kept it from loading before.
    void loadIfItWasLocked();
    // Moves aside, said, a link in the place of the store, and whatever is no plain file in the place
    // of its journal (a rollback journal, or a write-ahead log and its index); a link's target is left
    // untouched. False when one stays there.
    bool clearStorePlaces();
    // At the end: the changes another program's lock refused get one more try, waiting up to
    // `patience` for the lock; one line in the log says how many were still not written.
    void writeWaitingChangesOnceMore(std::chrono::milliseconds patience);
    // A query met damaged pages when `error` says so; the store is then replaced at the next check.
    void noteError(const QSqlError& error);
    // Replaces the store with what still reads when a query found it damaged since the last check;
    // says whether it did. `function` names the caller in the log.
    bool replaceIfDamaged(std::string_view function);

private:
    struct LoadFailure {
        std::string description;
        // The file is no history store this code can read, as opposed to one it cannot reach.
        bool unreadable;
        // Another program holds it locked.
        bool locked;
    };
    void load();
    std::optional<LoadFailure> open();
    void close();
    // The path it was kept under; none when it could not be moved.
    std::optional<std::string> keepUnreadableStoreAside();
    QSqlQuery prepared(const HistoryChange& change) const;
    std::optional<QSqlError> execute(const QString& statement);
    // Opens the transaction and runs the waiting changes in it; the error that stopped it, if any.
    std::optional<QSqlError> beginChanges();
    // Rolls the transaction back; another program's lock keeps its changes, and `refused`, waiting.
    ChangeOutcome failChanges(const QSqlError& error, const HistoryChange* refused);
    void keepWaiting(std::vector<HistoryChange> changes);
    // The store is waited for once while another program holds it: later writes only try it.
    int busyTimeoutMs() const;
    void setLockedOut(bool lockedOut);
    void replaceDamagedStore(std::string_view function);
    std::vector<TolvaneControlHistory> readableRows();

    const std::string storePath_;
    const foundation::Clock& clock_;
    const std::chrono::milliseconds busyTimeout_;
    const std::string connectionName_;
    bool isLoaded_ = false;
    // Another program's lock kept the store from loading; it is loaded again at the next use.
    bool loadWaitsForLock_ = false;
    bool hasChanges_ = false;
    // The changes of the open transaction, kept in case another program's lock refuses it.
    std::vector<HistoryChange> transaction_;
    // Changes a locked store refused, in order; written first with the next write.
    std::vector<HistoryChange> waiting_;
    // Another program's lock refused the last try, and nothing was written since.
    bool lockedOut_ = false;
    // How long a store locked out is waited for: not at all but at the end.
    std::chrono::milliseconds lockedOutPatience_{0};
    // Set when a query meets damaged pages; the store is replaced before the next use.
    bool isDamaged_ = false;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
