#pragma once

#include "vehicle-sim/AccessoryFolder.h"
#include "vehicle-sim/Fault.h"
#include "vehicle-sim/Flood.h"
#include "vehicle-sim/Interruption.h"
#include "vehicle-sim/LinkParting.h"
#include "vehicle-sim/Manoeuvre.h"
#include "vehicle-sim/OperationMessageReader.h"
#include "vehicle-sim/Sonar.h"
#include "vehicle-sim/WaitingConnection.h"

#include "Internal/Model/MekCsrReq.h"
#include "Internal/Model/MekVerification.h"
#include "bluetooth/PowerState.h"
#include "foundation/Bytes.h"
#include "foundation/Clock.h"
#include "foundation/FdWatch.h"
#include "foundation/Timer.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {
class RunLoop;
}

namespace vehiclesim {

// The vehicle's unit as an accessory of the local-socket backend: it listens on
// "<serial number>.sock" in the accessory folder, reads the phone's operation messages and answers
// every tenth of a second with the messages of a car running its manoeuvre. While the phone asks to
// confirm a registration, the car answers with the confirmation instead and its manoeuvre waits.
// Faults come on demand.
// Its timers and socket watches run on the loop it is given, and it is made and called on the thread
// that runs that loop; what it saw may be read from any thread.
class VehicleUnit {
public:
    struct Options {
        std::string directory;
        std::string serialNumber = "VIN0001";
        std::string name = "Tolvane Vehicle Unit";
        std::string protocolString = "com.tolvane.control.protocol1";
        ScenarioKind scenario = ScenarioKind::parkIn;
        // How far the car goes while held, one step a tick.
        int distance = Manoeuvre::START_DISTANCE;
        // The answer to the phone's registration confirmation: the blinker variant instead of the plain one.
        bool blinkerRegistration = false;
        // How long the car senses after the phone asks it to start, before it offers its plan.
        foundation::Seconds sensing = 0;
        // A car that has parked in or that the user turned off ends the session this long after saying
        // so, as the phone waits for it to; none: it keeps the session.
        std::optional<foundation::Seconds> sessionEndAfterParkIn = 1.0;
        // An operating car that is let go this long stops with the control time-out; none: it waits.
        std::optional<foundation::Seconds> controlTimeout;
        // A car that reads no valid held frame for this long stops, whatever the last one said.
        foundation::Seconds deadManInterval = 0.2;
        // One line per thing received, sent or done; none by default.
        std::function<void(const std::string&)> log;
    };

    // What arrived from the phone.
    struct Received {
        foundation::Seconds time;
        foundation::Bytes frame;
        std::optional<ReadOperation> operation;
    };

    static constexpr foundation::Seconds TICK = 0.1;

    // Starts listening; call on the thread of `loop`.
    VehicleUnit(foundation::RunLoop& loop, Options options);
    ~VehicleUnit();
    VehicleUnit(const VehicleUnit&) = delete;
    VehicleUnit& operator=(const VehicleUnit&) = delete;

    void startScenario(ScenarioKind kind);
    void setFault(Fault fault, bool on);
    void clearFaults();
    // The car halts or stops with the interruption's cause and stands still until resume().
    void interrupt(const Interruption& interruption);
    void resume();
    // A burst of bytes that are no messages, longer than one read of the phone.
    void sendGarbage(size_t length = 3000);
    // Sends `bytes` of the car's messages (a verification and a control-state request, over and
    // over, the counter going on) or of garbage as fast as the phone reads them; the ticks go on.
    void flood(Flood::Kind kind, size_t bytes);
    // Hangs up and comes back as a new accessory.
    void dropLink();
    // Writes the phone's Bluetooth power for the local-socket backend; anything but poweredOn also
    // ends the link. A unit starts with it poweredOn.
    void setBluetoothPower(bt::PowerState state);

    // A sonar command ("obstacle POSITION BAND", "obstacle clear", "moving on|off") and its reply, as
    // runSonarCommand() gives it; what it changed is logged, as every other command's change is. On
    // the thread of the unit's loop.
    std::optional<std::string> changeSonar(std::string_view verb, std::string_view argument, std::string_view band);

    bool isConnected() const;
    std::vector<Received> received() const;
    Manoeuvre manoeuvre() const;

private:
    using Parting = LinkParting::Parting;
    void accept(int fd);
    // Takes `fd` as the phone's link.
    void link(int fd);
    // What the car says to a phone that just linked: the manoeuvre it asks to start.
    void greet();
    void readFromPhone();
    void hangUp(const std::string& why, Parting parting);
    // The phone hung up, cleanly or not, as the unit's read or write finds out first.
    void phoneHungUp(const std::string& how);
    // The unit hangs up: a drop, Bluetooth off, the unit stopping.
    void unitHangsUp(const std::string& why);
    // Called under the lock, at the first operation on a new link after a lost one; what the car
    // made of it.
    std::string settleKeptSessionLocked();
    // Called under the lock.
    void forgetSessionLocked();
    void tick();
    // What the car says every tick, as it is now.
    struct Messages {
        tolvane::MekVerification verification;
        tolvane::MekCsrReq request;
    };
    // Called under the lock.
    Messages messagesLocked() const;
    void advanceCounter();
    foundation::Bytes floodPiece(size_t length);
    foundation::Bytes garbage(size_t length);
    void writeFlood();
    void endFlood();
    void send(const std::string& what, const foundation::Bytes& frame);
    void log(const std::string& line) const;

    foundation::RunLoop& loop_;
    const Options options_;
    const Manoeuvre::Timing timing_;
    mutable std::mutex mutex_; // guards what tests read from other threads
    Manoeuvre manoeuvre_;
    Sonar sonar_;
    // The phone's latest operation asked whether the car may be registered.
    bool confirmingRegistration_ = false;
    LinkParting linkParting_;
    // The car keeps what its session left when the link was lost, and on a new link says nothing
    // until the phone's first operation tells which phone it is: one with its operation on links
    // again to go on with that run; one with it off starts a run of its own, and the session is over.
    bool keptAcrossLostLink_ = false;
    std::vector<Received> received_;
    std::set<Fault> faults_;
    std::optional<Interruption> interruption_;
    AccessoryFolder folder_;
    WaitingConnection waiting_;
    int connectionFd_ = -1;
    foundation::FdWatchRef connectionWatch_;
    foundation::TimerRef ticker_;
    std::optional<Flood> flood_;
    foundation::FdWatchRef floodWatch_;
    foundation::Bytes pending_;
    foundation::Seconds lastHeldFrame_ = 0;
    uint8_t counter_ = 0;
    uint64_t ticks_ = 0;
    std::mt19937 random_{20260101};
};

} // namespace vehiclesim
