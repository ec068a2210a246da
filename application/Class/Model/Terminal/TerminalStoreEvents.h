#pragma once

#include "accessory/Accessory.h"
#include "bluetooth/PowerState.h"
#include "foundation/Bytes.h"
#include "foundation/LoopChecker.h"

#include <functional>
#include <memory>
#include <vector>

namespace accessory {
class AccessoryManager;
}

namespace bt {
class IBluetoothPower;
}

namespace tolvane::app {

class AccessoryArrivalWatch;
class BluetoothPowerWatch;
class Terminal;
class TerminalCloser;
class TerminalList;
class TerminalOpening;
class TerminalStore;
class TerminalStoreServices;

// The link store's side that hears the world: accessories arriving and leaving, the phone's
// Bluetooth power, the framework's state and the events of the terminal's streams, with the list
// of terminals they keep up to date. It acts through the store's own calls and its parts, and work
// it queues holds the store weakly. Called on the main loop, except that received bytes come on
// the receive thread.
class TerminalStoreEvents {
public:
    struct Parts {
        TerminalStore& store;
        TerminalOpening& opening;
        TerminalCloser& closer;
        TerminalStoreServices& services;
        std::shared_ptr<accessory::AccessoryManager> manager;
        // The application's state as its raw number: 0 active, 1 inactive, 2 background.
        std::function<int()> applicationState;
    };

    explicit TerminalStoreEvents(Parts parts);
    ~TerminalStoreEvents();

    // Follows the first report of `power` and its changes.
    void followBluetoothPower(const std::shared_ptr<bt::IBluetoothPower>& power);
    bt::PowerState centralState() const;
    void centralManagerDidUpdateState(bt::PowerState state);

    void refreshTerminalList();
    const std::vector<std::shared_ptr<Terminal>>& terms() const;
    void registerObservers();
    // Closes the link, stops the retries and the accessory notices.
    void releaseObservers();
    void accessoryDidConnect(const accessory::AccessoryRef& accessory);
    void accessoryDidDisconnect(const accessory::AccessoryRef& accessory);
    void takeSkippedArrival();
    // Keeps the store's act-on flag to the framework's state from the next main-loop pass on.
    void subscribeSdkState();

    // Receive thread: logs the chunk and hands it to the codec.
    void receivedMessage(const foundation::Bytes& message);
    void streamOpenCompleted();
    void streamErrorOccurred();
    void streamEndEncountered();

private:
    TerminalStore& store_;
    TerminalOpening& opening_;
    TerminalCloser& closer_;
    TerminalStoreServices& services_;
    const std::function<int()> applicationState_;
    const std::unique_ptr<AccessoryArrivalWatch> accessoryArrivalWatch_;
    const std::unique_ptr<BluetoothPowerWatch> bluetoothPowerWatch_;
    const std::unique_ptr<TerminalList> terminalList_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
