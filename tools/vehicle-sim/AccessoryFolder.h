#pragma once

#include "bluetooth/PowerState.h"
#include "foundation/FdWatch.h"

#include <functional>
#include <string>

namespace foundation {
class RunLoop;
}

namespace vehiclesim {

// Where the phone's local-socket backend finds the unit: its description, its listening socket
// ("<serial number>.sock") and the phone's Bluetooth power, in the accessory folder. Made and called
// on the thread that runs its loop.
class AccessoryFolder {
public:
    struct Description {
        std::string directory;
        std::string serialNumber;
        std::string name;
        std::string protocolString;
    };
    // Takes each phone's accepted connection.
    using ConnectionHandler = std::function<void(int fd)>;
    using Log = std::function<void(const std::string&)>;

    // Writes the description and the power on, and starts listening.
    AccessoryFolder(foundation::RunLoop& loop, Description description, ConnectionHandler onConnection, Log log);
    ~AccessoryFolder();
    AccessoryFolder(const AccessoryFolder&) = delete;
    AccessoryFolder& operator=(const AccessoryFolder&) = delete;

    // Listens anew, as a new accessory the phone may link to again.
    void comeAnew();
    void writePower(bt::PowerState state) const;

private:
    void listen();
    void stopListening();
    void accept();
    void writeFileAtomically(const std::string& name, const std::string& text) const;
    std::string path(const std::string& name) const;

    foundation::RunLoop& loop_;
    const Description description_;
    const ConnectionHandler onConnection_;
    const Log log_;
    int listenFd_ = -1;
    foundation::FdWatchRef listenWatch_;
};

} // namespace vehiclesim
