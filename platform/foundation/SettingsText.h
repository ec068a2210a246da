#pragma once

#include <map>
#include <string>
#include <string_view>

namespace foundation {

// Text values by key, as the settings file holds them.
using SettingsValues = std::map<std::string, std::string, std::less<>>;

// What the text of a settings file gave.
struct SettingsRead {
    // Every value a line of it could be read for, the readable ones of a damaged file too.
    SettingsValues values;
    // Every line is a section header, a comment or an escaped key with its value, in UTF-8 without NULs.
    bool isWellFormed = true;
};

// The settings file is an INI file of text values in the form of Qt's settings class, so that a file
// an earlier version wrote reads as it did and one written here reads in that version: keys under
// "[General]" with every character but letters, digits, "_", "-" and "." %-escaped ("/" as "\"),
// values with control characters escaped ("\n", "\x1b"), quoted when they hold ";", "," or "=" or
// begin or end with a blank, and "@" doubled in front.
SettingsRead readSettingsText(std::string_view text);
std::string settingsText(const SettingsValues& values);

} // namespace foundation
