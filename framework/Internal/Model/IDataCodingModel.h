#pragma once

#include "TolvaneFrameworkExport.h"
#include "foundation/Bytes.h"

namespace tolvane {

// The application's entry to the message codec.
class TOLVANE_FRAMEWORK_EXPORT IDataCodingModel {
public:
    virtual ~IDataCodingModel() = default;
    // Called on the send thread: the next complete outgoing frame.
    virtual foundation::Bytes encode() = 0;
    // Called on the receive thread: received bytes, one chunk per read.
    virtual void decode(const foundation::Bytes& data) = 0;
};

} // namespace tolvane
