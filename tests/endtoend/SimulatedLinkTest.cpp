/*
 * Runs the phone's link against the simulated unit over PhoneCodec, which records the frames it
 * sent, the records it read, the abnormal texts its decoders logged and the last display id. The
 * cases cover the 50 ms frame rhythm, faults injected by the unit, a burst of garbage, how an end
 * request and a hang-up act on the car's session, a link lost at the end point, and the
 * application's terminate path. Each fixture registers its codec in the default container before
 * `openLink()`, and each test calls `connect()` before it drives operations through
 * `coding->setOperation`.
 */
#include "PhoneCodec.h"
#include "SimulatedLink.h"
#include "application/Class/Model/Terminal/LinkTestBench.h"

#include "Class/SharedObject/AppEventHandler.h"
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"
#include "vehicle-sim/Interruption.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using endtoend::PhoneCodec;
using vehiclesim::Fault;

// The link over the stand-in codec, which keeps every frame it sent and every record it read.
class SimulatedLinkTest : public endtoend::SimulatedLink {
protected:
    SimulatedLinkTest()
    {
        // This has to come before `openLink()` on the next line, because the link resolves the
        // codec while it opens. Returning the one shared instance lets the test read the same
        // codec the link writes through.
        di::Container::defaultContainer().registerService<tolvane::IDataCodingModel>([this](di::Resolver&) {
            return coding;
        });
        openLink();
    }

    std::shared_ptr<PhoneCodec> coding = std::make_shared<PhoneCodec>();
};

TEST_F(SimulatedLinkTest, UnitReceivesTheEncodedFramesEveryFiftyMilliseconds)
{
    connect();
    time.advance(1.0);
    const auto received = unit->received();
    const auto sent = coding->sent();
    // One second at 50 ms is 20 frames; requiring 19 leaves room for the first tick after
    // connecting.
    ASSERT_GE(received.size(), 19u);
    // Index i of both vectors refers to the same frame. A frame sent late in the last tick may not
    // have arrived yet, so `sent` may be longer.
    ASSERT_GE(sent.size(), received.size());
    for (size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].frame, sent[i]) << i;
        ASSERT_TRUE(received[i].operation.has_value());
        EXPECT_TRUE(received[i].operation->checksumValid);
        if (i > 0) {
            // Virtual time is exact, so a gap of 0.05 s is checked to 1e-6.
            EXPECT_NEAR(received[i].time - received[i - 1].time, 0.05, 1e-6);
        }
    }
}

struct FaultCase {
    const char* name;
    Fault fault;
    // When the text is empty, `*c.abnormalSeen` is false and the log check is skipped.
    const char* abnormalSeen; // a text the phone's decoders log, or empty
};

class SimulatedFaultTest : public SimulatedLinkTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SimulatedFaultTest, FaultNeitherBreaksTheLinkNorGrowsItsBuffers)
{
    const FaultCase& c = GetParam();
    connect();
    unit->setFault(c.fault, true);
    // 60 ticks of 0.05 s is 3 s under the fault. On every tick the pending write data must stay
    // within two of the last frame's size, so a stalled peer cannot pile frames up.
    for (int i = 0; i < 60; ++i) {
        time.advance(0.05);
        ASSERT_LE(store->terminal()->writeData().size(), 2 * coding->sent().back().size());
    }
    EXPECT_TRUE(store->isConnected());
    unit->clearFaults();
    // Counted after the faults are cleared, so the growth over the next second shows the reading
    // went back to normal.
    const int recordsBefore = coding->records();
    time.advance(1.0);
    EXPECT_GT(coding->records(), recordsBefore);
    if (*c.abnormalSeen) {
        const auto abnormal = coding->abnormal();
        EXPECT_NE(std::find(abnormal.begin(), abnormal.end(), c.abnormalSeen), abnormal.end());
    }
}

