/*
 * Writes log lines to a daily file, a periodic file and a rate-bounded console. `print` stamps a
 * line on the caller's thread and adds it to a capped waiting list. The first entry of a burst
 * schedules one `writeQueued` on the logging queue once the loop's passes settle. `writeQueued`
 * formats every waiting line, writes them in one pass, then runs their completions. `setUp` must
 * have run on the logging queue before any line is kept, and the periodic timer lives on the main
 * loop.
 */
#include "Class/Model/Utility/DailyLogger.h"

#include "Class/Model/Utility/DailyLogPass.h"
#include "Class/Model/Utility/DeviceDescription.h"

#include "foundation/DateFormatter.h"
#include "foundation/DatedFiles.h"
#include "foundation/LogText.h"
#include "foundation/LoopChecker.h"
#include "foundation/ThreadName.h"
#include "foundation/TimeZone.h"
#include "foundation/WhileAlive.h"

#include <utility>

namespace tolvane::app {
namespace {

constexpr const char* kDailyPrefix = "logging_";
constexpr const char* kPeriodicPrefix = "logging_periodic_";
constexpr const char* kSuffix = ".log";

// Prefers the thread's own name, then the name of its run loop.
std::string callerThreadName()
{
    if (const std::string& name = foundation::currentThreadName(); !name.empty())
        return name;
    if (const foundation::RunLoop* loop = foundation::RunLoop::current())
        return loop->name();
    return "Unknown queue";
}

std::string_view lastPathComponent(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

// A line as handed over: stamped on the caller's thread, formatted on the logging queue.
struct DailyLogger::Line {
    foundation::Date time;
    std::string thread;
    LogMessage message;
    std::vector<LabelledValue> values;
    LogLevel level;
    std::string file;
    unsigned line;
    std::string function;
    bool isPeriodic;
};

// A line, or another writer's task that keeps its place among the lines.
struct DailyLogger::Queued {
    // An entry carries either a line, or a `write` task whose text goes to the console in queue
    // order.
    std::optional<Line> line = {};
    foundation::RunLoop* queue = nullptr;
    std::function<void()> completion = {};
    std::function<std::string()> write = {};
};

DailyLogger::DailyLogger(Environment environment)
    : environment_(std::move(environment)),
      daily_(environment_.logFileBytes),
      periodic_(environment_.logFileBytes),
      console_(environment_.clock, foundation::BoundedConsole::WINDOW, foundation::BoundedConsole::WINDOW_BYTES,
               environment_.console, " bytes of log lines were not echoed here; the log files keep them.\n")
{
}

DailyLogger::~DailyLogger() = default;

void DailyLogger::setUp()
{
    const foundation::Date now = environment_.clock.wallNow();
    const foundation::TimeZone zone = foundation::TimeZone::current();
    const std::string date = foundation::DateFormatter("yyMMdd", zone).string(now);
    // The first local date kept is today minus `LOG_SAVE_DAYS`; dated log files from before it are
    // removed.
    const auto firstKept = std::chrono::year_month_day(std::chrono::sys_days(zone.localDate(now)) -
                                                       std::chrono::days(LOG_SAVE_DAYS));
    environment_.loggingQueue.post([self = shared_from_this(), date, firstKept] {
        const std::string& folder = self->environment_.documentsDirectory;
        foundation::removeDatedFilesBefore(folder, {kDailyPrefix, kPeriodicPrefix}, kSuffix, firstKept);
        // Read before the paths are set, so the unknown-zone warning is logged only on the first
        // set-up. It can be printed because the paths now exist.
        const bool isFirstSetUp = !self->paths_.copy();
        // The file names use the date taken when `setUp` was called, not when the queue runs this
        // task.
        self->paths_.set(Paths{.log = folder + "/" + kDailyPrefix + date + kSuffix,
                               .periodic = folder + "/" + kPeriodicPrefix + date + kSuffix});
        if (const auto unknownZone = foundation::TimeZone::unknownSystemZone(); unknownZone && isFirstSetUp)
            self->print("The time zone " + foundation::quotedLogText(*unknownZone) + " is not known; the logs' times are in UTC.",
                        LogLevel::warning, {.function = "setUp()"}, std::source_location::current());
    });
}

std::string DailyLogger::logFilePath() const
{
    const auto paths = paths_.copy();
    return paths ? paths->log : std::string();
}

std::string DailyLogger::periodicLogFilePath() const
{
    const auto paths = paths_.copy();
    return paths ? paths->periodic : std::string();
}

void DailyLogger::print(LogMessage message, LogLevel level, LogOptions options, std::source_location location)
{
    // Lines printed before the paths are set are dropped without notice.
    if (!paths_.withLock([](const std::optional<Paths>& paths) { return paths.has_value(); }))
        return;
    if (levelNumber(level) < environment_.minimumLogLevel)
        return;
    Line line{
        .time = environment_.clock.wallNow(),
        .thread = callerThreadName(),
        .message = std::move(message),
        .values = std::move(options.values),
        .level = level,
        .file = location.file_name(),
        .line = static_cast<unsigned>(location.line()),
        .function = options.function.empty() ? std::string(location.function_name()) : std::string(options.function),
        .isPeriodic = options.isPeriodic,
    };
    enqueue({.line = std::move(line), .queue = options.queue, .completion = std::move(options.completion)});
}

void DailyLogger::enqueue(Queued entry)
{
    const bool isFirstWaiting = waiting_.withLock([&](Waiting& waiting) {
        // Once `WAITING_LINES` entries wait, any further entry, a write task included, is dropped
        // and counted.
        if (waiting.entries.size() >= WAITING_LINES) {
            ++waiting.dropped;
            return false;
        }
        waiting.entries.push_back(std::move(entry));
        // Only the entry that makes the list non-empty schedules a write; later entries join it
        // until `writeQueued` takes the list.
        return waiting.entries.size() == 1;
    });
    // What one burst of a loop's work logs goes over at once, waking the logging thread once.
    if (isFirstWaiting)
        foundation::RunLoop::whenPassesSettle([self = shared_from_this()] {
            self->environment_.loggingQueue.post([self] { self->writeQueued(); });
        });
}

std::string DailyLogger::format(const Line& line) const
{
    std::string text = foundation::DateFormatter("yyyy/MM/dd HH:mm:ss.SSS").string(line.time);
    auto field = [&text](std::string_view value) {
        text += "\t[";
        text += value;
        text += ']';
    };
    field(environment_.appVersion);
    field(deviceDescription().copy());
    field(environment_.launchId);
    field(line.thread);
    field(label(line.level));
    field(std::string(lastPathComponent(line.file)) + "(" + std::to_string(line.line) + ")");
    field(line.function);
    text += '\t';
    // A lazy message is built here, on the logging queue, and only for lines that passed the level
    // filter.
    if (const auto* made = std::get_if<std::string>(&line.message))
        foundation::appendEscapedLogText(text, *made);
    else
        foundation::appendEscapedLogText(text, std::get<std::function<std::string()>>(line.message)());
    for (const LabelledValue& value : line.values) {
        text += '\t';
        foundation::appendEscapedLogText(text, value.label);
        text += ": ";
        foundation::appendEscapedLogText(text, value.text);
    }
    text += '\n';
    return text;
}

void DailyLogger::writeQueued()
{
    // Takes the entries and the drop count together and resets them to empty, so the next entry
    // schedules a new write.
    auto [entries, dropped] = waiting_.withLock([](Waiting& waiting) { return std::exchange(waiting, {}); });
    // Lines are queued only once the paths are fixed; another writer's text may come before.
    const Paths paths = paths_.copy().value_or(Paths{});
    DailyLogPass pass({daily_, paths.log}, {periodic_, paths.periodic}, console_);
    for (const Queued& entry : entries) {
        if (entry.line)
            pass.add(format(*entry.line), entry.line->isPeriodic);
        if (entry.write)
            pass.addConsoleText(entry.write());
    }
    // The drop notice goes after the lines it concerns, into the daily file only.
    if (dropped > 0)
        pass.add(std::to_string(dropped) + " log lines were dropped here: they came faster than the log could take them.\n",
                 false);
    // The completions run only after the pass's write.
    pass.write();
    for (Queued& entry : entries) {
        if (!entry.completion)
            continue;
        // A completion goes to its own queue, and runs inline when it has none or its queue is the
        // logging queue.
        if (entry.queue && entry.queue != &environment_.loggingQueue)
            entry.queue->post(std::move(entry.completion));
        else
            entry.completion();
    }
}

void DailyLogger::startPeriodicTimer()
{
    loopChecker_.check(typeid(*this));
    // Calling it again while the timer exists does nothing.
    if (periodicTimer_)
        return;
    periodicTimer_ = foundation::RunLoop::main().scheduleTimer(
        PERIODIC_INTERVAL, true, foundation::whileAlive(this, [](DailyLogger& self, foundation::Timer&) {
            self.print("定期タイマー実行", LogLevel::information,
                {.isPeriodic = true, .function = "startPeriodicTimer()"}, std::source_location::current());
        }));
}

void DailyLogger::stopPeriodicTimer()
{
    loopChecker_.check(typeid(*this));
    if (periodicTimer_)
        periodicTimer_->invalidate();
    // Cleared, so a later start schedules a new timer.
    periodicTimer_.reset();
}

void DailyLogger::writeInLineOrder(std::function<std::string()> write)
{
    enqueue({.write = std::move(write)});
}

void DailyLogger::echo(std::string_view text)
{
    console_.write(text);
}

} // namespace tolvane::app
