/*
 * Tests the detection service against eleven fake detectors that each append "name.call" to one
 * shared list, so a test can read which detectors the service started, stopped, paused or asked to
 * judge, and in what order. The public flags on each fake set the interrupted, paused and checksum
 * answers the service queries, and its last* fields keep the arguments of its latest detect call.
 * The judging tests push records through detectCommunication and check the chain's order, where it
 * stops, and which stored or given records reach each detector. A second fixture wires in the real
 * detectors from DetectorRig to check causes and timing end to end.
 */
#include "DetectAbnormal/DetectorRig.h"
#include "Internal/Model/DetectService.h"
#include "Internal/Model/SdkStateData.h"
#include "Internal/Model/SendingData.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace tolvane;
using Calls = std::vector<std::string>;

// Stands in for any of the eleven detectors and records what it was asked, in one shared list.
class FakeDetector final : public IDetectBluetooth,
                           public IDetectCommunicationVerification,
                           public IDetectCommunicationRequest,
                           public IDetectCheckSum,
                           public IDetectClearSonerCounterFixing,
                           public IDetectDcuCsrError,
                           public IDetectDcuIdtError,
                           public IDetectIdtdspError,
                           public IDetectMekdspError,
                           public IDetectLatch,
                           public IDetectDeadlock {
public:
    // calls_ is a reference to a list the fixture owns, so that list must outlive every fake.
    FakeDetector(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}

    void startDetect() override { record("start"); }
    void startDetectForStops() override { record("startForStops"); }
    void stopDetect() override { record("stop"); }
    // These three answers come straight from the public flags below, which tests set to steer the
    // service.
    bool isInterrupt() const override { return interrupted; }
    bool isPause() const override { return paused; }
    bool doChecksum() const override { return checking; }
    void detect() override { record("detect"); }
    void switchPause(bool pause) override { record(pause ? "pause" : "resume"); }
    void reset() override { record("reset"); }

    // Each detect overload matches one detector interface's signature and stores its arguments in
    // the last* fields, so a test can see what the service passed to that detector.
    void detect(const std::optional<MekVerification>& verification) override
    {
        lastVerification = verification;
        record("detect");
    }
    void detect(const std::optional<MekCsrReq>& req) override
    {
        lastReq = req;
        record("detect");
    }
    // This overload takes a plain verification and request, which are stored here as engaged
    // optionals.
    void detect(const MekVerification& verification, const MekCsrReq& req, const std::optional<MekAbnormal>& abnormal) override
    {
        lastVerification = verification;
        lastReq = req;
        lastAbnormal = abnormal;
        record("detect");
    }
    void detect(const std::optional<MekVerification>& verification, const MekCsrReq& req) override
    {
        lastVerification = verification;
        lastReq = req;
        record("detect");
    }
    void detect(const std::optional<MekCsrReq>& req, const std::optional<MekCsrReq>& prevReq) override
    {
        lastReq = req;
        lastPrevReq = prevReq;
        record("detect");
    }
    void detect(const std::optional<MekCsrReq>& req, const std::optional<MekCsrReq>& prevReq,
                std::optional<foundation::Seconds> lastOperationTime) override
    {
        lastReq = req;
        lastPrevReq = prevReq;
        this->lastOperationTime = lastOperationTime;
        record("detect");
    }

    bool interrupted = false;
    bool paused = false;
    bool checking = false;
    std::optional<MekVerification> lastVerification;
    std::optional<MekCsrReq> lastReq;
    std::optional<MekCsrReq> lastPrevReq;
    std::optional<MekAbnormal> lastAbnormal;
    std::optional<foundation::Seconds> lastOperationTime;

private:
    // Entries look like "latch.detect", so one list shows the order across all fakes.
    void record(const char* call) { calls_.push_back(name_ + "." + call); }

    std::string name_;
    Calls& calls_;
};

