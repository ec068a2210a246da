#pragma once

#include <string_view>

namespace foundation {

// Writes the text to the standard output at once (console echoes of log lines).
void writeToStandardOutput(std::string_view text);
// Writes the text to the standard error at once (the system log where no journal runs).
void writeToStandardError(std::string_view text);

} // namespace foundation
