#include "foundation/UserDefaults.h"

#include "foundation/DateFormatter.h"
#include "foundation/OwnFiles.h"
#include "foundation/SmallFile.h"
#include "foundation/StandardLocations.h"
#include "foundation/SystemLog.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

// Far above what the settings ever hold (a few registered cars and some switches, kilobytes).
constexpr size_t largestSettingsFile = 1024 * 1024;

std::mutex standardMutex;
std::shared_ptr<UserDefaults> standardDefaults;
UserDefaults::Recovery standardRecovery;

// Shortest text that reads back as exactly the same number.
template <class Number>
std::string numberText(Number value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class Number>
std::optional<Number> parseNumber(const std::string& text)
{
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> numericValue(const std::string& text)
{
    if (text == "true" || text == "YES")
        return 1.0;
    if (text == "false" || text == "NO")
        return 0.0;
    return parseNumber<double>(text);
}

std::string valueText(const UserDefaults::Value& value)
{
    struct {
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return numberText(v); }
        std::string operator()(double v) const { return numberText(v); }
        std::string operator()(const std::string& v) const { return v; }
    } visitor;
    return std::visit(visitor, value);
}

void logToSystem(SystemLogType type, const std::string& line)
{
    auto& log = systemLog();
    if (log.isEnabled(type))
        log.write(type, applicationIdentifier(), "UserDefaults", line);
}

// What is in the settings file's place.
struct SettingsFileCheck {
    // Why it cannot serve as the settings file; empty when it can (or is not there yet).
    std::string damage;
    // What could be read of it, if only to carry its values over.
    SettingsValues values;
};

// Only a regular file of a bounded size is read: a FIFO or a device would hold the start up, and a
// huge file would take seconds and hundreds of megabytes.
SettingsFileCheck checkSettingsFile(const std::string& path)
{
    if (!moveLinkAside(path))
        return {"it is a link that cannot be moved aside", {}};
    const SmallFileRead file = readSmallRegularFile(path, largestSettingsFile);
    switch (file.refusal) {
    case SmallFileRead::Refusal::none:
        break;
    case SmallFileRead::Refusal::missing:
        return {};
    case SmallFileRead::Refusal::notRegularFile:
        return {"something other than a file is in its place", {}};
    case SmallFileRead::Refusal::tooLarge:
    case SmallFileRead::Refusal::unreadable:
        return {"it " + file.reason, {}};
    }
    if (file.contents->empty())
        return {"it is empty", {}};
    SettingsRead read = readSettingsText(*file.contents);
    return {read.isWellFormed ? "" : "it is malformed", std::move(read.values)};
}

bool isThere(const std::string& path)
{
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0;
}

// "<path>.unreadable-<date>", numbered when a copy kept earlier has that name, so none is replaced.
std::string freeKeptPath(const std::string& path, const Clock& clock)
{
    const std::string dated = path + ".unreadable-" + DateFormatter("yyyyMMddHHmmss").string(clock.wallNow());
    std::string candidate = dated;
    for (int number = 1; isThere(candidate); ++number)
        candidate = dated + "." + std::to_string(number);
    return candidate;
}

} // namespace

UserDefaults::UserDefaults(std::string filePath, Recovery recovery)
    : filePath_(std::move(filePath)), lock_(filePath_)
{
    // A lock a killed run left is not met by the first write.
    lock_.clearWithin(SettingsLock::PATIENCE);
    SettingsFileCheck check = checkSettingsFile(filePath_);
    if (check.damage.empty())
        values_ = std::move(check.values);
    else
        recoverUnreadableFile(check.damage, check.values, recovery);
}

UserDefaults::UserDefaults(std::string filePath) : UserDefaults(std::move(filePath), Recovery{}) {}

UserDefaults::~UserDefaults() = default;

void UserDefaults::recoverUnreadableFile(const std::string& why, const SettingsValues& readable, const Recovery& recovery)
{
    static const SystemClock systemClock;
    const std::string keptPath = freeKeptPath(filePath_, recovery.clock ? *recovery.clock : systemClock);
    const bool kept = std::rename(filePath_.c_str(), keptPath.c_str()) == 0;
    restrictToOwner(keptPath);
    SettingsValues known;
    for (const auto& [key, value] : readable)
        if (!recovery.isKnownKey || recovery.isKnownKey(key))
            known.insert_or_assign(key, value);
    const bool carried = !known.empty() && !rewrite([&](SettingsValues& values) {
        for (const auto& [key, value] : known)
            values.insert_or_assign(key, value);
    });
    logToSystem(SystemLogType::error, "The settings file " + filePath_ + " could not be read (" + why + "); " +
                                          (kept ? "it was kept as " + keptPath : "it could not be kept") + " and " +
                                          std::to_string(carried ? known.size() : 0) +
                                          " readable values were carried over.");
}

