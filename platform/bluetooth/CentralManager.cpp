/*
 * Gives a Bluetooth state and one state handler on top of a power source. The power is either
 * injected or taken from the process-wide one the first time it is used. setDelegate posts the
 * current state and then forwards each change to the handler.
 */
#include "bluetooth/CentralManager.h"

#include "bluetooth/BluetoothPower.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace bt {

CentralManager::CentralManager(std::shared_ptr<IBluetoothPower> power) : power_(std::move(power)) {}

IBluetoothPower& CentralManager::power()
{
    // The process-wide power is taken at first use: start-up installs the accessory backend's.
    if (!power_)
        power_ = bluetoothPower();
    return *power_;
}

CentralManager::~CentralManager() = default;

Authorization CentralManager::authorization()
{
    // Authorization always comes from the process-wide power, even when a different power was
    // injected.
    return bluetoothPower()->authorization();
}

PowerState CentralManager::state()
{
    return power().state();
}

void CentralManager::setDelegate(StateHandler handler)
{
    loopChecker_.check(typeid(*this));
    // The previous subscription and handler are dropped before anything else, so a null handler
    // simply stops all delivery.
    changes_ = {};
    handler_.reset();
    if (!handler)
        return;
    handler_ = std::make_shared<StateHandler>(std::move(handler));
    std::weak_ptr<StateHandler> weakHandler = handler_;
    power();
    // The current state is posted to the main loop rather than given at once. The handler is held
    // only weakly, so a later setDelegate that replaces it also stops this post.
    foundation::RunLoop::main().post(
        foundation::whileAlive(weakHandler, [power = power_](StateHandler& handler) { handler(power->state()); }));
    changes_ = power_->stateChanges().sink(
        foundation::whileAlive(weakHandler, [](StateHandler& handler, PowerState state) { handler(state); }));
}

} // namespace bt
