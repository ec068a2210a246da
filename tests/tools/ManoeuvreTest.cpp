/*
 * Drives the simulator's Manoeuvre through the phone's side of a run. operationReceived() takes
 * each message the phone sends and step() advances the car one tick; phase(), displayId(),
 * remainingDistance(), controlStateRequest() and endsSession() then show what the car reports.
 * Helpers build the phone's messages (a hold whose counter moves, a release, a button request) and
 * cars already started or let go after moving. A car moves only after a start, the offer of a
 * plan, the choice of that plan and a hold whose counter moves. The tests walk that order, and
 * each way off it.
 */
#include "vehicle-sim/Manoeuvre.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using tolvane::BtMekDspId;
using tolvane::BtSmpAct;
using tolvane::BtSmpBtn;
using vehiclesim::Manoeuvre;
using vehiclesim::ScenarioKind;

// The finger on the control; the phone echoes the car's counter, which moves from one held message
// to the next here.
tolvane::SmpOperation held()
{
    // The counter is static, so it keeps rising across every test in the run, including holds
    // built inside case tables before their loops run.
    static uint32_t counter = 0;
    return {.act = BtSmpAct::on, .x = 120, .y = 640, .smpcnt = ++counter};
}
// The finger lifted: the operation stays on, the touch point is gone.
tolvane::SmpOperation released() { return {.act = BtSmpAct::on}; }
// The phone's message with a request in its button, the finger off the control.
tolvane::SmpOperation request(BtSmpBtn button) { return {.act = BtSmpAct::on, .btn = button}; }

// A car the phone started and whose offered plan it chose.
Manoeuvre started(ScenarioKind kind, int distance, Manoeuvre::Timing timing = {}, tolvane::BtSmpSelMd plan = tolvane::BtSmpSelMd::parkplan0)
{
    // With the default timing, the start request and one step bring the offer. The longpress then
    // chooses it, with the plan carried in sel.
    Manoeuvre car(kind, distance, timing);
    car.operationReceived(request(BtSmpBtn::start));
    car.step();
    car.operationReceived({.act = BtSmpAct::on, .btn = BtSmpBtn::longpress, .sel = plan});
    return car;
}

TEST(ManoeuvreTest, CarMovesOnlyWhileTheControlIsHeldAndCompletesAtTheEnd)
{
    Manoeuvre car(ScenarioKind::parkIn, 3);
    // Stepping before any start leaves the car selecting with no plan offered.
    car.step();
    EXPECT_EQ(car.phase(), Manoeuvre::Phase::selecting);
    EXPECT_EQ(car.displayId(), BtMekDspId::def) << "no plan before the phone starts";

    car.operationReceived(request(BtSmpBtn::start));
    car.step();
    EXPECT_EQ(car.displayId(), BtMekDspId::sel_parkin_vertical);
    // The longpress chooses the offer, and the hold then moves the car one unit in the step, from
    // 3 to 2.
    car.operationReceived(request(BtSmpBtn::longpress));
    car.operationReceived(held());
    car.step();
    EXPECT_EQ(car.displayId(), BtMekDspId::controlling_inpark);
    EXPECT_EQ(car.remainingDistance(), 2);

    // A release stops the car without ending the manoeuvre: two steps leave the distance at 2.
    car.operationReceived(released());
    car.step();
    car.step();
    EXPECT_EQ(car.remainingDistance(), 2);
    EXPECT_EQ(car.phase(), Manoeuvre::Phase::operating);

    // A single hold goes on counting over both steps, from 2 to 1 to 0. The car then completes and
    // reports MEKDIST 0.
    car.operationReceived(held());
    car.step();
    car.step();
    EXPECT_EQ(car.phase(), Manoeuvre::Phase::completed);
    EXPECT_EQ(car.displayId(), BtMekDspId::parkin_comp);
    EXPECT_EQ(car.controlStateRequest().MEKDIST, 0);
}

