#include "foundation/TimeZone.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <mutex>

namespace foundation {
namespace {

std::mutex defaultMutex;
std::optional<TimeZone> defaultZone;

struct SystemZone {
    std::string identifier;
    // The name the system gave, when no zone of that name could be loaded.
    std::optional<std::string> unknown;
};

// Asking the system costs a look at its zone file every time, and every log line asks; like the
// phone platform, the process keeps the zone it found at its first question. A zone that cannot be
// loaded would leave every date unreadable (log lines without their time, files without their day),
// so UTC stands in.
const SystemZone& systemZone()
{
    static const SystemZone zone = [] {
        const QByteArray named = QTimeZone::systemTimeZoneId();
        if (QTimeZone(named).isValid())
            return SystemZone{.identifier = named.toStdString(), .unknown = std::nullopt};
        return SystemZone{.identifier = "UTC", .unknown = named.toStdString()};
    }();
    return zone;
}

// Making a zone copies its whole table of transitions; dates come in a steady stream (log lines, a
// list's rows), mostly in one zone, so each thread keeps the last one it made.
const QTimeZone& zoneNamed(const std::string& identifier)
{
    thread_local std::string lastIdentifier;
    thread_local QTimeZone last;
    if (identifier != lastIdentifier || !last.isValid()) {
        last = QTimeZone(QByteArray::fromStdString(identifier));
        lastIdentifier = identifier;
    }
    return last;
}

// `date` on the clocks of the zone named `identifier`.
QDateTime localDateTime(const std::string& identifier, Date date)
{
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(date).time_since_epoch().count();
    return QDateTime::fromMSecsSinceEpoch(ms, zoneNamed(identifier));
}

} // namespace

std::optional<TimeZone> TimeZone::fromIdentifier(std::string_view identifier)
{
    // Qt walks its tables of zones on every question, and a list asks about the same zone row after
    // row; the answer for a name does not change while the process runs.
    thread_local std::string lastAsked;
    thread_local bool lastAvailable = false;
    if (identifier != lastAsked) {
        const QByteArray id(identifier.data(), static_cast<qsizetype>(identifier.size()));
        lastAvailable = !identifier.empty() && QTimeZone::isTimeZoneIdAvailable(id);
        lastAsked = identifier;
    }
    if (!lastAvailable)
        return std::nullopt;
    return TimeZone(std::string(identifier));
}

TimeZone TimeZone::current()
{
    {
        std::lock_guard lock(defaultMutex);
        if (defaultZone)
            return *defaultZone;
    }
    return TimeZone(systemZone().identifier);
}

std::optional<std::string> TimeZone::unknownSystemZone()
{
    return systemZone().unknown;
}

void TimeZone::setDefault(std::optional<TimeZone> zone)
{
    std::lock_guard lock(defaultMutex);
    defaultZone = std::move(zone);
}

std::chrono::year_month_day TimeZone::localDate(Date date) const
{
    const QDate day = localDateTime(identifier_, date).date();
    return std::chrono::year{day.year()} / std::chrono::month{static_cast<unsigned>(day.month())} /
           std::chrono::day{static_cast<unsigned>(day.day())};
}

std::optional<std::chrono::local_time<std::chrono::milliseconds>> TimeZone::localTime(Date date) const
{
    const QDateTime local = localDateTime(identifier_, date);
    if (!local.isValid())
        return std::nullopt;
    const QDate day = local.date();
    const auto midnight = std::chrono::local_days(std::chrono::year{day.year()} / static_cast<unsigned>(day.month()) /
                                                  static_cast<unsigned>(day.day()));
    return midnight + std::chrono::milliseconds(local.time().msecsSinceStartOfDay());
}

} // namespace foundation
