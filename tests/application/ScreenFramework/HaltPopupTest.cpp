/*
 * Tests the HALT interruption pop-up on a live screen stack. The fixture pushes a ProbeScreen,
 * routes the shared statistics hook into a vector, and reads each presented
 * InteruptCustomAlertController back into a Popup value that is compared with an expected row.
 * showHalt always clears the stacked alerts and the gathered statistics first, so each pop-up is
 * judged on its own. Further tests cover which of several queued requests is presented, the
 * statistic a button tap sends, the appearance statistic on re-showing, crashes on missing wiring,
 * a golden image, and pop-ups closing when Bluetooth or the link returns.
 */
#include "ApplicationTest.h"
#include "ProbeScreen.h"
#include "ProbeViewModel.h"

#include "Class/Model/AppCauseId.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/Base/View/TolvaneBaseViewController.h"

#include "platform/ui/GoldenImage.h"
#include "ui/Button.h"
#include "ui/LayerRenderer.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace screen_testing {
namespace {

using Texts = std::vector<std::string>;

const std::string resumeHint = "If maneuver cannot be resumed, please enter the vehicle to manually complete the maneuver";
const std::string noLink = "Unable to communicate with the vehicle";
const std::string outside = "Tolvane suspended. \nVehicle was operated from outside.";
const std::string inVehicleOk = "tirmalunesko/qingzaicheneishedingmubiaobocheweizhi/alert/queding";

// What the HALT pop-up of one cause shows once it is up.
struct Popup {
    // The defaults describe what a cause without its own row should show: priority 0, no title or
    // message, the alert style, and only the Exit button the fixture passes in. Title and message
    // stay optional, so an unset text and an empty one compare unequal.
    int priority = 0;
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::string style = "alert";
    Texts buttons = {"Exit"};
    // Statistics sent on appearance, each marked with whether the title was already set.
    Texts statistics = {};
    // Defaulted equality compares every field, so a mismatch in any one of them fails EXPECT_EQ;
    // operator<< below then prints both sides.
    bool operator==(const Popup&) const = default;
};

// Lets gtest print a Popup on failure. Unset texts print as (none), and each button and statistics
// key ends in a semicolon.
std::ostream& operator<<(std::ostream& out, const Popup& popup)
{
    out << "{" << popup.priority << ", " << popup.title.value_or("(none)") << " / " << popup.message.value_or("(none)") << ", "
        << popup.style << ", [";
    for (const auto& button : popup.buttons)
        out << button << ";";
    out << "], stats [";
    for (const auto& key : popup.statistics)
        out << key << ";";
    return out << "]}";
}

// An alert with no preferred style reads as upperRight. The trailing "?" is reached only by a
// value outside the three named cases.
std::string styleName(const std::optional<CustomAlertControlerStyle>& style)
{
    switch (style.value_or(CustomAlertControlerStyle::upperRight)) {
    case CustomAlertControlerStyle::alert: return "alert";
    case CustomAlertControlerStyle::alertUpDown: return "alertUpDown";
    case CustomAlertControlerStyle::upperRight: return "upperRight";
    }
    return "?";
}

// A screen that shows stacked pop-ups, given the Exit button the base view model gives most causes.
class HaltPopupTest : public ApplicationTest {
protected:
    // The view model is attached before the push, so the screen already has it when it appears.
    // The hook tags each event by whether the top stacked alert had a title when the event
    // arrived. A key sent on appearance before the texts were set reads "before the texts", and so
    // does one sent while no alert is stacked.
    HaltPopupTest()
    {
        showStack();
        screen->baseViewModel = viewModel;
        stack->pushViewController(screen, false);
        settle();
        TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = [this](const std::map<std::string, std::string>& event) {
            const bool titled = !screen->stackAlert().empty() && screen->stackAlert().back()->title();
            statistics.push_back(event.at("key") + (titled ? " after the texts" : " before the texts"));
        };
    }
    // The hook is a shared singleton whose lambda captures this fixture, so it is cleared before
    // the fixture goes away.
    ~HaltPopupTest() override { TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = nullptr; }

    // Asks for a HALT of the cause with one cancel-style Exit button. Returns the presented
    // interruption controller, or null when nothing is presented or something of another type is.
    InteruptCustomAlertController* showHalt(CauseId cause)
    {
        screen->removeAllStackAlert([] {});
        settle();
        statistics.clear();
        screen->showAlertByPriority(RequiredDisplayId::HALT, cause,
                                    {std::make_shared<CustomAlertAction>("Exit", CustomAlertControllerAction::cancel, nullptr)});
        settle();
        return dynamic_cast<InteruptCustomAlertController*>(stack->presentedViewController());
    }