// The frame carries the distance in one byte: a longer drive reports it full until it fits, so the
// phone's count never jumps up while the car moves.
TEST(ManoeuvreTest, ADriveLongerThanTheDistanceByteReportsTheByteFullUntilItFits)
{
    // Each step gets a fresh hold, so the counter moves and the car advances one unit per step.
    Manoeuvre car = started(ScenarioKind::parkIn, 300);
    std::map<int, int64_t> reportedAfterSteps;
    int64_t previous = car.controlStateRequest().MEKDIST;
    for (int step = 1; step <= 300; ++step) {
        car.operationReceived(held());
        car.step();
        const int64_t reported = car.controlStateRequest().MEKDIST;
        // The report never rises from one step to the next, counting from the capped value shown
        // before the first step.
        EXPECT_LE(reported, previous) << "after " << step << " held steps";
        previous = reported;
        reportedAfterSteps[step] = reported;
    }
    // From 300 the one-byte field is capped at 255. After 45 held steps 255 remain and 255 is
    // reported; after 46 the real 254 shows, and after 299 the last unit. The 300th step completes
    // the car.
    EXPECT_EQ(reportedAfterSteps[1], 255);
    EXPECT_EQ(reportedAfterSteps[45], 255);
    EXPECT_EQ(reportedAfterSteps[46], 254);
    EXPECT_EQ(reportedAfterSteps[299], 1);
    EXPECT_EQ(car.phase(), Manoeuvre::Phase::completed);
}

TEST(ManoeuvreTest, StartingWaitsOnThePlanAndAPointWithoutTheOperationOnIsNoHold)
{
    Manoeuvre car(ScenarioKind::parkIn, 3);
    // A start alone, even after a step, leaves the car selecting; only the choice moves it on.
    car.operationReceived({.act = BtSmpAct::on, .btn = BtSmpBtn::start});
    car.step();
    EXPECT_EQ(car.phase(), Manoeuvre::Phase::selecting);

    // The choice makes the car operating but not held, so the distance stays 3.
    car.operationReceived({.act = BtSmpAct::on, .btn = BtSmpBtn::longpress});
    car.step();
    EXPECT_EQ(car.phase(), Manoeuvre::Phase::operating);
    EXPECT_FALSE(car.isHeld());
    EXPECT_EQ(car.remainingDistance(), 3);

    // A touch point sent with the operation off is not a hold.
    car.operationReceived({.act = BtSmpAct::off, .x = 120, .y = 640});
    car.step();
    EXPECT_FALSE(car.isHeld());
    EXPECT_EQ(car.remainingDistance(), 3);
}

TEST(ManoeuvreTest, EachScenarioHasItsOwnScreens)
{
    const struct {
        ScenarioKind kind;
        BtMekDspId selecting, operating, completed;
        // Only a parked-in car ends the session itself, a second after completing.
        bool endsSession;
        tolvane::BtIdtBtRq startRequest;
    } cases[] = {
        {ScenarioKind::parkIn, BtMekDspId::sel_parkin_vertical, BtMekDspId::controlling_inpark, BtMekDspId::parkin_comp, true,
         tolvane::BtIdtBtRq::parkInOrFowaback},
        {ScenarioKind::parkOut, BtMekDspId::sel_parkout_vertical, BtMekDspId::controlling_outpark,
         BtMekDspId::parkout_comp, false, tolvane::BtIdtBtRq::parkOut},
        {ScenarioKind::forwardBackward, BtMekDspId::sel_forward_backward, BtMekDspId::controlling_fowaback,
         BtMekDspId::arrival, false, tolvane::BtIdtBtRq::parkInOrFowaback},
    };
    // The start shows each scenario's selecting screen at once, before any step, and the longpress
    // shows its operating screen. One held step then covers the single unit and completes the car.
    for (const auto& c : cases) {
        Manoeuvre car(c.kind, 1);
        // Park-in and forward-backward share one start request.
        EXPECT_EQ(car.startRequest(), c.startRequest);
        EXPECT_EQ(car.displayId(), BtMekDspId::def);
        car.operationReceived(request(BtSmpBtn::start));
        EXPECT_EQ(car.displayId(), c.selecting);
        car.step();
        car.operationReceived({.act = BtSmpAct::on, .btn = BtSmpBtn::longpress});
        EXPECT_EQ(car.displayId(), c.operating);
        car.operationReceived(held());
        car.step();
        EXPECT_EQ(car.displayId(), c.completed);
        // Nine steps after the completing one, the session still holds. The tenth ends it, and
        // only for a parked-in car.
        for (int step = 1; step < 10; ++step)
            car.step();
        EXPECT_FALSE(car.endsSession());
        car.step();
        EXPECT_EQ(car.endsSession(), c.endsSession);
        // Each scenario's name reads back as the same kind.
        EXPECT_EQ(vehiclesim::scenarioFromName(vehiclesim::scenarioName(c.kind)), c.kind);
    }
}

} // namespace

