/*
 * Exercises the alert stack that a ProbeScreen keeps while it sits in the embedding navigation
 * stack: which entries survive a push, which one is presented, and how removal, the background, an
 * awaited resume, a screen change and end-screen dismissal affect it. Alerts are resolved from the
 * default container and set up either as required warnings (display id plus cause) or as in-app
 * warnings. Results are compared as text labels, always after settling, because presentations and
 * dismissals are queued rather than done inside the call.
 */
#include "ApplicationTest.h"
#include "ProbeScreen.h"
#include "ProbeViewModel.h"

#include "Class/UI/Base/View/InteruptCustomAlertController.h"

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using Texts = std::vector<std::string>;

// Labels a required warning as "<display id> <cause>", e.g. "HALT OBSTACLE", and any other alert
// by its in-app kind; the cause is read whenever a display id is set.
std::string describe(const InteruptCustomAlertController& alert)
{
    const auto& model = *alert.viewModel;
    if (model.reqDisplayId())
        return caseName(*model.reqDisplayId()) + " " + caseName(*model.causeId());
    return std::string(caseName(model.alertWarnKind()));
}

// A screen in the embedding stack, its view model allowing stacked alerts.
class AlertStackTest : public ApplicationTest {
protected:
    // The view model is attached before the push, and the settle lets the screen appear before any
    // test asks it for alerts.
    AlertStackTest()
    {
        showStack();
        screen->baseViewModel = viewModel;
        stack->pushViewController(screen, false);
        settle();
    }

    std::shared_ptr<InteruptCustomAlertController> requestAlert(RequiredDisplayId displayId, CauseId cause)
    {
        auto alert = di::Container::defaultContainer().resolve<InteruptCustomAlertController>();
        // The required warning is set on the alert's view model, whereas an in-app warning is set
        // on the controller.
        alert->viewModel->setRequiredWarn(displayId, cause);
        return alert;
    }
    std::shared_ptr<InteruptCustomAlertController> inAppAlert(InAppWarningKind kind)
    {
        auto alert = di::Container::defaultContainer().resolve<InteruptCustomAlertController>();
        alert->setInAppWarn(kind);
        return alert;
    }

    // Keeps the stack's own order, so comparisons check order as well as content.
    Texts stacked() const
    {
        Texts result;
        for (const auto& alert : screen->stackAlert())
            result.push_back(describe(*alert));
        return result;
    }
    // The alert on show, once every queued presentation and dismissal ran.
    std::string shown()
    {
        // Without this settle, a show call made just before would not yet be reflected in the
        // presented controller.
        settle();
        auto* alert = dynamic_cast<InteruptCustomAlertController*>(stack->presentedViewController());
        // A presented controller that is not an interruption alert also reads as "nothing".
        return alert ? describe(*alert) : "nothing";
    }

    std::shared_ptr<ProbeScreen> screen = std::make_shared<ProbeScreen>();
    std::shared_ptr<ProbeViewModel> viewModel = make<ProbeViewModel>();
};

