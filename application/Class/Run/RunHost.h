#pragma once

#include <functional>
#include <memory>

namespace ui {
class ViewController;
}

namespace tolvane::app {

class TerminalStore;

// What a run needs of the program around it: the screens on show, the host that presented the
// feature and the link's threads. The run's code asks, the program's top answers. Main loop only.
class RunHost {
public:
    virtual ~RunHost() = default;

    // Leaves the feature for the host that presented it; `done` runs once the host took it away.
    // Stand-alone there is no host: nothing happens and the answer is false.
    virtual bool leaveForHost(std::function<void()> done) = 0;
    // The screen on show takes every screen down to the first one and sends the window away.
    virtual void takeDownScreens() = 0;
    // The screen on show lays its busy indicator over itself; the answer names that screen.
    virtual std::weak_ptr<ui::ViewController> showBusyIndicator() = 0;
    virtual void hideBusyIndicator(const std::weak_ptr<ui::ViewController>& screen) = 0;
    // A new link store's send and receive threads, its accessory observers and its state
    // subscription, once per store.
    virtual void startLink(TerminalStore& store) = 0;
    // Drops the link store, its centres and the car store, so that the next use makes them afresh.
    virtual void releaseLink() = 0;
};

} // namespace tolvane::app
