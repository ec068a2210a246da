#pragma once

#include <cstdint>
#include <memory>

namespace ui {
class ViewController;
}

namespace tolvane::app {

class BaseViewModel;
class ITransitionManager;

// Opening and closing the link from a screen: opening the selected car's link, taking the screens
// down at the run's end, and the restart from the first page on a fresh link.
// Called on the main loop.
class BaseViewModelLinkControl {
public:
    BaseViewModelLinkControl() = delete;

    // Opens the selected car's link unless it is up, with `retryCount` retries unless
    // `useStoredRetryCount`.
    static void startTerminalConnection(int64_t retryCount, bool useStoredRetryCount);
    static void popToRootAndRestart(BaseViewModel& viewModel);
    // The screen on show takes every screen down to the first one and sends the window away.
    static void takeDownScreens(ITransitionManager& router);
    // The screen on show lays its busy indicator over itself; the answer names that screen.
    static std::weak_ptr<ui::ViewController> showBusyIndicator(ITransitionManager& router);
    static void hideBusyIndicator(const std::weak_ptr<ui::ViewController>& screen);
};

} // namespace tolvane::app