std::shared_ptr<UserDefaults> UserDefaults::standard()
{
    std::lock_guard lock(standardMutex);
    if (!standardDefaults)
        standardDefaults = std::make_shared<UserDefaults>(userDefaultsFilePath(), standardRecovery);
    return standardDefaults;
}

void UserDefaults::setStandard(std::shared_ptr<UserDefaults> defaults)
{
    std::lock_guard lock(standardMutex);
    standardDefaults = std::move(defaults);
}

void UserDefaults::setStandardRecovery(Recovery recovery)
{
    std::lock_guard lock(standardMutex);
    standardRecovery = std::move(recovery);
}

std::optional<std::string> UserDefaults::text(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    if (auto stored = values_.find(key); stored != values_.end())
        return stored->second;
    if (auto registered = registered_.find(key); registered != registered_.end())
        return registered->second;
    return std::nullopt;
}

bool UserDefaults::hasObject(std::string_view key) const
{
    return text(key).has_value();
}

int64_t UserDefaults::integer(std::string_view key) const
{
    const auto stored = text(key);
    if (!stored)
        return 0;
    if (auto exact = parseNumber<int64_t>(*stored))
        return *exact;
    const auto number = numericValue(*stored);
    if (!number || !std::isfinite(*number) || std::fabs(*number) >= 9.2e18)
        return 0;
    return static_cast<int64_t>(*number);
}

bool UserDefaults::boolean(std::string_view key) const
{
    const auto stored = text(key);
    if (!stored)
        return false;
    const auto number = numericValue(*stored);
    return number && *number != 0.0;
}

float UserDefaults::floatValue(std::string_view key) const
{
    const auto stored = text(key);
    if (!stored)
        return 0.0f;
    if (auto exact = parseNumber<float>(*stored))
        return *exact;
    return static_cast<float>(numericValue(*stored).value_or(0.0));
}

double UserDefaults::doubleValue(std::string_view key) const
{
    const auto stored = text(key);
    return stored ? numericValue(*stored).value_or(0.0) : 0.0;
}

std::optional<std::string> UserDefaults::string(std::string_view key) const
{
    return text(key);
}

bool UserDefaults::setBool(std::string_view key, bool value)
{
    return change(key, valueText(value));
}

bool UserDefaults::setInteger(std::string_view key, int64_t value)
{
    return change(key, valueText(value));
}

bool UserDefaults::setFloat(std::string_view key, float value)
{
    return change(key, valueText(value));
}

bool UserDefaults::setDouble(std::string_view key, double value)
{
    return change(key, valueText(value));
}

bool UserDefaults::setString(std::string_view key, std::string_view value)
{
    return change(key, std::string(value));
}

bool UserDefaults::removeObject(std::string_view key)
{
    return change(key, std::nullopt);
}

bool UserDefaults::change(std::string_view key, std::optional<std::string> value)
{
    std::lock_guard lock(mutex_);
    if (key.empty())
        return false;
    // A change that is refused is forgotten: storing it with a later one would make it behind the
    // user's back, long after the user was shown it had not been made.
    const auto failure = rewrite([&](SettingsValues& values) {
        if (value)
            values.insert_or_assign(std::string(key), *value);
        else if (auto stored = values.find(key); stored != values.end())
            values.erase(stored);
    });
    if (failure)
        logToSystem(SystemLogType::error, "The settings file " + filePath_ + " could not be written: " + *failure + ".");
    return !failure;
}

std::optional<std::string> UserDefaults::rewrite(const std::function<void(SettingsValues&)>& edit)
{
    // A folder removed under the running program is made again, the user's alone.
    makeOwnDirectory(std::filesystem::path(filePath_).parent_path().string());
    if (const auto taken = lock_.take(SettingsLock::PATIENCE))
        return "its lock " + lock_.path() + " " + *taken;
    // Another run may have written since the file was read: what it wrote is kept.
    SettingsValues values = valuesInTheFile().value_or(values_);
    edit(values);
    const std::string text = settingsText(values);
    std::optional<std::string> failure;
    // An empty file is what a kill during a rewrite leaves, so one with no keys is not kept.
    if (values.empty() && ::unlink(filePath_.c_str()) != 0 && errno != ENOENT)
        failure = std::string("it cannot be removed (") + std::strerror(errno) + ")";
    // The file holds the user's cars with their serial numbers.
    if (!values.empty())
        if (auto refusal = replaceFile(filePath_, text, FileAccess::ownerOnly))
            failure = "it " + *refusal;
    lock_.release();
    // As a later read of the file will have them.
    if (!failure)
        values_ = readSettingsText(text).values;
    return failure;
}

std::optional<SettingsValues> UserDefaults::valuesInTheFile() const
{
    SettingsFileCheck check = checkSettingsFile(filePath_);
    if (!check.damage.empty())
        return std::nullopt;
    return std::move(check.values);
}

void UserDefaults::registerDefaults(const std::map<std::string, Value>& defaults)
{
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults)
        registered_.insert_or_assign(key, valueText(value));
}

} // namespace foundation