// The map keys are the same names used in the recorded entries, and the fixture's fake() looks
// fakes up by them.
std::map<std::string, std::shared_ptr<FakeDetector>> makeFakes(Calls& calls)
{
    std::map<std::string, std::shared_ptr<FakeDetector>> fakes;
    for (const char* name : {"bluetooth", "verificationWatchdog", "requestWatchdog", "checkSum", "counterFixing", "dcuCsr",
                             "dcuIdt", "idtdsp", "mekdsp", "latch", "deadlock"})
        fakes[name] = std::make_shared<FakeDetector>(name, calls);
    return fakes;
}

class DetectServiceTest : public testing::Test {
protected:
    // std::map::at throws std::out_of_range on a name that is not in the map, so a mistyped name
    // fails the test instead of creating an empty entry.
    FakeDetector& fake(const std::string& name) { return *fakes.at(name); }

    // Runs one received record through the chain and returns the calls it made.
    Calls judge(const std::optional<MekVerification>& verification, const std::optional<MekCsrReq>& req,
                const std::optional<MekAbnormal>& abnormal = std::nullopt)
    {
        // Clearing first means the result holds only the calls made by this one record.
        calls.clear();
        service.detectCommunication(verification, req, abnormal);
        return calls;
    }

    foundation::VirtualTime time;
    Calls calls;
    // calls is declared before fakes, so it is already constructed when makeFakes binds each fake
    // to it; swapping these declarations would leave the fakes holding a reference to an
    // unconstructed list.
    std::map<std::string, std::shared_ptr<FakeDetector>> fakes = makeFakes(calls);
    std::shared_ptr<SdkStateData> sdkState = std::make_shared<SdkStateData>();
    std::shared_ptr<SendingData> sendingData = std::make_shared<SendingData>();
    // This must stay below fakes, sdkState and sendingData, because members are initialised in
    // declaration order and the service is built from all of them.
    DetectService service{fakes.at("bluetooth"), fakes.at("verificationWatchdog"), fakes.at("requestWatchdog"),
                          fakes.at("checkSum"),  fakes.at("counterFixing"),        fakes.at("dcuCsr"),
                          fakes.at("dcuIdt"),    fakes.at("idtdsp"),               fakes.at("mekdsp"),
                          fakes.at("latch"),     fakes.at("deadlock"),             sdkState,
                          sendingData};
};

