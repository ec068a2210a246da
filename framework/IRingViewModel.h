#pragma once

#include "TolvaneFrameworkExport.h"
#include "rx/Publisher.h"

#include <variant>

namespace ui {
class View;
}

namespace tolvane {

// The framework side of the ring-shaped hold control.
class TOLVANE_FRAMEWORK_EXPORT IRingViewModel {
public:
    virtual ~IRingViewModel() = default;
    // Watches the finger on `view` from now on and writes its position into the next messages. Each
    // call adds one more watcher.
    virtual void setOnTouchListenerOperate(ui::View& view) = 0;
    // Main loop: the framework ended the current hold by itself, its touches having gone
    // unconfirmed; the control shows the hold as over, and only a new press holds again.
    virtual rx::Publisher<std::monostate> holdEndedByItself() const = 0;
};

} // namespace tolvane
