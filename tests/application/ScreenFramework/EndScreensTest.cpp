/*
 * Tests the end screens that the transition manager routes to, WarnViewController and
 * IGONWarnViewController: which title, message, spinner and end button each cause or in-app
 * warning kind shows, and how each screen closes the link to the vehicle unit on its timers. The
 * fixture shows the navigation stack and connects when built, collects statistics keys through the
 * integration helper's block, and resets that block and the host controller when torn down.
 * Helpers open a screen through the transition manager, run the fake clock until idle and take the
 * top controller of the top navigation stack; shown reduces either screen to a Shown value. embed
 * installs a RecordingHost as the presenting controller so the feature's dismissal can be
 * observed.
 */
#include "ApplicationTest.h"

#include "Class/Model/AppCauseId.h"
#include "Class/Model/EventStack.h"
#include "Class/UI/IGONWarn/View/IGONWarnViewController.h"
#include "Class/UI/Warn/View/WarnViewController.h"

#include "platform/ui/GoldenImage.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayerRenderer.h"
#include "ui/NavigationController.h"

#include <algorithm>
#include <map>

namespace screen_testing {
namespace {

using Texts = std::vector<std::string>;

// Headlines shared by many rows: B adds the system failure to A's text.
const std::string A = "Tolvane canceled.\nPlease enter the vehicle with your smart key to manually complete the maneuver.";
const std::string B = "Tolvane canceled. System failure.\nPlease enter the vehicle with your smart key to manually complete the maneuver.";
const std::string inspection = "Please arrange a vehicle inspection at your local dealer";

// What a person sees of an end screen: its headline and message, whether the spinner turns, and
// the end button as absent, shown ("off" while disabled) or usable.
struct Shown {
    std::string title;
    std::string message;
    bool spinner = false;
    std::string endButton = "absent";
    // Defaulted equality compares all four fields, and the operator below prints them when an
    // expectation fails.
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << "{\"" << shown.title << "\", \"" << shown.message << "\", spinner " << shown.spinner << ", end "
               << shown.endButton << "}";
}

// A hidden label counts as empty text, as does a label whose text is unset.
std::string textOf(const ui::Label& label)
{
    return label.isHidden() ? "" : label.text().value_or("");
}

// A close time-out report is any log line starting with this prefix; tests count them to tell a
// timed-out close from a plain one.
bool isCloseTimeOutReport(const std::string& message)
{
    return message.starts_with("Detect Closed Timeout");
}

std::string buttonOf(const ui::Button& button)
{
    // Hidden gives "absent", visible but disabled gives "off", and visible and enabled gives
    // "usable".
    return button.isHidden() ? "absent" : button.isEnabled() ? "usable" : "off";
}

// The host that presented the feature: it records its dismissal and completes it at once.
class RecordingHost final : public ui::ViewController {
public:
    void dismiss(bool, Completion completion) override
    {
        // Records the probe's answer at the moment of dismissal, or "dismissed" without a probe,
        // then runs the completion at once so the dismissal finishes inside the call.
        dismissals.push_back(onDismiss ? onDismiss() : "dismissed");
        if (completion)
            completion();
    }
    std::function<std::string()> onDismiss;
    Texts dismissals;
};

class EndScreensTest : public ApplicationTest {
protected:
    EndScreensTest()
    {
        showStack();
        connect();
        // Each statistics event contributes its "key" entry; at throws if an event carries none.
        TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = [this](const std::map<std::string, std::string>& event) {
            statistics.push_back(event.at("key"));
        };
    }
    ~EndScreensTest() override
    {
        // The helper is shared across tests, so its block and host are cleared to stop them
        // pointing at this fixture once it is gone.
        TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = nullptr;
        TolvaneIntegrationAppHelper::shared().superViewController.reset();
    }

    template <class Screen>
    std::shared_ptr<Screen> top()
    {
        // dynamic_pointer_cast yields null when the top controller is not of the asked type, which
        // callers catch with ASSERT_TRUE.
        auto& navigation = transitionManager->getTopNavigationController(*stack);
        return std::dynamic_pointer_cast<Screen>(navigation.viewControllers().back());
    }

