#include "Class/Model/RunRowWithoutTheMainLoop.h"

#include "Class/Model/EventCode.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/HistoryTable.h"

#include "foundation/Clock.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace tolvane::app {
namespace {

// How long another writer of the store is waited for.
constexpr int BUSY_PATIENCE_MS = 1000;

// How the row went, or why it could not be closed.
std::string closeIn(QSqlDatabase& database, const std::string& runId)
{
    const QString id = HistoryTable::text(runId);
    QSqlQuery read(database);
    read.prepare(QStringLiteral("SELECT eventCode FROM TolvaneControlHistory WHERE id = ? ORDER BY rowid LIMIT 1"));
    read.addBindValue(id);
    if (!read.exec())
        return "left open (" + read.lastError().text().toStdString() + ")";
    if (!read.next())
        return "";
    const EventCode code = foundation::fromRaw<EventCode>(read.value(0).toString().toStdString()).value_or(EventCode::None);
    if (EventStack::priority(code) >= EventStack::priority(EventCode::L003))
        return "closed before";
    read.finish();
    const foundation::SystemClock clock;
    QSqlQuery close(database);
    close.prepare(QStringLiteral("UPDATE TolvaneControlHistory SET eventCode = ?, closeDate = ? WHERE rowid = "
                                 "(SELECT rowid FROM TolvaneControlHistory WHERE id = ? ORDER BY rowid LIMIT 1)"));
    close.addBindValue(HistoryTable::text(rawValue(EventCode::L003)));
    close.addBindValue(HistoryTable::storedDate(clock.wallNow()));
    close.addBindValue(id);
    if (!close.exec())
        return "left open (" + close.lastError().text().toStdString() + ")";
    return "closed";
}

} // namespace

std::string closeTheRunsRowWithoutTheMainLoop(const std::string& storePath, const std::string& runId)
{
    const QString connection = QStringLiteral("the run's row without the main loop");
    std::string outcome;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(QString::fromStdString(storePath));
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BUSY_PATIENCE_MS));
        outcome = database.open() ? closeIn(database, runId) : "left open (" + database.lastError().text().toStdString() + ")";
    }
    QSqlDatabase::removeDatabase(connection);
    return outcome.empty() ? "" : "the history row " + runId + " " + outcome;
}

} // namespace tolvane::app
