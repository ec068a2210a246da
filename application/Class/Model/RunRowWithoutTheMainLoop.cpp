#include "Class/Model/RunRowWithoutTheMainLoop.h"

#include "Class/Model/EventCode.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/HistoryTable.h"

#include "foundation/Clock.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <variant>

#include <sys/stat.h>
#include <unistd.h>

namespace tolvane::app {
namespace {

struct FileIdentity {
    dev_t device;
    ino_t inode;

    bool operator==(const FileIdentity&) const = default;
};

// The store in its place, looked at without following a link, or why it is none to write: the
// store is the user's own plain file, and nothing of it is written through a link.
std::variant<FileIdentity, std::string> storeInPlace(const std::string& storePath)
{
    struct stat entry {};
    if (::lstat(storePath.c_str(), &entry) != 0)
        return errno == ENOENT ? std::string("its store is gone from its place")
                               : std::string("its store cannot be looked at: ") + std::strerror(errno);
    if (S_ISLNK(entry.st_mode))
        return "a link is in its store's place";
    if (!S_ISREG(entry.st_mode))
        return "something other than a file is in its store's place";
    if (entry.st_uid != ::geteuid())
        return "its store belongs to another user";
    // SQLite would write through a link there, and wait on a FIFO for good.
    for (const char* place : {"-journal", "-wal", "-shm"}) {
        struct stat journal {};
        if (::lstat((storePath + place).c_str(), &journal) != 0 || S_ISREG(journal.st_mode))
            continue;
        return S_ISLNK(journal.st_mode) ? "a link is in its store's journal's place"
                                        : "something other than a file is in its store's journal's place";
    }
    return FileIdentity{entry.st_dev, entry.st_ino};
}

// Whether the file SQLite opened (it follows a link to where it leads) is the one looked at.
bool opensTheFileLookedAt(QSqlDatabase& database, const FileIdentity& lookedAt)
{
    QSqlQuery list(database);
    if (!list.exec(QStringLiteral("PRAGMA database_list")))
        return false;
    while (list.next()) {
        if (list.value(1).toString() != QStringLiteral("main"))
            continue;
        struct stat opened {};
        return ::stat(QFile::encodeName(list.value(2).toString()).constData(), &opened) == 0 &&
               FileIdentity{opened.st_dev, opened.st_ino} == lookedAt;
    }
    return false;
}

std::string leftOpen(const std::string& why)
{
    return "left open (" + why + ")";
}

std::string leftOpen(const QSqlError& error)
{
    return leftOpen(error.text().toStdString());
}

// How the row went, or why it could not be closed.
std::string closeIn(QSqlDatabase& database, const std::string& runId)
{
    const QString id = HistoryTable::text(runId);
    // One statement, so that an end the main loop writes meanwhile is never written over.
    QStringList kept;
    QVariantList keptCodes;
    for (const EventCode code : foundation::allCases<EventCode>()) {
        if (EventStack::priority(code) >= EventStack::priority(EventCode::L003)) {
            kept.append(QStringLiteral("?"));
            keptCodes.append(HistoryTable::text(rawValue(code)));
        }
    }
    QSqlQuery close(database);
    if (!close.prepare(QStringLiteral("UPDATE TolvaneControlHistory SET eventCode = ?, closeDate = ? WHERE rowid = "
                                      "(SELECT rowid FROM TolvaneControlHistory WHERE id = ? ORDER BY rowid LIMIT 1) "
                                      "AND eventCode NOT IN (%1)")
                           .arg(kept.join(QStringLiteral(", ")))))
        return leftOpen(close.lastError());
    const foundation::SystemClock clock;
    close.addBindValue(HistoryTable::text(rawValue(EventCode::L003)));
    close.addBindValue(HistoryTable::storedDate(clock.wallNow()));
    close.addBindValue(id);
    for (const QVariant& code : keptCodes)
        close.addBindValue(code);
    if (!close.exec())
        return leftOpen(close.lastError());
    if (close.numRowsAffected() > 0)
        return "closed";
    QSqlQuery find(database);
    find.prepare(QStringLiteral("SELECT 1 FROM TolvaneControlHistory WHERE id = ? LIMIT 1"));
    find.addBindValue(id);
    if (!find.exec())
        return leftOpen(find.lastError());
    return find.next() ? "closed before" : "";
}

std::string closeInPlace(const std::string& storePath, const std::string& runId, foundation::Seconds patience)
{
    const auto lookedAt = storeInPlace(storePath);
    if (const auto* refusal = std::get_if<std::string>(&lookedAt))
        return leftOpen(*refusal);
    const QString connection = QStringLiteral("the run's row without the main loop");
    std::string outcome;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // Read and written, never made: a store gone from its place is no new empty one.
        database.setDatabaseName(QUrl::fromLocalFile(QString::fromStdString(storePath)).toString(QUrl::FullyEncoded) +
                                 QStringLiteral("?mode=rw"));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(std::lround(patience * 1000)));
        if (!database.open())
            outcome = leftOpen(database.lastError());
        else if (!opensTheFileLookedAt(database, std::get<FileIdentity>(lookedAt)))
            outcome = leftOpen("its store was replaced as it was opened");
        else
            outcome = closeIn(database, runId);
    }
    QSqlDatabase::removeDatabase(connection);
    return outcome;
}

} // namespace

std::string closeTheRunsRowWithoutTheMainLoop(const std::string& storePath, const std::string& runId, foundation::Seconds patience)
{
    const std::string outcome = closeInPlace(storePath, runId, patience);
    return outcome.empty() ? "" : "the history row " + runId + " " + outcome;
}

} // namespace tolvane::app