TEST_F(DetectServiceTest, StartsStopsAndPausesItsGroupsInTheFixedOrder)
{
    struct Row {
        const char* name;
        std::function<void(DetectService&)> operation;
        Calls calls;
        // Whether the operation leaves the finished flag set or clear; none when it leaves it alone.
        std::optional<bool> finished;
    };
    const std::vector<Row> rows = {
        {"Bluetooth connect", [](DetectService& s) { s.startDetectForBluetoothConnect(); }, {"bluetooth.start"}, {}},
        {"communication", [](DetectService& s) { s.startDetectForCommunication(); }, {"verificationWatchdog.start"}, {}},
        {"counter update",
         [](DetectService& s) { s.startDetectForCounterUpdate(); },
         {"verificationWatchdog.start", "requestWatchdog.start"},
         {}},
        {"last ten counter update",
         [](DetectService& s) { s.startDetectForLastTenCounterUpdate(); },
         {"counterFixing.start"},
         {}},
        {"act on",
         [](DetectService& s) { s.startDetectForActOn(); },
         {"checkSum.start", "dcuCsr.start", "dcuIdt.start", "idtdsp.start", "mekdsp.start", "latch.start",
          "deadlock.start"},
         false},
        {"restart",
         [](DetectService& s) { s.stopDetectForRestart(); },
         {"requestWatchdog.stop", "checkSum.stop", "counterFixing.stop", "dcuCsr.stop", "dcuIdt.stop", "idtdsp.stop",
          "mekdsp.stop", "latch.stop", "deadlock.stop"},
         {}},
        {"complete",
         [](DetectService& s) { s.stopDetectForComplete(); },
         {"bluetooth.stop", "verificationWatchdog.stop", "requestWatchdog.stop", "checkSum.stop", "counterFixing.stop",
          "dcuCsr.stop", "dcuIdt.stop"},
         true},
        {"all",
         [](DetectService& s) { s.stopDetectAll(); },
         {"bluetooth.stop", "verificationWatchdog.stop", "requestWatchdog.stop", "checkSum.stop", "counterFixing.stop",
          "dcuCsr.stop", "dcuIdt.stop", "idtdsp.stop", "mekdsp.stop", "latch.stop", "deadlock.stop"},
         false},
        {"pause",
         [](DetectService& s) { s.switchPauseDetect(true); },
         {"bluetooth.pause", "requestWatchdog.pause", "verificationWatchdog.pause"},
         {}},
        {"resume",
         [](DetectService& s) { s.switchPauseDetect(false); },
         {"bluetooth.resume", "requestWatchdog.resume", "verificationWatchdog.resume"},
         {}},
        {"pause communication",
         [](DetectService& s) { s.switchPauseDetectCommunication(true); },
         {"requestWatchdog.pause", "verificationWatchdog.pause"},
         {}},
        {"resume communication",
         [](DetectService& s) { s.switchPauseDetectCommunication(false); },
         {"requestWatchdog.resume", "verificationWatchdog.resume"},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each operation runs twice, once after stopDetectAll leaves the flag clear and once after
        // stopDetectForComplete sets it. A row with no finished value must keep whichever value it
        // found: "pause", for example, expects false on the first pass and true on the second.
        for (bool finishedBefore : {false, true}) {
            if (finishedBefore)
                service.stopDetectForComplete();
            else
                service.stopDetectAll();
            // Clearing here keeps the calls from the setup stop out of the comparison.
            calls.clear();
            row.operation(service);
            EXPECT_EQ(calls, row.calls);
            EXPECT_EQ(service.isDetectFinished(), row.finished.value_or(finishedBefore));
        }
    }
}

TEST_F(DetectServiceTest, TheBluetoothCheckPausesTheLinkWatchdogsWhileOffOrInTheBackground)
{
    struct Row {
        bool bluetoothInterrupted;
        bool background;
        const char* watchdogs;
    };
    // The watchdogs resume only when Bluetooth is not interrupted and the app is not in the
    // background; any other combination pauses them.
    const std::vector<Row> rows = {{false, false, "resume"}, {false, true, "pause"}, {true, false, "pause"}, {true, true, "pause"}};
    for (const auto& row : rows) {
        fake("bluetooth").interrupted = row.bluetoothInterrupted;
        sdkState->isBackground().send(row.background);
        calls.clear();
        service.detectBluetoothOff();
        const std::string watchdogs = row.watchdogs;
        // Bluetooth is always checked first, then the request watchdog and then the verification
        // watchdog get the same pause or resume.
        EXPECT_EQ(calls, (Calls{"bluetooth.detect", "requestWatchdog." + watchdogs, "verificationWatchdog." + watchdogs}))
            << row.bluetoothInterrupted << row.background;
    }
}

TEST_F(DetectServiceTest, ReportsTheChecksumAndPauseStateOfItsDetectors)
{
    EXPECT_FALSE(service.doChecksum());
    EXPECT_FALSE(service.isDetectPause());
    fake("checkSum").checking = true;
    fake("bluetooth").paused = true;
    EXPECT_TRUE(service.doChecksum());
    EXPECT_TRUE(service.isDetectPause());
}

TEST_F(DetectServiceTest, JudgesEachRecordInTheFixedOrderUntilADetectorIsInterrupted)
{
    const Calls fullChain = {"deadlock.detect", "verificationWatchdog.detect", "requestWatchdog.detect",
                             "latch.detect",    "dcuCsr.detect",               "dcuIdt.detect",
                             "idtdsp.detect",   "checkSum.detect",             "counterFixing.detect",
                             "mekdsp.detect"};
    // Returns the chain's prefix up to and including the given entry, for example
    // "deadlock.detect" through "requestWatchdog.detect" for the first three.
    auto chainUpTo = [&](const std::string& last) {
        return Calls(fullChain.begin(), std::find(fullChain.begin(), fullChain.end(), last) + 1);
    };
    struct Row {
        const char* interrupted;
        Calls calls;
    };
    // An interrupted Bluetooth detector stops the chain right after deadlock even though it is
    // never asked to judge here. Both watchdogs run before either one's interruption is checked,
    // and an interrupted mekdsp changes nothing because it is last.
    const std::vector<Row> rows = {
        {nullptr, fullChain},
        {"deadlock", {"deadlock.detect"}},
        {"bluetooth", {"deadlock.detect"}},
        {"verificationWatchdog", chainUpTo("requestWatchdog.detect")},
        {"requestWatchdog", chainUpTo("requestWatchdog.detect")},
        {"latch", [&] {
             auto calls = chainUpTo("latch.detect");
             // Stopping at the latch also resets the vehicle display detector.
             calls.push_back("mekdsp.reset");
             return calls;
         }()},
        {"dcuCsr", chainUpTo("dcuCsr.detect")},
        {"dcuIdt", chainUpTo("dcuIdt.detect")},
        {"idtdsp", chainUpTo("idtdsp.detect")},
        {"checkSum", chainUpTo("checkSum.detect")},
        {"counterFixing", chainUpTo("counterFixing.detect")},
        {"mekdsp", fullChain},
    };
    // This stores a verification, so the later records, which carry none, still reach the
    // detectors that need both kinds.
    judge(testing_support::verification(), testing_support::request());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.interrupted ? row.interrupted : "none");
        if (row.interrupted)
            fake(row.interrupted).interrupted = true;
        EXPECT_EQ(judge(std::nullopt, testing_support::request(), MekAbnormal{}), row.calls);
        // Clearing the flag keeps each row independent of the rows before it.
        if (row.interrupted)
            fake(row.interrupted).interrupted = false;
    }
}

