#pragma once

#include "Class/Model/TolvaneControlHistory.h"

#include "foundation/Clock.h"
#include "foundation/LoopChecker.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace tolvane::app {

// The history's SQLite file and its one connection, with a rollback journal so a crash at any point
// leaves the last saved state. Changes run in a transaction that commit() ends. A file that is no
// readable history store (or an empty file, or a folder in its place) is kept aside as
// "<file>.unreadable-<yyyyMMddHHmmss>" and a new store is made with the rows that still read; a
// store that still cannot be loaded is reported, and isLoaded() says so. Called on the main loop.
class HistoryDatabase {
public:
    // Loads the store at once; `clock` stamps the name of a file kept aside.
    HistoryDatabase(std::string storePath, const foundation::Clock& clock);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    bool isLoaded() const { return isLoaded_; }
    const std::string& storePath() const { return storePath_; }
    QSqlDatabase connection() const;

    // Runs one changing statement inside the open transaction (opening it first); a failure rolls
    // the whole transaction back.
    bool change(QSqlQuery& query);
    // Commits the open transaction, if any.
    bool commit();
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
    };
    void load();
    std::optional<LoadFailure> open();
    void close();
    // The path it was kept under; none when it could not be moved.
    std::optional<std::string> keepUnreadableStoreAside();
    void failChanges(const QSqlError& error);
    void replaceDamagedStore(std::string_view function);
    std::vector<TolvaneControlHistory> readableRows();

    const std::string storePath_;
    const foundation::Clock& clock_;
    const std::string connectionName_;
    bool isLoaded_ = false;
    bool hasChanges_ = false;
    // Set when a query meets damaged pages; the store is replaced before the next use.
    bool isDamaged_ = false;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
