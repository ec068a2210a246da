#pragma once

#include "Internal/Model/BtIdtBtRq.h"
#include "Internal/Model/BtMekDspId.h"
#include "Internal/Model/MekCsrReq.h"
#include "Internal/Model/SmpOperation.h"
#include "foundation/EnumCases.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vehiclesim {

// Each scenario with the name the command line gives it.
#define VEHICLESIM_SCENARIOS(X) \
    X(parkIn, "park-in") \
    X(parkOut, "park-out") \
    X(forwardBackward, "forward-backward")

enum class ScenarioKind {
    VEHICLESIM_SCENARIOS(FOUNDATION_ENUM_CASE)
};

std::optional<ScenarioKind> scenarioFromName(std::string_view name);
std::string_view scenarioName(ScenarioKind kind);

// How long the car takes over what it does by itself, in steps of a tenth of a second.
struct ManoeuvreTiming {
    // Sensing after the phone asks it to start, before it offers its plan.
    int sensingSteps = 0;
    // A parked-in or turned-off car says so this long, then ends the session; none: it never does.
    std::optional<int> sessionEndSteps = 10;
    // An operating car let go this long stops with the control time-out; none: it waits for good.
    std::optional<int> controlTimeoutSteps;
};

// One manoeuvre as the car runs it. Once the phone starts it (and the car has sensed, when it
// senses) it offers its plan, starts when the phone then chooses a plan, moves only while the phone
// holds the control with its counter moving and stops the moment it is let go, and completes when
// the remaining distance is covered. The control is held while the phone's operation is on and
// carries a touch point: a finger on the control writes its point, a finger lifted writes (0, 0).
// The phone echoes the car's counter, which goes on every step; a hold whose counter has not moved
// for two steps is no live phone's and moves nothing, as if let go.
// Let go after moving, the car reports the operation as disrupted and takes the phone's requests:
// the direction switch (forward/backward only), and the interrupt, after which it stands and asks
// whether to resume. The user's end request stops it at any time before the end. Once over, it
// stays where it ended until the phone starts anew (switches its operation on again).
class Manoeuvre {
public:
    // Each phase with the name a description prints.
#define VEHICLESIM_MANOEUVRE_PHASES(X) \
    X(selecting, "selecting") \
    X(sensing, "sensing") \
    X(operating, "operating") \
    X(resumeOffered, "resume-offered") \
    X(completed, "completed") \
    X(endedHalfway, "ended-half-way") \
    X(stopped, "stopped")

    enum class Phase {
        VEHICLESIM_MANOEUVRE_PHASES(FOUNDATION_ENUM_CASE)
    };

    using Timing = ManoeuvreTiming;

    static constexpr int START_DISTANCE = 40;
    // The most the distance byte of a control state frame can say.
    static constexpr int MAX_REPORTED_DISTANCE = 255;
    // A hold moves the car while the phone's counter moved within this many steps: one late
    // message of the phone's does not stop it.
    static constexpr int LIVE_COUNTER_STEPS = 2;

    explicit Manoeuvre(ScenarioKind kind, int startDistance = START_DISTANCE, Timing timing = {});

    // What the car does on one of the phone's operations; a line saying so when it changes course.
    std::optional<std::string> operationReceived(const tolvane::SmpOperation& operation);
    // The control counts as let go, as when the phone's frames stop coming.
    void releaseControl() { held_ = false; }
    // One step of the car: a tenth of a second of movement while held, or of waiting.
    std::optional<std::string> step();

    ScenarioKind kind() const { return kind_; }
    Phase phase() const { return phase_; }
    bool isHeld() const { return held_; }
    int remainingDistance() const { return distance_; }
    // Completed, ended half-way or stopped: the next phone finds the car ready to start again.
    bool isOver() const { return phase_ == Phase::completed || phase_ == Phase::endedHalfway || phase_ == Phase::stopped; }
    // A car that has parked in or that the user turned off ends the session a while after saying
    // so; the phone waits for that.
    bool endsSession() const;
    tolvane::BtMekDspId displayId() const;
    // What the car asks the phone to start: parking out, or parking in (forward/backward included).
    tolvane::BtIdtBtRq startRequest() const;
    // The control-state request the car sends now (counter and checksum are added when written).
    tolvane::MekCsrReq controlStateRequest() const;
    // "park-in operating dist=31 held"
    std::string describe() const;

private:
    std::optional<std::string> startOperating(tolvane::BtSmpSelMd plan);
    std::optional<std::string> switchDirection();
    std::optional<std::string> endHalfway();
    // Ready for the same manoeuvre again; what the phone last sent is kept, so that its requests
    // stay changes.
    void beginAnew();
    std::optional<std::string> stop(tolvane::BtMekDspId stopDisplay, std::string why);
    void enter(Phase phase);
    bool isDisrupted() const { return phase_ == Phase::operating && !held_ && distance_ < legStart_; }

    ScenarioKind kind_;
    Timing timing_;
    int startDistance_;
    Phase phase_ = Phase::selecting;
    // Whether the phone started this manoeuvre: a car offers no plan before it is asked for one, so
    // that whatever it says before it hears a start is no answer to that start.
    bool started_ = false;
    // Whether the car has offered its plan to the started phone: a choice before that is none.
    bool planOffered_ = false;
    bool held_ = false;
    int distance_;
    // The remaining distance when the car last started in its current direction.
    int legStart_;
    // The moving direction as the car reports it: left/right and forward/backward.
    int leftRight_ = 0;
    int forwardBackward_ = 1;
    // The phone's last button: its requests are the changes of it.
    tolvane::BtSmpBtn lastButton_ = tolvane::BtSmpBtn::def;
    tolvane::BtMekDspId lastDisplay_ = tolvane::BtMekDspId::def;
    tolvane::BtSmpAct lastAct_ = tolvane::BtSmpAct::off;
    tolvane::BtMekDspId stopDisplay_ = tolvane::BtMekDspId::def;
    std::optional<uint32_t> lastCounter_;
    int stepsSinceCounterMoved_ = LIVE_COUNTER_STEPS;
    int stepsInPhase_ = 0;
    int stepsLetGo_ = 0;
};

} // namespace vehiclesim