TEST_F(DetectServiceTest, TheUnitAndDisplayDetectorsWaitForBothKindsOfRecord)
{
    const Calls linkChecks = {"deadlock.detect", "verificationWatchdog.detect", "requestWatchdog.detect", "latch.detect"};
    // A verification alone, or only an abnormal record, goes no further than these four link
    // checks.
    EXPECT_EQ(judge(testing_support::verification(), std::nullopt), linkChecks);
    EXPECT_EQ(judge(std::nullopt, std::nullopt, MekAbnormal{}), linkChecks);
    // The verification stored at the first judge pairs with this request, so all ten detectors
    // run.
    EXPECT_EQ(judge(std::nullopt, testing_support::request()).size(), 10u);
}

TEST_F(DetectServiceTest, PassesTheStoredRecordsAndTheTimeOfTheLastTouch)
{
    // The clock is never advanced in this test, so the time of this touch equals time.now() at the
    // check below.
    sendingData->updateOperationData({.x = 3, .y = 4});
    const MekVerification keysMissing = testing_support::verification(BtIdtDspId::ab_keys_nodetect);
    judge(keysMissing, testing_support::request(BtMekDspId::halt_outarea));
    judge(std::nullopt, testing_support::request(BtMekDspId::halt_route_lost), MekAbnormal{.DCUIDTER = 1, .DCUCSRER = 0});

    // The previous request seen by deadlock and latch is the first record's request, halt_outarea.
    EXPECT_EQ(fake("deadlock").lastPrevReq->MEKDSPID, BtMekDspId::halt_outarea);
    EXPECT_EQ(fake("deadlock").lastOperationTime, time.now());
    EXPECT_EQ(fake("latch").lastPrevReq->MEKDSPID, BtMekDspId::halt_outarea);
    // dcuCsr gets the stored verification from the first record, plus the abnormal record from the
    // second call.
    EXPECT_EQ(fake("dcuCsr").lastVerification, keysMissing) << "the stored verification";
    EXPECT_EQ(fake("dcuCsr").lastAbnormal, (MekAbnormal{.DCUIDTER = 1, .DCUCSRER = 0}));
    EXPECT_EQ(fake("idtdsp").lastVerification, std::nullopt) << "the given verification";
    EXPECT_EQ(fake("idtdsp").lastReq->MEKDSPID, BtMekDspId::halt_route_lost) << "the stored request";
}

