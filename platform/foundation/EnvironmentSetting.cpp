/*
 * Helpers for environment settings: a lookup that tells an unset variable from a set but empty
 * one, the refusal line with the value quoted, and a strict decimal reader within bounds.
 */
#include "foundation/EnvironmentSetting.h"

#include "foundation/LogText.h"

#include <charconv>
#include <cstdlib>

namespace foundation {

std::optional<std::string_view> environmentValue(const std::string& variable)
{
    // getenv gives null only for an unset variable, so an empty value comes back as an empty view.
    const char* value = std::getenv(variable.c_str());
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

std::string environmentRefusal(const std::string& variable, std::string_view value, const std::string& takes)
{
    return variable + ": " + quotedLogText(value) + " is not " + takes;
}

std::optional<long long> wholeNumberBetween(std::string_view text, long long least, long long most)
{
    // from_chars alone would take a sign and stop at the first character that is no digit.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long number = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    // Digits beyond long long's range make from_chars fail and are refused like values outside
    // least to most; e.g. "007" within 0 to 10 reads as 7.
    if (read.ec != std::errc() || number < least || number > most)
        return std::nullopt;
    return number;
}

} // namespace foundation
