#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <string_view>

namespace tolvane::app {

// Levels of the application's log lines, lowest first, each with the label its lines carry. The
// cases are listed once, here.
#define TOLVANE_APP_LOG_LEVELS(X) \
    X(debug, "DEBUG") \
    X(information, "INFO") \
    X(warning, "WARN") \
    X(error, "ERROR")

enum class LogLevel {
    TOLVANE_APP_LOG_LEVELS(FOUNDATION_ENUM_CASE)
};

// 1 for debug up to 4 for error.
int levelNumber(LogLevel level);
// "DEBUG", "INFO", "WARN", "ERROR".
std::string_view label(LogLevel level);

} // namespace tolvane::app

FOUNDATION_ENUM_CASES(tolvane::app::LogLevel, TOLVANE_APP_LOG_LEVELS)