TEST_F(AlertStackTest, ANewAlertReplacesTheOneOfItsPriorityByTheRules)
{
    using Make = std::function<std::shared_ptr<InteruptCustomAlertController>()>;
    const auto halt = [this](CauseId cause) -> Make { return [this, cause] { return requestAlert(HALT, cause); }; };
    const Make resume = [this] { return requestAlert(RESUME, CauseId::DEF); };
    const auto inApp = [this](InAppWarningKind kind) -> Make { return [this, kind] { return inAppAlert(kind); }; };
    const auto cancel = inApp(InAppWarningKind::cancelConfrim);
    const auto override = inApp(InAppWarningKind::overrideOperations);
    const auto timeout = inApp(InAppWarningKind::timedOutRequestIDWaiting);
    struct Row {
        std::vector<Make> stackedBefore;
        Make pushed;
        Texts after;
    };
    // Each row stacks stackedBefore in order, pushes pushed, and expects the whole stack. Third
    // row: OUT_AREA and BT_LOSS are stacked, and OBSTACLE takes OUT_AREA's place (the second row
    // shows they share a priority), giving BT_LOSS, OBSTACLE. In the fourth row an identical
    // OBSTACLE leaves the stack unchanged. cancelConfrim is kept over the other in-app kinds
    // whichever comes first, and overrideOperations over timedOutRequestIDWaiting.
    const Row rows[] = {
        {{}, halt(CauseId::OBSTACLE), {"HALT OBSTACLE"}},
        {{halt(CauseId::OUT_AREA)}, halt(CauseId::OBSTACLE), {"HALT OBSTACLE"}},
        {{halt(CauseId::OUT_AREA), halt(CauseId::BT_LOSS)}, halt(CauseId::OBSTACLE), {"HALT BT_LOSS", "HALT OBSTACLE"}},
        {{halt(CauseId::OBSTACLE), halt(CauseId::BT_LOSS)}, halt(CauseId::OBSTACLE), {"HALT OBSTACLE", "HALT BT_LOSS"}},
        {{halt(CauseId::BT_OFF)}, halt(CauseId::OBSTACLE), {"HALT BT_OFF", "HALT OBSTACLE"}},
        {{resume}, halt(CauseId::DCUIDTER_INTERRUPT), {"HALT DCUIDTER_INTERRUPT"}},
        {{halt(CauseId::DCUIDTER_INTERRUPT)}, resume, {"RESUME DEF"}},
        {{override}, cancel, {"cancelConfrim"}},
        {{timeout}, cancel, {"cancelConfrim"}},
        {{cancel}, override, {"cancelConfrim"}},
        {{cancel}, timeout, {"cancelConfrim"}},
        {{timeout}, override, {"overrideOperations"}},
        {{override}, timeout, {"overrideOperations"}},
        {{cancel}, cancel, {"cancelConfrim"}},
    };
    for (const auto& row : rows) {
        screen->clearStackAlert();
        for (const auto& make : row.stackedBefore)
            screen->pushAlert(make());
        // Copied only to report the earlier stack size when a row fails.
        const auto before = screen->stackAlert();
        auto pushed = row.pushed();
        screen->pushAlert(pushed);
        EXPECT_EQ(stacked(), row.after) << describe(*pushed) << " onto " << before.size();
    }
}

TEST_F(AlertStackTest, AMoreUrgentAlertQueuedInTheSameTurnIsTheOneLeftOnShow)
{
    // No settle between the two requests, so the first presentation is still queued when BT_LOSS
    // arrives.
    screen->showAlertByPriority(HALT, CauseId::OBSTACLE, {});
    screen->showAlertByPriority(HALT, CauseId::BT_LOSS, {});
    EXPECT_EQ(shown(), "HALT BT_LOSS");
}

TEST_F(AlertStackTest, TheSameRequestTwiceLeavesTheStackAsItWas)
{
    auto first = requestAlert(HALT, CauseId::OBSTACLE);
    screen->pushAlert(first);
    screen->pushAlert(requestAlert(HALT, CauseId::OBSTACLE));
    ASSERT_EQ(screen->stackAlert().size(), 1u);
    // The stack keeps the first controller: the duplicate is dropped, not swapped in.
    EXPECT_EQ(screen->stackAlert().front(), first);
}

TEST_F(AlertStackTest, TheMostUrgentAlertIsShownAndAMoreUrgentOneTakesItsPlace)
{
    screen->showAlertByPriority(HALT, CauseId::OBSTACLE, {});
    EXPECT_EQ(shown(), "HALT OBSTACLE");
    screen->showAlertByPriority(HALT, CauseId::CHECKSUM_ANOMALY, {});
    EXPECT_EQ(shown(), "HALT CHECKSUM_ANOMALY");
    screen->showAlertByPriority(HALT, CauseId::OUT_AREA, {});
    EXPECT_EQ(shown(), "HALT CHECKSUM_ANOMALY") << "a less urgent one waits in the stack";
    // OBSTACLE is gone because OUT_AREA shares its priority and took its place.
    EXPECT_EQ(stacked(), (Texts{"HALT CHECKSUM_ANOMALY", "HALT OUT_AREA"}));
}

