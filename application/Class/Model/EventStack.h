#pragma once

#include "Class/Model/EventCode.h"
#include "foundation/LoopChecker.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvane::app {

class IDataController;

// The close reasons in force for the current run, bottom first. A reason never covers one of
// higher priority, and every change of the top is written to the run's history row. Once the
// run's end is written, the row keeps it: whatever comes later of that run (a lost link, a stop,
// an alert, the user leaving) writes nothing over it, unless that very end is withdrawn because
// the run went on after all. Called on the main loop.
class EventStack {
public:
    explicit EventStack(IDataController& dataController);

    // Made on first use over the shared history store.
    static EventStack& shared();

    // Larger wins: N001 6, L001 1, L002 2, L003 3, E006-E009, E014, E016-E019 and E002 4, the
    // other E codes 5, None 0.
    static int priority(EventCode code);

    // Unless `eventCode` has a lower priority than the top, or the row's run has ended, moves it to
    // the top and writes the row.
    void push(const std::string& id, EventCode eventCode, const std::string& carName);
    // The run's end: as push, and the row keeps `eventCode` from then on.
    void close(const std::string& id, EventCode eventCode, const std::string& carName);
    // When `eventCode` is in force, removes it and writes the row with the new top (None when empty);
    // of a row whose run has ended, only the code of that end.
    void pop(const std::string& id, EventCode eventCode, const std::string& carName);

    const std::vector<EventCode>& stack() const { return stack_; }
    // The start of a run empties it.
    void setStack(std::vector<EventCode> stack);

private:
    void writeTop(const std::string& id, const std::string& carName);
    bool isClosed(const std::string& id) const;

    struct ClosedRow {
        std::string id;
        EventCode code;
    };

    IDataController& dataController_;
    std::vector<EventCode> stack_;
    // The row whose run ended, with the reason it ended with.
    std::optional<ClosedRow> closedRow_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
