/*
 * Publishes a simulated accessory to the phone's local-socket backend through files in one folder.
 * The constructor writes a JSON description named after the serial number, writes the phone's
 * Bluetooth power and then opens a listening Unix socket that the run loop watches. Each accepted
 * connection goes to the connection handler. comeAnew closes and reopens the socket, and the
 * destructor stops listening and deletes the description. Files and the socket are made under
 * hidden temporary names and renamed into place, so the phone only finds finished ones.
 */
#include "vehicle-sim/AccessoryFolder.h"

#include "bluetooth/PowerStateText.h"
#include "foundation/RunLoop.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vehiclesim {

AccessoryFolder::AccessoryFolder(foundation::RunLoop& loop, Description description, ConnectionHandler onConnection, Log log)
    : loop_(loop), description_(std::move(description)), onConnection_(std::move(onConnection)), log_(std::move(log))
{
    // Errors are ignored. create_directories returns true only when it made the folder, so a
    // folder that already exists keeps its permissions.
    std::error_code ignored;
    // The application links only to units in a folder nobody else can write to.
    if (std::filesystem::create_directories(description_.directory, ignored))
        std::filesystem::permissions(description_.directory, std::filesystem::perms::owner_all, ignored);
    // For example, serial VIN0001 gives "VIN0001.json" holding the name and a one-element
    // protocolStrings array.
    writeFileAtomically(description_.serialNumber + ".json", "{\"name\": \"" + description_.name + "\", \"protocolStrings\": [\"" +
                                                                 description_.protocolString + "\"]}\n");
    // The phone's Bluetooth is on at every start: a "power off" of an earlier unit ends with it.
    writePower(bt::PowerState::poweredOn);
    // Listening starts only after both files exist.
    listen();
}

AccessoryFolder::~AccessoryFolder()
{
    // stopListening also unlinks the ".sock" file, so the phone finds neither socket nor
    // description afterwards.
    stopListening();
    std::error_code ignored;
    std::filesystem::remove(path(description_.serialNumber + ".json"), ignored);
}

std::string AccessoryFolder::path(const std::string& name) const
{
    return description_.directory + "/" + name;
}

void AccessoryFolder::writeFileAtomically(const std::string& name, const std::string& text) const
{
    // Written aside and renamed, so the phone never reads half a file.
    const std::string temporary = path("." + name + ".writing");
    // The temporary stream is closed at the end of this statement, so the text is flushed before
    // the rename.
    std::ofstream(temporary) << text;
    // This overload has no error_code, so a failed rename throws std::filesystem::error.
    std::filesystem::rename(temporary, path(name));
}

void AccessoryFolder::writePower(bt::PowerState state) const
{
    writeFileAtomically("bluetooth-power", bt::powerStateText(state) + "\n");
}

void AccessoryFolder::comeAnew()
{
    stopListening();
    listen();
}

void AccessoryFolder::listen()
{
    // Bound aside and renamed once listening, so the phone never finds a socket that refuses it.
    const std::string binding = path("." + description_.serialNumber + ".binding");
    const std::string final = path(description_.serialNumber + ".sock");
    ::unlink(binding.c_str());
    sockaddr_un address{};
    if (final.size() >= sizeof(address.sun_path)) {
        log_("error: accessory folder path too long for a socket: " + final);
        // listenFd_ stays -1 and no watch is set, so accept() is never called.
        return;
    }
    address.sun_family = AF_UNIX;
    std::copy(binding.begin(), binding.end(), address.sun_path);
    // Non-blocking, so accept4 returns instead of waiting when the readable event finds no
    // connection. CLOEXEC keeps child processes from inheriting the socket.
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listenFd_, 4) != 0 || ::rename(binding.c_str(), final.c_str()) != 0) {
        log_(std::string("error: cannot listen: ") + std::strerror(errno));
        return;
    }
    // The callback captures `this`. The watch is cancelled in stopListening, which the destructor
    // calls.
    listenWatch_ = loop_.watchFd(listenFd_, foundation::FdCondition::readable, [this] { accept(); });
}

void AccessoryFolder::stopListening()
{
    // The watch is cancelled before the close, so the loop stops polling this descriptor before it
    // is released.
    if (listenWatch_)
        listenWatch_->cancel();
    listenWatch_.reset();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    listenFd_ = -1;
    ::unlink(path(description_.serialNumber + ".sock").c_str());
}

void AccessoryFolder::accept()
{
    // A failed accept, such as one with no connection pending, is dropped silently. On success the
    // handler receives the descriptor.
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0)
        onConnection_(fd);
}

} // namespace vehiclesim
