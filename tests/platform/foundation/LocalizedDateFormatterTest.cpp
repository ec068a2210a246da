/*
 * Tests LocalizedDateFormatter, which turns a Date into text in a chosen locale and time zone. The
 * text can come from a skeleton template, from a pattern set as written, or from clockTime. A
 * formatter takes its default locale from Locale's current identifier. Each test fixes UTC
 * instants and compares the text for pairs of locale and zone.
 */
#include "foundation/LocalizedDateFormatter.h"
#include "foundation/Locale.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;

TEST(LocalizedDateFormatterTest, ATemplateBecomesTheLocalesPatternInTheChosenZone)
{
    // This is 06:04 UTC on 2026-03-05, cast to Date's duration. Tokyo at UTC+9 shows 15:04 and
    // Berlin at UTC+1 shows 07:04.
    const foundation::Date date(duration_cast<foundation::Date::duration>((sys_days{2026y / 3 / 5} + hours{6} + minutes{4}).time_since_epoch()));
    const struct {
        const char* locale;
        const char* zone;
        const char* dateTemplate;
        const char* text;
    } cases[] = {
        {"en_US", "Asia/Tokyo", "yMdHm", "3/5/2026, 15:04"},
        {"en_US", "Europe/Berlin", "yMd", "3/5/2026"},
        {"en_US_POSIX", "Europe/Berlin", "Hm", "07:04"},
        {"ja_JP", "Asia/Tokyo", "yMdHm", "2026/3/5 15:04"},
        {"de_DE", "Europe/Berlin", "yMd", "5.3.2026"},
        {"en_GB", "Europe/London", "yMd", "05/03/2026"},
        {"fr_FR", "Europe/Paris", "yMdHm", "05/03/2026 07:04"},
        {"ko_KR", "Asia/Seoul", "yMdHm", "2026. 3. 5. 15:04"},
        {"zh_CN", "Asia/Shanghai", "yMdHm", "2026/3/5 14:04"},
        // A locale that counts years in another calendar still shows the Gregorian year.
        {"th_TH", "Asia/Bangkok", "yMd", "5/3/2026"},
    };
    for (const auto& c : cases) {
        // A fresh formatter is made for each case, so no setting carries over from the case
        // before.
        foundation::LocalizedDateFormatter formatter;
        formatter.setLocale(c.locale);
        // fromIdentifier's result is dereferenced without a check, so each zone here must be
        // known.
        formatter.setTimeZone(*foundation::TimeZone::fromIdentifier(c.zone));
        formatter.setLocalizedDateFormatFromTemplate(c.dateTemplate);
        EXPECT_EQ(formatter.string(date), c.text) << c.locale << " " << c.dateTemplate;
    }
}

TEST(LocalizedDateFormatterTest, APatternSetAsWrittenIsUsedInTheChosenLocaleAndZone)
{
    const foundation::Date date(duration_cast<foundation::Date::duration>((sys_days{2026y / 3 / 5} + hours{6} + minutes{4}).time_since_epoch()));
    foundation::LocalizedDateFormatter formatter;
    formatter.setLocale("en_US_POSIX");
    formatter.setTimeZone(*foundation::TimeZone::fromIdentifier("Asia/Tokyo"));
    // The pattern is kept as given and used unchanged, so 06:04 UTC in Tokyo gives 15:04.
    formatter.setDateFormat("HH:mm");
    EXPECT_EQ(formatter.dateFormat(), "HH:mm");
    EXPECT_EQ(formatter.string(date), "15:04");
}

TEST(LocalizedDateFormatterTest, TheClockTimeIsTheTwentyFourHourClockInTheZoneWhateverTheLocale)
{
    // Builds a Date from a UTC day plus hours and minutes.
    const auto at = [](sys_days day, hours h, minutes m) {
        return foundation::Date(duration_cast<foundation::Date::duration>((day + h + m).time_since_epoch()));
    };
    const struct {
        const char* locale;
        const char* zone;
        foundation::Date date;
        const char* text;
    } cases[] = {
        {"en_US", "Asia/Tokyo", at(sys_days{2026y / 3 / 5}, hours{6}, minutes{4}), "15:04"},
        {"en_US", "UTC", at(sys_days{2026y / 3 / 5}, hours{0}, minutes{0}), "00:00"},
        {"ar_EG", "Africa/Cairo", at(sys_days{2026y / 3 / 5}, hours{6}, minutes{4}), "08:04"},
        {"ja_JP", "America/New_York", at(sys_days{1900y / 1 / 1}, hours{12}, minutes{0}), "07:00"},
        // The night the clocks go back shows 02:30 twice, an hour apart.
        {"fr_FR", "Europe/Paris", at(sys_days{2026y / 10 / 25}, hours{0}, minutes{30}), "02:30"},
        {"fr_FR", "Europe/Paris", at(sys_days{2026y / 10 / 25}, hours{1}, minutes{30}), "02:30"},
        {"en_US", "Asia/Kolkata", at(sys_days{2026y / 12 / 31}, hours{23}, minutes{59}), "05:29"},
    };
    // One formatter is reused, so each case also checks that setting the locale and zone replaces
    // the previous ones.
    foundation::LocalizedDateFormatter formatter;
    for (const auto& c : cases) {
        formatter.setLocale(c.locale);
        formatter.setTimeZone(*foundation::TimeZone::fromIdentifier(c.zone));
        // Cairo shows 08:04 from 06:04 UTC, in plain ASCII digits. Kolkata's 23:59 UTC plus 5:30
        // rolls over to 05:29 of the next day. New York in 1900 is five hours behind, so 12:00 UTC
        // shows 07:00.
        EXPECT_EQ(formatter.clockTime(c.date), c.text) << c.locale << " " << c.zone;
    }
}

TEST(LocalizedDateFormatterTest, TheUsersLocaleComesFromTheEnvironmentUnlessChosen)
{
    // A formatter made without setLocale takes the identifier set here. Setting nullopt goes back
    // to the environment's identifier, which must not be ja_JP for the last check to hold.
    foundation::Locale::setCurrentIdentifier("ja_JP");
    EXPECT_EQ(foundation::LocalizedDateFormatter().locale(), "ja_JP");
    foundation::Locale::setCurrentIdentifier(std::nullopt);
    EXPECT_NE(foundation::Locale::currentIdentifier(), "ja_JP");
}

} // namespace
