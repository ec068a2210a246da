/*
 * Tests the event stack, which keeps event codes ordered by priority and writes the code on top
 * into a history row through the controller's closeHistory. RecordingHistory implements the
 * controller interface and records each closeHistory call, so a case can compare the writes
 * exactly. The first test pins each code's enum position, raw string and priority. The second
 * applies one push or pop to a preset stack. The third chains pushes, closes, pops and a switch to
 * a new run's row, and the last checks the stored code and close date against a real
 * DataController using virtual time.
 */
#include "Class/Model/DataController.h"
#include "Class/Model/EventStack.h"

#include "foundation/VirtualTime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tolvane::app::EventCode;
using tolvane::app::EventStack;

// Records the close writes the stack makes.
class RecordingHistory final : public tolvane::app::IDataController {
public:
    // One recorded closeHistory call; the defaulted == lets EXPECT_EQ compare whole vectors of
    // calls, including their order.
    struct Close {
        std::string id;
        EventCode code;
        std::string carName;
        bool operator==(const Close&) const = default;
    };

    // Reports success on every call, so the stack under test never sees a failed write.
    bool closeHistory(const std::string& id, EventCode code, const std::string& carName) override
    {
        closes.push_back({id, code, carName});
        return true;
    }
    // The other overrides record nothing and return empty, false or fixed values; these tests look
    // only at closes.
    std::string insertHistory() override { return {}; }
    bool updateHistory(const std::string&, const std::string&, const std::string&) override { return false; }
    std::vector<tolvane::app::TolvaneControlHistory> fetchHistories(const FetchArguments&) override { return {}; }
    bool saveContext() override { return true; }
    int countHistories() override { return 0; }
    std::vector<tolvane::app::TolvaneControlHistory> fetchAllHistories() override { return {}; }
    bool deleteHistory(const std::string&) override { return false; }
    bool deleteHistories(const std::string&) override { return false; }

    // Filled in call order, so a case fails if the stack writes the right codes in the wrong
    // order.
    std::vector<Close> closes;
};

TEST(EventStackTest, CodesKeepTheirOrderRawValuesAndPriorities)
{
    // The expected list below pairs each position with its raw string and priority, so it must
    // stay in the enum's order and have the same length.
    const auto& codes = foundation::allCases<EventCode>();
    ASSERT_EQ(codes.size(), 24u);
    const std::vector<std::pair<std::string, int>> expected = {
        {"N001", 6}, {"L001", 1}, {"L002", 2}, {"L003", 3}, {"E001", 5}, {"E002", 4}, {"E003", 5}, {"E004", 5},
        {"E005", 5}, {"E006", 4}, {"E007", 4}, {"E008", 4}, {"E009", 4}, {"E010", 5}, {"E011", 5}, {"E012", 5},
        {"E013", 5}, {"E014", 4}, {"E015", 5}, {"E016", 4}, {"E017", 4}, {"E018", 4}, {"E019", 4}, {"", 0}};
    // For each code, the enum value equals its index, rawValue gives the string, fromRaw maps the
    // string back, and the priority matches; the raw string is streamed so a failure names the
    // code.
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(static_cast<size_t>(codes[i]), i);
        EXPECT_EQ(tolvane::app::rawValue(codes[i]), expected[i].first);
        EXPECT_EQ(foundation::fromRaw<EventCode>(expected[i].first), codes[i]);
        EXPECT_EQ(EventStack::priority(codes[i]), expected[i].second) << expected[i].first;
    }
    // fromRaw is case-sensitive and rejects a code past the list, giving nullopt rather than some
    // default code.
    EXPECT_EQ(foundation::fromRaw<EventCode>("n001"), std::nullopt);
    EXPECT_EQ(foundation::fromRaw<EventCode>("E020"), std::nullopt);
}

TEST(EventStackTest, PushAndPopFollowThePrioritiesAndWriteTheTopOnEveryChange)
{
    enum class Operation { push, pop };
    // `written` holds the one code expected to reach the row, or nullopt when the operation writes
    // nothing.
    struct Case {
        std::string name;
        std::vector<EventCode> before;
        Operation operation;
        EventCode code;
        std::vector<EventCode> after;
        std::optional<EventCode> written;
    };
    using enum EventCode;
    // Worked rules: a push is dropped, with no write, when its priority is below the top's, as
    // L001 (1) under E003 (5) shows. A push of equal priority is accepted, as E010 (5) over E001
    // (5) shows. N001 (6) blocks everything below it. A code already on the stack moves to the top
    // instead of appearing twice. A pop that empties the stack writes None.
    const std::vector<Case> cases = {
        {"first push", {}, Operation::push, E001, {E001}, E001},
        {"lower priority is ignored", {E003}, Operation::push, L001, {E003}, std::nullopt},
        {"higher priority goes on top", {L001}, Operation::push, E003, {L001, E003}, E003},
        {"pop below the top rewrites the top", {L001, E003}, Operation::pop, L001, {E003}, E003},
        {"pop of the last writes no reason", {L001}, Operation::pop, L001, {}, None},
        {"equal priority is accepted", {E001}, Operation::push, E010, {E001, E010}, E010},
        {"nothing covers a normal end", {N001}, Operation::push, E005, {N001}, std::nullopt},
        {"normal end covers everything", {L001, E003}, Operation::push, N001, {L001, E003, N001}, N001},
        {"the top again is written again", {E003}, Operation::push, E003, {E003}, E003},
        {"a code moves to the top, never twice", {E006, E007}, Operation::push, E006, {E007, E006}, E006},
        {"pop of a code never pushed", {E003}, Operation::pop, E006, {E003}, std::nullopt},
        {"pop on an empty stack", {}, Operation::pop, L001, {}, std::nullopt},
    };
    // A fresh recorder and stack for each case keep writes from one case out of the next.
    for (const Case& c : cases) {
        RecordingHistory history;
        EventStack stack(history);
        // setStack presets the stack without writing, as the "pop of a code never pushed" case
        // shows by expecting no write at all.
        stack.setStack(c.before);
        if (c.operation == Operation::push)
            stack.push("ROW", c.code, "My car");
        else
            stack.pop("ROW", c.code, "My car");
        EXPECT_EQ(stack.stack(), c.after) << c.name;
        // At most one write is expected, with the row id and car name passed through unchanged.
        const auto expected = c.written ? std::vector<RecordingHistory::Close>{{"ROW", *c.written, "My car"}}
                                        : std::vector<RecordingHistory::Close>{};
        EXPECT_EQ(history.closes, expected) << c.name;
    }
}

