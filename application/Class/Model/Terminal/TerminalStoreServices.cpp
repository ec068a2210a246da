/*
 * Holds the framework services the link store uses, taken from the default container by `resolve`.
 * Each call checks that it is on the main loop and skips a service that did not resolve. The codec
 * sits behind a guard so other threads can copy it.
 */
#include "Class/Model/Terminal/TerminalStoreServices.h"

#include "Internal/Model/IBluetoothSocketModel.h"
#include "Internal/Model/IDataCodingModel.h"
#include "Internal/Model/ISdkModel.h"
#include "Internal/Model/ISdkStateData.h"
#include "di/Container.h"

namespace tolvane::app {

TerminalStoreServices::TerminalStoreServices() = default;
TerminalStoreServices::~TerminalStoreServices() = default;

void TerminalStoreServices::resolve()
{
    loopChecker_.check(typeid(*this));
    auto& container = di::Container::defaultContainer();
    // Guarded because the send and receive threads read it through `dataCodingModel()` while the
    // main loop sets it.
    dataCodingModel_.set(container.resolve<IDataCodingModel>());
    bluetoothSocketModel_ = container.resolve<IBluetoothSocketModel>();
    sdkModel_ = container.resolve<ISdkModel>();
    sdkStateData_ = container.resolve<ISdkStateData>();
}

std::shared_ptr<IDataCodingModel> TerminalStoreServices::dataCodingModel() const
{
    return dataCodingModel_.copy();
}

void TerminalStoreServices::notifyConnected() const
{
    loopChecker_.check(typeid(*this));
    if (bluetoothSocketModel_)
        bluetoothSocketModel_->notifyConnectedBluetoothConnection();
}

void TerminalStoreServices::notifyDisconnected() const
{
    loopChecker_.check(typeid(*this));
    if (bluetoothSocketModel_)
        bluetoothSocketModel_->notifyDisconnectedBluetoothConnection();
}

void TerminalStoreServices::requestFinishSdk() const
{
    loopChecker_.check(typeid(*this));
    if (sdkModel_)
        sdkModel_->requestFinishSdk();
}

void TerminalStoreServices::followSdkState(std::function<void(SdkState)> report)
{
    loopChecker_.check(typeid(*this));
    if (sdkStateData_)
        subscriptions_.insert(sdkStateData_->sdkState().sink(std::move(report)));
}

void TerminalStoreServices::dropSubscriptions()
{
    loopChecker_.check(typeid(*this));
    subscriptions_.removeAll();
}

} // namespace tolvane::app
