/*
 * Treats each Unix-domain socket named "<serial><suffix>" in a folder as a connected accessory. An
 * optional "<serial>.json" file describes the accessory, and a power file sets the simulated
 * Bluetooth power. An inotify watch on the folder runs folderChanged on the main loop. It rereads
 * the power and rescans, comparing the sockets found with listed_ and posting departures, then
 * arrivals. openSession connects to a unit's socket, checks the peer and numbers the session. When
 * a unit's newest session ends, the unit leaves the list and stays out until a timer's backInReach
 * rescans, or until its socket disappears.
 */
#include "accessory/LocalSocketAccessoryManager.h"

#include "accessory/AccessoryDescription.h"
#include "accessory/AccessoryFolder.h"
#include "accessory/SocketSession.h"
#include "bluetooth/PowerStateText.h"
#include "foundation/LogText.h"
#include "foundation/RunLoop.h"
#include "foundation/SmallFile.h"
#include "foundation/SystemLog.h"
#include "foundation/WhileAlive.h"

#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace accessory {
namespace {

constexpr std::string_view kSocketSuffix = AccessoryFolder::SOCKET_SUFFIX;
// Far above what a description or the power state needs, far below what could hold the program up.
constexpr size_t kDescriptionBytes = 64 * 1024;
// Enough for the text of a power state.
constexpr size_t kPowerFileBytes = 64;

void logRefusal(const std::string& reason)
{
    // The reason holds folder paths and other text from outside, so it is escaped before it is
    // logged.
    foundation::systemLog().write(foundation::SystemLogType::error, foundation::applicationIdentifier(), "accessory",
                                  foundation::escapedLogText(reason));
}

// The socket connected to `path`, non-blocking, or -1 with errno set. The main loop never waits on
// a unit: one that does not take the connection at once (its queue full) has failed this opening.
int connectTo(const std::string& path)
{
    // Zero-filled, so the path copied below is followed by a NUL byte.
    sockaddr_un address{};
    // Uses >= to keep one byte for that NUL: with 108 bytes of sun_path, a path of 108 bytes is
    // refused.
    if (path.size() >= sizeof(address.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // On a non-blocking Unix stream socket, connecting to a listener whose backlog is full fails
    // at once with EAGAIN instead of waiting.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // close may change errno, so the connect error is saved and restored around it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::string connectFailure(const std::string& path, int error)
{
    const std::string why = error == EAGAIN ? "takes no connection (its queue is full)"
                                            : std::string("cannot be reached (") + std::strerror(error) + ")";
    return "The unit at " + path + " " + why + "; it is not linked.";
}

} // namespace

LocalSocketAccessoryManager::LocalSocketAccessoryManager(std::string directory, std::string defaultProtocolString)
    : directory_(std::move(directory)),
      defaultProtocolString_(std::move(defaultProtocolString)),
      power_(std::make_shared<bt::SettableBluetoothPower>(bt::PowerState::poweredOn)),
      refusal_(AccessoryFolder::prepare(directory_))
{
    loopChecker_.check(typeid(*this));
    // A refused folder leaves no watch, no listed accessory and the power on, and openSession
    // returns null for everything.
    if (refusal_) {
        logRefusal(*refusal_);
        return;
    }
    // If inotify cannot start, the folder is scanned only here, and later through backInReach.
    inotifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd_ >= 0) {
        ::inotify_add_watch(inotifyFd_, directory_.c_str(),
                            IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB);
        watch_ = foundation::RunLoop::main().watchFd(inotifyFd_, foundation::FdCondition::readable,
                                                     [this] { folderChanged(); });
    }
    // Power is read before the scan because rescan finds no unit while the power is off.
    readPowerFile();
    // No notices for the first scan: listed_ is simply filled for connectedAccessories.
    rescan(false, {});
}

LocalSocketAccessoryManager::~LocalSocketAccessoryManager()
{
    // The watch is cancelled before the descriptor it polls is closed.
    if (watch_)
        watch_->cancel();
    if (inotifyFd_ >= 0)
        ::close(inotifyFd_);
}

const foundation::EnvironmentSetting<std::optional<std::string>>& LocalSocketAccessoryManager::directorySetting()
{
    static const auto setting =
        foundation::EnvironmentSetting<std::optional<std::string>>::nonEmptyText("TOLVANE_ACCESSORY_DIR", "a folder's path");
    return setting;
}

std::string LocalSocketAccessoryManager::defaultDirectory()
{
    if (auto named = directorySetting().value())
        return std::move(*named);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Falls back to the temporary folder when Qt reports no runtime folder.
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return runtime.toStdString() + "/tolvane-accessories";
}

std::vector<AccessoryRef> LocalSocketAccessoryManager::connectedAccessories() const
{
    loopChecker_.check(typeid(*this));
    return listed_;
}

std::string LocalSocketAccessoryManager::socketPath(const std::string& serialNumber) const
{
    return directory_ + "/" + serialNumber + std::string(kSocketSuffix);
}

SessionRef LocalSocketAccessoryManager::openSession(const AccessoryRef& accessory, const std::string& protocolString)
{
    loopChecker_.check(typeid(*this));
    // Null for a refused folder, a missing or disconnected accessory, or power that is not on.
    if (refusal_ || !accessory || !accessory->isConnected() || power_->state() != bt::PowerState::poweredOn)
        return nullptr;
    const auto& offered = accessory->protocolStrings();
    if (std::find(offered.begin(), offered.end(), protocolString) == offered.end())
        return nullptr;
    const std::string& serialNumber = accessory->serialNumber();
    const std::string path = socketPath(serialNumber);
    const int fd = connectTo(path);
    if (fd < 0) {
        // unreached_ logs a failed connect once per serial number. The entry goes when a connect
        // succeeds or when rescan finds the socket gone.
        if (unreached_.insert(serialNumber).second)
            logRefusal(connectFailure(path, errno));
        return nullptr;
    }
    unreached_.erase(serialNumber);
    // The unit was reached, so a refused peer is logged on every attempt.
    if (const auto refusal = AccessoryFolder::refusePeer(fd, path)) {
        logRefusal(*refusal);
        ::close(fd);
        return nullptr;
    }
    // Session numbers start at 1 and only grow. newestSession_ keeps the latest per serial number,
    // so the end of an older session is ignored.
    const uint64_t session = ++sessionsOpened_;
    newestSession_[serialNumber] = session;
    return makeSocketSession(accessory, protocolString, fd,
        foundation::whileAlive(this, [accessory, session](LocalSocketAccessoryManager& self) {
            self.connectionEnded(accessory, session);
        }));
}

void LocalSocketAccessoryManager::folderChanged()
{
    loopChecker_.check(typeid(*this));
    // A socket that went away is gone even when one of the same name already replaced it.
    std::set<std::string> vanished;
    alignas(inotify_event) char buffer[4096];
    // Reads the non-blocking descriptor until it returns 0 or -1 (nothing left), so one wake-up
    // takes every queued event.
    for (ssize_t length; (length = ::read(inotifyFd_, buffer, sizeof(buffer))) > 0;) {
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // len is 0 for events about the folder itself; otherwise name is NUL-terminated within
            // len bytes.
            const std::string name = event->len > 0 ? event->name : "";
            // Only removals are gathered here; new sockets are found by the folder listing in
            // rescan.
            if ((event->mask & (IN_DELETE | IN_MOVED_FROM)) && name.ends_with(kSocketSuffix))
                vanished.insert(name.substr(0, name.size() - kSocketSuffix.size()));
            // Each record is the fixed header followed by len bytes of name and padding.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    readPowerFile();
    rescan(true, vanished);
}

void LocalSocketAccessoryManager::readPowerFile()
{
    const auto text = foundation::readSmallRegularFile(directory_ + "/" + POWER_FILE_NAME, kPowerFileBytes).contents;
    // Power stays on when the file is missing, too large or names no state.
    power_->setState(bt::powerStateFromText(text.value_or("")).value_or(bt::PowerState::poweredOn));
}

std::vector<std::string> LocalSocketAccessoryManager::socketsInFolder() const
{
    std::vector<std::string> found;
    std::error_code error;
    // With the error-code form, a folder that cannot be listed gives no sockets instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(kSocketSuffix))
            continue;
        struct stat status{};
        // stat follows links, so a link to a socket counts, while files that merely carry the
        // suffix are skipped.
        if (::stat(entry.path().c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
            continue;
        found.push_back(name.substr(0, name.size() - kSocketSuffix.size()));
    }
    // Sorted for present's binary search and for name-ordered arrivals.
    std::sort(found.begin(), found.end());
    return found;
}

void LocalSocketAccessoryManager::rescan(bool announce, const std::set<std::string>& vanished)
{
    // With the power off every unit is out of reach.
    const auto found = power_->state() == bt::PowerState::poweredOn ? socketsInFolder() : std::vector<std::string>{};
    // A name counts as present if it is found and did not vanish. Example: listed {a, b}, found
    // {b, c}, vanished {b}. Both a and b depart, then b and c arrive, b as a new Accessory for its
    // replaced socket.
    auto present = [&](const std::string& serialNumber) {
        return !vanished.contains(serialNumber) && std::binary_search(found.begin(), found.end(), serialNumber);
    };

    // Once its socket is gone, a unit leaves ended_ and unreached_, so a socket made anew is
    // listed and logged afresh.
    std::erase_if(ended_, [&](const std::string& serialNumber) { return !present(serialNumber); });
    std::erase_if(unreached_, [&](const std::string& serialNumber) { return !present(serialNumber); });
    std::vector<AccessoryRef> departed;
    std::erase_if(listed_, [&](const AccessoryRef& accessory) {
        if (present(accessory->serialNumber()))
            return false;
        departed.push_back(accessory);
        return true;
    });
    std::vector<AccessoryRef> arrived;
    for (const auto& serialNumber : found) {
        const bool listed = std::any_of(listed_.begin(), listed_.end(), [&](const AccessoryRef& accessory) {
            return accessory->serialNumber() == serialNumber;
        });
        // A unit in ended_ stays unlisted after its session ended, even though its socket is still
        // there.
        if (listed || ended_.contains(serialNumber))
            continue;
        auto accessory = makeAccessory(serialNumber);
        listed_.push_back(accessory);
        arrived.push_back(accessory);
    }
    // Departures are marked even on the silent first scan. They are posted before arrivals, so a
    // replaced unit disconnects before its successor connects.
    for (const auto& accessory : departed) {
        accessory->markDisconnected();
        if (announce)
            postDidDisconnect(accessory);
    }
    if (announce)
        for (const auto& accessory : arrived)
            postDidConnect(accessory);
}

AccessoryRef LocalSocketAccessoryManager::makeAccessory(const std::string& serialNumber)
{
    // These defaults are handed to parse as the starting description, which the file's contents
    // may change.
    AccessoryDescription description{.name = serialNumber, .protocolStrings = {defaultProtocolString_}};
    if (const auto json = foundation::readSmallRegularFile(directory_ + "/" + serialNumber + ".json", kDescriptionBytes).contents)
        description = AccessoryDescription::parse(*json, std::move(description));
    // Each Accessory made gets the next connection ID, so a unit listed again gets a new one.
    return std::make_shared<Accessory>(description.name, serialNumber, description.protocolStrings,
                                       nextConnectionID_++);
}

void LocalSocketAccessoryManager::connectionEnded(const AccessoryRef& accessory, uint64_t session)
{
    loopChecker_.check(typeid(*this));
    // Ignores the end of a session that a newer one to the same unit has replaced.
    if (const auto newest = newestSession_.find(accessory->serialNumber());
        newest == newestSession_.end() || newest->second != session)
        return;
    auto it = std::find(listed_.begin(), listed_.end(), accessory);
    // Nothing more to do when rescan already removed the unit.
    if (it == listed_.end())
        return;
    ended_.insert(accessory->serialNumber());
    listed_.erase(it);
    accessory->markDisconnected();
    postDidDisconnect(accessory);
    // After BACK_IN_REACH_AFTER the unit may be listed again, provided nothing newer has happened.
    foundation::RunLoop::main().scheduleTimer(BACK_IN_REACH_AFTER, false,
        foundation::whileAlive(this, [serialNumber = accessory->serialNumber(), session](LocalSocketAccessoryManager& self) {
            self.backInReach(serialNumber, session);
        }));
}

void LocalSocketAccessoryManager::backInReach(const std::string& serialNumber, uint64_t endedSession)
{
    loopChecker_.check(typeid(*this));
    // A session opened since (to the socket made anew) ends on a pause of its own.
    if (newestSession_.at(serialNumber) != endedSession || ended_.erase(serialNumber) == 0)
        return;
    // Announces the unit again as a new Accessory if its socket is still in the folder.
    rescan(true, {});
}

} // namespace accessory