// Only BadChecksum names a log text. The other five faults are checked only for a live link,
// bounded buffers and records that resume.
INSTANTIATE_TEST_SUITE_P(Table, SimulatedFaultTest,
                         ::testing::Values(FaultCase{"BadChecksum", Fault::badChecksum, "Received MEKSUM is invalid."},
                                           FaultCase{"FrozenCounter", Fault::frozenCounter, ""},
                                           FaultCase{"JumpingCounter", Fault::jumpingCounter, ""},
                                           FaultCase{"Silence", Fault::silence, ""},
                                           FaultCase{"Abnormality", Fault::abnormality, ""},
                                           FaultCase{"Stall", Fault::stall, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedLinkTest, GarbageBurstIsLoggedAndDroppedAndTheMessagesAfterItAreRead)
{
    connect();
    // 5000 bytes of garbage. A single 50 ms tick is enough for the decoder to log it, and the
    // following 0.5 s must still yield new records.
    unit->sendGarbage(5000);
    time.advance(0.05);
    EXPECT_FALSE(coding->abnormal().empty());
    const int recordsBefore = coding->records();
    time.advance(0.5);
    EXPECT_GT(coding->records(), recordsBefore);
    EXPECT_TRUE(store->isConnected());
}

// The unit answers the phone's requests as the car does: the user's end request ends a halt too,
// and once that phone has finished and gone the next one finds the car ready for the manoeuvre again.
TEST_F(SimulatedLinkTest, TheEndRequestEndsAHaltAndTheTurnedOffCarIsReadyForTheNextPhone)
{
    using tolvane::BtMekDspId;
    connect();
    // The long press runs the manoeuvre, so the halt that follows interrupts a car that is moving.
    coding->setOperation({.act = tolvane::BtSmpAct::on, .btn = tolvane::BtSmpBtn::longpress});
    time.advance(0.5);
    unit->interrupt(*vehiclesim::interruptionFor(vehiclesim::InterruptionKind::halt, "OBSTACLE"));
    time.advance(0.5);
    ASSERT_EQ(coding->lastDisplayId(), BtMekDspId::halt_obstacle);

    coding->setOperation({.act = tolvane::BtSmpAct::on, .btn = tolvane::BtSmpBtn::end});
    time.advance(0.5);
    EXPECT_EQ(coding->lastDisplayId(), BtMekDspId::stop_user_self) << "the end request stops the halted car";
    // The phone's finish, then its hang-up.
    coding->setOperation({});
    time.advance(0.2);
    store->closeTerminal();
    time.advance(0.5);
    ASSERT_FALSE(unit->isConnected());

    // The same car and open pattern as `connect()`, but with no new car record, because the store
    // still holds it.
    store->open("VIN0001", tolvane::app::TerminalStore::ConnectionOpenPattern::first, 0);
    time.advance(0.5);
    ASSERT_TRUE(unit->isConnected());
    coding->setOperation({.act = tolvane::BtSmpAct::on, .btn = tolvane::BtSmpBtn::start});
    time.advance(0.5);
    // Pressing start on the new session gets the car's plan screen again instead of the stop
    // display.
    EXPECT_EQ(coding->lastDisplayId(), BtMekDspId::sel_parkin_vertical) << "the car offers its plan again once started";
}

// A car's unit keeps its state across a lost link until its session ends: a link that comes back
// after the car reached its end point finds it there, and holding moves nothing. The phone's own
// hang-up ends the session, and the next phone finds the car ready again.
class LinkLostAtTheEndPointTest : public SimulatedLinkTest, public ::testing::WithParamInterface<endtoend::LinkLoss> {};

TEST_P(LinkLostAtTheEndPointTest, TheLinkThatComesBackFindsTheCarWhereItEnded)
{
    using tolvane::BtMekDspId;
    using tolvane::BtSmpAct;
    // The scenario is chosen before connecting, so the unit already runs forward/backward when the
    // first frame arrives.
    unit->startScenario(vehiclesim::ScenarioKind::forwardBackward);
    connect();
    // The steps are start, then a long press choosing parkplan2, then a touch at (120, 640) held
    // for 5 s. The case expects this to leave the car on the arrival display.
    coding->setOperation({.act = BtSmpAct::on, .btn = tolvane::BtSmpBtn::start});
    time.advance(0.2);
    coding->setOperation({.act = BtSmpAct::on, .btn = tolvane::BtSmpBtn::longpress, .sel = tolvane::BtSmpSelMd::parkplan2});
    time.advance(0.2);
    coding->setOperation({.act = BtSmpAct::on, .x = 120, .y = 640});
    time.advance(5.0);
    ASSERT_EQ(coding->lastDisplayId(), BtMekDspId::arrival);
    // `on` with no touch lets go of the hold before the link is lost.
    coding->setOperation({.act = BtSmpAct::on});
    time.advance(0.2);

    GetParam().loseAndRelink(*unit, time, directory());
    ASSERT_TRUE(unit->isConnected()) << "the phone linked again";
    // The same touch held again for 2 s must leave the display on arrival and the phase completed.
    coding->setOperation({.act = BtSmpAct::on, .x = 120, .y = 640});
    time.advance(2.0);
    EXPECT_EQ(coding->lastDisplayId(), BtMekDspId::arrival);
    EXPECT_EQ(unit->manoeuvre().phase(), vehiclesim::Manoeuvre::Phase::completed);

    coding->setOperation({.act = BtSmpAct::off});
    time.advance(0.2);
    store->closeTerminal();
    time.advance(0.5);
    store->open("VIN0001", tolvane::app::TerminalStore::ConnectionOpenPattern::first, 0);
    time.advance(0.5);
    ASSERT_TRUE(unit->isConnected());
    coding->setOperation({.act = BtSmpAct::on, .btn = tolvane::BtSmpBtn::start});
    time.advance(0.5);
    // The car offers the forward/backward choice again instead of arrival, which shows that the
    // end-point state ended with that session.
    EXPECT_EQ(coding->lastDisplayId(), BtMekDspId::sel_forward_backward) << "the phone's hang-up ended the session";
}

INSTANTIATE_TEST_SUITE_P(EachWay, LinkLostAtTheEndPointTest, ::testing::ValuesIn(endtoend::linkLosses()),
                         [](const ::testing::TestParamInfo<endtoend::LinkLoss>& info) { return std::string(info.param.name); });

// The application's terminate body against the unit. The shared delegate is made first: building it
// registers the framework's services, which the fixture's codec and the fake then replace.
class SimulatedTerminateTest : public SimulatedLinkTest {
protected:
    // Built in the initializer list, so the delegate's own registrations happen before the
    // constructor body replaces them.
    SimulatedTerminateTest() : appDelegate(tolvane::app::AppEventHandler::eventHandlerDelegate())
    {
        auto& container = di::Container::defaultContainer();
        container.registerService<tolvane::IDataCodingModel>([this](di::Resolver&) { return coding; });
        container.registerService<tolvane::ISdkModel>([this](di::Resolver&) { return sdk; });
    }

    std::shared_ptr<tolvane::app::TolvaneIntegrationAppAppDelegate> appDelegate;
    // Counts the finish requests it gets, which the test reads right after terminate.
    std::shared_ptr<link_testing::FakeSdkModel> sdk = std::make_shared<link_testing::FakeSdkModel>();
};

TEST_F(SimulatedTerminateTest, TerminatingWithALiveLinkSendsEightFinalMessagesFiftyMillisecondsApartThenCloses)
{
    connect();
    time.advance(0.51);
    // The frames received up to now are taken as the baseline, so only those sent by terminate are
    // counted.
    const size_t before = unit->received().size();
    const foundation::Seconds start = time.now();

    // The finish request is counted at once, before any time passes, so the test expects terminate
    // to make it synchronously.
    appDelegate->applicationWillTerminate();
    EXPECT_EQ(sdk->finishRequests, 1);
    time.advance(1.0);

    const auto received = unit->received();
    // Terminate must send exactly eight frames. The first goes out within 10 ms of the call, and
    // the next ones are 50 ms apart, within 2 ms.
    ASSERT_EQ(received.size() - before, 8u);
    EXPECT_LT(received[before].time - start, 0.01);
    for (size_t i = before + 1; i < received.size(); ++i)
        EXPECT_NEAR(received[i].time - received[i - 1].time, 0.05, 0.002) << i;
    EXPECT_FALSE(store->isConnected());
    EXPECT_FALSE(unit->isConnected());
    // After closing, the store must keep no target terminal, so nothing opens again on its own.
    EXPECT_FALSE(store->targetTerminalUdid());
}

} // namespace
