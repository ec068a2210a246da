/*
 * Drives the operation message cycle across two threads. On each pass the send thread calls
 * sendData(), which reads a locked copy of the data source and terminal references, encodes a
 * frame, writes it and posts checkBluetoothReturn() to the main loop. References are refreshed
 * only on the main loop. Every callback holds the task through whileAlive, so a dropped task ends
 * the cycle.
 */
#include "Class/Model/Terminal/PeriodicSendTask.h"

#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MyLog.h"

#include "Internal/Model/IDataCodingModel.h"
#include "foundation/Bytes.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {

TerminalStore::PeriodicSendTask::PeriodicSendTask(std::shared_ptr<IDataCodingModel> dataCodingModel)
    : dataCodingModel_(std::move(dataCodingModel))
{
}

void TerminalStore::PeriodicSendTask::setDataSource(const std::shared_ptr<TerminalStorePeriodicSendTaskDataSource>& dataSource)
{
    references_.withLock([&](References& references) { references.dataSource = dataSource; });
}

void TerminalStore::PeriodicSendTask::start()
{
    loopChecker_.check(typeid(*this));
    refresh();
    DataTransmissionCenter::shared()->setPeriodicTask(foundation::whileAlive(this, &PeriodicSendTask::sendData));
}

void TerminalStore::PeriodicSendTask::refresh()
{
    foundation::RunLoop::main().post(foundation::whileAlive(this, [](PeriodicSendTask& self) {
        self.references_.withLock([](References& references) {
            auto dataSource = references.dataSource.lock();
            references.terminal = dataSource ? dataSource->terminal() : nullptr;
        });
    }));
}

void TerminalStore::PeriodicSendTask::sendData()
{
    const References references = references_.copy();
    // When the data source is gone, the pass skips both the send and the Bluetooth check.
    if (references.dataSource.expired())
        return;
    const std::shared_ptr<Terminal> terminal = references.terminal.lock();
    if (terminal && dataCodingModel_) {
        const foundation::Bytes data = dataCodingModel_->encode();
        // The lazy log message captures its own copy of the frame rather than the local reference.
        terminal->_sendOperationData(data, [&data] {
            myLog("蓝牙数据", [data] { return "发送数据：" + foundation::hexString(data, " "); }, false, "sendData()");
        });
    }
    // Only once the frame is out: the main thread woken first could take this thread's processor
    // before the write.
    foundation::RunLoop::postToMain(foundation::whileAlive(this, &PeriodicSendTask::checkBluetoothReturn));
}

void TerminalStore::PeriodicSendTask::checkBluetoothReturn()
{
    loopChecker_.check(typeid(*this));
    const auto dataSource = references_.copy().dataSource.lock();
    const bool poweredOn = dataSource && dataSource->centralState() == bt::PowerState::poweredOn;
    // Only a change from off to on triggers a reopen; because previousBluetooth_ starts true, a
    // first check that finds power on does nothing.
    if (!previousBluetooth_ && poweredOn) {
        auto store = TerminalStore::shared();
        // A reopen is tried only when there is a terminal or a target to return to, and the
        // current one is closed first.
        if (store->terminal() || store->targetTerminalUdid()) {
            store->closeTerminal();
            LogManager::print("Try to reopen terminal.", LogLevel::information, {.function = "sendData()"});
            store->reopen();
        }
    }
    previousBluetooth_ = poweredOn;
}

} // namespace tolvane::app
