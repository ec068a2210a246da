#pragma once

namespace tolvane::app {

// The request-id waiting view model as its screen sees it. Called on the main loop.
class IRequestIdWaitingViewModel {
public:
    virtual ~IRequestIdWaitingViewModel() = default;
    // On every appearance: starts the 30 s sensing time-out unless one is pending; when the wait
    // timed out already, asks the time-out's question again.
    virtual void startSensingTimeoutTimer() = 0;
    virtual void stopSensingTimeoutTimer() = 0;
};

} // namespace tolvane::app
