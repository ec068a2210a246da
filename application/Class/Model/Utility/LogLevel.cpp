/*
 * Gives each log level its number and its label, both taken from the one case list.
 */
#include "Class/Model/Utility/LogLevel.h"

namespace tolvane::app {

int levelNumber(LogLevel level)
{
    // Declared order plus one: debug at 0 becomes 1, and error at 3 becomes 4.
    return static_cast<int>(level) + 1;
}

std::string_view label(LogLevel level)
{
    switch (level) {
#define TOLVANE_CASE(name, label) \
    case LogLevel::name: \
        return label;
        TOLVANE_APP_LOG_LEVELS(TOLVANE_CASE)
#undef TOLVANE_CASE
    }
    return "";
}

} // namespace tolvane::app