TEST_F(AlertStackTest, TheCancelConfirmationGivesWayOnlyToTheLinkAndKeyAlerts)
{
    screen->showAlertInApp(InAppWarningKind::cancelConfrim, {});
    EXPECT_EQ(shown(), "cancelConfrim");
    EXPECT_TRUE(viewModel->isShowStopConfirmation) << "the screen tells its view model the stop confirmation is up";
    // BT_OFF ranks below the cancel confirmation and only waits; BT_LOSS outranks it, and showing
    // BT_LOSS clears the view model's flag.
    screen->showAlertByPriority(HALT, CauseId::BT_OFF, {});
    EXPECT_EQ(shown(), "cancelConfrim");
    screen->showAlertByPriority(HALT, CauseId::BT_LOSS, {});
    EXPECT_EQ(shown(), "HALT BT_LOSS");
    EXPECT_FALSE(viewModel->isShowStopConfirmation);
}

TEST_F(AlertStackTest, NothingIsShownInTheBackgroundUntilTheScreenAppearsAgain)
{
    store->setBackground(true);
    screen->showAlertByPriority(HALT, CauseId::OBSTACLE, {});
    EXPECT_EQ(shown(), "nothing");
    EXPECT_TRUE(logs.contains("Skip showing any alerts. application is background."));
    store->setBackground(false);
    // After the background ends, the kept request is shown once the screen appears again.
    screen->viewDidAppear(false);
    EXPECT_EQ(shown(), "HALT OBSTACLE");
}

TEST_F(AlertStackTest, WhileAResumeIsAwaitedOnlyWhatBeatsACancelConfirmationIsShown)
{
    // OBSTACLE is kept but not shown; BT_LOSS, which the cancel-confirmation test shows outranking
    // it, is presented.
    viewModel->setWaitingAfterResume(true);
    screen->showAlertByPriority(HALT, CauseId::OBSTACLE, {});
    EXPECT_EQ(shown(), "nothing");
    EXPECT_EQ(stacked(), Texts{"HALT OBSTACLE"});
    screen->showAlertByPriority(HALT, CauseId::BT_LOSS, {});
    EXPECT_EQ(shown(), "HALT BT_LOSS");
}

TEST_F(AlertStackTest, RemovingAnAlertShowsTheNextAndAnUnknownPriorityChangesNothing)
{
    screen->showAlertByPriority(HALT, CauseId::OBSTACLE, {});
    screen->showAlertByPriority(HALT, CauseId::BT_LOSS, {});
    EXPECT_EQ(shown(), "HALT BT_LOSS");
    // No entry has this priority, so both entries and the shown alert stay.
    screen->removeStack(DisplayPriority::stopConfirmation);
    EXPECT_EQ(shown(), "HALT BT_LOSS");
    EXPECT_EQ(stacked().size(), 2u);
    // Removing BT_LOSS's priority brings the next entry, OBSTACLE, on screen.
    screen->removeStack(DisplayPriority::checkCommunicationDisruptedError);
    EXPECT_EQ(shown(), "HALT OBSTACLE");
}

TEST_F(AlertStackTest, RemovingTheOtherRequestsKeepsThePairAndTheInAppAlertsAndShowsAgain)
{
    screen->showAlertByPriority(HALT, CauseId::OBSTACLE, {});
    screen->showAlertByPriority(HALT, CauseId::CHECKSUM_ANOMALY, {});
    screen->showAlertInApp(InAppWarningKind::overrideOperations, {});
    EXPECT_EQ(shown(), "overrideOperations");
    auto* before = stack->presentedViewController();
    // CHECKSUM_ANOMALY goes; the shown overrideOperations alert is dismissed and presented again
    // as the same object.
    screen->removeOtherStack(HALT, CauseId::OBSTACLE);
    EXPECT_EQ(stacked(), (Texts{"HALT OBSTACLE", "overrideOperations"}));
    EXPECT_EQ(shown(), "overrideOperations");
    EXPECT_EQ(stack->presentedViewController(), before) << "the same alert, dismissed and shown again";
}

