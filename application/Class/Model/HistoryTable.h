#pragma once

#include "Class/Model/TolvaneControlHistory.h"

#include "foundation/Clock.h"

#include <QtGlobal>

#include <string_view>

class QSqlQuery;
class QString;

namespace tolvane::app {

// The history table of the SQLite store: its columns, how it and its indexes are made, and how a
// run's row is written to and read from it. Dates are stored as whole microseconds since 1970,
// which read back exactly.
class HistoryTable {
public:
    HistoryTable() = delete;

    // Every column, in the order rows are read and written.
    static constexpr const char* COLUMNS = "id, launchDate, closeDate, deviceId, carName, eventCode, sdkVersion, timeZone";
    // COLUMNS as rows are read: texts as their stored UTF-8 bytes, which spares converting each to
    // UTF-16 and back. The store is made here, in SQLite's default UTF-8.
    static constexpr const char* READ_COLUMNS = "CAST(id AS BLOB), launchDate, closeDate, CAST(deviceId AS BLOB), CAST(carName AS BLOB), "
                                                "CAST(eventCode AS BLOB), CAST(sdkVersion AS BLOB), CAST(timeZone AS BLOB)";
    static constexpr const char* CREATE_TABLE =
        "CREATE TABLE IF NOT EXISTS TolvaneControlHistory ("
        " id TEXT PRIMARY KEY NOT NULL,"
        " launchDate INTEGER NOT NULL,"
        " closeDate INTEGER,"
        " deviceId TEXT,"
        " carName TEXT,"
        " eventCode TEXT NOT NULL DEFAULT '',"
        " sdkVersion TEXT NOT NULL DEFAULT '',"
        " timeZone TEXT NOT NULL DEFAULT '')";
    static constexpr const char* CREATE_DEVICE_INDEX =
        "CREATE INDEX IF NOT EXISTS TolvaneControlHistoryDevice ON TolvaneControlHistory (deviceId)";
    static constexpr const char* CREATE_LAUNCH_INDEX =
        "CREATE INDEX IF NOT EXISTS TolvaneControlHistoryLaunch ON TolvaneControlHistory (launchDate)";

    static qint64 storedDate(foundation::Date date);
    static foundation::Date dateFrom(qint64 microseconds);
    // The row of a query that selected READ_COLUMNS.
    static TolvaneControlHistory rowFrom(const QSqlQuery& query);
    // Binds every column of `row`, in COLUMNS order.
    static void bindRow(QSqlQuery& query, const TolvaneControlHistory& row);
    static QString text(std::string_view text);
};

} // namespace tolvane::app
