#pragma once

#include "Internal/Model/SdkState.h"
#include "foundation/Guarded.h"
#include "foundation/LoopChecker.h"
#include "rx/Cancellable.h"

#include <functional>
#include <memory>

namespace tolvane {
class IBluetoothSocketModel;
class IDataCodingModel;
class ISdkModel;
class ISdkStateData;
} // namespace tolvane

namespace tolvane::app {

// The four framework services the link store uses, resolved from the shared container once the
// store is made. A service that is not registered stays empty and what needs it is skipped. Called on
// the main loop, except that the send and receive threads read the codec.
class TerminalStoreServices {
public:
    TerminalStoreServices();
    ~TerminalStoreServices();

    void resolve();
    std::shared_ptr<IDataCodingModel> dataCodingModel() const;
    void notifyConnected() const;
    void notifyDisconnected() const;
    void requestFinishSdk() const;
    // Hands every state the framework publishes from now on to `report`, until the subscriptions
    // are dropped; nothing while the state store is not resolved.
    void followSdkState(std::function<void(SdkState)> report);
    void dropSubscriptions();

private:
    foundation::Guarded<std::shared_ptr<IDataCodingModel>> dataCodingModel_;
    std::shared_ptr<IBluetoothSocketModel> bluetoothSocketModel_;
    std::shared_ptr<ISdkModel> sdkModel_;
    std::shared_ptr<ISdkStateData> sdkStateData_;
    rx::CancellableSet subscriptions_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
