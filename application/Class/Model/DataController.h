#pragma once

#include "foundation/LoopChecker.h"

#include "Class/Model/HistoryDatabase.h"
#include "Class/Model/IDataController.h"

#include "foundation/Clock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::app {

// The history of runs in the SQLite file "TolvaneControl.sqlite" of the documents folder (kept by a
// HistoryDatabase). Changes open a transaction that saveContext() commits. Every query binds its
// values. Called on the main loop.
class DataController final : public IDataController {
public:
    static constexpr std::string_view STORE_FILE_NAME = "TolvaneControl.sqlite";
    // How a row is found by its identifier.
    static constexpr std::string_view UUID_FORMAT = "id = ?";

    // Loads the store at once. A file that is no readable history store (or an empty file, or a
    // folder in its place) is kept aside as "<file>.unreadable-<yyyyMMddHHmmss>" and a new store
    // is made with the rows that still read; a store that still cannot be loaded is reported and
    // every operation then fails softly. A store that another program holds locked is waited for
    // `busyTimeout` at the most; what it refuses is written with the next write once it is free,
    // and the change counts as done.
    DataController(std::string documentsDirectory, const foundation::Clock& clock,
                   std::chrono::milliseconds busyTimeout = HistoryDatabase::DEFAULT_BUSY_TIMEOUT);
    ~DataController() override;
    DataController(const DataController&) = delete;
    DataController& operator=(const DataController&) = delete;

    // Made on first use in the program's documents folder.
    static DataController& shared();

    // At the end: what a locked store refused gets one last try of LAST_TRY_PATIENCE, and the log
    // says how many changes it still refused.
    static constexpr std::chrono::milliseconds LAST_TRY_PATIENCE{200};
    void writeWaitingChangesOnceMore();

    bool isLoaded() const;
    const std::string& storePath() const;

    std::string insertHistory() override;
    bool updateHistory(const std::string& id, const std::string& deviceId, const std::string& carName) override;
    bool closeHistory(const std::string& id, EventCode eventCode, const std::string& carName) override;
    std::vector<TolvaneControlHistory> fetchHistories(const FetchArguments& arguments) override;
    bool saveContext() override;

    int countHistories() override;
    std::vector<TolvaneControlHistory> fetchAllHistories() override;
    bool deleteHistory(const std::string& id) override;
    bool deleteHistories(const std::string& deviceId) override;

private:
    // Checks the thread, moves links in the store's places aside and replaces a store found damaged
    // since the last use.
    void beforeUse();
    // Sets columns of the run's first row; false for an identifier that is no UUID or names no row.
    bool changeRun(const std::string& id, const QString& assignments, QVariantList values);
    std::vector<TolvaneControlHistory> select(std::string_view where, const std::vector<std::string>& values);
    std::vector<TolvaneControlHistory> selectOnce(std::string_view where, const std::vector<std::string>& values);
    // The earliest launch that can still rank among the newest `limit` rows; none when every row can.
    std::optional<int64_t> launchWindowStart(std::string_view where, const std::vector<std::string>& values, int limit);

    const foundation::Clock& clock_;
    const std::unique_ptr<HistoryDatabase> database_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
