// The store's side that hears the world: accessories arriving and leaving, the phone's Bluetooth
// power, the framework's state, and the terminal's stream events.

#include "Class/Model/Terminal/TerminalStore.h"

#include "Class/Model/Terminal/AccessoryArrivalReaction.h"
#include "Class/Model/Terminal/AccessoryArrivalWatch.h"
#include "Class/Model/Terminal/BluetoothPowerWatch.h"
#include "Class/Model/Terminal/TerminalCloser.h"
#include "Class/Model/Terminal/TerminalList.h"
#include "Class/Model/Terminal/TerminalOpening.h"
#include "Class/Model/Terminal/TerminalStoreServices.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MyLog.h"

#include "Internal/Model/IDataCodingModel.h"
#include "foundation/Bytes.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {

// Accessories, Bluetooth, the framework's state and the terminal list

void TerminalStore::refreshTerminalList()
{
    terminalList_->refresh([this] { return getFetchList(supportedAccessoryProtocols()); });
}

const std::vector<std::shared_ptr<Terminal>>& TerminalStore::terms() const
{
    return terminalList_->terms();
}

void TerminalStore::registerObservers()
{
    accessoryArrivalWatch_->follow(foundation::whileAlive(this, &TerminalStore::accessoryDidConnect),
                                   foundation::whileAlive(this, &TerminalStore::accessoryDidDisconnect));
}

void TerminalStore::releaseObservers()
{
    closeSequence();
    opening_->cancelRetry();
    accessoryArrivalWatch_->stop();
}

void TerminalStore::subscribeSdkState()
{
    foundation::RunLoop::main().post(foundation::whileAlive(this, [](TerminalStore& self) {
        self.services_->followSdkState(
            foundation::whileAlive(&self, [](TerminalStore& store, SdkState state) { store.isActOn_ = state == SdkState::OPERATING; }));
    }));
}

void TerminalStore::accessoryDidConnect(const accessory::AccessoryRef& accessory)
{
    if (!AccessoryArrivalReaction::arrivalCounts(applicationIsActive(), accessory))
        return;
    refreshTerminalList();
    if (targetTerminalUdid() == accessory->serialNumber())
        reopen();
}

void TerminalStore::accessoryDidDisconnect(const accessory::AccessoryRef& accessory)
{
    if (!AccessoryArrivalReaction::departureEndsSession(terminal(), accessory))
        return;
    closer_->closeTerminal();
    closer_->sessionDidEnd(weak_from_this());
}

bt::PowerState TerminalStore::centralState() const
{
    return bluetoothPowerWatch_->state();
}

void TerminalStore::centralManagerDidUpdateState(bt::PowerState state)
{
    bluetoothPowerWatch_->update(state);
}

// Terminal events

void TerminalStore::receivedMessage(const foundation::Bytes& message)
{
    // A peer sending garbage must not fill the disk with its hex: a chunk shows its first bytes.
    auto hex = [message] { return foundation::hexStringCut(message, " ", LOGGED_CHUNK_BYTES); };
    myLog("蓝牙数据", [hex] { return "收到数据：" + hex(); }, false, "receivedMessage(message:)");
    LogManager::print(hex, LogLevel::information, {.function = "receivedMessage(message:)"});
    if (auto dataCodingModel = services_->dataCodingModel())
        dataCodingModel->decode(message);
}

void TerminalStore::streamOpenCompleted()
{
    if (auto delegate = this->delegate())
        delegate->terminalOpenDidSucceed();
}

void TerminalStore::streamErrorOccurred()
{
    if (auto delegate = this->delegate())
        delegate->terminalErrorOccurred("ErrorOccurred");
    closer_->sessionDidEnd(weak_from_this());
}

void TerminalStore::streamEndEncountered()
{
    closer_->sessionDidEnd(weak_from_this());
}
} // namespace tolvane::app
