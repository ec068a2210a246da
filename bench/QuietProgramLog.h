#pragma once

#include "Class/Model/Utility/DailyLogger.h"
#include "Class/Model/Utility/LogManager.h"

#include "foundation/Clock.h"
#include "foundation/SystemLog.h"
#include "foundation/VirtualTime.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <memory>
#include <string_view>

// A benchmark prints its results and nothing of the program's log. The measured code still makes
// its log lines as the program does; they go nowhere.

// Where the program's console copy of its log goes in a benchmark: where standard output would, at
// the same cost, but off the results.
inline void writeToNull(std::string_view text)
{
    static std::FILE* const null = std::fopen("/dev/null", "w");
    std::fwrite(text.data(), 1, text.size(), null);
    std::fflush(null);
}

// A system log that takes every line and keeps none.
class SilentSystemLog final : public foundation::SystemLogSink {
public:
    // `debugEnabled`: whether debug lines are made at all, as TOLVANE_LOG_DEBUG says in the program.
    explicit SilentSystemLog(bool debugEnabled) : debugEnabled_(debugEnabled) {}
    bool isEnabled(foundation::SystemLogType type) const override
    {
        return type != foundation::SystemLogType::debug || debugEnabled_;
    }
    void write(foundation::SystemLogType, std::string_view, std::string_view, std::string_view) override {}

private:
    const bool debugEnabled_;
};

// The logger behind the program's log calls while a benchmark runs: its console copy goes to
// writeToNull, and its files, should anything set it up, to a folder of its own. It is made before
// any Qt application, so its queue is one that no thread runs: only a link thread's lines would wait
// there, and a bench that runs the link puts its own logger in, and this one back when done.
inline const std::shared_ptr<tolvane::app::DailyLogger>& quietProgramLogger()
{
    static const foundation::SystemClock clock;
    static foundation::VirtualTime unrun;
    static const std::shared_ptr<foundation::RunLoop> queue = unrun.makeLoop("com.tolvane.control.logging");
    static const QTemporaryDir folder;
    static const auto logger = std::make_shared<tolvane::app::DailyLogger>(tolvane::app::DailyLogger::Environment{
        .clock = clock,
        .loggingQueue = *queue,
        .documentsDirectory = folder.path().toStdString(),
        .console = writeToNull,
    });
    return logger;
}

// Called first in a benchmark's process: the system log, the console copy of the program's own log
// and Qt's messages (a folder it warns of, say) stay off the results; a fatal one still says why.
inline void quietTheProgramsLog()
{
    foundation::setSystemLogSink(std::make_shared<SilentSystemLog>(foundation::debugLogSetting().valueOrDefault()));
    tolvane::app::LogManager::install(quietProgramLogger());
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}
