#include "foundation/DateFormatter.h"

#include <QDateTime>
#include <QString>

namespace foundation {

DateFormatter::DateFormatter(std::string dateFormat, TimeZone timeZone)
    : qtFormat_(QString::fromStdString(dateFormat).replace(QStringLiteral("SSS"), QStringLiteral("zzz")).toStdString()),
      timeZone_(std::move(timeZone))
{
}

std::string DateFormatter::string(Date date) const
{
    const auto local = timeZone_.localTime(date);
    if (!local)
        return {};
    // The pattern has no zone letters: the clock reading, written as if in UTC, gives the same text.
    return QDateTime::fromMSecsSinceEpoch(local->time_since_epoch().count(), Qt::UTC).toString(QString::fromStdString(qtFormat_)).toStdString();
}

} // namespace foundation
