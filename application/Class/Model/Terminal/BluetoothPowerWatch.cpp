/*
 * Passes the Bluetooth power state to a caller's handler and keeps the last state it is told, on
 * the main loop.
 */
#include "Class/Model/Terminal/BluetoothPowerWatch.h"

#include "Class/Model/Utility/LogManager.h"

#include "bluetooth/IBluetoothPower.h"
#include "foundation/RunLoop.h"

#include <string>

namespace tolvane::app {
void BluetoothPowerWatch::follow(const std::shared_ptr<bt::IBluetoothPower>& power,
                                 std::function<void(bt::PowerState)> report)
{
    loopChecker_.check(typeid(*this));
    if (!power)
        return;
    // The first state is posted rather than reported at once, so the handler runs after follow()
    // returns; the subscription below then delivers each change.
    foundation::RunLoop::main().post([report, power] { report(power->state()); });
    changes_.insert(power->stateChanges().sink(std::move(report)));
}

void BluetoothPowerWatch::update(bt::PowerState state)
{
    loopChecker_.check(typeid(*this));
    LogManager::print("Bluetooth " + std::string(bt::powerStateName(state).value_or("@unknown default")),
                      LogLevel::information, {.function = "centralManagerDidUpdateState(_:)"});
    state_ = state;
}

} // namespace tolvane::app
