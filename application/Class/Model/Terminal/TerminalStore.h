#pragma once

#include "Class/Model/Terminal/Terminal.h"
#include "Class/Model/Terminal/TerminalProtocol.h"
#include "Class/Model/Terminal/TerminalStoreBase.h"
#include "Class/Model/Terminal/TerminalStorePeriodicSendTaskDataSource.h"
#include "TolvaneIntegrationAppExport.h"

#include "Internal/Model/CauseId.h"
#include "Internal/Model/RequiredDisplayId.h"
#include "bluetooth/PowerState.h"
#include "foundation/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bt {
class IBluetoothPower;
}

namespace tolvane::app {

class TerminalCloser;
class TerminalLink;
class TerminalOpening;
class TerminalStoreEvents;
class TerminalStoreServices;

// The one owner of the link to the in-car unit: when a session may open, retries of a failed open,
// closing on request, after a delay or when the run is over, accessory arrival and departure, the
// phone's Bluetooth power, and the 50 ms send cycle while a session is open. Everything here runs
// on the main loop except the sends (send thread) and the hand-over of received bytes (receive
// thread). The store ties its parts together and hands each call to the one whose job it is: the
// link as it stands (terminal, target, screen, send cycle), the opening, the closing, the close at
// the end of the run, the framework's services, and the side that hears accessories, Bluetooth
// power, the framework's state and the streams, with the device list. The parts check that they
// are called on the main loop. SharedTerminalStore keeps the shared one.
class TOLVANE_APP_EXPORT TerminalStore final : public TerminalStoreBase,
                            public TerminalDelegate,
                            public TerminalStorePeriodicSendTaskDataSource,
                            public std::enable_shared_from_this<TerminalStore> {
public:
    enum class ConnectionOpenPattern : int { first = 0, registration = 1, reopen = 2 };

    // What the store stands on; the shared store gets the process's own unless told otherwise.
    struct Environment {
        std::shared_ptr<accessory::AccessoryManager> manager;
        // The phone's Bluetooth power, as the accessory backend sees it.
        std::shared_ptr<bt::IBluetoothPower> bluetoothPower;
        // The application's state as its raw number: 0 active, 1 inactive, 2 background; the
        // process's own is the running application's.
        std::function<int()> applicationState = [] { return 0; };
    };

    class PeriodicSendTask;

    static constexpr const char* eventTerminalListChangedKey = "TolvaneControl_TerminalChanged";
    // Bytes of a received chunk written into the log in hex.
    static constexpr size_t LOGGED_CHUNK_BYTES = 64;

    static std::shared_ptr<TerminalStore> shared();
    // Tears the shared store down, if there is one, and drops it; the next use makes a new one.
    static void destroyShared();
    // The environment of the next shared store (tests and the program's start); none goes back to
    // the process's own.
    static void setSharedEnvironment(std::optional<Environment> environment);

    static std::shared_ptr<TerminalStore> make(Environment environment);
    ~TerminalStore() override;

    static const std::set<std::string>& supportedAccessoryProtocols();

    // The current screen's view model; every change is logged.
    std::shared_ptr<TerminalProtocol> delegate() const;
    void setDelegate(const std::shared_ptr<TerminalProtocol>& delegate);

    // A terminal whose session has both streams, each with its delegate.
    bool isConnected() const;
    bool isConnected(const std::string& udid) const;
    // A session was made and its streams are opening on their threads.
    bool isOpening() const;

    void open(const std::string& udid, ConnectionOpenPattern openPattern, int64_t retryCount,
              std::function<void(bool)> completion = [](bool) {});
    bool openTerminal();
    void reopen();
    void closeTerminal();
    // The phone's Bluetooth as the accessory backend in use sees it.
    const std::shared_ptr<bt::IBluetoothPower>& bluetoothPower() const { return environment_.bluetoothPower; }
    // Gives up opening: stops the retries, closes what was opened and forgets the target.
    void cancelOpen();
    void shutdownTerminal(std::function<void()> completion);
    // As shutdownTerminal, once the unit has read the framework's record one last time: the end of a
    // run that the car must hear before the link goes.
    void endSession(std::function<void()> completion);
    // Waits for both streams of the current terminal to end, forces them closed after about 2.9 s,
    // drops that terminal, then calls the completion; asynchronous on the main loop.
    void close(std::function<void()> completion);
    void releaseCloseTimer();
    // `run` lasts as long as the run the timer is started for: once it is gone, the time-out tells
    // no delegate, so that no screen of a later run, nor one left under it, answers for it.
    void closeTimerStart(std::optional<foundation::Seconds> timerInterval, bool necessaryDelegate,
                         std::weak_ptr<const void> run);

    void startCycle();
    void stopCycle();
    void enqueueSendTask();
    // Send thread: one encode and write, not logged.
    void sendOnce();

    void refreshTerminalList();
    void registerObservers();
    void releaseObservers();
    void subscribeSdkState();

    void accessoryDidConnect(const accessory::AccessoryRef& accessory);
    void accessoryDidDisconnect(const accessory::AccessoryRef& accessory);
    // On the application's return to active: takes the arrival of the target it skipped meanwhile,
    // opening the target when its accessory is connected and no session is up, opening, retried or
    // being closed on purpose.
    void takeSkippedArrival();
    void centralManagerDidUpdateState(bt::PowerState state);

    // TerminalStorePeriodicSendTaskDataSource
    std::shared_ptr<Terminal> terminal() const override;
    bt::PowerState centralState() const override;

    // TerminalDelegate
    void receivedMessage(const foundation::Bytes& message) override;
    void streamOpenCompleted() override;
    void streamErrorOccurred() override;
    void streamEndEncountered() override;
    std::shared_ptr<TerminalDelegate> terminalDelegate() override { return shared_from_this(); }

    // The screens choose the terminal of the registration list. A terminal replaced by another
    // loses its send cycle and, when it has one, its session.
    void setTerminal(std::shared_ptr<Terminal> terminal);
    const std::optional<std::string>& targetTerminalUdid() const;
    const std::vector<std::shared_ptr<Terminal>>& terms() const;
    bool hasPeriodicSendTask() const;
    bool hasRetryTimer() const;
    bool hasCloseTimer() const;
    // A close timer is held and has not fired or been invalidated.
    bool isCloseTimerValid() const;

    // Flags the application sets and reads. The store itself only sets isActOn, from the framework's
    // state once subscribed, and isConnectionStop, when the run ends.
    bool isTimedOut() const { return isTimedOut_; }
    void setTimedOut(bool timedOut) { isTimedOut_ = timedOut; }
    bool isActOn() const { return isActOn_; }
    void setActOn(bool actOn) { isActOn_ = actOn; }
    bool isBackground() const { return isBackground_; }
    void setBackground(bool background) { isBackground_ = background; }
    bool isConnectionStop() const { return isConnectionStop_; }
    void setConnectionStop(bool connectionStop) { isConnectionStop_ = connectionStop; }
    bool isInterrupted() const { return isInterrupted_; }
    void setInterrupted(bool interrupted) { isInterrupted_ = interrupted; }
    bool isInitialize() const { return isInitialize_; }
    void setInitialize(bool initialize) { isInitialize_ = initialize; }

    // No target, no close timer, and the close of the terminal when there is one: the link's end
    // after the vehicle ended the run where no screen shows it.
    void closeSequence();

private:
    explicit TerminalStore(Environment environment);

    const Environment environment_;
    // The parts, each made from the ones before it.
    const std::unique_ptr<TerminalStoreServices> services_;
    const std::unique_ptr<TerminalLink> link_;
    const std::unique_ptr<TerminalOpening> opening_;
    const std::unique_ptr<TerminalCloser> closer_;
    const std::unique_ptr<TerminalStoreEvents> events_;
    bool isTimedOut_ = false;
    bool isActOn_ = false;
    bool isBackground_ = false;
    bool isConnectionStop_ = false;
    bool isInterrupted_ = false;
    bool isInitialize_ = false;
};

} // namespace tolvane::app