TEST_F(AlertStackTest, EmptyingTheStackClosesTheShownAlertBeforeTheCompletion)
{
    Texts done;
    // With nothing presented, the completion runs before the call returns.
    screen->removeAllStackAlert([&] { done.push_back("at once"); });
    EXPECT_EQ(done, Texts{"at once"}) << "nothing on show";

    screen->showAlertByPriority(HALT, CauseId::OBSTACLE, {});
    EXPECT_EQ(shown(), "HALT OBSTACLE");
    // The completion records whether the alert was still presented when it ran; the stack itself
    // empties synchronously.
    screen->removeAllStackAlert([&] { done.push_back(stack->presentedViewController() ? "too early" : "after the dismissal"); });
    EXPECT_TRUE(screen->stackAlert().empty());
    settle();
    EXPECT_EQ(done, (Texts{"at once", "after the dismissal"}));
}

TEST_F(AlertStackTest, AnAlertTakenOffTheStackBeforeItCameOnScreenNeverComes)
{
    Texts done;
    screen->showAlertByPriority(HALT, CauseId::USER_SELF, {});
    // Emptied in the same turn as the request, so the queued presentation of USER_SELF must not
    // show it.
    screen->removeAllStackAlert([&] { done.push_back(stack->presentedViewController() ? "over an alert" : "over the screen"); });
    EXPECT_EQ(shown(), "nothing") << "emptied for an end screen";
    EXPECT_EQ(done, Texts{"over the screen"});

    screen->showAlertByPriority(HALT, CauseId::OBSTACLE, {});
    screen->showAlertByPriority(HALT, CauseId::OUT_AREA, {});
    // OUT_AREA replaces the not-yet-shown OBSTACLE of the same priority.
    EXPECT_EQ(shown(), "HALT OUT_AREA") << "replaced by a newer request of its priority";
}

// A screen that goes while its pop-up still moves in takes that pop-up along only once it is in. The
// screen that came meanwhile asks the same question: its own pop-up is the one left on show.
TEST_F(AlertStackTest, TheNextScreensAlertComesOnceThePopUpOfTheScreenThatWentHasGone)
{
    screen->showAlertInApp(InAppWarningKind::timedOutRequestIDWaiting, {});
    // Running tasks without advancing time leaves the presentation still moving in.
    time.runUntilIdle();
    ASSERT_NE(stack->presentedViewController(), nullptr) << "the pop-up moves in";
    auto next = std::make_shared<ProbeScreen>();
    next->baseViewModel = make<ProbeViewModel>();
    stack->pushViewController(next, false);
    next->showAlertInApp(InAppWarningKind::timedOutRequestIDWaiting, {});
    EXPECT_EQ(shown(), "timedOutRequestIDWaiting");
    ASSERT_EQ(next->stackAlert().size(), 1u);
    EXPECT_EQ(stack->presentedViewController(), next->stackAlert().front().get()) << "the screen on show owns the pop-up";
}

TEST_F(AlertStackTest, AScreenThatDoesNotShowStackedAlertsOnlyKeepsThem)
{
    // The request is kept but never presented.
    viewModel->stackedAlerts = false;
    screen->showAlertByPriority(HALT, CauseId::BT_LOSS, {});
    EXPECT_EQ(shown(), "nothing");
    EXPECT_EQ(stacked(), Texts{"HALT BT_LOSS"});
}

TEST_F(AlertStackTest, APlainCustomAlertGivesWayToAStackedOne)
{
    // A plain CustomAlertController that is not in the stack.
    screen->showConnectionFailureAlert();
    settle();
    ASSERT_NE(dynamic_cast<CustomAlertController*>(stack->presentedViewController()), nullptr);
    screen->showAlertByPriority(HALT, CauseId::OBSTACLE, {});
    EXPECT_EQ(shown(), "HALT OBSTACLE");
}

TEST_F(AlertStackTest, AnAlertClosedForTheEndScreenKeepsItsCloseReason)
{
    screen->showAlertByPriority(HALT, CauseId::BT_LOSS, {});
    EXPECT_EQ(shown(), "HALT BT_LOSS");
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E006});
    // The alert is marked as closed for the end screen, then the stack is emptied; the recorded
    // E006 remains as it was.
    viewModel->baseAction.send(BaseAction::setCurrentAlertDismissForWarn{});
    viewModel->baseAction.send(BaseAction::removeAllStackAlert{});
    settle();
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E006});
}

} // namespace
} // namespace screen_testing
