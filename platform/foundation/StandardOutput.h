#pragma once

#include <string_view>

namespace foundation {

// Writes the text to the standard output now, or as soon as its reader takes it (console echoes of
// log lines); never waits for the reader (see Console).
void writeToStandardOutput(std::string_view text);
// The same on the standard error (the system log where no journal runs, and what the program says
// about how it was started).
void writeToStandardError(std::string_view text);

} // namespace foundation
