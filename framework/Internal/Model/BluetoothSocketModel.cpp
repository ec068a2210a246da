/*
 * Relays the accessory link's open and close notices: each one first checks that it is running on
 * the main loop, then turns the data arbitrator's observer on or off, and only then sets the
 * connection store's link flag to match.
 */
#include "Internal/Model/BluetoothSocketModel.h"

#include "Internal/Model/IConnectionData.h"
#include "Internal/Model/IDataArbitrator.h"

namespace tolvane {

BluetoothSocketModel::BluetoothSocketModel(std::shared_ptr<IDataArbitrator> dataArbitrator,
                                           std::shared_ptr<IInternalSdkStateData> sdkStateData,
                                           std::shared_ptr<IConnectionData> connectionData,
                                           std::shared_ptr<IDetectService> detectService)
    : dataArbitrator(std::move(dataArbitrator)), sdkStateData(std::move(sdkStateData)),
      connectionData(std::move(connectionData)), detectService(std::move(detectService))
{
}

void BluetoothSocketModel::notifyConnectedBluetoothConnection()
{
    // The loop check comes first, before the observer or the flag changes.
    loopChecker_.check(typeid(*this));
    dataArbitrator->startObserver();
    connectionData->setBluetoothSocketIsConnected(true);
}

void BluetoothSocketModel::notifyDisconnectedBluetoothConnection()
{
    loopChecker_.check(typeid(*this));
    dataArbitrator->closeObserver();
    connectionData->setBluetoothSocketIsConnected(false);
}

} // namespace tolvane