namespace {

using tolvane::BtSmpSelMd;

// What the phone sends once the user has asked to interrupt: its own display id pinned to the
// background halt and the touch point cleared.
tolvane::SmpOperation interrupt() { return {.act = BtSmpAct::on, .disp = BtMekDspId::halt_background}; }

// A car that has started, moved a step and been let go.
Manoeuvre letGoAfterMoving(ScenarioKind kind, BtSmpSelMd plan = BtSmpSelMd::parkplan2, Manoeuvre::Timing timing = {})
{
    // The car starts at distance 5, and one held step leaves 4. The release is received, but no
    // step follows it.
    Manoeuvre car = started(kind, 5, timing, plan);
    car.operationReceived(held());
    car.step();
    car.operationReceived(released());
    return car;
}

TEST(ManoeuvreTest, LetGoAfterMovingTheCarReportsTheOperationAsDisrupted)
{
    const struct {
        ScenarioKind kind;
        BtMekDspId disrupted;
    } cases[] = {
        {ScenarioKind::parkIn, BtMekDspId::controlling_inpark_operation_disruption},
        {ScenarioKind::parkOut, BtMekDspId::controlling_outpark_operation_disruption},
        {ScenarioKind::forwardBackward, BtMekDspId::controlling_fowaback_operation_disruption},
    };
    for (const auto& c : cases) {
        Manoeuvre car = letGoAfterMoving(c.kind);
        // The disrupted screen shows as soon as the release is received, and a new hold leaves it
        // at once, without a step.
        EXPECT_EQ(car.displayId(), c.disrupted);
        car.operationReceived(held());
        EXPECT_NE(car.displayId(), c.disrupted) << "held again, it operates";
    }
}

TEST(ManoeuvreTest, TheChosenPlanSetsTheMovingDirection)
{
    const struct {
        ScenarioKind kind;
        BtSmpSelMd plan;
        int64_t leftRight, forwardBackward;
    } cases[] = {
        {ScenarioKind::forwardBackward, BtSmpSelMd::parkplan2, 0, 1},
        {ScenarioKind::forwardBackward, BtSmpSelMd::parkplan5, 0, 2},
        {ScenarioKind::parkOut, BtSmpSelMd::parkplan1, 1, 1},
        {ScenarioKind::parkOut, BtSmpSelMd::parkplan3, 2, 1},
        {ScenarioKind::parkOut, BtSmpSelMd::parkplan6, 2, 2},
        // Parking in, the plan is the space, not a direction.
        {ScenarioKind::parkIn, BtSmpSelMd::parkplan5, 0, 1},
    };
    // The directions are read from the control state right after the choice, before any movement.
    for (const auto& c : cases) {
        const Manoeuvre car = started(c.kind, 40, {}, c.plan);
        EXPECT_EQ(car.controlStateRequest().MEKLR, c.leftRight) << vehiclesim::scenarioName(c.kind);
        EXPECT_EQ(car.controlStateRequest().MEKFB, c.forwardBackward) << vehiclesim::scenarioName(c.kind);
    }
}

TEST(ManoeuvreTest, TheDirectionSwitchTurnsADisruptedForwardBackwardCarOnce)
{
    Manoeuvre car = letGoAfterMoving(ScenarioKind::forwardBackward);
    ASSERT_EQ(car.remainingDistance(), 4);
    // Three messages with the switch turn the car only once, so MEKFB goes from 1 to 2 and not
    // back.
    for (int frame = 0; frame < 3; ++frame)
        car.operationReceived(request(BtSmpBtn::directionChange));
    EXPECT_EQ(car.controlStateRequest().MEKFB, 2) << "the switch turns the car backward, once";
    EXPECT_EQ(car.remainingDistance(), 5) << "the new direction's distance starts again";
    EXPECT_EQ(car.displayId(), BtMekDspId::controlling_fowaback);

    Manoeuvre parking = letGoAfterMoving(ScenarioKind::parkIn);
    // For a parked-in car, operationReceived() gives back a text, and MEKFB stays at 1.
    EXPECT_TRUE(parking.operationReceived(request(BtSmpBtn::directionChange)));
    EXPECT_EQ(parking.controlStateRequest().MEKFB, 1) << "a parking car does not switch";
}

TEST(ManoeuvreTest, AnInterruptedCarAsksToResumeAndFollowsTheAnswer)
{
    const struct {
        const char* answer;
        BtSmpBtn button;
        BtMekDspId display;
    } cases[] = {
        {"resume", BtSmpBtn::restart, BtMekDspId::controlling_outpark_operation_disruption},
        {"end half-way", BtSmpBtn::endHalfway, BtMekDspId::arrival},
        {"end", BtSmpBtn::end, BtMekDspId::stop_user_self},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Manoeuvre car = letGoAfterMoving(ScenarioKind::parkOut);
        // The interrupt pins the phone's display to the background halt. The car then answers a
        // hold with the resume screen and does not move, so 4 units remain.
        car.operationReceived(interrupt());
        car.operationReceived(held());
        car.step();
        EXPECT_EQ(car.displayId(), BtMekDspId::resume);
        EXPECT_EQ(car.remainingDistance(), 4) << "an interrupted car stands";

        // Each answer comes in two messages before the screen is checked. Resume without a hold
        // shows the disrupted screen again; end half-way shows arrival; end shows the user's own
        // stop.
        car.operationReceived(request(c.button));
        car.operationReceived(request(c.button));
        EXPECT_EQ(car.displayId(), c.display);
    }
}

TEST(ManoeuvreTest, TheResumedCarMovesWhenHeldAndIsNotInterruptedAgainByTheSamePinnedDisplay)
{
    Manoeuvre car = letGoAfterMoving(ScenarioKind::parkIn);
    car.operationReceived(interrupt());
    // The restart and the hold after it still carry the pinned background halt. The car resumes,
    // moves from 4 to 3 and stays operating, instead of taking the pin as a new interrupt.
    car.operationReceived({.act = BtSmpAct::on, .btn = BtSmpBtn::restart, .disp = BtMekDspId::halt_background});
    car.operationReceived({.act = BtSmpAct::on, .x = 120, .y = 640, .disp = BtMekDspId::halt_background});
    car.step();
    EXPECT_EQ(car.phase(), Manoeuvre::Phase::operating);
    EXPECT_EQ(car.remainingDistance(), 3);
}

TEST(ManoeuvreTest, TheEndRequestStopsTheCarAtAnyTimeBeforeTheEnd)
{
    // Built with the default distance and never started, the car takes the end request at once.
    Manoeuvre selecting(ScenarioKind::parkIn);
    selecting.operationReceived(request(BtSmpBtn::end));
    EXPECT_EQ(selecting.displayId(), BtMekDspId::stop_user_self);

    // Distance 1 and one held step complete the park-in before the end request arrives.
    Manoeuvre parked = started(ScenarioKind::parkIn, 1);
    parked.operationReceived(held());
    parked.step();
    parked.operationReceived(request(BtSmpBtn::end));
    EXPECT_EQ(parked.displayId(), BtMekDspId::parkin_comp) << "a parked car stays parked";

    // On the screen that asks the user to get in, the power button still ends the run.
    Manoeuvre endedHalfway = letGoAfterMoving(ScenarioKind::parkIn);
    // End half-way leaves the car on arrival, where end can still stop it.
    endedHalfway.operationReceived(request(BtSmpBtn::endHalfway));
    ASSERT_EQ(endedHalfway.displayId(), BtMekDspId::arrival);
    endedHalfway.operationReceived(request(BtSmpBtn::end));
    EXPECT_EQ(endedHalfway.displayId(), BtMekDspId::stop_user_self);
}

TEST(ManoeuvreTest, AStartedCarSensesForItsTimeBeforeOfferingThePlan)
{
    Manoeuvre car(ScenarioKind::parkIn, 5, {.sensingSteps = 3, .sessionEndSteps = 10, .controlTimeoutSteps = std::nullopt});
    car.step();
    EXPECT_EQ(car.displayId(), BtMekDspId::def) << "no sensing and no plan before the phone asks to start";
    car.operationReceived(request(BtSmpBtn::start));
    // Sensing takes three steps. The start is sent again after each of the first two and the car
    // stays on halt_btrestart, so a repeated start does not restart the count. The third step
    // offers the plan.
    for (int step = 0; step < 2; ++step) {
        car.step();
        car.operationReceived(request(BtSmpBtn::start));
        EXPECT_EQ(car.displayId(), BtMekDspId::halt_btrestart);
    }
    car.step();
    EXPECT_EQ(car.displayId(), BtMekDspId::sel_parkin_vertical);

    Manoeuvre abandoned(ScenarioKind::parkIn, 5, {.sensingSteps = 300, .sessionEndSteps = 10, .controlTimeoutSteps = std::nullopt});
    abandoned.operationReceived(request(BtSmpBtn::start));
    // A message with the operation off during sensing drops the car back to def. The choice and
    // the off touch point that follow are ignored until the next start, which senses again.
    abandoned.operationReceived({.act = BtSmpAct::off});
    EXPECT_EQ(abandoned.displayId(), BtMekDspId::def) << "the phone's neutral message ends the sensing; no plan until a new start";
    abandoned.operationReceived({.act = BtSmpAct::off, .btn = BtSmpBtn::longpress, .sel = tolvane::BtSmpSelMd::parkplan2});
    abandoned.operationReceived({.act = BtSmpAct::off, .x = 120, .y = 640});
    abandoned.step();
    EXPECT_EQ(abandoned.phase(), Manoeuvre::Phase::selecting) << "nothing moves the car before a new start";
    EXPECT_EQ(abandoned.remainingDistance(), 5);
    abandoned.operationReceived(request(BtSmpBtn::start));
    EXPECT_EQ(abandoned.displayId(), BtMekDspId::halt_btrestart) << "a new start senses again";
}

TEST(ManoeuvreTest, ACarLetGoForItsControlTimeOutStops)
{
    // The control timeout is 3 steps. Two released steps pass, then a held step moves the car and
    // clears the count, then two more released steps keep it operating. The third released step
    // since the hold stops it.
    Manoeuvre car = letGoAfterMoving(ScenarioKind::parkIn, BtSmpSelMd::parkplan2, {.controlTimeoutSteps = 3});
    car.step();
    car.step();
    car.operationReceived(held());
    car.step();
    car.operationReceived(released());
    car.step();
    car.step();
    EXPECT_EQ(car.phase(), Manoeuvre::Phase::operating) << "holding starts the count again";
    car.step();
    EXPECT_EQ(car.displayId(), BtMekDspId::stop_timeout_control);
    // Twenty steps after the timeout stop, the car still has not asked to end the session.
    for (int step = 0; step < 20; ++step)
        car.step();
    EXPECT_FALSE(car.endsSession()) << "the user gets in and finishes by hand on the open link";
}

TEST(ManoeuvreTest, AParkedInOrTurnedOffCarKeepsTheSessionForItsTime)
{
    const struct {
        const char* road;
        tolvane::SmpOperation ending;
    } roads[] = {{"parked in", held()}, {"turned off", request(BtSmpBtn::end)}};
    for (const auto& road : roads) {
        for (const std::optional<int> sessionEndSteps : {std::optional<int>(150), std::optional<int>()}) {
            SCOPED_TRACE(road.road);
            Manoeuvre car = started(ScenarioKind::parkIn, 1, {.sensingSteps = 0, .sessionEndSteps = sessionEndSteps, .controlTimeoutSteps = std::nullopt});
            car.operationReceived(road.ending);
            // Stepping only when the car is not yet over makes both roads count steps from the
            // moment it is over. After 149 steps the session is still open. The 150th ends it when
            // sessionEndSteps is set, and does nothing when it is empty.
            if (!car.isOver())
                car.step();
            ASSERT_TRUE(car.isOver());
            for (int step = 1; step < 150; ++step)
                car.step();
            EXPECT_FALSE(car.endsSession());
            car.step();
            EXPECT_EQ(car.endsSession(), sessionEndSteps.has_value());
        }
    }
}

} // namespace

