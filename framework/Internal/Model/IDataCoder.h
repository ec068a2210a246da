#pragma once

#include "foundation/Bytes.h"

namespace tolvane {

// The codec between the framework's state and the vehicle link.
class IDataCoder {
public:
    virtual ~IDataCoder() = default;
    // Called on the send thread, once per send cycle: the next framed operation message.
    virtual foundation::Bytes encode() = 0;
    // Called on the receive thread, one call at a time: bytes as the link delivered them, in chunks
    // of any size.
    virtual void decode(const foundation::Bytes& data) = 0;
};

} // namespace tolvane
