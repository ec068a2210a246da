#pragma once

#include "TolvaneFrameworkExport.h"

namespace tolvane {

// The application reports that its accessory link to the vehicle opened or closed.
class TOLVANE_FRAMEWORK_EXPORT IBluetoothSocketModel {
public:
    virtual ~IBluetoothSocketModel() = default;
    virtual void notifyConnectedBluetoothConnection() = 0;
    virtual void notifyDisconnectedBluetoothConnection() = 0;
};

} // namespace tolvane