namespace {

// Each way a manoeuvre ends: the car stays where it ended, whatever the phone's messages of that run
// say, until the phone switches its operation off and starts anew.
TEST(ManoeuvreTest, AnEndedManoeuvreStaysWhereItEndedUntilThePhoneStartsAnew)
{
    const struct {
        const char* road;
        ScenarioKind kind;
        // From a car let go after moving.
        std::vector<tolvane::SmpOperation> ending;
        BtMekDspId ended;
        BtMekDspId selecting;
    } roads[] = {
        {"forward-backward at its end point", ScenarioKind::forwardBackward, {held(), held(), held(), held()}, BtMekDspId::arrival,
         BtMekDspId::sel_forward_backward},
        {"ended half-way", ScenarioKind::forwardBackward, {request(BtSmpBtn::endHalfway)}, BtMekDspId::arrival,
         BtMekDspId::sel_forward_backward},
        {"turned off", ScenarioKind::parkIn, {request(BtSmpBtn::end)}, BtMekDspId::stop_user_self, BtMekDspId::sel_parkin_vertical},
        {"parked out", ScenarioKind::parkOut, {held(), held(), held(), held()}, BtMekDspId::parkout_comp,
         BtMekDspId::sel_parkout_vertical},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        // Each ending message is followed by a step. From a car with 4 units left, four holds
        // reach the end point.
        Manoeuvre car = letGoAfterMoving(road.kind);
        for (const auto& operation : road.ending) {
            car.operationReceived(operation);
            car.step();
        }
        ASSERT_EQ(car.displayId(), road.ended);

        // The start in this list comes before the off message and does not restart the car; only
        // the start after the off is taken.
        for (const auto& operation : {held(), request(BtSmpBtn::longpress), request(BtSmpBtn::start), released(),
                                      tolvane::SmpOperation{.act = BtSmpAct::off}}) {
            car.operationReceived(operation);
            car.step();
            EXPECT_EQ(car.displayId(), road.ended) << "the phone's run is over, the car stays";
        }

        // The new start restores the full distance of 5 and shows the scenario's selecting screen
        // without a step.
        car.operationReceived(request(BtSmpBtn::start));
        EXPECT_EQ(car.displayId(), road.selecting) << "a new start finds the car ready";
        EXPECT_EQ(car.remainingDistance(), 5);
        // The usual step, choice and hold then move the car from 5 to 4.
        car.step();
        car.operationReceived(request(BtSmpBtn::longpress));
        car.operationReceived(held());
        car.step();
        EXPECT_EQ(car.remainingDistance(), 4) << "and it moves when held";
    }
}

} // namespace

