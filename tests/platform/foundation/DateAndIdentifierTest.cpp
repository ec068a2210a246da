/*
 * Checks date formatting in named zones, zone lookup by identifier, and setting and clearing the
 * process default zone. It also checks that a system zone that cannot be loaded reads as UTC and
 * is reported by name, and the text form of random UUIDs.
 */
#include "foundation/DateFormatter.h"
#include "foundation/TimeZone.h"
#include "foundation/UUID.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace std::chrono;

// Builds an instant from UTC calendar fields: the day as sys_days plus the time of day down to
// milliseconds.
foundation::Date utc(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0)
{
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

TEST(DateAndIdentifierTest, FormatsInTheGivenZone)
{
    struct Case {
        std::string format, zone, expected;
    };
    const auto date = utc(2026, 12, 31, 23, 59, 58, 7);
    // Tokyo at +9 h gives 08:59:58 on 1 January and Kolkata at +5:30 gives 05:29:58, while New
    // York stays on 31 December. In the single-letter pattern one S shows only tenths, so 7 ms
    // reads 0.
    const std::vector<Case> cases = {
        {"yyyy/MM/dd HH:mm:ss.SSS", "UTC", "2026/12/31 23:59:58.007"},
        {"yyyy/MM/dd HH:mm:ss.SSS", "Asia/Tokyo", "2027/01/01 08:59:58.007"},
        {"yyMMdd", "America/New_York", "261231"},
        {"yyyyMMddHHmmss", "Asia/Kolkata", "20270101052958"},
        {"d/M/yy H:m:s.S", "UTC", "31/12/26 23:59:58.0"},
        {"dd.MM.yyyy, HH:mm", "Europe/Berlin", "01.01.2027, 00:59"},
    };
    for (const Case& c : cases) {
        const auto zone = foundation::TimeZone::fromIdentifier(c.zone);
        ASSERT_TRUE(zone) << c.zone;
        EXPECT_EQ(foundation::DateFormatter(c.format, *zone).string(date), c.expected) << c.zone;
    }
}

TEST(DateAndIdentifierTest, UnknownZonesAreNoneAndTheDefaultCanBeSetAndCleared)
{
    EXPECT_FALSE(foundation::TimeZone::fromIdentifier("Nowhere/City"));
    EXPECT_FALSE(foundation::TimeZone::fromIdentifier(""));
    const std::string system = foundation::TimeZone::current().identifier();
    foundation::TimeZone::setDefault(foundation::TimeZone::fromIdentifier("Asia/Tokyo"));
    EXPECT_EQ(foundation::TimeZone::current().identifier(), "Asia/Tokyo");
    // 15:00 UTC on 1 January is midnight on 2 January in Tokyo, so localDate follows the default
    // zone.
    EXPECT_EQ(foundation::TimeZone::current().localDate(utc(2026, 1, 1, 15, 0, 0)), year{2026} / 1 / 2);
    foundation::TimeZone::setDefault(std::nullopt);
    EXPECT_EQ(foundation::TimeZone::current().identifier(), system);
}

// The system's zone is found once a process, so each zone is tried in a process of its own.
TEST(DateAndIdentifierDeathTest, ASystemZoneThatCannotBeLoadedReadsAsUtcAndIsNamed)
{
    // The threadsafe style runs the test binary afresh for each child, so the TZ set inside it is
    // the first one that process reads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* tz;
        const char* reads;
    };
    // Expected outputs are regular expressions, hence the escaped brackets and plus; a loadable
    // zone gives no unknown name, printed as known.
    const Case cases[] = {
        {"Nowhere/Nowhere", "\\[2026/12/31 23:59:58.007\\] \\[261231\\] \\[UTC\\] \\[Nowhere/Nowhere\\]"},
        {"UTC+99", "\\[2026/12/31 23:59:58.007\\] \\[261231\\] \\[UTC\\] \\[UTC\\+99\\]"},
        {"Asia/Tokyo", "\\[2027/01/01 08:59:58.007\\] \\[270101\\] \\[Asia/Tokyo\\] \\[known\\]"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                setenv("TZ", c.tz, 1);
                const auto date = utc(2026, 12, 31, 23, 59, 58, 7);
                std::fprintf(stderr, "[%s] [%s] [%s] [%s]", foundation::DateFormatter("yyyy/MM/dd HH:mm:ss.SSS").string(date).c_str(),
                             foundation::DateFormatter("yyMMdd").string(date).c_str(), foundation::TimeZone::current().identifier().c_str(),
                             foundation::TimeZone::unknownSystemZone().value_or("known").c_str());
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), c.reads)
            << c.tz;
    }
}

TEST(DateAndIdentifierTest, IdentifiersAreUpperCaseAndReadInEitherCase)
{
    const auto made = foundation::UUID::random();
    const std::string text = made.uuidString();
    ASSERT_EQ(text.size(), 36u);
    // In the 36-character form index 14 is the version digit, 4 for random identifiers.
    EXPECT_EQ(text[14], '4');
    EXPECT_EQ(foundation::UUID::fromString(text), made);
    EXPECT_NE(foundation::UUID::random(), made);

    const auto lower = foundation::UUID::fromString("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->uuidString(), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    // Rejected: empty text, a word, braces, no dashes, a non-hex G, and a dash one place late.
    for (const char* bad : {"", "nope", "{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}", "0A1B2C3D4E5F4A6B8C7D9E0F1A2B3C4D",
                            "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4G", "0A1B2C3D-4E5F-4A6B-8C7D9-E0F1A2B3C4D"})
        EXPECT_FALSE(foundation::UUID::fromString(bad)) << bad;
}

} // namespace
