#pragma once

#include "foundation/BoundedConsole.h"
#include "foundation/SystemLog.h"

namespace foundation {

// The system log where no journal takes it: one escaped line per record on standard error,
// "<subsystem>[<category>] <text>", within the terminal's budget, so that a peer flooding the link
// cannot flood the terminal through it.
class StandardErrorLog final : public SystemLogSink {
public:
    StandardErrorLog(const Clock& clock, BoundedConsole::Writer writer, bool debugEnabled);

    bool isEnabled(SystemLogType type) const override;
    void write(SystemLogType type, std::string_view subsystem, std::string_view category,
               std::string_view text) override;

private:
    const bool debugEnabled_;
    BoundedConsole console_;
};

} // namespace foundation
