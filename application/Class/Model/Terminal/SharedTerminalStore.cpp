/*
 * Keeps the process's one TerminalStore and an optional environment override under one mutex.
 * get() builds the store lazily, from the override or else from the process's accessory manager,
 * Bluetooth power and application state.
 */
#include "Class/Model/Terminal/SharedTerminalStore.h"

#include "accessory/AccessoryManager.h"
#include "bluetooth/BluetoothPower.h"
#include "ui/Application.h"

#include <mutex>

namespace tolvane::app {
namespace {

std::mutex sharedMutex;
std::shared_ptr<TerminalStore>& sharedSlot()
{
    static std::shared_ptr<TerminalStore> store;
    return store;
}
std::optional<TerminalStore::Environment>& sharedEnvironment()
{
    static std::optional<TerminalStore::Environment> environment;
    return environment;
}

} // namespace

TerminalStore::Environment SharedTerminalStore::processEnvironment()
{
    return {.manager = accessory::AccessoryManager::shared(),
            .bluetoothPower = bt::bluetoothPower(),
            .applicationState = [] { return static_cast<int>(ui::Application::shared().applicationState()); }};
}

void SharedTerminalStore::setEnvironment(std::optional<TerminalStore::Environment> environment)
{
    std::lock_guard lock(sharedMutex);
    sharedEnvironment() = std::move(environment);
}

std::shared_ptr<TerminalStore> SharedTerminalStore::get()
{
    std::unique_lock lock(sharedMutex);
    if (auto store = sharedSlot())
        return store;
    // The environment is copied under the lock, so a concurrent setEnvironment() cannot change it
    // while the store is being made.
    auto environment = sharedEnvironment();
    // Made outside the lock: making a store may need the shared one.
    lock.unlock();
    auto store = TerminalStore::make(environment ? *environment : processEnvironment());
    lock.lock();
    // When another thread filled the slot during the build, the store stored first is kept and
    // this one is dropped.
    if (!sharedSlot())
        sharedSlot() = store;
    return sharedSlot();
}

void SharedTerminalStore::destroy()
{
    std::shared_ptr<TerminalStore> store;
    {
        std::lock_guard lock(sharedMutex);
        store = sharedSlot();
    }
    if (!store)
        return;
    // Observers are released without the mutex held, and only then is the slot cleared.
    store->releaseObservers();
    std::lock_guard lock(sharedMutex);
    sharedSlot().reset();
}

} // namespace tolvane::app
