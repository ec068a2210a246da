/*
 * Keeps the one accessory manager of the process behind a mutex, built on first use from the
 * backend setting, and relays arrivals and departures to subscribers on the main loop. Backends
 * call postDidConnect or postDidDisconnect from any thread. post queues a main-loop task that
 * holds the shared Notices, so the subjects live until delivery even if the manager is gone by
 * then. Registration is read when the task runs, not when it is posted.
 */
#include "accessory/AccessoryManager.h"

#include "accessory/AccessoryProtocol.h"
#include "accessory/LocalSocketAccessoryManager.h"
#include "accessory/RfcommAccessoryManager.h"
#include "bluetooth/BluetoothPower.h"
#include "foundation/RunLoop.h"

#include <mutex>

namespace accessory {
namespace {

// Guards the slot in both shared and setShared, so building and replacing the manager never
// overlap.
std::mutex sharedMutex;
std::shared_ptr<AccessoryManager>& sharedSlot()
{
    static std::shared_ptr<AccessoryManager> manager;
    return manager;
}

} // namespace

const foundation::EnvironmentSetting<AccessoryManager::Backend>& AccessoryManager::backendSetting()
{
    static const auto setting = foundation::EnvironmentSetting<Backend>::oneOf(
        "TOLVANE_ACCESSORY_BACKEND", Backend::localSocket,
        {{"local-socket", Backend::localSocket}, {"rfcomm", Backend::rfcomm}});
    return setting;
}

std::shared_ptr<AccessoryManager> AccessoryManager::shared()
{
    std::lock_guard lock(sharedMutex);
    auto& slot = sharedSlot();
    // The slot is empty only on first use or after setShared(null). Only then is a manager built
    // and the process's Bluetooth power set from it. setShared with a manager does not change the
    // power.
    if (!slot) {
        if (backendSetting().value() == Backend::rfcomm)
            slot = std::make_shared<RfcommAccessoryManager>(defaultProtocolString());
        else
            slot = std::make_shared<LocalSocketAccessoryManager>(LocalSocketAccessoryManager::defaultDirectory(),
                                                                 defaultProtocolString());
        // Bluetooth power follows the backend in use, for every reader of the process's power.
        bt::setBluetoothPower(slot->bluetoothPower());
    }
    return slot;
}

void AccessoryManager::setShared(std::shared_ptr<AccessoryManager> manager)
{
    std::lock_guard lock(sharedMutex);
    sharedSlot() = std::move(manager);
}

void AccessoryManager::registerForLocalNotifications()
{
    notices_->registered.store(true);
}

void AccessoryManager::unregisterForLocalNotifications()
{
    notices_->registered.store(false);
}

void AccessoryManager::postDidConnect(AccessoryRef accessory)
{
    post(notices_, true, std::move(accessory));
}

void AccessoryManager::postDidDisconnect(AccessoryRef accessory)
{
    post(notices_, false, std::move(accessory));
}

void AccessoryManager::post(const std::shared_ptr<Notices>& notices, bool arrival, AccessoryRef accessory)
{
    foundation::RunLoop::postToMain([notices, arrival, accessory = std::move(accessory)] {
        // A notice posted while registered is dropped if unregistering happened before the main
        // loop's turn.
        if (!notices->registered.load())
            return;
        (arrival ? notices->didConnect : notices->didDisconnect).send(accessory);
    });
}

} // namespace accessory