    std::shared_ptr<WarnViewController> openWarn(const std::function<void(ITransitionManager&)>& show)
    {
        show(*transitionManager);
        // Running the clock until idle lets the push finish before the top controller is read.
        time.runUntilIdle();
        return top<WarnViewController>();
    }

    std::shared_ptr<IGONWarnViewController> openIGONWarn(CauseId cause)
    {
        transitionManager->showIGONWarn(cause);
        time.runUntilIdle();
        return top<IGONWarnViewController>();
    }

    static Shown shown(const WarnViewController& screen)
    {
        // The two message labels are joined; a hidden one adds nothing, so the message is the text
        // of whichever label shows.
        const std::string message = textOf(*screen.processingMessage) + textOf(*screen.processingCompletedMessage);
        return {textOf(*screen.titleLabel), message, !screen.activityIndicator->isHidden(), buttonOf(*screen.endBtn)};
    }

    static Shown shown(const IGONWarnViewController& screen)
    {
        // This screen has no spinner of its own, so spinner is reported false.
        return {textOf(*screen.statusLabel), textOf(*screen.messageLabel), false, buttonOf(*screen.endButton)};
    }

    // The host's controller that presented the feature, dismissing it records what `probe` says.
    std::shared_ptr<RecordingHost> embed(std::function<std::string()> probe = {})
    {
        auto host = std::make_shared<RecordingHost>();
        host->onDismiss = std::move(probe);
        TolvaneIntegrationAppHelper::shared().superViewController = host;
        return host;
    }

    // Counts the controllers on the top navigation stack, to tell whether a request pushed a new
    // screen.
    size_t screens() { return transitionManager->getTopNavigationController(*stack).viewControllers().size(); }

