/*
 * The constructor splits the pattern into runs once. Each run of one repeated pattern letter
 * becomes a field with that letter and the run's length as its width, and consecutive other
 * characters merge into one text field. string() turns the date into local time in the zone and
 * splits that into a calendar day and a time of day. It then walks the fields in order, appending
 * each number zero-padded to its width, or the text as it stands; e.g. "yyMMdd" becomes fields
 * y/2, M/2, d/2.
 */
#include "foundation/DateFormatter.h"

#include <chrono>
#include <string_view>

namespace foundation {
namespace {

constexpr std::string_view PATTERN_LETTERS = "yMdHmsS";

// `value` in decimal, with leading zeros up to `width` digits.
void appendPadded(std::string& text, long long value, int width)
{
    const std::string digits = std::to_string(value);
    // Padding only widens: a value with more digits than `width` is written whole, e.g. year 2024
    // with a single "y" stays "2024".
    if (static_cast<int>(digits.size()) < width)
        text.append(static_cast<size_t>(width) - digits.size(), '0');
    text += digits;
}

} // namespace

DateFormatter::DateFormatter(const std::string& dateFormat, TimeZone timeZone) : timeZone_(std::move(timeZone))
{
    for (size_t at = 0; at < dateFormat.size();) {
        const char letter = dateFormat[at];
        // find_first_not_of gives npos when the run reaches the pattern's end, so the min caps it
        // at the size.
        const size_t end = std::min(dateFormat.find_first_not_of(letter, at), dateFormat.size());
        if (PATTERN_LETTERS.find(letter) != std::string_view::npos) {
            fields_.push_back({.letter = letter, .width = static_cast<int>(end - at)});
        } else {
            // Different plain characters are separate runs but join the text field before them, so
            // ": " in "HH: mm" ends up as one field.
            if (fields_.empty() || fields_.back().letter != 0)
                fields_.push_back({});
            fields_.back().text.append(dateFormat, at, end - at);
        }
        at = end;
    }
}

std::string DateFormatter::string(Date date) const
{
    using namespace std::chrono;
    const auto local = timeZone_.localTime(date);
    // A date the zone cannot place in local time formats to the empty string.
    if (!local)
        return {};
    const auto day = floor<days>(*local);
    const year_month_day calendar(day);
    const hh_mm_ss time(*local - day);
    std::string text;
    text.reserve(32);
    for (const Field& field : fields_) {
        switch (field.letter) {
        case 'y': {
            const int year = static_cast<int>(calendar.year());
            // Two letters are the year of the century; any other count, the whole year.
            if (field.width == 2)
                appendPadded(text, year % 100, 2);
            else
                appendPadded(text, year, field.width);
            break;
        }
        case 'M':
            appendPadded(text, static_cast<unsigned>(calendar.month()), field.width);
            break;
        case 'd':
            appendPadded(text, static_cast<unsigned>(calendar.day()), field.width);
            break;
        case 'H':
            appendPadded(text, time.hours().count(), field.width);
            break;
        case 'm':
            appendPadded(text, time.minutes().count(), field.width);
            break;
        case 's':
            appendPadded(text, time.seconds().count(), field.width);
            break;
        case 'S': {
            // The leading digits of the fraction: the milliseconds, cut or filled with zeros.
            std::string fraction;
            appendPadded(fraction, time.subseconds().count(), 3);
            // The count padded to three digits is then cut or filled to the field's width; e.g. 45
            // gives "045", so "S" writes "0" and "SSSSS" writes "04500".
            fraction.resize(static_cast<size_t>(field.width), '0');
            text += fraction;
            break;
        }
        // Text fields carry letter 0 and are written here as they stand.
        default:
            text += field.text;
        }
    }
    return text;
}

} // namespace foundation
