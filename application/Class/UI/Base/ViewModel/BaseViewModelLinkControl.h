#pragma once

#include <cstdint>

namespace tolvane::app {

// Opening the selected car's link from a screen. Called on the main loop.
class BaseViewModelLinkControl {
public:
    BaseViewModelLinkControl() = delete;

    // Opens the selected car's link unless it is up, with `retryCount` retries unless
    // `useStoredRetryCount`.
    static void startTerminalConnection(int64_t retryCount, bool useStoredRetryCount);
};

} // namespace tolvane::app
