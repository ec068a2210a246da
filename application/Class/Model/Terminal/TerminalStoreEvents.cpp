/*
 * Routes the outside world's events to the link store: accessory arrivals and departures,
 * Bluetooth power reports, the framework's state and the terminal's stream events. Every callback
 * handed to a watch or a loop is wrapped with the store's weak pointer, so it can run after the
 * store is gone. `registerObservers` starts the accessory notices and `releaseObservers` closes
 * the link and stops them. Arrivals refresh the terminal list from the store's fetch list before
 * any reopen, so the reopen finds the new terminal.
 */
#include "Class/Model/Terminal/TerminalStoreEvents.h"

#include "Class/Model/Terminal/AccessoryArrivalReaction.h"
#include "Class/Model/Terminal/AccessoryArrivalWatch.h"
#include "Class/Model/Terminal/BluetoothPowerWatch.h"
#include "Class/Model/Terminal/TerminalCloser.h"
#include "Class/Model/Terminal/TerminalList.h"
#include "Class/Model/Terminal/TerminalOpening.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/Terminal/TerminalStoreServices.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MyLog.h"

#include "Internal/Model/IDataCodingModel.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {

TerminalStoreEvents::TerminalStoreEvents(Parts parts)
    : store_(parts.store),
      opening_(parts.opening),
      closer_(parts.closer),
      services_(parts.services),
      applicationState_(std::move(parts.applicationState)),
      accessoryArrivalWatch_(std::make_unique<AccessoryArrivalWatch>(std::move(parts.manager))),
      bluetoothPowerWatch_(std::make_unique<BluetoothPowerWatch>()),
      terminalList_(std::make_unique<TerminalList>())
{
}

TerminalStoreEvents::~TerminalStoreEvents() = default;

// Bluetooth

void TerminalStoreEvents::followBluetoothPower(const std::shared_ptr<bt::IBluetoothPower>& power)
{
    // The power watch forwards each report to `centralManagerDidUpdateState` only while the store
    // lives.
    bluetoothPowerWatch_->follow(power, foundation::whileAlive(store_.weak_from_this(), this,
                                                               &TerminalStoreEvents::centralManagerDidUpdateState));
}

bt::PowerState TerminalStoreEvents::centralState() const
{
    loopChecker_.check(typeid(*this));
    return bluetoothPowerWatch_->state();
}

void TerminalStoreEvents::centralManagerDidUpdateState(bt::PowerState state)
{
    bluetoothPowerWatch_->update(state);
}

// Accessories, the framework's state and the terminal list

void TerminalStoreEvents::refreshTerminalList()
{
    terminalList_->refresh([this] { return store_.getFetchList(TerminalStore::supportedAccessoryProtocols()); });
}

const std::vector<std::shared_ptr<Terminal>>& TerminalStoreEvents::terms() const
{
    return terminalList_->terms();
}

void TerminalStoreEvents::registerObservers()
{
    const auto owner = store_.weak_from_this();
    accessoryArrivalWatch_->follow(foundation::whileAlive(owner, this, &TerminalStoreEvents::accessoryDidConnect),
                                   foundation::whileAlive(owner, this, &TerminalStoreEvents::accessoryDidDisconnect));
}

void TerminalStoreEvents::releaseObservers()
{
    // The order matters: close the link, then cancel any pending open retry so nothing reopens it,
    // then stop hearing accessories.
    closer_.closeSequence(store_.weak_from_this());
    opening_.cancelRetry();
    accessoryArrivalWatch_->stop();
}

void TerminalStoreEvents::subscribeSdkState()
{
    const auto owner = store_.weak_from_this();
    // Posted to the main loop, so the subscription starts on its next pass. A state of OPERATING
    // sets act-on to true and any other state sets it to false.
    foundation::RunLoop::main().post(foundation::whileAlive(owner, this, [owner](TerminalStoreEvents& self) {
        self.services_.followSdkState(foundation::whileAlive(
            owner, [](TerminalStore& store, SdkState state) { store.setActOn(state == SdkState::OPERATING); }));
    }));
}

void TerminalStoreEvents::accessoryDidConnect(const accessory::AccessoryRef& accessory)
{
    loopChecker_.check(typeid(*this));
    // `applicationState_() == 0` tells the reaction whether the application is active; an arrival
    // that does not count changes nothing.
    if (!AccessoryArrivalReaction::arrivalCounts(applicationState_() == 0, accessory))
        return;
    refreshTerminalList();
    // Only the arrival of the target terminal's accessory reopens the link; with no target the
    // comparison fails.
    if (store_.targetTerminalUdid() == accessory->serialNumber())
        store_.reopen();
}

void TerminalStoreEvents::takeSkippedArrival()
{
    loopChecker_.check(typeid(*this));
    const auto target = store_.targetTerminalUdid();
    // A skipped arrival is taken only when a target exists and no connection, opening, retry or
    // close timer is under way.
    if (!target || store_.isConnected() || store_.isOpening() || opening_.isRetrying() || store_.isCloseTimerValid())
        return;
    // The target's accessory must still be present with a supported protocol.
    if (!store_.getTarminalWithTargetUDID(*target, TerminalStore::supportedAccessoryProtocols()))
        return;
    refreshTerminalList();
    store_.reopen();
}

void TerminalStoreEvents::accessoryDidDisconnect(const accessory::AccessoryRef& accessory)
{
    loopChecker_.check(typeid(*this));
    // A departure matters only when it ends the current terminal's session. The terminal is closed
    // before the end of the session is reported.
    if (!AccessoryArrivalReaction::departureEndsSession(store_.terminal(), accessory))
        return;
    closer_.closeTerminal();
    closer_.sessionDidEnd(store_.weak_from_this());
}

// Terminal events

void TerminalStoreEvents::receivedMessage(const foundation::Bytes& message)
{
    // A peer sending garbage must not fill the disk with its hex: a chunk shows its first bytes.
    auto hex = [message] { return foundation::hexStringCut(message, " ", TerminalStore::LOGGED_CHUNK_BYTES); };
    // Runs on the receive thread, so no loop check is made here. Each log calls `hex` on its own,
    // and only when it writes the line.
    myLog("蓝牙数据", [hex] { return "收到数据：" + hex(); }, false, "receivedMessage(message:)");
    LogManager::print(hex, LogLevel::information, {.function = "receivedMessage(message:)"});
    // The codec is copied under its guard, so a resolve on the main loop cannot change it
    // mid-call.
    if (auto dataCodingModel = services_.dataCodingModel())
        dataCodingModel->decode(message);
}

void TerminalStoreEvents::streamOpenCompleted()
{
    loopChecker_.check(typeid(*this));
    if (auto delegate = store_.delegate())
        delegate->terminalOpenDidSucceed();
}

void TerminalStoreEvents::streamErrorOccurred()
{
    loopChecker_.check(typeid(*this));
    if (auto delegate = store_.delegate())
        delegate->terminalErrorOccurred("ErrorOccurred");
    // The delegate hears of the error before the session-end handling runs.
    closer_.sessionDidEnd(store_.weak_from_this());
}

void TerminalStoreEvents::streamEndEncountered()
{
    loopChecker_.check(typeid(*this));
    closer_.sessionDidEnd(store_.weak_from_this());
}

} // namespace tolvane::app
