#pragma once

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>

namespace testing_support {

// The code the newest closed run of the program's history was closed with, read from a copy in
// `scratchFolder`: the program may still have its database open.
inline std::optional<QString> newestClosedHistoryCode(const QString& dataFolder, const QString& scratchFolder)
{
    const QString copy = scratchFolder + "/history-copy.sqlite";
    QFile::remove(copy);
    if (!QFile::copy(dataFolder + "/TolvaneControl.sqlite", copy))
        return std::nullopt;
    const QString connection = "history";
    std::optional<QString> code;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(copy);
        if (database.open()) {
            QSqlQuery query("SELECT eventCode FROM TolvaneControlHistory WHERE closeDate IS NOT NULL "
                            "ORDER BY launchDate DESC LIMIT 1",
                            database);
            if (query.next())
                code = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return code;
}

} // namespace testing_support
