#include "foundation/LocalizedDateFormatter.h"

#include "foundation/Locale.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <map>
#include <mutex>

namespace foundation {
namespace {

icu::UnicodeString unicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// ICU counts milliseconds since the epoch.
UDate icuDate(Date date)
{
    return std::chrono::duration_cast<std::chrono::duration<double, std::milli>>(date.time_since_epoch()).count();
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

// Making a pattern generator loads the locale's data, and finding a best pattern walks all of the
// locale's skeletons; both are far slower than formatting, and a list asks for the same few patterns
// on every row: each generator and each pattern is kept.
std::string bestPattern(const std::string& locale, std::string_view dateTemplate)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> generators;
    static std::map<std::pair<std::string, std::string>, std::string, std::less<>> patterns;
    std::lock_guard lock(mutex);
    const auto known = patterns.find(std::pair(locale, std::string(dateTemplate)));
    if (known != patterns.end())
        return known->second;
    auto& generator = generators[locale];
    UErrorCode status = U_ZERO_ERROR;
    // Without the locale's standard date and time formats as extra candidates, which cost more to
    // build than the rest of the generator and never win over its skeleton patterns: ICU's own
    // best-pattern lookup leaves them out too.
    if (!generator)
        generator.reset(icu::DateTimePatternGenerator::createInstanceNoStdPat(icu::Locale(locale.c_str()), status));
    if (!generator || U_FAILURE(status))
        return std::string(dateTemplate);
    const icu::UnicodeString pattern = generator->getBestPattern(unicode(dateTemplate), status);
    if (U_FAILURE(status))
        return std::string(dateTemplate);
    return patterns.emplace(std::pair(locale, std::string(dateTemplate)), utf8(pattern)).first->second;
}

} // namespace

struct LocalizedDateFormatter::Formatters {
    struct Entry {
        std::unique_ptr<icu::SimpleDateFormat> format;
        // The zone the format was last set to.
        std::string zone;
    };
    std::map<std::pair<std::string, std::string>, Entry> entries;
    // The zone of the formatter, made when first used after each change.
    const icu::TimeZone& icuZone(const TimeZone& timeZone)
    {
        if (!zone)
            zone.reset(icu::TimeZone::createTimeZone(unicode(timeZone.identifier())));
        return *zone;
    }

    std::unique_ptr<icu::TimeZone> zone;
    // The clock time needs no locale's names, only the calendar's fields.
    std::unique_ptr<icu::Calendar> clock;
    std::string clockZone;
};

LocalizedDateFormatter::LocalizedDateFormatter()
    : locale_(Locale::currentIdentifier()), timeZone_(TimeZone::current()), formatters_(std::make_unique<Formatters>())
{
}

LocalizedDateFormatter::~LocalizedDateFormatter() = default;

void LocalizedDateFormatter::setLocale(std::string identifier)
{
    locale_ = std::move(identifier);
}

void LocalizedDateFormatter::setTimeZone(TimeZone timeZone)
{
    if (timeZone != timeZone_)
        formatters_->zone.reset();
    timeZone_ = std::move(timeZone);
}

void LocalizedDateFormatter::setLocalizedDateFormatFromTemplate(std::string_view dateTemplate)
{
    dateFormat_ = bestPattern(locale_, dateTemplate);
}

void LocalizedDateFormatter::setDateFormat(std::string pattern)
{
    dateFormat_ = std::move(pattern);
}

std::string LocalizedDateFormatter::string(Date date) const
{
    auto& entry = formatters_->entries[{locale_, dateFormat_}];
    if (!entry.format) {
        // Some locales count years in another calendar; the dates shown here are always Gregorian.
        // Asked for in the locale, the format loads the locale's names once, for that calendar; a
        // calendar handed to it afterwards would load them again.
        icu::Locale locale(locale_.c_str());
        UErrorCode status = U_ZERO_ERROR;
        locale.setKeywordValue("calendar", "gregorian", status);
        auto format = std::make_unique<icu::SimpleDateFormat>(unicode(dateFormat_), locale, status);
        if (U_FAILURE(status))
            return {};
        entry.format = std::move(format);
    }
    if (entry.zone != timeZone_.identifier()) {
        entry.format->setTimeZone(formatters_->icuZone(timeZone_));
        entry.zone = timeZone_.identifier();
    }
    icu::UnicodeString text;
    entry.format->format(icuDate(date), text);
    return utf8(text);
}

std::string LocalizedDateFormatter::clockTime(Date date) const
{
    auto& clock = formatters_->clock;
    UErrorCode status = U_ZERO_ERROR;
    if (!clock) {
        clock = std::make_unique<icu::GregorianCalendar>(formatters_->icuZone(timeZone_), icu::Locale::getRoot(), status);
        if (U_FAILURE(status)) {
            clock.reset();
            return {};
        }
        formatters_->clockZone = timeZone_.identifier();
    }
    if (formatters_->clockZone != timeZone_.identifier()) {
        clock->setTimeZone(formatters_->icuZone(timeZone_));
        formatters_->clockZone = timeZone_.identifier();
    }
    clock->setTime(icuDate(date), status);
    const int hour = clock->get(UCAL_HOUR_OF_DAY, status);
    const int minute = clock->get(UCAL_MINUTE, status);
    if (U_FAILURE(status))
        return {};
    const char digits[] = "0123456789";
    return {digits[hour / 10], digits[hour % 10], ':', digits[minute / 10], digits[minute % 10]};
}

} // namespace foundation
