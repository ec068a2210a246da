/*
 * Tests EnvironmentSetting, which reads one variable into a typed value, takes the default when
 * the variable is unset, and otherwise yields a refusal line naming the variable, the quoted value
 * and what it would take. The table tests pass each row through readAs, which folds the read's
 * variant into one string so that taken values and refusals share one column. Later tests cover
 * valueOrDefault, refusal and value on a refused input, then the debug log setting as the system
 * log reads it.
 */
#include "foundation/EnvironmentSetting.h"
#include "foundation/SystemLog.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

namespace {

using foundation::EnvironmentSetting;

enum class Colour { red, green, blue };

// What a setting made of `setting` reads from `value` of its variable: "=<value>" or the refusal.
template <typename T>
std::string readAs(const EnvironmentSetting<T>& setting, const std::optional<std::string>& value, const auto& written)
{
    // A nullopt value is passed on to set, and each table's nullopt row reads as the setting's
    // default, so nullopt stands for an unset variable.
    testing_support::ScopedEnvironment environment;
    environment.set(setting.variable(), value);
    // read gives a variant of the taken T or a refusal string, and get_if<std::string> needs
    // std::string to be one alternative only, so T cannot itself be std::string; the text setting
    // below uses std::optional<std::string>.
    const auto read = setting.read();
    if (const auto* refusal = std::get_if<std::string>(&read))
        return *refusal;
    // The "=" prefix keeps a taken value apart from a refusal, which in every row begins with the
    // variable's name; the unset colour, for example, gives "=green".
    return "=" + written(std::get<T>(read));
}

// One table row: the variable's value, with nullopt for unset, and the text readAs must return for
// it.
struct Row {
    std::optional<std::string> value;
    std::string reads;
};

TEST(EnvironmentSettingTest, ANameIsTakenAsWrittenAndAnythingElseRefusedWithTheNamesTaken)
{
    // The refusal lists the names in the order given here, red, green, blue, and unset takes the
    // default green.
    const auto setting = EnvironmentSetting<Colour>::oneOf(
        "TOLVANE_TEST_COLOUR", Colour::green, {{"red", Colour::red}, {"green", Colour::green}, {"blue", Colour::blue}});
    // Matching is exact, so a capital letter, a trailing space and a misspelling are all refused.
    // A value with control bytes is quoted with each such byte written as \xNN. A 70-byte value
    // shows its first 60 bytes, then "..." and its length in bytes.
    const Row rows[] = {
        {std::nullopt, "=green"},
        {"red", "=red"},
        {"blue", "=blue"},
        {"", "TOLVANE_TEST_COLOUR: \"\" is not one of red, green, blue"},
        {"Red", "TOLVANE_TEST_COLOUR: \"Red\" is not one of red, green, blue"},
        {"blue ", "TOLVANE_TEST_COLOUR: \"blue \" is not one of red, green, blue"},
        {"bleu", "TOLVANE_TEST_COLOUR: \"bleu\" is not one of red, green, blue"},
        {"\x1B]0;owned\x07", "TOLVANE_TEST_COLOUR: \"\\x1B]0;owned\\x07\" is not one of red, green, blue"},
        {std::string(70, 'x'),
         "TOLVANE_TEST_COLOUR: \"" + std::string(60, 'x') + "...\" (70 bytes) is not one of red, green, blue"},
    };
    const auto name = [](Colour colour) {
        const char* names[] = {"red", "green", "blue"};
        // Looks the name up by the enumerator's value, so the array must follow Colour's order:
        // red is 0, green 1 and blue 2.
        return std::string(names[static_cast<int>(colour)]);
    };
    // Each failure names the row's value, or "unset" for the nullopt row.
    for (const Row& row : rows)
        EXPECT_EQ(readAs(setting, row.value, name), row.reads) << row.value.value_or("unset");
}

TEST(EnvironmentSettingTest, AWholeNumberWithinItsBoundsIsTakenAndAnythingElseRefusedWithTheBounds)
{
    // The arguments are the variable, the default 6, then the lowest and highest values taken, 1
    // and 12, both included as the rows for "1" and "12" show.
    const auto setting = EnvironmentSetting<int>::wholeNumber("TOLVANE_TEST_COUNT", 6, 1, 12);
    const std::string takes = " is not a whole number from 1 to 12";
    // Leading zeros are taken, so "007" reads as 7. A sign, a space, a fraction, trailing letters
    // and a number too large for int are each refused with the same line, never cut short or
    // wrapped.
    const Row rows[] = {
        {std::nullopt, "=6"},
        {"1", "=1"},
        {"12", "=12"},
        {"007", "=7"},
        {"", "TOLVANE_TEST_COUNT: \"\"" + takes},
        {"0", "TOLVANE_TEST_COUNT: \"0\"" + takes},
        {"13", "TOLVANE_TEST_COUNT: \"13\"" + takes},
        {"-1", "TOLVANE_TEST_COUNT: \"-1\"" + takes},
        {"+3", "TOLVANE_TEST_COUNT: \"+3\"" + takes},
        {"3 ", "TOLVANE_TEST_COUNT: \"3 \"" + takes},
        {"3x", "TOLVANE_TEST_COUNT: \"3x\"" + takes},
        {"2.5", "TOLVANE_TEST_COUNT: \"2.5\"" + takes},
        {"three", "TOLVANE_TEST_COUNT: \"three\"" + takes},
        {"99999999999999999999999", "TOLVANE_TEST_COUNT: \"99999999999999999999999\"" + takes},
    };
    for (const Row& row : rows)
        EXPECT_EQ(readAs(setting, row.value, [](int number) { return std::to_string(number); }), row.reads)
            << row.value.value_or("unset");
}

TEST(EnvironmentSettingTest, ATextIsTakenAsWrittenAndAnEmptyOneRefusedWithWhatItNames)
{
    // Unset reads as nullopt, shown here as "none"; the second argument is the wording the refusal
    // puts after "is not".
    const auto setting = EnvironmentSetting<std::optional<std::string>>::nonEmptyText("TOLVANE_TEST_FOLDER", "a folder's path");
    // Of these rows only the empty value is refused; a single space and a relative path are taken
    // as written.
    const Row rows[] = {
        {std::nullopt, "=none"},
        {"/tmp/data", "=/tmp/data"},
        {"relative/data", "=relative/data"},
        {" ", "= "},
        {"", "TOLVANE_TEST_FOLDER: \"\" is not a folder's path"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(readAs(setting, row.value, [](const std::optional<std::string>& text) { return text.value_or("none"); }),
                  row.reads)
            << row.value.value_or("unset");
}

TEST(EnvironmentSettingTest, ARefusedValueReadsAsTheDefaultWhereTheProcessMustGoOn)
{
    const auto setting = EnvironmentSetting<int>::wholeNumber("TOLVANE_TEST_COUNT", 6, 1, 12);
    testing_support::ScopedEnvironment environment;
    environment.set("TOLVANE_TEST_COUNT", "four");
    // "four" is refused, so the default 6 comes back instead of the process ending; the next set
    // shows that a taken value still wins.
    EXPECT_EQ(setting.valueOrDefault(), 6);
    environment.set("TOLVANE_TEST_COUNT", "4");
    EXPECT_EQ(setting.valueOrDefault(), 4);
}

TEST(EnvironmentSettingTest, TheRefusalIsTheReadsLineAndTheValueItsValue)
{
    const auto setting = EnvironmentSetting<int>::wholeNumber("TOLVANE_TEST_COUNT", 6, 1, 12);
    testing_support::ScopedEnvironment environment;
    environment.set("TOLVANE_TEST_COUNT", "4");
    // refusal() is nullopt once the value is taken; when it is not, it gives the same line read()
    // would.
    EXPECT_EQ(setting.refusal(), std::nullopt);
    EXPECT_EQ(setting.value(), 4);
    environment.set("TOLVANE_TEST_COUNT", "four");
    EXPECT_EQ(setting.refusal(), "TOLVANE_TEST_COUNT: \"four\" is not a whole number from 1 to 12");
}

TEST(EnvironmentSettingDeathTest, AValueReadThatTheStartDidNotRefuseEndsTheProcessSayingWhy)
{
    const auto setting = EnvironmentSetting<int>::wholeNumber("TOLVANE_TEST_COUNT", 6, 1, 12);
    testing_support::ScopedEnvironment environment;
    environment.set("TOLVANE_TEST_COUNT", "four");
    // value() on a refused setting ends the process, printing "Fatal error: " before the refusal
    // line.
    EXPECT_DEATH(setting.value(), "Fatal error: TOLVANE_TEST_COUNT: \"four\" is not a whole number from 1 to 12");
}

TEST(DebugLogSettingTest, OneWritesTheDebugRecordsZeroLeavesThemOutAndAnythingElseIsRefused)
{
    // Only "0" and "1" are names here, so "10" is refused instead of being read as a number, and
    // unset reads as off.
    const Row rows[] = {
        {std::nullopt, "=off"},
        {"0", "=off"},
        {"1", "=on"},
        {"", "TOLVANE_LOG_DEBUG: \"\" is not one of 0, 1"},
        {"yes", "TOLVANE_LOG_DEBUG: \"yes\" is not one of 0, 1"},
        {"true", "TOLVANE_LOG_DEBUG: \"true\" is not one of 0, 1"},
        {"10", "TOLVANE_LOG_DEBUG: \"10\" is not one of 0, 1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(readAs(foundation::debugLogSetting(), row.value, [](bool on) { return std::string(on ? "on" : "off"); }),
                  row.reads)
            << row.value.value_or("unset");
}

// The log is made at its first line, on whichever thread logs first: in a host that went on after
// its start refused the value, a line neither ends the process nor writes the debug records.
TEST(DebugLogSettingDeathTest, ALogLineUnderARefusedValueGoesOnWithoutTheDebugRecords)
{
    // The threadsafe style re-runs the test binary for the child, so the child makes its own
    // system log from nothing instead of inheriting one from the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing_support::ScopedEnvironment environment;
    environment.set("TOLVANE_LOG_DEBUG", "yes");
    // Exit code 2 would mean the debug records are on, so expecting 0 checks that the line was
    // written without ending the process and with debug left off.
    EXPECT_EXIT(
        {
            foundation::SystemLogSink& log = foundation::systemLog();
            log.write(foundation::SystemLogType::info, "test", "log", "a line");
            std::exit(log.isEnabled(foundation::SystemLogType::debug) ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
