/*
 * Converts a run's row to and from the history table's columns. Dates are stored as whole
 * microseconds since the epoch and are clamped to the clock's range when read. Texts are read from
 * their raw UTF-8 bytes and bound as QString. rowFrom reads by column position in READ_COLUMNS
 * order, and bindRow binds in COLUMNS order.
 */
#include "Class/Model/HistoryTable.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <chrono>

namespace tolvane::app {
namespace {

// Copies the bytes as they are, with no decoding, since READ_COLUMNS casts texts to BLOB.
std::string textFrom(const QVariant& value)
{
    const QByteArray bytes = value.toByteArray();
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

// Keeps a NULL column apart from an empty text, which textFrom alone would give.
std::optional<std::string> optionalText(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional(textFrom(value));
}

} // namespace

qint64 HistoryTable::storedDate(foundation::Date date)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(date.time_since_epoch()).count();
}

foundation::Date HistoryTable::dateFrom(qint64 microseconds)
{
    // A store written elsewhere may hold any integer; the clock holds a narrower range.
    constexpr auto latest = std::chrono::duration_cast<std::chrono::microseconds>(foundation::Date::max().time_since_epoch());
    constexpr auto earliest = std::chrono::duration_cast<std::chrono::microseconds>(foundation::Date::min().time_since_epoch());
    // Clamping before the cast keeps an out-of-range count from wrapping in the clock's duration.
    if (microseconds >= latest.count())
        return foundation::Date::max();
    if (microseconds <= earliest.count())
        return foundation::Date::min();
    return foundation::Date(std::chrono::duration_cast<foundation::Date::duration>(std::chrono::microseconds(microseconds)));
}

TolvaneControlHistory HistoryTable::rowFrom(const QSqlQuery& query)
{
    // closeDate is tested with isNull(2) because a NULL read by toLongLong gives 0, which would
    // otherwise become a close at 1970.
    return {
        .closeDate = query.isNull(2) ? std::nullopt : std::optional(dateFrom(query.value(2).toLongLong())),
        .deviceId = optionalText(query.value(3)),
        .carName = optionalText(query.value(4)),
        .eventCode = textFrom(query.value(5)),
        .id = textFrom(query.value(0)),
        .launchDate = dateFrom(query.value(1).toLongLong()),
        .sdkVersion = textFrom(query.value(6)),
        .timeZone = textFrom(query.value(7)),
    };
}

void HistoryTable::bindRow(QSqlQuery& query, const TolvaneControlHistory& row)
{
    query.addBindValue(text(row.id));
    query.addBindValue(storedDate(row.launchDate));
    // A typed null QVariant binds SQL NULL.
    query.addBindValue(row.closeDate ? QVariant(storedDate(*row.closeDate)) : QVariant(QMetaType(QMetaType::LongLong)));
    query.addBindValue(row.deviceId ? QVariant(text(*row.deviceId)) : QVariant(QMetaType(QMetaType::QString)));
    query.addBindValue(row.carName ? QVariant(text(*row.carName)) : QVariant(QMetaType(QMetaType::QString)));
    query.addBindValue(text(row.eventCode));
    query.addBindValue(text(row.sdkVersion));
    query.addBindValue(text(row.timeZone));
}

QString HistoryTable::text(std::string_view text)
{
    // The explicit size means the view needs no terminator.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tolvane::app
