#include "foundation/SystemLog.h"

#include "foundation/Clock.h"
#include "foundation/LogText.h"
#include "foundation/StandardErrorLog.h"
#include "foundation/StandardOutput.h"

#include <syslog.h>
#include <unistd.h>

#include <mutex>

namespace foundation {
namespace {

// The journal keeps its own budget per program.
class JournalLog final : public SystemLogSink {
public:
    explicit JournalLog(bool debugEnabled) : debugEnabled_(debugEnabled) {}

    bool isEnabled(SystemLogType type) const override
    {
        return type != SystemLogType::debug || debugEnabled_;
    }

    void write(SystemLogType type, std::string_view subsystem, std::string_view category,
               std::string_view text) override
    {
        const std::string line = escapedLogText(text);
        std::lock_guard lock(mutex_);
        syslog(priority(type), "[%.*s:%.*s] %.*s", static_cast<int>(subsystem.size()), subsystem.data(),
               static_cast<int>(category.size()), category.data(), static_cast<int>(line.size()), line.data());
    }

private:
    static int priority(SystemLogType type)
    {
        switch (type) {
        case SystemLogType::debug: return LOG_DEBUG;
        case SystemLogType::info: return LOG_INFO;
        case SystemLogType::defaultType: return LOG_NOTICE;
        case SystemLogType::error: return LOG_ERR;
        case SystemLogType::fault: return LOG_CRIT;
        }
        return LOG_NOTICE;
    }

    const bool debugEnabled_;
    std::mutex mutex_;
};

std::unique_ptr<SystemLogSink> makeDefaultSink()
{
    // Made at the first line, on whichever thread logs first, perhaps in a host that embeds the
    // library and went on after its start refused the value: a log line never ends the process.
    const bool debugEnabled = debugLogSetting().valueOrDefault();
    if (access("/run/systemd/journal/socket", F_OK) == 0)
        return std::make_unique<JournalLog>(debugEnabled);
    static const SystemClock clock;
    return std::make_unique<StandardErrorLog>(clock, writeToStandardError, debugEnabled);
}

std::mutex sinkMutex;
std::shared_ptr<SystemLogSink> customSink;
std::string appIdentifier = "com.tolvane.control";

} // namespace

const EnvironmentSetting<bool>& debugLogSetting()
{
    // Debug records cost a lot at 20 lines a second; they are off unless asked for.
    static const auto setting = EnvironmentSetting<bool>::oneOf("TOLVANE_LOG_DEBUG", false, {{"0", false}, {"1", true}});
    return setting;
}

SystemLogSink& systemLog()
{
    static const std::unique_ptr<SystemLogSink> defaultSink = makeDefaultSink();
    std::lock_guard lock(sinkMutex);
    if (customSink)
        return *customSink;
    return *defaultSink;
}

std::shared_ptr<SystemLogSink> setSystemLogSink(std::shared_ptr<SystemLogSink> sink)
{
    std::lock_guard lock(sinkMutex);
    auto previous = std::move(customSink);
    customSink = std::move(sink);
    return previous;
}

const std::string& applicationIdentifier()
{
    return appIdentifier;
}

void setApplicationIdentifier(std::string identifier)
{
    appIdentifier = std::move(identifier);
}

} // namespace foundation
