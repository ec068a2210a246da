/*
 * Reports the local adapter's power as a PowerState that any thread may read. The state is taken
 * from the adapter's host mode once when the object is made, and updated on every mode change that
 * Qt reports. Changes are published only when the state actually differs from the stored one.
 */
#include "bluetooth/AdapterBluetoothPower.h"

#include "foundation/LoopChecker.h"

#include <QBluetoothLocalDevice>
#include <QObject>

namespace bt {

PowerState AdapterBluetoothPower::stateFor(bool adapterFound, bool adapterPoweredOff)
{
    if (!adapterFound)
        return PowerState::unsupported;
    return adapterPoweredOff ? PowerState::poweredOff : PowerState::poweredOn;
}

AdapterBluetoothPower::AdapterBluetoothPower()
    : context_(new QObject),
      device_(new QBluetoothLocalDevice(context_)),
      state_(stateFor(device_->isValid(), device_->hostMode() == QBluetoothLocalDevice::HostPoweredOff)),
      adapterFound_(device_->isValid())
{
    foundation::LoopChecker::mainLoop().check(typeid(AdapterBluetoothPower));
    QObject::connect(device_, &QBluetoothLocalDevice::hostModeStateChanged, context_,
                     [this](QBluetoothLocalDevice::HostMode mode) {
                         // A reported mode change implies the adapter exists, so it is counted as
                         // found.
                         const PowerState state = stateFor(true, mode == QBluetoothLocalDevice::HostPoweredOff);
                         // Switching between two powered-on modes, such as connectable and
                         // discoverable, maps to the same state and sends nothing.
                         if (state_.exchange(state) != state)
                             changes_.send(state);
                     });
}

AdapterBluetoothPower::~AdapterBluetoothPower()
{
    delete context_;
}

PowerState AdapterBluetoothPower::state() const
{
    return state_.load();
}

rx::Publisher<PowerState> AdapterBluetoothPower::stateChanges() const
{
    return changes_.publisher();
}

Authorization AdapterBluetoothPower::authorization() const
{
    return adapterFound_ ? Authorization::allowedAlways : Authorization::notDetermined;
}

} // namespace bt