// A run's row keeps the code of the end that ended it: what comes late of the run writes nothing,
// while the reasons of a run that goes on act as the stack says.
TEST(EventStackTest, ARowKeepsItsRunsEndWhateverComesLater)
{
    // nextRun ends the current run: the stack is cleared and later steps target a second row.
    enum class Operation { push, close, pop, nextRun };
    struct Step {
        Operation operation;
        EventCode code;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
        std::vector<std::pair<std::string, EventCode>> written;
    };
    using enum EventCode;
    using enum Operation;
    // Once close writes a row's end, any later close, push or pop on that row writes nothing, even
    // N001 over E010. Before that, pushes and pops write as the stack says, and a pop to empty
    // writes None. A close writes its own code over a pushed code of equal priority, as E003 after
    // E010 shows.
    const std::vector<Case> cases = {
        {"the lost link's stop after the end half-way", {{close, E003}, {close, E010}}, {{"ROW1", E003}}},
        {"the user leaving after the car's stop", {{close, E010}, {close, E003}}, {{"ROW1", E010}}},
        {"a second stop after a stop", {{close, E011}, {close, E010}}, {{"ROW1", E011}}},
        {"the close time-out's completion after a stop", {{close, E010}, {close, N001}}, {{"ROW1", E010}}},
        {"a stop after the activation's time-out", {{close, E004}, {close, E012}}, {{"ROW1", E004}}},
        {"the same end again", {{close, E003}, {close, E003}}, {{"ROW1", E003}}},
        {"an alert of the run dismissed after its end",
         {{push, E016}, {close, E010}, {pop, E016}},
         {{"ROW1", E016}, {"ROW1", E010}}},
        {"an alert and the background after the end",
         {{close, E003}, {push, E006}, {pop, E006}, {push, L001}, {pop, L001}},
         {{"ROW1", E003}}},
        {"an alert while the run goes on, then its stop",
         {{push, E016}, {pop, E016}, {close, E010}},
         {{"ROW1", E016}, {"ROW1", None}, {"ROW1", E010}}},
        {"the background while the run goes on, then its end",
         {{push, L001}, {pop, L001}, {close, E003}},
         {{"ROW1", L001}, {"ROW1", None}, {"ROW1", E003}}},
        {"a time-out in force, then the user's end", {{push, E010}, {close, E003}}, {{"ROW1", E010}, {"ROW1", E003}}},
        {"a completion withdrawn as the run goes on, then its stop",
         {{close, N001}, {pop, N001}, {close, E010}},
         {{"ROW1", N001}, {"ROW1", None}, {"ROW1", E010}}},
        {"the next run's row takes its own end",
         {{close, E003}, {nextRun, None}, {close, E010}},
         {{"ROW1", E003}, {"ROW2", E010}}},
    };
    // A fresh recorder and stack for each case; every case starts on ROW1.
    for (const Case& c : cases) {
        RecordingHistory history;
        EventStack stack(history);
        std::string row = "ROW1";
        for (const Step& step : c.steps) {
            switch (step.operation) {
            case push:
                stack.push(row, step.code, "My car");
                break;
            case close:
                stack.close(row, step.code, "My car");
                break;
            case pop:
                stack.pop(row, step.code, "My car");
                break;
            // The same stack object carries on, so this case shows that ROW1's close does not
            // block a close on ROW2.
            case nextRun:
                stack.setStack({});
                row = "ROW2";
                break;
            }
        }
        // The car name is added here because every step passes the same one.
        std::vector<RecordingHistory::Close> expected;
        for (const auto& [id, code] : c.written)
            expected.push_back({id, code, "My car"});
        EXPECT_EQ(history.closes, expected) << c.name;
    }
}

TEST(EventStackTest, TheRunsRowShowsTheTopReasonAndItsLatestCloseTime)
{
    // The temporary folder, and the store inside it, are removed when the test ends.
    QTemporaryDir folder;
    foundation::VirtualTime time;
    tolvane::app::DataController history(folder.path().toStdString(), time);
    EventStack stack(history);
    const std::string id = history.insertHistory();

    // With virtual time, the push of E003 writes the code and the current wall time; after 10
    // seconds, the lower-priority L001 push writes nothing, so the row still shows E003 closed 10
    // seconds before now.
    stack.push(id, EventCode::E003, "car");
    time.advance(10.0);
    stack.push(id, EventCode::L001, "car");
    auto row = history.fetchAllHistories().at(0);
    EXPECT_EQ(row.eventCode, "E003");
    EXPECT_EQ(row.closeDate, time.wallNow() - std::chrono::seconds(10));

    // Popping the only code writes an empty code and the current wall time; the empty car name is
    // passed through.
    stack.setStack({EventCode::L001});
    stack.pop(id, EventCode::L001, "");
    row = history.fetchAllHistories().at(0);
    EXPECT_EQ(row.eventCode, "");
    EXPECT_EQ(row.closeDate, time.wallNow());
}

} // namespace