namespace {

using tolvane::SmpOperation;

// The messages of a client that is no phone of this link's run: the same held message over and
// over, its counter fixed, as a client on the socket sent it.
SmpOperation frozenHold(BtSmpBtn button)
{
    // The touch point, button, pinned display and counter are all fixed, so these messages never
    // differ from one to the next.
    return {.act = BtSmpAct::on, .x = 901, .y = 803, .btn = button, .disp = BtMekDspId::controlling_inpark, .smpcnt = 91};
}

// The car sets off only within a manoeuvre the phone started: its start, the car's offer in answer,
// the phone's choice of that plan, then a hold whose counter moves.
TEST(ManoeuvreTest, OnlyAHoldWithItsCounterMovingAfterAStartAndAChosenOfferMovesTheCar)
{
    const struct {
        const char* road;
        std::vector<SmpOperation> beforeTheHold;
        // The held messages' button, and whether their counter goes on as the car's does.
        BtSmpBtn holdButton;
        bool counterMoves;
        bool moves;
    } roads[] = {
        {"a held message over and over", {}, BtSmpBtn::def, false, false},
        {"the plan chosen in the held message, over and over", {}, BtSmpBtn::longpress, false, false},
        {"the plan chosen with the start, before any offer", {{.act = BtSmpAct::on, .btn = BtSmpBtn::longpress, .smpcnt = 1}}, BtSmpBtn::def, true, false},
        {"a start and no choice", {{.act = BtSmpAct::on, .btn = BtSmpBtn::start, .smpcnt = 1}}, BtSmpBtn::def, true, false},
        {"a choice with no start", {{.btn = BtSmpBtn::longpress, .smpcnt = 1}}, BtSmpBtn::def, true, false},
        {"a start, the offer chosen, the counter fixed throughout",
         {{.act = BtSmpAct::on, .btn = BtSmpBtn::start, .smpcnt = 91}, {.act = BtSmpAct::on, .btn = BtSmpBtn::longpress, .smpcnt = 91}}, BtSmpBtn::def, false, false},
        {"a start, the offer chosen, its counter moving",
         {{.act = BtSmpAct::on, .btn = BtSmpBtn::start, .smpcnt = 1}, {.act = BtSmpAct::on, .btn = BtSmpBtn::longpress, .smpcnt = 2}}, BtSmpBtn::def, true, true},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        // Each road starts a fresh car with 25 units, so any movement shows as less than 25 left.
        // In the fixed-counter road, the start, the choice and every hold carry 91, so the car
        // never sees its counter move.
        Manoeuvre car(ScenarioKind::parkIn, 25);
        for (const SmpOperation& operation : road.beforeTheHold) {
            car.operationReceived(operation);
            car.step();
        }
        // There are twenty holds, with the counter rising every second message when it moves (10,
        // 10, 11, 11, ...), and a step after each pair. That gives ten steps, so a car that moves
        // goes from 25 to 15.
        for (uint32_t message = 0; message < 20; ++message) {
            SmpOperation hold = frozenHold(road.holdButton);
            if (road.counterMoves)
                hold.smpcnt = 10 + message / 2;
            const std::optional<std::string> said = car.operationReceived(hold);
            // A car that must stay still gives back no text for any of the holds.
            EXPECT_FALSE(said && !road.moves) << *said;
            if (message % 2 == 1)
                car.step();
        }
        EXPECT_EQ(car.remainingDistance(), road.moves ? 15 : 25);
    }
}

} // namespace
