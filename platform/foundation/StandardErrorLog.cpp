/*
 * Formats each record as one escaped line and hands it to a BoundedConsole that keeps standard
 * error within its budget.
 */
#include "foundation/StandardErrorLog.h"

#include "foundation/LogText.h"

#include <utility>

namespace foundation {

// The last argument is the text written after the number of bytes the console leaves out.
StandardErrorLog::StandardErrorLog(const Clock& clock, BoundedConsole::Writer writer, bool debugEnabled)
    : debugEnabled_(debugEnabled),
      console_(clock, BoundedConsole::WINDOW, BoundedConsole::WINDOW_BYTES, std::move(writer),
               " bytes of system log lines were left out here.\n")
{
}

bool StandardErrorLog::isEnabled(SystemLogType type) const
{
    return type != SystemLogType::debug || debugEnabled_;
}

// The type is not written into the line.
void StandardErrorLog::write(SystemLogType, std::string_view subsystem, std::string_view category, std::string_view text)
{
    std::string line(subsystem);
    line += '[';
    line += category;
    line += "] ";
    appendEscapedLogText(line, text);
    line += '\n';
    console_.write(line);
}

} // namespace foundation