    Popup popupOf(CauseId cause)
    {
        auto* alert = showHalt(cause);
        if (!alert)
            return Popup{-1, std::nullopt, std::nullopt, "nothing shown", {}, {}};
        // Buttons start empty and take the shown actions' titles, so the Exit default is replaced
        // rather than appended to. An action without a title reads as empty.
        Popup popup{alert->viewModel->dispPriority(), alert->title(), alert->message, styleName(alert->preferredStyle), {}, statistics};
        for (const auto& action : alert->actions())
            popup.buttons.push_back(action->title().value_or(""));
        return popup;
    }

    std::shared_ptr<ProbeScreen> screen = std::make_shared<ProbeScreen>();
    std::shared_ptr<ProbeViewModel> viewModel = make<ProbeViewModel>();
    Texts statistics;
};

TEST_F(HaltPopupTest, EveryCauseShowsItsOwnTextsStyleButtonsAndStatistics)
{
    using enum CauseId;
    // Rows leave out trailing fields to take the Popup defaults. OPEN_DOOR therefore expects the
    // Exit button and no statistics, while COUNTER_ANOMALY's {} expects no button at all. An empty
    // message "" is a set text, unlike the unset message of Popup{}.
    std::map<CauseId, Popup> expected{
        {BT_LOSS, {2, noLink, resumeHint, "alertUpDown", {"确定"}}},
        {OUT_AREA, {9, "Smart key out of detection range. Please get closer to the vehicle to resume the maneuver.", "", "alertUpDown", {"确定"}}},
        {OPEN_DOOR, {9, outside, "", "alertUpDown"}},
        {ACT_PKSB, {9, "Obstacle detected. \nPlease remove it or enter the vehicle to manually complete the maneuver.", "", "alertUpDown"}},
        {BY_DRIVE, {9, "Tolvane suspended.\nVehicle was operated from inside.", "", "alertUpDown"}},
        {SMART_OPE, {9, outside, "", "alertUpDown"}},
        {CAN_LOSS, {9, noLink, resumeHint, "alert", {"确定"}}},
        {KEY_IN_CAR, {9, "Please exit the vehicle with your smart key and close the door", "", "alertUpDown"}},
        {BELT_ON, {9, "Tolvane suspended. \nDriver's seat belt is fastened.", "", "alertUpDown", {"Exit"},
                   {"tirmalunesko/anquandaihaiweijiekaitirmaluneskoyizanting/alert/tuichu after the texts"}}},
        {PLUG_CONNECT, {9, outside, "", "alertUpDown"}},
        {OBSTACLE, {9, "Tolvane suspended. \nObstacle detected.", "Please remove it or enter the vehicle to manually complete the maneuver", "alertUpDown"}},
        {DOOR_UNLOCK, {9, outside, "", "alertUpDown", {"Exit"}, {"tirmalunesko/jiancedaochewaiyouqitacaozuo/alert/tuichu after the texts"}}},
        {ROUTE_LOST, {9, "Tolvane  suspended. \n\nObject interfering with the vehicle movement.", resumeHint, "alertUpDown"}},
        {WRONG_WAY, {9, "Please select the maneuver in the vehicle", "", "alertUpDown", {"确定"}}},
        {COUNTER_ANOMALY, {8, noLink, resumeHint, "alert", {}}},
        {CHECKSUM_ANOMALY, {7, noLink, resumeHint, "alert"}},
        {KEYS_NO_DETECT, {6, "Please select the maneuver in the vehicle", "未在车辆附近检测到智能钥匙，\n请靠近车辆", "alertUpDown", {"确定"}}},
        {ABNORMAL_CONNECT_BATTERY, {6, "Tolvane unavailable.\nVehicle is being charged. \n\nPlease disconnect the charging cable to use Tolvane.", "",
                                    "alertUpDown"}},
        {ABNORMAL_KEY_IN_CAR, {6, "Please exit the vehicle with your smart key and close the door", "", "alert"}},
        {BT_OFF, {1, "Please enable Bluetooth", "", "alert", {"Exit"}, {"tirmalunesko/xuyaoshiyonglanyaquanxian/alert/queding before the texts"}}},
        {DCUCSRER_INTERRUPT, {4, noLink, resumeHint, "alert"}},
        {DCUIDTER_INTERRUPT, {5, noLink, resumeHint, "alert"}},
    };
    auto causes = std::vector<CauseId>(foundation::allCases<CauseId>().begin(), foundation::allCases<CauseId>().end());
    // EPS_UNLEARNED is added by hand to what allCases yields.
    causes.push_back(EPS_UNLEARNED);
    for (const CauseId cause : causes) {
        // A cause without a row: no texts, the given button and no priority of its own.
        const Popup want = expected.contains(cause) ? expected.at(cause) : Popup{};
        // Every cause runs in one fixture. This holds only because popupOf first clears what the
        // previous cause left behind.
        EXPECT_EQ(popupOf(cause), want) << caseName(cause);
    }
}

TEST_F(HaltPopupTest, AHaltWithoutPriorityGoesBeforeTheBluetoothAndLinkPopups)
{
    // The three requests are queued and settled together, and BT_OFF and BT_LOSS come without
    // buttons. LOW_BATTERY must be the one presented; its view model priority is 0, against 1 and
    // 2 for the other two.
    const auto exit = AlertActions{std::make_shared<CustomAlertAction>("Exit", CustomAlertControllerAction::cancel, nullptr)};
    screen->showAlertByPriority(RequiredDisplayId::HALT, CauseId::BT_OFF, {});
    screen->showAlertByPriority(RequiredDisplayId::HALT, CauseId::BT_LOSS, {});
    screen->showAlertByPriority(RequiredDisplayId::HALT, CauseId::LOW_BATTERY, exit);
    settle();
    auto* shown = dynamic_cast<InteruptCustomAlertController*>(stack->presentedViewController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->viewModel->causeId(), CauseId::LOW_BATTERY);
}

TEST_F(HaltPopupTest, TheOkButtonReportsItsCausesKey)
{
    // OUT_AREA, WRONG_WAY and KEYS_NO_DETECT share one key.
    const std::pair<CauseId, std::string> rows[] = {
        {CauseId::BT_LOSS, "tirmalunesko/yucheliangtongxunzhongduan/alert/queding"},
        {CauseId::OUT_AREA, inVehicleOk},
        {CauseId::WRONG_WAY, inVehicleOk},
        {CauseId::KEYS_NO_DETECT, inVehicleOk},
        {CauseId::CAN_LOSS, "tirmalunesko/qingxiedaizhinengyaoshixiachebingguanbichemen/queding"},
    };
    for (const auto& [cause, key] : rows) {
        auto* alert = showHalt(cause);
        ASSERT_TRUE(alert) << caseName(cause);
        // A tap must send exactly one statistic. The key is matched with a trailing space because
        // the fixture's hook appends " before the texts" or " after the texts". The space also
        // keeps a longer key from passing as a match.
        alert->firstButton().tap();
        settle();
        ASSERT_EQ(statistics.size(), 1u) << caseName(cause);
        EXPECT_TRUE(statistics[0].starts_with(key + " ")) << statistics[0];
    }
}

TEST_F(HaltPopupTest, TheBluetoothPopupReportsEachAppearanceAndNothingWithoutABlock)
{
    // With no hook installed while the pop-up appears, its appearance statistic has nowhere to go.
    TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = nullptr;
    auto* alert = showHalt(CauseId::BT_OFF);
    ASSERT_TRUE(alert);
    // This replacement hook records bare keys, without the before/after tag.
    TolvaneIntegrationAppHelper::shared().statisticsActionBlockAction = [this](const std::map<std::string, std::string>& event) {
        statistics.push_back(event.at("key"));
    };
    settle();
    EXPECT_TRUE(statistics.empty()) << "nothing is kept to be sent later";

    // Dismissing and then re-showing the stacked alert presents the same controller again. That
    // second appearance must send its key to the new hook exactly once.
    alert->dismiss(false);
    settle();
    screen->showAlert();
    settle();
    EXPECT_EQ(stack->presentedViewController(), alert);
    EXPECT_EQ(statistics, Texts{"tirmalunesko/xuyaoshiyonglanyaquanxian/alert/queding"});
}

TEST_F(HaltPopupTest, APopupWithoutItsModelOrWithoutTheFrameworkToTellIsAWiringFault)
{
    // A controller built directly has no view model. Each of these three entry points must end the
    // process with that message.
    auto orphan = std::make_shared<InteruptCustomAlertController>();
    EXPECT_DEATH(orphan->viewWillAppear(false), "the interruption pop-up has no view model");
    EXPECT_DEATH(orphan->setInAppWarn(InAppWarningKind::cancelConfrim), "the interruption pop-up has no view model");
    EXPECT_DEATH(orphan->dismiss(false), "the interruption pop-up has no view model");

    // Resolved through the container, the controller gets its models. Dropping only the display
    // model after a display request must stop viewWillAppear with its own message.
    auto untold = di::Container::defaultContainer().resolve<InteruptCustomAlertController>();
    untold->viewModel->setRequiredWarn(RequiredDisplayId::HALT, CauseId::OBSTACLE);
    untold->displayModel.reset();
    EXPECT_DEATH(untold->viewWillAppear(false), "the interruption pop-up of a display request has no display model");
}

TEST_F(HaltPopupTest, TheObstaclePopupOverAScreenLooksAsStored)
{
    // publish sends the display id and then the cause through the fake subjects. The rendered
    // window is then compared with the stored golden image of that name.
    transitionManager->showBlank();
    settle();
    publish(RequiredDisplayId::HALT, CauseId::OBSTACLE);
    settle();
    ASSERT_NE(dynamic_cast<InteruptCustomAlertController*>(stack->presentedViewController()), nullptr);
    EXPECT_TRUE(uitest::matchesGolden(ui::LayerRenderer(time.now()).renderView(*window, 1), "halt-obstacle-popup"));
}

// Bluetooth or the link comes back while its pop-up stands: the pop-up, its veil and its close reason
// go, whichever of the display and the cause the framework changes first, also over a screen that
// takes nothing of what the car says next (the activation screen refuses the start request, a screen
// whose stop the user confirmed holds the car's screens back).
TEST_F(HaltPopupTest, ABluetoothOrLinkPopupGoesWithItsStateWhateverTheScreenDoesWithTheNextRequest)
{
    using enum RequiredDisplayId;
    // The fields are: which screen is in front, the Bluetooth or link cause shown, whether the
    // cause is cleared before the display changes, and the display id sent next.
    struct Case {
        const char* screen;
        CauseId state;
        bool causeFirst;
        RequiredDisplayId next;
    };
    const Case cases[] = {
        {"activation", CauseId::BT_OFF, true, START_PARK_IN},       {"activation", CauseId::BT_OFF, false, START_PARK_IN},
        {"activation", CauseId::BT_LOSS, true, START_PARK_IN},      {"activation", CauseId::BT_LOSS, false, START_PARK_IN},
        {"stop confirmed", CauseId::BT_OFF, false, OPERATE},        {"stop confirmed", CauseId::BT_LOSS, true, OPERATE},
    };
    // All cases share one fixture, so each relies on the previous case having closed its pop-up,
    // which that case's own final checks assert.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + caseName(c.state) + (c.causeFirst ? " cause first" : " display first"));
        if (std::string_view(c.screen) == "activation") {
            transitionManager->showParkInActivation();
        } else {
            // The second kind of screen: back on the probe screen with a confirmed stop, set
            // through isWaitingAfterWarnConfirmation.
            stack->popToViewController(screen.get(), false);
            viewModel->isWaitingAfterWarnConfirmation = true;
        }
        settle();
        publish(HALT, c.state);
        settle();
        auto* alert = dynamic_cast<InteruptCustomAlertController*>(stack->presentedViewController());
        ASSERT_TRUE(alert);
        ASSERT_EQ(alert->viewModel->causeId(), c.state);

        // The cause is cleared by sending DEF; the two branches differ only in the order of the
        // sends.
        if (c.causeFirst) {
            cautionData->subject.send(CauseId::DEF);
            displayData->subject.send(c.next);
        } else {
            displayData->subject.send(c.next);
            cautionData->subject.send(CauseId::DEF);
        }
        settle();
        EXPECT_EQ(stack->presentedViewController(), nullptr);
        // A touch on the screen must reach the top controller's own view, since a leftover veil
        // would catch it. The top controller's stacked alerts and the shared EventStack must also
        // be empty.
        const ui::View* touched = window->hitTest({195, 400}, nullptr);
        EXPECT_TRUE(touched && touched->isDescendant(&stack->topViewController()->view())) << "a veil takes the touch";
        EXPECT_TRUE(dynamic_cast<TolvaneBaseViewController&>(*stack->topViewController()).stackAlert().empty());
        EXPECT_TRUE(EventStack::shared().stack().empty()) << "the close reason went with the pop-up";
    }
}

} // namespace
} // namespace screen_testing
