#include "foundation/SettingsLock.h"

#include "foundation/LockTakeOver.h"
#include "foundation/Sleep.h"
#include "foundation/SystemLog.h"

#include <utility>

namespace foundation {
namespace {

// How often a wait for another run's lock looks again.
constexpr Seconds lookAgainAfter = 0.01;
// How many times in a row the lock is tried again at once after its place was made free.
constexpr int triesAtOnce = 3;

// The settings of this process are written one at a time, so a lock naming this process is never
// one of its own writes.
std::mutex& writesOfThisProcess()
{
    static std::mutex mutex;
    return mutex;
}

std::string whyNotMade(QLockFile::LockError error)
{
    return error == QLockFile::PermissionError ? "cannot be made (Permission denied)" : "cannot be made or written";
}

void say(const std::string& line)
{
    auto& log = systemLog();
    if (log.isEnabled(SystemLogType::error))
        log.write(SystemLogType::error, applicationIdentifier(), "UserDefaults", line);
}

} // namespace

SettingsLock::SettingsLock(std::string settingsPath)
    : path_(std::move(settingsPath) + ".lock"), lock_(QString::fromStdString(path_))
{
    // QLockFile's own judging reads what is in the place, and waits for good on a FIFO; what no live
    // run holds is removed here first, and said.
    lock_.setStaleLockTime(0);
}

SettingsLock::~SettingsLock()
{
    release();
}

std::optional<std::string> SettingsLock::take(Seconds patience)
{
    release();
    bool saidRemoved = false;
    const auto sayRemoved = [&](const std::string& kind) {
        if (!kind.empty() && !std::exchange(saidRemoved, true))
            say("The settings lock " + path_ + " was " + kind + "; it was removed.");
    };
    int atOnce = 0;
    for (Seconds waited = 0.0;;) {
        const bool lastLook = waited >= patience;
        std::unique_lock inThisProcess(writesOfThisProcess());
        const PlaceLooked place = lookAtPlace(lastLook);
        if (place.removed)
            sayRemoved(place.kind);
        if (!place.why) {
            if (place.takenAtRemoval || lock_.tryLock(0)) {
                inThisProcess_ = std::move(inThisProcess);
                return std::nullopt;
            }
            if (lock_.error() != QLockFile::LockFailedError)
                return whyNotMade(lock_.error());
        }
        inThisProcess.unlock();
        std::optional<std::string> why = place.why;
        if (!why) {
            if (++atOnce <= triesAtOnce)
                continue;
            why = "is made again each time it is free";
        }
        atOnce = 0;
        if (lastLook)
            return why;
        sleepFor(lookAgainAfter);
        waited += lookAgainAfter;
    }
}

SettingsLock::PlaceLooked SettingsLock::lookAtPlace(bool waitedEnough)
{
    // Looked at before QLockFile's own look, which would read a FIFO and wait for its writer for ever.
    LockTakeOver found(path_, waitedEnough);
    if (found.judgedByAge() && !std::exchange(saidJudgedByAge_, true))
        say("The settings lock " + path_ + " " + *found.judgedByAge() + ".");
    // Taken in the moment the removal frees the place: whatever puts a thing back there as soon as it
    // is free would otherwise always come first.
    bool taken = false;
    PlaceLooked place{.why = found.removeFound([&] { taken = lock_.tryLock(0); }), .kind = found.kind()};
    if (!found.markRemoved().empty())
        say("The settings lock's take-over mark " + path_ + ".rmlock was " + found.markRemoved() + "; it was removed.");
    place.takenAtRemoval = taken;
    place.removed = !place.why && found.foundSomething();
    return place;
}

void SettingsLock::release()
{
    if (!inThisProcess_.owns_lock())
        return;
    lock_.unlock();
    inThisProcess_.unlock();
}

std::optional<std::string> SettingsLock::clearWithin(Seconds patience)
{
    auto taken = take(patience);
    release();
    return taken;
}

} // namespace foundation
