#pragma once

#include "Internal/Model/CauseId.h"
#include "Internal/Model/RequiredDisplayId.h"
#include "foundation/LoopChecker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolvane::app {

class ITransitionManager;

// Where the run stands, in one place: its phase, the screen of the run on show, the vehicle's open
// question and the end the vehicle asked for. The routing decision, the pop-up answers and the end
// cycle write it; the router, the Blank screen, the menu and every screen that binds read it, so no
// screen has to guess what another one saw. Main loop only.
class RunProgress {
public:
    enum class Phase : uint8_t {
        // From the terms of use, past the touch test and the checks, to the run's first screen of
        // its own.
        beforeFirstScreen,
        underWay,
        // The user or the program ended the run: no request of the vehicle moves it on.
        ending,
        // The run's screens are gone and its link is closed.
        over,
    };

    struct Request {
        RequiredDisplayId reqDisplayId;
        CauseId causeId;
        bool operator==(const Request&) const = default;
    };

    Phase phase() const { return phase_; }
    // Lasts as long as the run: gone once it is over or a next one begins.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }
    // Counts the runs begun, so that what belongs to one run is told from what belongs to a later one.
    uint64_t run() const { return run_; }
    // Once it is over, what comes is the next run's: the first screen may go on to it at once.
    bool isEnding() const { return phase_ == Phase::ending; }
    // The vehicle's request that showed the run's screen (request-id waiting, activation, plan,
    // operating or arrival) while one is on show, covered by the Blank screen or the menu.
    std::optional<RequiredDisplayId> runScreen() const;
    // A RESUME or HALT the vehicle asks until it asks for something else.
    std::optional<Request> openQuestion() const;
    // The completion or stop the vehicle asked for last, unless it moved the run on since.
    std::optional<Request> end() const;
    // Places anew the end screen the run rests on (a stop's, a completion's, the program's own end),
    // while it rests there.
    using EndScreen = std::function<void(ITransitionManager&)>;
    const EndScreen* endScreen() const;
    // The manoeuvre is over: the run rests on its end screen, the vehicle asked for its end, or the
    // car stands at its end point for the user to get in.
    bool hasEnded() const;

    // A new run begins, at the first screen, the terms of use or where the user starts over. One
    // begun while the run before is still ending (its end shows the first screen, which goes on at
    // once) is part of that end until it is over.
    void begin();
    // The run reached its screens, its end screen, or the car ended it while `historyRow` was the
    // current history row: a next run needs a row of its own.
    bool hasUsedHistoryRow(const std::string& historyRow) const;
    // The run reached its screens, its end screen, or the car ended it: it has a session with the
    // car to end.
    bool hasGoneOn() const;
    // The user asked the car to end the manoeuvre where it stands: the end point it reports next is
    // where the user left off, not a manoeuvre done.
    void noteEndHalfwayAsked();
    bool isEndedHalfway() const;
    // A request of the vehicle that passed validation.
    void noteRequest(RequiredDisplayId reqDisplayId, CauseId causeId);
    // The router placed the run's screen that `reqDisplayId` asks for.
    void runScreenShown(RequiredDisplayId reqDisplayId);
    // The router placed a screen that is not the run's, outside the menu and the Blank screen.
    void runScreenGone();
    // The router placed one of the run's end screens, which `showAgain` places anew.
    void endScreenShown(EndScreen showAgain);
    // The Blank screen took the place of the run's screen, and the pop-ups over it went too.
    void runScreenCovered();
    // The open question to ask once, as the run's screen comes back after the Blank screen.
    std::optional<Request> takeQuestionForReturn();
    // An over run stays over.
    void beginEnding();
    void finish();

private:
    static void checkLoop() { foundation::LoopChecker::mainLoop().check(typeid(RunProgress)); }

    uint64_t run_ = 0;
    std::shared_ptr<const void> lifetime_ = std::make_shared<const int>(0);
    Phase phase_ = Phase::beforeFirstScreen;
    std::optional<RequiredDisplayId> runScreen_;
    std::optional<Request> openQuestion_;
    std::optional<Request> end_;
    EndScreen endScreen_;
    bool returnPending_ = false;
    bool goneOn_ = false;
    bool endedHalfway_ = false;
    // The history row current when the run reached its screens or the car ended it.
    std::string usedHistoryRow_;
};

} // namespace tolvane::app