TEST_F(DetectServiceTest, ARecordStoppedByTheLinkChecksIsNotRemembered)
{
    // halt_outarea passes every check and becomes the remembered previous request.
    judge(std::nullopt, testing_support::request(BtMekDspId::halt_outarea));
    fake("deadlock").interrupted = true;
    judge(std::nullopt, testing_support::request(BtMekDspId::halt_opendoor));
    fake("deadlock").interrupted = false;
    fake("latch").interrupted = true;
    judge(std::nullopt, testing_support::request(BtMekDspId::halt_bydrive));
    // The record stopped by deadlock was dropped, so during the latch-stopped record the previous
    // request is still halt_outarea.
    EXPECT_EQ(fake("deadlock").lastPrevReq->MEKDSPID, BtMekDspId::halt_outarea);
    fake("latch").interrupted = false;
    judge(std::nullopt, testing_support::request());
    EXPECT_EQ(fake("deadlock").lastPrevReq->MEKDSPID, BtMekDspId::halt_bydrive)
        << "a record stopped by the latch is remembered";
}

// The real detectors behind the service.
class DetectServiceWiringTest : public testing::Test {
protected:
    testing_support::DetectorRig rig;
    std::shared_ptr<SdkStateData> sdkState = std::make_shared<SdkStateData>();
    DetectService service{rig.bluetooth, rig.verificationWatchdog, rig.requestWatchdog, rig.checkSum,
                          rig.counterFixing, rig.dcuCsr, rig.dcuIdt, rig.idtdsp, rig.mekdsp, rig.latch, rig.deadlock,
                          sdkState, std::make_shared<SendingData>()};
};

TEST_F(DetectServiceWiringTest, TheVehicleDisplayDetectorKeepsRunningAfterCompletion)
{
    service.startDetectForActOn();
    // stopDetectForComplete leaves mekdsp running, so the next record can still raise a cause
    // through it.
    service.stopDetectForComplete();
    service.detectCommunication(testing_support::verification(), testing_support::request(BtMekDspId::stop_user_self),
                                std::nullopt);
    EXPECT_EQ(rig.causes->topCause(), InternalCause::userSelf);
    // Starting again after completion clears the finished flag.
    service.startDetectForActOn();
    EXPECT_FALSE(service.isDetectFinished());
}

TEST_F(DetectServiceWiringTest, TheLinkWatchdogsFollowTheBackgroundFlag)
{
    service.startDetectForBluetoothConnect();
    service.startDetectForCommunication();
    sdkState->isBackground().send(true);
    // With the background flag set, this pauses both link watchdogs.
    service.detectBluetoothOff();
    rig.at(100);
    EXPECT_EQ(rig.causes->topCause(), std::nullopt) << "paused in the background";
    sdkState->isBackground().send(false);
    // Once the background flag clears, this resumes them.
    service.detectBluetoothOff();
    rig.at(102.75);
    EXPECT_EQ(rig.causes->topCause(), std::nullopt);
    rig.at(103);
    // Time spent paused is not counted: the verification watchdog needs a full 3.0 s after it
    // resumes, so the cause shows at 103 and not at 102.75.
    EXPECT_EQ(rig.causes->topCause(), InternalCause::haltVerificationBtLoss) << "resumed with a full 3.0 s";
}

} // namespace
