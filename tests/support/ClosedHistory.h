#pragma once

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>

namespace testing_support {

// The first value `select` finds in a copy of the program's history made in `scratchFolder`: the
// program may still have its database open. None when there is no history or no such value.
inline std::optional<QVariant> historyValue(const QString& dataFolder, const QString& scratchFolder, const QString& select)
{
    const QString copy = scratchFolder + "/history-copy.sqlite";
    QFile::remove(copy);
    if (!QFile::copy(dataFolder + "/TolvaneControl.sqlite", copy))
        return std::nullopt;
    const QString connection = "history";
    std::optional<QVariant> value;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(copy);
        if (database.open()) {
            QSqlQuery query(select, database);
            if (query.next())
                value = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return value;
}

// The code the newest closed run of the program's history was closed with.
inline std::optional<QString> newestClosedHistoryCode(const QString& dataFolder, const QString& scratchFolder)
{
    const auto code = historyValue(dataFolder, scratchFolder,
                                   "SELECT eventCode FROM TolvaneControlHistory WHERE closeDate IS NOT NULL "
                                   "ORDER BY launchDate DESC LIMIT 1");
    if (!code)
        return std::nullopt;
    return code->toString();
}

// The code on the newest row, the run under way's: empty while it is open.
inline std::optional<QString> newestHistoryCode(const QString& dataFolder, const QString& scratchFolder)
{
    const auto code = historyValue(dataFolder, scratchFolder,
                                   "SELECT COALESCE(eventCode, '') FROM TolvaneControlHistory ORDER BY rowid DESC LIMIT 1");
    if (!code)
        return std::nullopt;
    return code->toString();
}

// How many rows of the runs before the newest row reached the terms of use (a car is named on
// them) and have no close code.
inline std::optional<int> earlierRunsWithoutACode(const QString& dataFolder, const QString& scratchFolder)
{
    const auto count = historyValue(dataFolder, scratchFolder,
                                    "SELECT COUNT(*) FROM TolvaneControlHistory WHERE deviceId IS NOT NULL AND deviceId != '' "
                                    "AND (eventCode IS NULL OR eventCode = '') "
                                    "AND rowid < (SELECT MAX(rowid) FROM TolvaneControlHistory)");
    if (!count)
        return std::nullopt;
    return count->toInt();
}

} // namespace testing_support
