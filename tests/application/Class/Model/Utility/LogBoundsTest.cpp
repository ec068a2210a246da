// Every place a log line can go, against one burst of lines such as a unit flooding the link makes:
// each keeps within its bound, keeps the newest line, and says what it left out.

#include "Class/Model/Utility/DailyLogger.h"
#include "Class/Model/Utility/MEKELCLoger.h"

#include "elclog/ELCLog.h"
#include "foundation/StandardErrorLog.h"
#include "foundation/TimeZone.h"
#include "foundation/VirtualTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace std::chrono;
using tolvane::app::DailyLogger;
using tolvane::app::LogLevel;

// Every file of the folder whose name starts with `prefix`, oldest first.
std::string filesStartingWith(const QString& folder, const QString& prefix)
{
    std::string text;
    // Sorting by name puts a day's -previous file before its current one, since '-' comes before
    // '.', so the older part is read first; a file that cannot be opened adds nothing.
    const QStringList names = QDir(folder).entryList({prefix + "*"}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(folder + "/" + name);
        if (file.open(QIODevice::ReadOnly))
            text += file.readAll().toStdString();
    }
    return text;
}

TEST(LogBoundsTest, EverySinkKeepsWithinItsBoundUnderTheSameBurst)
{
    foundation::TimeZone::setDefault(foundation::TimeZone::fromIdentifier("Asia/Tokyo"));
    foundation::VirtualTime time;
    // 01:00 UTC, which is still the same day in Tokyo.
    time.setWallStart(sys_days{2026y / 3 / 1} + hours{1});
    QTemporaryDir folder;
    const QString elcFolder = folder.filePath("ELCLog");
    auto queue = time.makeLoop("com.tolvane.control.logging");
    std::string console;
    auto logger = std::make_shared<DailyLogger>(DailyLogger::Environment{
        .clock = time,
        .loggingQueue = *queue,
        .documentsDirectory = folder.path().toStdString(),
        .console = [&](std::string_view text) { console += text; },
    });
    logger->setUp();
    time.runUntilIdle();
    // The closed logger gets the same level mask, storage type and days kept as MEKELCLoger's
    // defaults, but with a folder of its own.
    elclog::ELCLog::initSDK(31, 6, 7, elcFolder.toStdString());
    elclog::ELCLog::setEnabled(true);
    std::string standardError;
    foundation::StandardErrorLog systemLog(time, [&](std::string_view text) { standardError += text; }, false);

    // One line goes to all four places: the daily file, the periodic file, the closed logger and
    // the system log.
    auto everywhere = [&](const std::string& line) {
        logger->print(line, LogLevel::information, {.function = "receivedMessage(message:)"}, std::source_location::current());
        logger->print(line, LogLevel::information, {.isPeriodic = true}, std::source_location::current());
        elclog::ELCLog::write(line, 16, "Terminal.cpp", "receivedMessage(message:)", 1, false);
        systemLog.write(foundation::SystemLogType::error, "com.tolvane.control", "Standard", line);
    };
    // 36 MiB of 1 KiB lines in 6 s, then a quiet 10 s and one more line.
    const std::string junk(1000, 'J');
    // Each line is 1000 J, a space and a six-digit number, 1007 bytes in all, so 36864 lines come
    // to about 36 MiB.
    constexpr int kLines = 36 * 1024;
    for (int i = 0; i < kLines; ++i) {
        everywhere(junk + " " + std::to_string(100000 + i));
        // Every 64 lines the clock moves 6*64/36864 s, about 10.4 ms, so the 576 steps add up to 6
        // s.
        if (i % 64 == 63)
            time.advance(6.0 * 64 / kLines);
    }
    // The quiet 10 s lets the console and system log windows pass, so the last line is let
    // through.
    time.advance(10.0);
    everywhere("after the burst");
    time.runUntilIdle();

    struct Sink {
        const char* name;
        std::string held;
        size_t bound;
        const char* leftOutSays;
    };
    // A file and its -previous part each stay within 16 MiB, hence twice that; the console and
    // system log allow one megabyte plus 1 KiB for their note.
    const Sink sinks[] = {
        {"daily file", filesStartingWith(folder.path(), "logging_2"), 2 * 16 * 1024 * 1024,
         "older ones were dropped to keep this log within 16777216 bytes."},
        {"periodic file", filesStartingWith(folder.path(), "logging_periodic_"), 2 * 16 * 1024 * 1024,
         "older ones were dropped to keep this log within 16777216 bytes."},
        {"closed logger's file", filesStartingWith(elcFolder, "elclog_"), 2 * 16 * 1024 * 1024,
         "older ones were dropped to keep this log within 16777216 bytes."},
        {"console echo", console, 1024 * 1024 + 1024, " bytes of log lines were not echoed here; the log files keep them.\n"},
        {"system log", standardError, 1024 * 1024 + 1024, " bytes of system log lines were left out here.\n"},
    };
    for (const Sink& sink : sinks) {
        SCOPED_TRACE(sink.name);
        EXPECT_LE(sink.held.size(), sink.bound);
        // On failure, shows at most the last 300 characters of what was kept.
        EXPECT_TRUE(sink.held.ends_with("after the burst\n")) << sink.held.substr(sink.held.size() - std::min<size_t>(sink.held.size(), 300));
        EXPECT_NE(sink.held.find(sink.leftOutSays), std::string::npos);
    }

    foundation::TimeZone::setDefault(std::nullopt);
    // The closed logger writes where the other tests expect it again.
    tolvane::app::MEKELCLoger::initLogSetting();
}

} // namespace