    Texts statistics;
};

TEST_F(EndScreensTest, AStopIsProcessedThenEndsOnItsOwnTextsWhicheverTenSecondTimerActsLast)
{
    const std::string unavailable = "Tolvane unavailable";
    const std::string dirtyCamera = "Tolvane unavailable.\nPlease make sure that the vehicle's cameras are clean.";
    struct Row {
        CauseId cause;
        std::string processing;
        Shown final;
    };
    const Row rows[] = {
        {CauseId::USER_SELF, "", {"Tolvane finished", "", false, "usable"}},
        {CauseId::VEHICLE_FAIL_OUT, inspection, {B, inspection, false, "usable"}},
        {CauseId::USAGE_PROHIBITED, unavailable, {A, unavailable, false, "usable"}},
        {CauseId::CAMERA_DART, dirtyCamera, {A, dirtyCamera, false, "usable"}},
        {CauseId::VERIFY_FAIL_OUT, unavailable, {A, unavailable, false, "usable"}},
        {CauseId::CANNOT_START_VEHICLE_FAIL_OUT, inspection, {B, inspection, false, "usable"}},
        {CauseId::CANNOT_START_USAGE_PROHIBITED, unavailable, {A, unavailable, false, "usable"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(caseName(row.cause));
        // Reports are counted before each row so that a growth in the count belongs to this row's
        // close.
        const auto reportsBefore = std::ranges::count_if(logs.messages(), isCloseTimeOutReport);
        const auto screen = openWarn([&row](ITransitionManager& r) { r.showWarn(row.cause); });
        ASSERT_TRUE(screen);
        // Every stop first shows the processing state: the exiting headline, the cause's message,
        // a turning spinner, no end button, and a running close timer.
        EXPECT_EQ(shown(*screen), (Shown{"Exiting... \nPlease wait", row.processing, true, "absent"}));
        EXPECT_EQ(screen->viewKind, WarnViewController::ViewKind::stop);
        EXPECT_TRUE(store->isCloseTimerValid());

        // At 9.9 seconds it is still processing and the link is up; by 10.1 seconds both
        // ten-second timers have fired.
        time.advance(9.9);
        EXPECT_TRUE(shown(*screen).spinner);
        EXPECT_TRUE(store->isConnected());
        time.advance(0.2);
        // The link's close reported its time-out, and the screen's own timer wrote the cause's texts after it.
        EXPECT_GT(std::ranges::count_if(logs.messages(), isCloseTimeOutReport), reportsBefore);
        EXPECT_EQ(shown(*screen), row.final);
        EXPECT_FALSE(store->isConnected());
        // The next row on a new stack, over a new link to a new unit once the closed one has
        // finished closing (opened at once, it would be closed with the old one).
        showStack();
        replaceUnit();
        connect();
    }
}

TEST_F(EndScreensTest, ScreensThatStartFinalCloseTheLinkAfterOneAndAHalfSecondsWithoutReport)
{
    struct Row {
        std::string name;
        std::function<void(ITransitionManager&)> show;
        Shown expected;
    };
    // Builds a show action for a plain cause, so rows differ only in their cause and expected
    // texts.
    auto cause = [](CauseId id) { return [id](ITransitionManager& r) { r.showWarn(id); }; };
    const Shown unavailable{A, "Tolvane unavailable", false, "usable"};
    const Row rows[] = {
        {"BT_LOSS", cause(CauseId::BT_LOSS), unavailable},
        {"COUNTER_ANOMALY", cause(CauseId::COUNTER_ANOMALY), unavailable},
        {"DCUCSRER_INTERRUPT", cause(CauseId::DCUCSRER_INTERRUPT), unavailable},
        {"DCUIDTER_INTERRUPT", cause(CauseId::DCUIDTER_INTERRUPT), unavailable},
        {"CHECKSUM_ANOMALY", cause(CauseId::CHECKSUM_ANOMALY), unavailable},
        {"ABNORMAL_END", cause(CauseId::ABNORMAL_END), unavailable},
        {"SYS_INSPECT", cause(CauseId::SYS_INSPECT), unavailable},
        {"SYS_CONFIRM", cause(CauseId::SYS_CONFIRM), unavailable},
        {"ABNORMAL_BUTTERY_STATUS", cause(CauseId::ABNORMAL_BUTTERY_STATUS), {"Please turn off the vehicle before starting", "", false, "usable"}},
        {"BT_OFF", cause(CauseId::BT_OFF), unavailable},
        {"CAN_LOSS", [](ITransitionManager& r) { r.showWarn(CauseId::CAN_LOSS); }, {"", "", false, "absent"}},
        {"failedToOpenTerminal", [](ITransitionManager& r) { r.showWarn(InAppWarningKind::failedToOpenTerminal); },
         {"Canceled", "The connection has timed out", false, "usable"}},
        {"timedOutActivation", [](ITransitionManager& r) { r.showWarn(InAppWarningKind::timedOutActivation); },
         {"Canceled", "The connection has timed out", false, "usable"}},
        {"disconnectAtIGONWarn", [](ITransitionManager& r) { r.showWarn(InAppWarningKind::disconnectAtIGONWarn); },
         {"Canceled", "The connection has timed out", false, "usable"}},
        {"timeoutAtIGONWarn", [](ITransitionManager& r) { r.showWarn(InAppWarningKind::timeoutAtIGONWarn); },
         {A, "The connection has timed out", false, "usable"}},
        {"cancelConfrim", [](ITransitionManager& r) { r.showWarn(InAppWarningKind::cancelConfrim); }, {"", "", false, "absent"}},
    };
    for (const auto& row : rows) {
        // A row that closed the link is followed by a new connection so the next row starts
        // linked.
        if (!store->isConnected())
            connect();
        const auto screen = openWarn(row.show);
        ASSERT_TRUE(screen) << row.name;
        EXPECT_EQ(shown(*screen), row.expected) << row.name;
        // The link stays up at 1.4 seconds and is closed by 1.6, without a close time-out report;
        // ten seconds later the texts are unchanged.
        time.advance(1.4);
        EXPECT_TRUE(store->isConnected()) << row.name;
        time.advance(0.2);
        EXPECT_FALSE(store->isConnected()) << row.name;
        EXPECT_FALSE(logs.contains("Detect Closed Timeout")) << row.name;
        time.advance(10);
        EXPECT_EQ(shown(*screen), row.expected) << row.name;
    }
}

TEST_F(EndScreensTest, TheEndScreenOfALinkEndedOnTheIgnitionOnWarningKeepsTheLeaveButtonOnEveryAppearance)
{
    const auto leaveButtons = [this] { return top<WarnViewController>()->navigationItem().leftBarButtonItems().size(); };
    const auto screen = openWarn([](ITransitionManager& r) { r.showWarn(InAppWarningKind::disconnectAtIGONWarn); });
    EXPECT_EQ(leaveButtons(), 1u);
    // A plain controller covers the warning and is popped, so the screen appears again and must
    // rebuild its leave button.
    transitionManager->getTopNavigationController(*stack).pushViewController(std::make_shared<ui::ViewController>(), false);
    time.runUntilIdle();
    transitionManager->getTopNavigationController(*stack).popViewController(false);
    time.runUntilIdle();
    ASSERT_EQ(top<WarnViewController>(), screen);
    ASSERT_EQ(leaveButtons(), 1u) << "after a cover";

    // The leave button closes the link within three seconds.
    screen->navigationItem().leftBarButtonItems().front()->trigger();
    time.advance(3.0);
    EXPECT_FALSE(store->isConnected()) << "the base's leave";

    // These three kinds show no leave button at all.
    for (const auto kind : {InAppWarningKind::timeoutAtIGONWarn, InAppWarningKind::timedOutCloseTerminal, InAppWarningKind::timedOutActivation}) {
        openWarn([kind](ITransitionManager& r) { r.showWarn(kind); });
        EXPECT_EQ(leaveButtons(), 0u) << caseName(kind);
    }
}

TEST_F(EndScreensTest, AClosedTimeOutWarningClosesTheLinkAtOnceWithoutATimer)
{
    const auto screen = openWarn([](ITransitionManager& r) { r.showWarn(InAppWarningKind::timedOutCloseTerminal); });
    // This warning starts final, starts no close timer and has already cleared the target
    // terminal, and the link is down 0.1 seconds later.
    EXPECT_EQ(shown(*screen), (Shown{"Tolvane finished", "", false, "usable"}));
    EXPECT_FALSE(store->hasCloseTimer());
    EXPECT_FALSE(store->targetTerminalUdid());
    time.advance(0.1);
    EXPECT_FALSE(store->isConnected());
}

TEST_F(EndScreensTest, ALinkReportWhileProcessingEndsTheProcessingWithTheFinishedTexts)
{
    const auto screen = openWarn([](ITransitionManager& r) { r.showWarn(CauseId::CAMERA_DART); });
    time.advance(2.0);
    // Losing the unit two seconds into processing makes the link report its close time-out; the
    // screen then shows the finished texts and drops its own timer, so ten seconds later nothing
    // overwrites them.
    unit.reset();
    time.advance(0.5);
    EXPECT_TRUE(logs.contains("Detect Closed Timeout"));
    EXPECT_EQ(shown(*screen), (Shown{"Tolvane finished", "", false, "usable"}));
    EXPECT_FALSE(screen->toCanceledTimer);
    time.advance(10);
    EXPECT_EQ(shown(*screen), (Shown{"Tolvane finished", "", false, "usable"}));
}

TEST_F(EndScreensTest, ALinkAlreadyStoppingInTheBackgroundEndsTheProcessingAtOnce)
{
    store->setConnectionStop(true);
    const auto screen = openWarn([](ITransitionManager& r) { r.showWarn(CauseId::CANNOT_START_USAGE_PROHIBITED); });
    // Over a link already stopping the stop starts on its final texts and clears the stopping
    // flag, and the link closes by 1.6 seconds with no time-out report.
    EXPECT_EQ(shown(*screen), (Shown{A, "Tolvane unavailable", false, "usable"}));
    EXPECT_EQ(screen->viewKind, WarnViewController::ViewKind::stop);
    EXPECT_FALSE(store->isConnectionStop());
    time.advance(1.6);
    EXPECT_FALSE(store->isConnected());
    EXPECT_FALSE(logs.contains("Detect Closed Timeout"));
}

TEST_F(EndScreensTest, ALinkAlreadyStoppingWithItsCloseTimerRunningKeepsTheProcessingAndThatTimer)
{
    // A five-second close timer already runs; the stop keeps it instead of starting its own, so
    // the link closes at 5.1 seconds without a report, and the screen's own ten-second timer later
    // writes USER_SELF's final texts.
    store->closeTimerStart(5.0, false, runProgress->lifetime());
    store->setConnectionStop(true);
    const auto screen = openWarn([](ITransitionManager& r) { r.showWarn(CauseId::USER_SELF); });
    EXPECT_EQ(shown(*screen), (Shown{"Exiting... \nPlease wait", "", true, "absent"}));
    EXPECT_FALSE(store->isConnectionStop());
    time.advance(5.1);
    EXPECT_FALSE(store->isConnected());
    EXPECT_FALSE(logs.contains("Detect Closed Timeout"));
    time.advance(5.0);
    EXPECT_EQ(shown(*screen), (Shown{"Tolvane finished", "", false, "usable"}));
}

TEST_F(EndScreensTest, ARepeatedStopOfTheShownCauseKeepsTheScreenAndAnotherStopMovesOn)
{
    const auto screen = openWarn([](ITransitionManager& r) { r.showWarn(CauseId::VERIFY_FAIL_OUT); });
    const size_t before = screens();
    // A stop with the shown cause pushes nothing; one with another cause pushes a new warning
    // carrying that cause.
    publish(RequiredDisplayId::STOP, CauseId::VERIFY_FAIL_OUT);
    time.runUntilIdle();
    EXPECT_EQ(screens(), before);
    publish(RequiredDisplayId::STOP, CauseId::USAGE_PROHIBITED);
    time.runUntilIdle();
    const auto next = top<WarnViewController>();
    ASSERT_TRUE(next);
    EXPECT_NE(next, screen);
    EXPECT_EQ(next->causeId, CauseId::USAGE_PROHIBITED);
}

TEST_F(EndScreensTest, TheEndButtonLeavesThroughTheHostOrStaysStandAloneWithoutASpinner)
{
    const auto screen = openWarn([](ITransitionManager& r) { r.showWarn(CauseId::SYS_CONFIRM); });
    // A tap records one statistics key, disables the button and starts a spinner.
    screen->endBtn->tap();
    EXPECT_EQ(statistics, Texts{"tirmalunesko/bocheyiwancheng/queding"});
    EXPECT_EQ(buttonOf(*screen->endBtn), "off");
    ASSERT_TRUE(screen->indicator);
    EXPECT_TRUE(screen->indicator->isAnimating());
    // The finish count accumulates over the whole test, so each later section compares it with its
    // own earlier value.
    const auto finishes = [this] { return std::ranges::count(sdkModel->calls, "requestFinishSdk"); };
    // Five seconds later, stand-alone, the screen remains on top, its spinner is gone, the SDK is
    // asked to finish once and no exit cycle starts.
    time.advance(5.0);
    EXPECT_EQ(top<WarnViewController>(), screen);
    EXPECT_FALSE(screen->indicator) << "nothing follows stand-alone: no spinner is left turning";
    EXPECT_EQ(finishes(), 1) << "the run's session with the car ends";
    EXPECT_NE(runProgress->phase(), RunProgress::Phase::ending) << "and no exit cycle begins";

    // The leave button on the ignition-on warning for these two causes behaves as the end button
    // above.
    for (const CauseId cause : {CauseId::TIMEOUT_CONTROL, CauseId::BREAK_TIMEOUT}) {
        runProgress->begin();
        const auto before = finishes();
        const auto igonWarn = openIGONWarn(cause);
        igonWarn->tapNavigationButtonLeave();
        ASSERT_TRUE(igonWarn->indicator) << caseName(cause);
        time.advance(5.0);
        EXPECT_EQ(top<IGONWarnViewController>(), igonWarn) << caseName(cause);
        EXPECT_FALSE(igonWarn->indicator) << caseName(cause);
        EXPECT_EQ(finishes() - before, 1) << caseName(cause);
        EXPECT_NE(runProgress->phase(), RunProgress::Phase::ending) << caseName(cause);
    }

    runProgress->begin();
    const auto before = finishes();
    // With a host installed, the end button dismisses through it once and again asks the SDK to
    // finish once.
    const auto host = embed();
    const auto embedded = openWarn([](ITransitionManager& r) { r.showWarn(CauseId::SYS_CONFIRM); });
    embedded->endBtn->tap();
    time.runUntilIdle();
    EXPECT_EQ(host->dismissals, Texts{"dismissed"});
    EXPECT_EQ(finishes() - before, 1);
}

TEST_F(EndScreensTest, TheIgnitionOnWarningShowsTheTextsOfItsCause)
{
    struct Row {
        CauseId cause;
        Shown expected;
    };
    const std::string brakeB = "Tolvane canceled. \nSystem failure.\n\nOnce you have entered the vehicle with your smart key, firmly press the brake pedal.";
    const std::string insideOperation = "Vehicle was operated from inside";
    const std::string surroundings = "Tolvane unavailable in current surroundings";
    const std::string smartKey = "Tolvane unable to detect the smart key";
    const Row rows[] = {
        {CauseId::LOW_BATTERY, {A, "Tolvane unavailable", false, "absent"}},
        {CauseId::USER_DRIVE, {A, insideOperation, false, "absent"}},
        {CauseId::TIMEOUT_CONTROL, {"Canceled", "The connection has timed out", false, "off"}},
        {CauseId::LOSE_PATH, {A, surroundings, false, "absent"}},
        {CauseId::NO_SPACE, {A, "Unable to detect a parking space", false, "absent"}},
        {CauseId::APSW_PUSH, {A, insideOperation, false, "absent"}},
        {CauseId::PVM_CANCEL, {A, insideOperation, false, "absent"}},
        {CauseId::SONAR_DART, {A, "Tolvane unavailable.\nPlease make sure that the vehicle's sonars are clean.", false, "absent"}},
        {CauseId::STEEP_SLOPE, {A, "Tolvane unavailable on steep inclines", false, "absent"}},
        {CauseId::TEMPERATURE_LOW, {A, "Tolvane unavailable in low temperatures", false, "absent"}},
        {CauseId::OVER_SPEED, {A, surroundings, false, "absent"}},
        {CauseId::FAIL_FLAG, {A, insideOperation, false, "absent"}},
        {CauseId::FAIL_MIRROR, {A, "Using the switch inside the vehicle, please fold & unfold the side mirrors.", false, "absent"}},
        {CauseId::SMART_CANCEL, {A, smartKey, false, "absent"}},
        {CauseId::BREAK_COMPLETE, {brakeB, inspection, false, "absent"}},
        {CauseId::BREAK_TIMEOUT, {brakeB, "If unlocking the doors using the smart key is not possible, please use the mechanical key. \nPlease arrange a vehicle inspection at your local dealer.", false, "usable"}},
        {CauseId::CANNOT_START_SMART_CANCEL, {"Tolvane unavailable", smartKey, false, "absent"}},
        {CauseId::DEAD_LOCK, {A, surroundings, false, "absent"}},
        {EPS_UNLEARNED, {A, "Due to Battery Disconnection\nTolvane unavailable", false, "absent"}},
        {CauseId::DEF, {"", "", false, "absent"}},
    };
    // Each cause is opened on its own screen and compared as a whole; DEF shows empty texts.
    for (const auto& row : rows) {
        const auto screen = openIGONWarn(row.cause);
        ASSERT_TRUE(screen) << caseName(row.cause);
        EXPECT_EQ(shown(*screen), row.expected) << caseName(row.cause);
    }
}

TEST_F(EndScreensTest, ABrakeTimeOutClosesTheLinkAfterOneAndAHalfSecondsAndBeforeTheHostDismisses)
{
    // The probe tells whether the target terminal is still set when the host dismisses.
    const auto host = embed([this] { return store->targetTerminalUdid() ? "dismissed with the link" : "dismissed after the link closed"; });
    const auto screen = openIGONWarn(CauseId::BREAK_TIMEOUT);
    time.advance(0.5);
    // The end button is tapped half a second in; 1.4 seconds after opening nothing is dismissed
    // and the link is still targeted, by 1.6 the link has closed and only then does the host
    // dismiss.
    screen->endButton->tap();
    time.advance(0.9);
    EXPECT_TRUE(host->dismissals.empty());
    EXPECT_TRUE(store->targetTerminalUdid());
    time.advance(0.2);
    EXPECT_EQ(host->dismissals, Texts{"dismissed after the link closed"});
    EXPECT_EQ(std::ranges::count(sdkModel->calls, "requestFinishSdk"), 1);
}

TEST_F(EndScreensTest, AControlTimeOutKeepsTheLinkTwoMinutesAndHandsAnEarlyEndToTheEndScreen)
{
    openIGONWarn(CauseId::TIMEOUT_CONTROL);
    // After 100 seconds the close timer is still running; losing the unit then hands the end to
    // the disconnect warning, with a disconnect log line.
    time.advance(100);
    logs.takeWaitingLines();
    EXPECT_TRUE(store->isCloseTimerValid());
    unit.reset();
    time.advance(0.5);
    const auto warn = top<WarnViewController>();
    ASSERT_TRUE(warn);
    EXPECT_EQ(warn->inAppWarningKind, InAppWarningKind::disconnectAtIGONWarn);
    EXPECT_TRUE(logs.contains("Detect Disconnect"));
}

TEST_F(EndScreensTest, AControlTimeOutWhoseCloseTimesOutShowsOneEndScreenAndRecordsTheReasonOnce)
{
    openIGONWarn(CauseId::TIMEOUT_CONTROL);
    const size_t before = screens();
    // Nothing is pushed at 119.9 seconds; just past two minutes exactly one time-out warning
    // appears and the event stack holds N001 once.
    time.advance(119.9);
    EXPECT_EQ(screens(), before);
    time.advance(0.2);
    time.runUntilIdle();
    EXPECT_EQ(screens(), before + 1);
    const auto warn = top<WarnViewController>();
    ASSERT_TRUE(warn);
    EXPECT_EQ(warn->inAppWarningKind, InAppWarningKind::timeoutAtIGONWarn);
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::N001});
}

TEST_F(EndScreensTest, OtherIgnitionOnCausesNeitherCloseTheLinkNorFollowItsEnd)
{
    // This cause starts no close timer, keeps the link at 200 seconds, and losing the unit leaves
    // the same screen on top with no end button.
    const auto screen = openIGONWarn(CauseId::SONAR_DART);
    EXPECT_FALSE(store->hasCloseTimer());
    time.advance(200);
    EXPECT_TRUE(store->isConnected());
    unit.reset();
    time.advance(1.0);
    EXPECT_EQ(top<IGONWarnViewController>(), screen);
    EXPECT_EQ(buttonOf(*screen->endButton), "absent");
}

TEST_F(EndScreensTest, OtherCausesWhoseCloseTimesOutOnTheIgnitionOnWarningShowTheClosedTimeOutWarning)
{
    openIGONWarn(CauseId::LOW_BATTERY);
    // A three-second close timer started by hand times out over the warning, which shows the
    // closed time-out warning and records N001 once.
    store->closeTimerStart(3.0, true, runProgress->lifetime());
    time.advance(3.1);
    time.runUntilIdle();
    const auto warn = top<WarnViewController>();
    ASSERT_TRUE(warn);
    EXPECT_EQ(warn->inAppWarningKind, InAppWarningKind::timedOutCloseTerminal);
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::N001});
}

TEST_F(EndScreensTest, TheFinalEndScreenAndTheBrakeTimeOutWarningLookAsStored)
{
    openWarn([](ITransitionManager& r) { r.showWarn(CauseId::VEHICLE_FAIL_OUT); });
    // 10.5 seconds in, the vehicle failure stop has reached its final texts, which the stored
    // image must match; the brake time-out warning is rendered half a second after opening.
    time.advance(10.5);
    EXPECT_TRUE(uitest::matchesGolden(ui::LayerRenderer(time.now()).renderView(*window, 1), "end-screen-final-vehicle-fail-out"));

    openIGONWarn(CauseId::BREAK_TIMEOUT);
    time.advance(0.5);
    EXPECT_TRUE(uitest::matchesGolden(ui::LayerRenderer(time.now()).renderView(*window, 1), "ignition-on-warning-break-timeout"));
}

} // namespace
} // namespace screen_testing
