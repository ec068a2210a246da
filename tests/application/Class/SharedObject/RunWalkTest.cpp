#include "NextRunsOwnWay.h"
#include "SharedDelegateTest.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/DataController.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/UI/Activation/View/ActivationViewController.h"
#include "Class/UI/Arrival/View/ArrivalViewController.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/Base/ViewModel/BaseViewModel.h"
#include "Class/UI/Blank/View/BlankViewController.h"
#include "Class/UI/ConnectionConfirmation/View/ConnectionConfirmationViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerPopViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerViewController.h"
#include "Class/UI/EditDevices/View/EditDevicesViewController.h"
#include "Class/UI/FirstRegistration/View/FirstRegistrationViewController.h"
#include "Class/UI/IGONWarn/View/IGONWarnViewController.h"
#include "Class/UI/Operating/View/DriveProgress/DriveProgressView.h"
#include "Class/UI/Operating/View/OperatingViewController.h"
#include "Class/UI/Operating/View/Slider/SliderControlView.h"
#include "Class/UI/OperationHistory/View/OperationHistoryViewController.h"
#include "Class/UI/ParkInCompleted/View/ParkInCompletedViewController.h"
#include "Class/UI/ParkOutCompleted/View/ParkOutCompletedViewController.h"
#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"
#include "Class/UI/PreConfirmation/View/PreConfirmationViewController.h"
#include "Class/UI/RequestIdWaiting/View/RequestIdWaitingViewController.h"
#include "Class/UI/Settings/View/SettingsViewController.h"
#include "Class/UI/TouchPreConfirmation/View/TouchPreConfirmationViewController.h"
#include "Class/UI/Tutorial/View/FirstTutorialFlowViewController.h"
#include "Class/UI/Warn/View/WarnViewController.h"

#include "Internal/Model/IVehicleStateData.h"
#include "foundation/IsOneOf.h"
#include "foundation/UserDefaults.h"
#include "Internal/Model/UserOperationKind.h"
#include "Internal/Model/VehicleStateData.h"
#include "foundation/RunLoop.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/TouchDriver.h"

#include "support/ScreensShown.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace screen_testing {
namespace {

using enum RequiredDisplayId;

// The unit as the run meets it: what it asks for last, and its answers to the phone's requests. It
// keeps what it asks across a lost link, its stop and its end point too, until its session ends:
// when it ends the session itself, or once it hears that the phone gave the run up (the framework's
// finish) and the phone hung up or linked anew.
struct ModelCar {
    RequiredDisplayId request = SENSING;
    CauseId cause = CauseId::DEF;
    // A halt that only tells (确定), whose pop-up the user has not answered yet.
    bool haltUnanswered = false;
    bool sessionOver = false;
    // The request-id wait ran out and the phone has not answered its question yet.
    bool waitTimedOut = false;
    // The user chose to end the run: what follows is the run's end, not a question.
    bool ended = false;
    // The phone ends the run by itself: Exit, then OK on the request-id wait's time-out.
    bool phoneEnds = false;
    bool parkingOut = false;
};

// The halts of the walk: one whose pop-up asks the user (Exit), and one that only tells (确定) while
// the car waits to go on by itself.
bool haltAsksTheUser(CauseId cause)
{
    return cause == CauseId::OBSTACLE;
}

// How long after the menu's close over a lost link the window is left.
const std::vector<foundation::Seconds> kAwayAfterTheMenu = {0.0, 0.5, 1.0};

std::string menuOverALostLink(foundation::Seconds delay)
{
    return "menu over a lost link, away " + std::to_string(int(delay * 1000)) + " ms after";
}

// A run with the real router, lifecycle and screens, and a model of the unit that answers the
// phone: every action a user has on a screen or pop-up of the run is taken, and after each the run
// still has a control that acts.
class RunWalk : public SharedDelegateTest {
public:
    // What follows a button that ends the run, then the next run: every interruption, the window's
    // and the outside's, at every delay; or only the link lost and back at two delays and a leave.
    enum class End { none, everyInterruption, relinks };
    // What a user can press, or the car can do, at a start besides the ways of leaving, and
    // whether it ends the run.
    struct Button {
        Button(const char* name, End end = End::none) : name(name), end(end) {}
        std::string name;
        End end;
    };
    // Where the walk starts, reached from the request-id waiting screen as the unit leads a run
    // there, or from the terms of use that come before it.
    struct Start {
        const char* name;
        std::function<void(RunWalk&)> reach;
        std::vector<Button> buttons;
        // A pop-up covers the screen's bar, and so its menu.
        bool popupUp = false;
        // Leaving, by the window or the menu, brings up the car's pop-up, which covers the menu: the
        // offer to resume of a car that stops, or a halt told again.
        bool leavingBringsAPopup = false;
        bool atTheTerms = false;
        // The run is over on its end screen.
        bool endScreen = false;
        // The car waits at the end point of its manoeuvre, on the get-in screen.
        bool endPoint = false;
        // Each way of leaving, and of the outside's stepping in, is taken alone: pairs of them were
        // walked from the same screen elsewhere.
        bool leavingAlone = false;
    };
    // What the user does; the walk lets the screens and the car answer after it.
    struct Action {
        std::string name;
        std::function<void(RunWalk&)> press;
    };

    static const std::vector<Start>& starts();

    RunWalk()
    {
        // The run's car is registered and the first tutorial done, as on every road to these screens.
        auto defaults = foundation::UserDefaults::standard();
        defaults->setBool(rawValue(UserDefaultsKey::shouldShowFirstTutorial), false);
        defaults->setBool(rawValue(UserDefaultsKey::shouldShowFirstTutorialSkipButton), false);
        CarRecordStore::destroyShared();
        CarRecordStore::shared().saveCarRecords({screen_testing::car(kUnit, "My car")});
        CarRecordStore::shared().selectedCarRecord = chosenCar();
        link->onCall = [this](const std::string& event) { linkEvent(event); };
        showStack();
        connect();
        ui::Application::shared().becomeActive();
        settle();
    }
    ~RunWalk() override
    {
        link->onCall = nullptr;
        invalidate(sessionEnd);
        invalidate(lostLinkNotice);
        fingers.cancelAll();
        CarRecordStore::destroyShared();
    }

    // The car says what it asks for, a screen or a pop-up; the phone has not taken it in yet.
    void carSays(RequiredDisplayId request, CauseId cause = CauseId::DEF)
    {
        if (!operationsBeforeTheEnd && foundation::isOneOf(request, {REACH_POINT, COMPLETE_PARK_IN, COMPLETE_PARK_OUT, STOP}))
            operationsBeforeTheEnd = userOperations->operations.size();
        if (request == HALT && !haltAsksTheUser(cause) && !(car.request == HALT && car.cause == cause))
            car.haltUnanswered = true;
        car.request = request;
        car.cause = cause;
        if (foundation::isOneOf(request, {START_PARK_IN, START_PARK_OUT, SEL_PARK_IN, SEL_PARK_OUT}))
            car.parkingOut = foundation::isOneOf(request, {START_PARK_OUT, SEL_PARK_OUT});
        if (const auto screen = screenFor(request))
            runScreenOfTheCar = *screen;
        if (request == OPERATE || request == RESUME)
            reportWhereItDrives(request);
        publish(request, cause);
    }

    // Moving or offering to go on, the car tells which way it drives and how far.
    void reportWhereItDrives(RequiredDisplayId request)
    {
        const bool moving = request == OPERATE;
        vehicleState().updateOperateInfo({.operateDirection = OperateDirection::FORWARD, .remainDistance = 100,
                                          .operateInterruptReq = moving ? OperateReq::ENABLE : OperateReq::DISABLE,
                                          .operateFinishReq = OperateReq::ENABLE, .operateDirectionSwitchReq = OperateReq::HIDDEN});
    }

    // The car asks for a screen or a pop-up.
    void carAsks(RequiredDisplayId request, CauseId cause = CauseId::DEF)
    {
        carSays(request, cause);
        answerAndSettle();
        // While it operates the car tells where it drives with every record, to the screen that came for it too.
        if (request == OPERATE && car.request == OPERATE) {
            reportWhereItDrives(request);
            settle();
        }
        // Until the phone answers, the unit's start and sensing requests come again with every
        // record, and a screen that came for them hears them too.
        if (foundation::isOneOf(request, {START_PARK_IN, START_PARK_OUT, SENSING})) {
            publish(request, cause);
            answerAndSettle();
        }
    }

    // Parked in, or turned off by the user, the unit ends the session a second later, whatever the
    // phone does meanwhile.
    void sessionEndsSoon()
    {
        sessionEnd = foundation::RunLoop::main().scheduleTimer(1.0, false, [this](foundation::Timer& timer) {
            timer.invalidate();
            carEndsItsSession();
        });
    }

    void carEndsItsSession()
    {
        unitHangsUp();
        car.sessionOver = true;
    }

    // What the framework is told of the link. The car hears the phone give the run up (the
    // framework's finish) once the phone hangs up after it or links anew. The framework watches the
    // link from the run's terms of use until the phone gives the run up or shows the car's completion
    // or stop: a link the phone closes meanwhile, and opens again neither before that nor within the
    // 3 s the framework waits for the car's records, is a lost link to it.
    void linkEvent(const std::string& event)
    {
        const bool gaveUp = finishRequests() > finishRequestsBefore;
        if (event == "connected") {
            ++linkings;
            car.sessionOver = car.sessionOver || gaveUp;
            return;
        }
        // The unit keeps its end of a link the phone closed; Bluetooth going off or the unit dropping ends both.
        if (event != "disconnected" || !unit->connected())
            return;
        car.sessionOver = car.sessionOver || gaveUp;
        if (!frameworkWatchesTheLink())
            return;
        invalidate(lostLinkNotice);
        lostLinkNotice = foundation::RunLoop::main().scheduleTimer(
            3.0, false, [this, where = where(), linkingsThen = linkings](foundation::Timer& timer) {
                timer.invalidate();
                if (linkings == linkingsThen && frameworkWatchesTheLink() && hungUpWhileWatched.empty())
                    hungUpWhileWatched = "the phone hung up on " + where +
                                         " while the framework watched the link, and neither gave the run up nor linked again: "
                                         "3 s later the framework takes it for a lost link";
            });
    }

    bool frameworkWatchesTheLink() const
    {
        const auto& shown = displayModel->calls;
        const bool endShown = std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(displaysWhenWatched), shown.end(), [](const std::string& call) {
            return foundation::isOneOf(call, {std::string("display:STOP"), std::string("display:COMPLETE_PARK_IN"),
                                              std::string("display:COMPLETE_PARK_IN_FORGET_HAZARD"), std::string("display:COMPLETE_PARK_OUT")});
        });
        return !endShown && finishRequests() == finishesWhenWatched;
    }

    // The framework begins to watch the run's link.
    void frameworkWatches()
    {
        finishesWhenWatched = finishRequests();
        displaysWhenWatched = displayModel->calls.size();
    }

    static void invalidate(foundation::TimerRef& timer)
    {
        if (timer)
            timer->invalidate();
        timer.reset();
    }

    // The unit ends its link and, still in reach, comes anew for the next one, as the car does that
    // ends its session and the unit that drops its link.
    void unitHangsUp()
    {
        unit->hangUp();
        replaceUnit();
    }

    // The car parks: parked in, it ends the session; parked out, it keeps it for the user.
    void carParks()
    {
        carSays(car.parkingOut ? COMPLETE_PARK_OUT : COMPLETE_PARK_IN);
        if (!car.parkingOut)
            sessionEndsSoon();
    }

    void parkAndSettle()
    {
        carParks();
        answerAndSettle();
        settle();
    }

    // Settles the screens, then lets the car answer what the phone asked meanwhile, until nothing is left.
    void answerAndSettle()
    {
        settle();
        frameworkFollowsTheEnd();
        while (!carIsSlowToAnswer && answered < userOperations->operations.size()) {
            const UserOperationKind kind = userOperations->operations[answered++];
            std::visit(
                [this](const auto& operation) {
                    using T = std::decay_t<decltype(operation)>;
                    if constexpr (std::is_same_v<T, UserOperationKind::REQ_START_TOLVANE>) {
                        carAsks(SENSING);
                    } else if constexpr (std::is_same_v<T, UserOperationKind::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_IN> ||
                                         std::is_same_v<T, UserOperationKind::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_OUT> ||
                                         std::is_same_v<T, UserOperationKind::NOTIFY_DECIDE_SELECTED_DIRECTION_FORWARD_BACKWARD>) {
                        carAsks(OPERATE);
                    } else if constexpr (std::is_same_v<T, UserOperationKind::REQ_INTERRUPT_OPERATE>) {
                        // Halted with a cause, the car answers nothing until the cause goes.
                        if (car.request != HALT)
                            carAsks(RESUME);
                    } else if constexpr (std::is_same_v<T, UserOperationKind::NOTIFY_RESTART_DIALOG_OK>) {
                        carAsks(OPERATE);
                    } else if constexpr (std::is_same_v<T, UserOperationKind::NOTIFY_CANNOT_START>) {
                        if (car.waitTimedOut || car.request == SENSING) {
                            // Told the phone could not start in time, the car goes on sensing and
                            // later offers its plan, unless it has offered it already: it asks once.
                            car.waitTimedOut = false;
                            if (car.request == SENSING)
                                carAsks(SEL_PARK_IN);
                        } else if (car.request == HALT)
                            carAsks(OPERATE);
                    } else if constexpr (std::is_same_v<T, UserOperationKind::REQ_CANCEL>) {
                        // Turned off by the user, the car stops for good and ends the session.
                        car.ended = true;
                        carSays(STOP, CauseId::USER_SELF);
                        sessionEndsSoon();
                    } else if constexpr (std::is_same_v<T, UserOperationKind::REQ_FINISH_OPERATE>) {
                        // Ended half-way, the car stops where it is for the user to get in; halted
                        // with a cause, it stays halted.
                        if (car.request == HALT)
                            car.ended = true;
                        else
                            carAsks(REACH_POINT);
                    } else if constexpr (std::is_same_v<T, UserOperationKind::NOTIFY_SENSING_WAIT_TIME_OUT_FINISH>) {
                        car.ended = car.phoneEnds = true;
                    }
                },
                kind.value);
        }
        settle();
    }

    ui::NavigationController& topStack() { return transitionManager->getTopNavigationController(*stack); }
    ui::ViewController* topScreen() { return topStack().topViewController(); }

    template <class Screen>
    Screen* top()
    {
        return dynamic_cast<Screen*>(topScreen());
    }

    CustomAlertController* popup()
    {
        ui::ViewController* screen = topScreen();
        return screen ? dynamic_cast<CustomAlertController*>(screen->presentedViewController()) : nullptr;
    }

    // The buttons the pop-up on show has: those it placed on its face.
    std::vector<ui::Button*> popupButtonsOnShow()
    {
        std::vector<ui::Button*> buttons;
        if (CustomAlertController* alert = popup())
            for (ui::Button* button : {&alert->firstButton(), &alert->secondButton(), &alert->thirdButton()})
                if (button->superview() && !button->isHidden())
                    buttons.push_back(button);
        return buttons;
    }

    std::vector<std::string> popupButtons()
    {
        std::vector<std::string> titles;
        for (ui::Button* button : popupButtonsOnShow())
            titles.push_back(button->currentTitle().value_or(""));
        return titles;
    }

    void tapPopupButton(const std::string& title)
    {
        for (ui::Button* button : popupButtonsOnShow())
            if (button->currentTitle() == title) {
                noteTheAnswer(title);
                if (title == "确定" && car.request == HALT)
                    car.haltUnanswered = false;
                button->tap();
                return;
            }
        FAIL() << "no button " << title << " on show";
    }

    // An answer the car must hear, whatever the window does after it: what it sends, told by the
    // pop-up's title and the button.
    struct Answer {
        std::string given;
        std::vector<UserOperationKind> oneOf;
        size_t sentBefore = 0;
    };

    void noteTheAnswer(const std::string& button)
    {
        using Kind = UserOperationKind;
        const std::string title = popup()->title().value_or("");
        const auto titled = [&title](std::string_view start) { return title.starts_with(start); };
        std::vector<UserOperationKind> oneOf;
        if (titled("Turn off the vehicle and lock the doors?") && button == "OK")
            oneOf = {Kind::REQ_CANCEL{}, Kind::NOTIFY_SENSING_WAIT_TIME_OUT_FINISH{}};
        else if (titled("Tolvane unavailable") && button == "OK")
            oneOf = {Kind::NOTIFY_CANNOT_START{}};
        else if (titled("Exit Tolvane?") && button == "Exit")
            oneOf = {Kind::REQ_FINISH_OPERATE{}};
        // Over a car that halts with a cause there is nothing to go on with yet.
        else if (titled("结束Tolvane辅助") && button == "取消" && car.request != HALT)
            oneOf = {Kind::NOTIFY_RESTART_DIALOG_OK{}};
        if (!oneOf.empty())
            answer = Answer{"\"" + button + "\" on \"" + title.substr(0, 40) + "\"", std::move(oneOf), userOperations->operations.size()};
    }

    // Once the car ended its manoeuvre (its end point, a completion or a stop) or the run is over, the
    // phone asks it to start or go on only in a new run, after that run's terms and touch test:
    // empty when it asked nothing of the kind.
    std::string carAskedToMoveAfterItsEnd()
    {
        using Kind = UserOperationKind;
        const auto& sent = userOperations->operations;
        if (!operationsBeforeTheEnd) {
            if (runOver())
                operationsBeforeTheEnd = sent.size();
            return {};
        }
        for (size_t at = *operationsBeforeTheEnd; at < sent.size(); ++at) {
            const auto& kind = sent[at].value;
            if (std::holds_alternative<Kind::REQ_START_TOLVANE>(kind) || std::holds_alternative<Kind::NOTIFY_RESTART_DIALOG_OK>(kind) ||
                std::holds_alternative<Kind::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_IN>(kind) ||
                std::holds_alternative<Kind::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_OUT>(kind) ||
                std::holds_alternative<Kind::NOTIFY_DECIDE_SELECTED_DIRECTION_FORWARD_BACKWARD>(kind))
                return "the phone asked the car to move on after its manoeuvre ended, on " + where() + ", without a new run's terms and touch test";
        }
        return {};
    }

    // Empty when the car heard the last answer given, or there is none to hear.
    std::string answerUnheard()
    {
        if (!answer)
            return {};
        const Answer given = *std::exchange(answer, std::nullopt);
        const auto& sent = userOperations->operations;
        const bool heard = std::any_of(sent.begin() + static_cast<std::ptrdiff_t>(given.sentBefore), sent.end(), [&given](const UserOperationKind& kind) {
            return std::ranges::find(given.oneOf, kind) != given.oneOf.end();
        });
        return heard ? std::string() : "the car never heard the answer " + given.given;
    }

    void pressPopupButton(const std::string& title)
    {
        tapPopupButton(title);
        answerAndSettle();
    }

    DisclaimerPopViewController* termsOnShow() { return dynamic_cast<DisclaimerPopViewController*>(topStack().presentedViewController()); }

    TolvaneBaseViewController* runScreen() { return dynamic_cast<TolvaneBaseViewController*>(topScreen()); }

    // The screen's own bar buttons lie outside the activity indicator, so they act under it; a
    // pop-up covers them.
    bool barButtonsReachable() { return runScreen() && !topScreen()->presentedViewController(); }

    // Minimised, or on another desktop, for a while. The unit stops a moving car when the phone
    // goes away and keeps asking its question; back, the link that closed meanwhile opens again and
    // the unit says once more what it asks for.
    void awayAndBack(foundation::Seconds away)
    {
        windowLeft();
        time.advance(away);
        windowBack();
    }

    void windowLeft()
    {
        ui::Application::shared().resignActive();
        ui::Application::shared().enterBackground();
        settle();
        if (car.request == OPERATE)
            car.request = RESUME;
        unitSaysWhatItAsks();
        settle();
    }

    void windowBack()
    {
        ui::Application::shared().becomeActive();
        settle();
        unitSaysWhatItAsks();
        answerAndSettle();
    }

    // Back before the link closed or the unit said anything new, `times` times in a row: a screen
    // that came back may still show its pop-up in when the window goes again. The unit goes on
    // saying what it asks for, as it does every 100 ms, and the screen that came back hears it too.
    void awayAndBackAtOnce(int times)
    {
        for (int away = 0; away < times; ++away) {
            ui::Application::shared().resignActive();
            ui::Application::shared().enterBackground();
            ui::Application::shared().becomeActive();
            time.runUntilIdle();
        }
        settle();
        unitSaysWhatItAsks();
        answerAndSettle();
    }

    // The unit repeats its request as long as the link is open; once the run is over and the
    // phone hung up it says nothing more.
    void unitSaysWhatItAsks()
    {
        if (!car.sessionOver && (!runOver() || TerminalStore::shared()->isConnected()))
            publish(car.request, car.cause);
    }

    // A screen outside the framework's control stops a moving car, which offers to resume; the
    // framework holds the offer back until the menu is closed.
    void openTheMenu()
    {
        runScreen()->tapNavigationButtonSetting();
        settle();
        stoppedByTheMenu = car.request == OPERATE;
    }

    void closeTheMenu(SettingsViewController& settings)
    {
        settings.tapNavigationButtonLeave();
        settle();
        if (std::exchange(stoppedByTheMenu, false))
            carAsks(RESUME);
        answerAndSettle();
    }

    void menuAndBack()
    {
        openTheMenu();
        auto* settings = dynamic_cast<SettingsViewController*>(topScreen());
        ASSERT_TRUE(settings) << "the menu is open";
        closeTheMenu(*settings);
    }

    // Where the run ended, on its end screen or the get-in screen: the menu opened, the phone's
    // Bluetooth off under it and, 3 s later, the lost link's halt come to the menu; the menu closed,
    // the window left `delay` later and back 2.5 s after, and Bluetooth on again.
    void menuOverALostLinkThenAway(foundation::Seconds delay)
    {
        const bool atTheEndPoint = car.request == REACH_POINT;
        // Standing at its end point, the car is still operated by the phone, as since the run's start.
        if (atTheEndPoint)
            sdkState->setSdkState(SdkState::OPERATING);
        openTheMenu();
        auto* settings = dynamic_cast<SettingsViewController*>(topScreen());
        ASSERT_TRUE(settings) << "the menu is open";
        bluetoothOff();
        time.advance(3.0);
        // Of a run that is over the halt is late news; the car at its end point halts for the link.
        if (runOver())
            publish(HALT, CauseId::BT_LOSS);
        else
            carSays(HALT, CauseId::BT_LOSS);
        settle();
        settings->tapNavigationButtonLeave();
        settle();
        time.advance(delay);
        awayAndBack(2.5);
        if (std::string wrong = endedRunOnShow(); !wrong.empty() && wrongAfterAReturn.empty())
            wrongAfterAReturn = "back after the menu over a lost link: " + wrong;
        bluetoothOn();
        // Linked again, the car at its end point says so, as it kept its state.
        if (atTheEndPoint)
            carAsks(REACH_POINT);
    }

    // Empty when the run that ended shows its end with words, or the car at its end point its
    // get-in screen: else the Blank screen, a pop-up of the ended run, or an end screen that says nothing.
    std::string endedRunOnShow()
    {
        ui::ViewController* screen = topScreen();
        if (!screen || dynamic_cast<BlankViewController*>(screen))
            return std::string("the Blank screen") + (popup() ? " with a pop-up over it" : "");
        if (runOver() && popup())
            return "a pop-up over " + nameOf(*screen) + " of the ended run: " + popup()->title().value_or("");
        if (auto* warn = dynamic_cast<WarnViewController*>(screen); warn && warn->titleLabel->text().value_or("").empty())
            return "an end screen with no words (" + caseName(warn->causeId) + ")";
        return {};
    }

    // The menu's row `row` of its section of pages.
    template <class Page>
    Page* openTheMenuPage(int row)
    {
        openTheMenu();
        auto* settings = dynamic_cast<SettingsViewController*>(topScreen());
        EXPECT_TRUE(settings) << "the menu is open";
        if (!settings)
            return nullptr;
        settings->didSelectRow(*settings->tableView, {.section = 2, .row = row});
        settle();
        auto* page = dynamic_cast<Page*>(topScreen());
        EXPECT_TRUE(page) << "the page " << row << " of the menu is open";
        return page;
    }

    template <class Page>
    void menuPageAndBack(int row)
    {
        auto* page = openTheMenuPage<Page>(row);
        ASSERT_TRUE(page);
        page->tapNavigationButtonLeave();
        settle();
        auto* settings = dynamic_cast<SettingsViewController*>(topScreen());
        ASSERT_TRUE(settings) << "back in the menu";
        closeTheMenu(*settings);
    }

    // Menu, Tutorial, swiped to its last page and "Start Tolvane": the user leaves this run for the next one.
    void startTolvaneFromTheTutorial()
    {
        userLeavesTheRun();
        tapStartTolvaneInTheTutorial();
    }

    // The user leaves the run for another, half-way unless it is over or the car waits at its end point.
    void userLeavesTheRun()
    {
        leftHalfway = leftHalfway || (!runOver() && car.request != REACH_POINT);
        car.ended = leftForTheNextRun = true;
    }

    // Menu, "Edit the registered vehicle information", "+" and OK on "Disconnect from My car?": the
    // user leaves the run to register another car.
    void disconnectForANewRegistration()
    {
        openTheMenu();
        auto* settings = dynamic_cast<SettingsViewController*>(topScreen());
        ASSERT_TRUE(settings && settings->isEnableRegistrationCell) << "the menu's vehicle rows act";
        settings->didSelectRow(*settings->tableView, {.section = 1, .row = 0});
        settle();
        auto* vehicles = top<EditDevicesViewController>();
        ASSERT_TRUE(vehicles) << "the registered vehicles are on show";
        userLeavesTheRun();
        vehicles->addCarButton->tap();
        settle();
        // Without a linked car there is nothing to disconnect: the registration comes at once.
        if (popup() && popup()->title().value_or("").starts_with("Disconnect from"))
            tapPopupButton("OK");
    }

    void tapStartTolvaneInTheTutorial()
    {
        auto* tutorial = openTheMenuPage<FirstTutorialFlowViewController>(0);
        ASSERT_TRUE(tutorial);
        ui::ScrollView& carousel = tutorial->carousel();
        for (int page = 1; page < FirstTutorialFlowViewController::PAGE_COUNT; ++page)
            carousel.setContentOffset({carousel.bounds().width() * page, 0});
        settle();
        ASSERT_FALSE(tutorial->startButton->isHidden()) << "the last page shows its start button";
        tutorial->startButton->tap();
    }

    static constexpr ui::Point kKnob{195, 750};
    static constexpr ui::Point kMarkedArea{195, 630};

    void putTheFingerDown()
    {
        held = fingers.begin(kKnob);
        fingers.move(held, {195, 700});
        fingers.move(held, kMarkedArea);
        answerAndSettle();
    }

    void liftTheFinger()
    {
        if (!held)
            return;
        fingers.end(held);
        held.reset();
    }

    void take(const Action& action)
    {
        action.press(*this);
        answerAndSettle();
    }

    // Every action a user has now, by name.
    std::vector<Action> actionsOnShow()
    {
        std::vector<Action> actions;
        for (const auto& title : popupButtons())
            actions.push_back({"press " + title, [title](RunWalk& walk) { walk.tapPopupButton(title); }});
        if (termsOnShow())
            actions.push_back({"press Exit", [](RunWalk& walk) { walk.termsOnShow()->endButton->tap(); }});
        for (const auto& [name, way] : windowWays())
            actions.push_back({name, way});
        if (barButtonsReachable()) {
            const auto model = std::dynamic_pointer_cast<BaseViewModel>(runScreen()->baseViewModel);
            if (model && model->showsSettingButton()) {
                actions.push_back({"menu and back", &RunWalk::menuAndBack});
                actions.push_back({"menu, history and back", [](RunWalk& walk) { walk.menuPageAndBack<OperationHistoryViewController>(1); }});
                actions.push_back({"menu, tutorial and back", [](RunWalk& walk) { walk.menuPageAndBack<FirstTutorialFlowViewController>(0); }});
                actions.push_back({"menu, tutorial and Start Tolvane", &RunWalk::startTolvaneFromTheTutorial});
                // The menu's vehicle rows act only over the screens before the car's manoeuvre.
                if (top<TouchPreConfirmationViewController>() || top<ActivationViewController>())
                    actions.push_back({"menu, disconnect for a new registration", &RunWalk::disconnectForANewRegistration});
            }
            if (model && model->showsSettingButton() && (runOver() || car.request == REACH_POINT) &&
                power->state() == bt::PowerState::poweredOn)
                for (const foundation::Seconds delay : kAwayAfterTheMenu)
                    actions.push_back({menuOverALostLink(delay), [delay](RunWalk& walk) { walk.menuOverALostLinkThenAway(delay); }});
            if (model && model->showsLeaveButton())
                actions.push_back({"press <", [](RunWalk& walk) { walk.runScreen()->tapNavigationButtonLeave(); }});
            if (top<OperatingViewController>())
                actions.push_back({"power button", [](RunWalk& walk) { walk.top<OperatingViewController>()->tapNavigationButtonExit(); }});
            if (top<ArrivalViewController>())
                actions.push_back({"exit button", [](RunWalk& walk) { walk.top<ArrivalViewController>()->tapNavigationButtonExit(); }});
        }
        if (!popup())
            addScreenButtons(actions);
        if (top<OperatingViewController>() && !popup())
            actions.push_back({held ? "lift the finger" : "hold the slider",
                               [](RunWalk& walk) { walk.held ? walk.liftTheFinger() : walk.putTheFingerDown(); }});
        return actions;
    }

    using Ways = std::vector<std::pair<std::string, std::function<void(RunWalk&)>>>;

    // The ways of leaving the window and coming back, by name.
    static const Ways& windowWays()
    {
        static const Ways ways = {
            {"minimise and restore", [](RunWalk& walk) { walk.awayAndBack(3.0); }},
            {"another desktop and back", [](RunWalk& walk) { walk.awayAndBack(0.5); }},
            {"minimise and restore at once", [](RunWalk& walk) { walk.awayAndBackAtOnce(1); }},
            {"minimise and restore twice at once", [](RunWalk& walk) { walk.awayAndBackAtOnce(2); }},
        };
        return ways;
    }

    // The link lost and back, by name: the phone's Bluetooth, and the unit dropping it.
    static const Ways& relinks()
    {
        static const Ways ways = {
            {"Bluetooth off and on", &RunWalk::bluetoothOffAndOn},
            {"the car hangs up",
             [](RunWalk& walk) {
                 walk.unitHangsUp();
                 walk.relinked();
             }},
        };
        return ways;
    }

    // What the world outside the window does while a run ends, by name: the relinks, then the
    // framework's time-outs.
    static const Ways& outsideWays()
    {
        static const Ways ways = [] {
            Ways all = relinks();
            all.insert(all.end(), {{"the framework times out",
                                    [](RunWalk& walk) {
                                        walk.frameworkTimesOut();
                                        walk.answerAndSettle();
                                    }},
                                   {"minimise past the background limit", &RunWalk::awayPastTheBackgroundLimit}});
            return all;
        }();
        return ways;
    }

    // The window's ways, then the outside's.
    static const Ways& interruptions()
    {
        static const Ways ways = [] {
            Ways all = windowWays();
            all.insert(all.end(), outsideWays().begin(), outsideWays().end());
            return all;
        }();
        return ways;
    }

    // The phone's Bluetooth off, which ends the link, and on again 3 s later, when the unit is in
    // reach anew.
    void bluetoothOffAndOn()
    {
        bluetoothOff();
        time.advance(2.0);
        bluetoothOn();
    }

    void bluetoothOff()
    {
        power->setState(bt::PowerState::poweredOff);
        unit->hangUp();
        settle();
    }

    void bluetoothOn()
    {
        power->setState(bt::PowerState::poweredOn);
        replaceUnit();
        relinked();
    }

    // Where the phone links again, the car says once more what it asks: the state it kept.
    void relinked()
    {
        answerAndSettle();
        if (TerminalStore::shared()->isConnected())
            unitSaysWhatItAsks();
        answerAndSettle();
    }

    // The framework's own time-out, final until the run's end resets the framework.
    void frameworkTimesOut()
    {
        sdkState->setSdkState(SdkState::TIMEOUT);
        finishRequestsAtTimeOut = finishRequests();
        startedOverByTheTimeOut = true;
    }

    void frameworkFollowsTheEnd()
    {
        if (finishRequestsAtTimeOut && finishRequests() > *finishRequestsAtTimeOut) {
            sdkState->initParam();
            finishRequestsAtTimeOut.reset();
        }
    }

    // Away for longer than the framework waits for the phone: back, the framework has timed out.
    void awayPastTheBackgroundLimit()
    {
        windowLeft();
        time.advance(200.0);
        frameworkTimesOut();
        windowBack();
    }

    // The buttons of the start and plan screens on show, each tapped as a finger does.
    void addScreenButtons(std::vector<Action>& actions)
    {
        const auto onShow = [](const std::shared_ptr<ui::Button>& button) {
            return button && button->superview() && !button->isHidden() && button->isEnabled();
        };
        if (auto* activation = top<ActivationViewController>()) {
            if (onShow(activation->startButton))
                actions.push_back({"press Continue", [](RunWalk& walk) { walk.top<ActivationViewController>()->startButton->tap(); }});
            if (onShow(activation->powerOnButton))
                actions.push_back({"press Start vehicle", [](RunWalk& walk) { walk.top<ActivationViewController>()->powerOnButton->tap(); }});
            if (onShow(activation->backButton))
                actions.push_back({"press Change vehicle", [](RunWalk& walk) {
                                       // Another car: this run is over by the user's choice.
                                       walk.userLeavesTheRun();
                                       walk.top<ActivationViewController>()->backButton->tap();
                                   }});
        }
        if (auto* plan = top<PlanConfirmationViewController>()) {
            if (!plan->viewModel->selectedParkInDestination().value() && !plan->viewModel->selectedParkOutDestination().value())
                actions.push_back({"choose a plan", [](RunWalk& walk) {
                                       auto& model = *walk.top<PlanConfirmationViewController>()->viewModel;
                                       if (walk.car.request == SEL_PARK_OUT)
                                           model.selectedParkOutDestination().send(PlanParkOutDirection::FORWARD);
                                       else
                                           model.selectedParkInDestination().send(PlanParkInDirection::LEFT);
                                   }});
            if (onShow(plan->decideButton))
                actions.push_back({"press Continue", [](RunWalk& walk) { walk.top<PlanConfirmationViewController>()->decideButton->tap(); }});
            actions.push_back({"press Stop", [](RunWalk& walk) { walk.top<PlanConfirmationViewController>()->onTapStopButton(); }});
        }
    }

    // The car senses for longer than the request-id waiting screen waits.
    void waitOut()
    {
        time.advance(31.0);
        car.waitTimedOut = true;
        answerAndSettle();
    }

    // What the car may do whatever the user does.
    std::vector<Action> carEvents()
    {
        if (runOver())
            return {};
        std::vector<Action> events;
        // The framework watches the link of a car waiting at its end point as of one that moves.
        if (car.request == REACH_POINT || (top<OperatingViewController>() && car.request == OPERATE))
            events.push_back({"the link is lost for good", [](RunWalk& walk) { walk.linkLostForGood(); }});
        if (car.request == REACH_POINT)
            events.push_back({"the link is lost for good while the window is away", [](RunWalk& walk) { walk.linkLostForGood(true); }});
        if (top<OperatingViewController>() && car.request == OPERATE) {
            events.push_back({"car halts for an obstacle", [](RunWalk& walk) { walk.carAsks(HALT, CauseId::OBSTACLE); }});
            events.push_back({"car halts the wrong way", [](RunWalk& walk) { walk.carAsks(HALT, CauseId::WRONG_WAY); }});
            events.push_back({"the link is lost", [](RunWalk& walk) { walk.carAsks(HALT, CauseId::BT_LOSS); }});
            events.push_back({"the car reaches its point", [](RunWalk& walk) { walk.carAsks(REACH_POINT); }});
            events.push_back({"the car fails and stops", [](RunWalk& walk) { walk.carAsks(STOP, CauseId::VEHICLE_FAIL_OUT); }});
        }
        if (car.request == HALT && !haltAsksTheUser(car.cause))
            events.push_back({"car goes on after its halt", [](RunWalk& walk) { walk.carAsks(OPERATE); }});
        if (top<RequestIdWaitingViewController>() && car.request == SENSING) {
            events.push_back({"the wait runs out", [](RunWalk& walk) { walk.waitOut(); }});
            events.push_back({"the car offers its plan", [](RunWalk& walk) { walk.carAsks(SEL_PARK_IN); }});
        }
        // The car's own ends, taken in as the screens take them in, so that the window may go at any moment after.
        if (car.request == OPERATE)
            events.push_back({"the car parks", [](RunWalk& walk) { walk.carParks(); }});
        if (foundation::isOneOf(car.request, {START_PARK_IN, START_PARK_OUT, OPERATE}))
            events.push_back({"the car stops as it lost its path", [](RunWalk& walk) { walk.carSays(STOP, CauseId::LOSE_PATH); }});
        return events;
    }

    // Bluetooth goes while the car moves or waits at its end point: the framework halts the run at
    // once and stops it when the link has not come back 30 s later; then Bluetooth comes back.
    // Meanwhile the user may leave the window, to come back once Bluetooth is on.
    void linkLostForGood(bool windowAwayMeanwhile = false)
    {
        bluetoothOff();
        carAsks(HALT, CauseId::BT_LOSS);
        if (windowAwayMeanwhile)
            windowLeft();
        time.advance(30.0);
        carAsks(STOP, CauseId::BT_LOSS);
        bluetoothOn();
        if (windowAwayMeanwhile)
            windowBack();
    }

    // What the user can do, what the car may do, and what the world outside does.
    std::vector<Action> everythingThatMayHappen()
    {
        std::vector<Action> actions = actionsOnShow();
        for (const auto& events : {carEvents(), outsideEvents()})
            actions.insert(actions.end(), events.begin(), events.end());
        return actions;
    }

    // While a run ends, and once it is over, the world outside the window goes on. Before, the link
    // is lost and comes back where the car keeps its state across it: at the end point of its
    // manoeuvre, and halted for the lost link.
    std::vector<Action> outsideEvents()
    {
        const bool keepsItsState = car.request == REACH_POINT || (car.request == HALT && car.cause == CauseId::BT_LOSS);
        if (!car.ended && !runOver() && !keepsItsState)
            return {};
        std::vector<Action> events;
        for (const auto& [name, way] : (car.ended || runOver()) ? outsideWays() : relinks())
            events.push_back({name, way});
        return events;
    }

    // Where the last run rests, the user starts the next one: the first screen goes on to the terms
    // of use as the window comes back, the choice of the car ("Change vehicle", the tutorial's "Start
    // Tolvane") by Connect, the registration of another car by its Exit, and an end screen, whose
    // exit leaves the program to its host, or the get-in screen by the menu's tutorial and its "Start
    // Tolvane", which ends the run: empty when it ended as a run the user leaves ends.
    std::string startTheNextRun()
    {
        if (isEndScreen(topScreen()) || top<ArrivalViewController>()) {
            userLeavesTheRun();
            tapStartTolvaneInTheTutorial();
            if (std::string why = deadEnd(); !why.empty())
                return "left for the next run: " + why;
        }
        if (auto* registration = top<FirstRegistrationViewController>()) {
            registration->registCompleteBtn->tap();
            settle();
            if (std::string left = runScreenOnTheStack(); !left.empty())
                return "the registration's Exit: " + left;
        }
        // Back on the first screen while the window stays, the user brings the window back to go on.
        settle();
        if (top<PreConfirmationViewController>())
            awayAndBack(3.0);
        for (int wait = 0; wait < 5 && !termsOnShow(); ++wait) {
            if (auto* choice = top<ConnectionConfirmationViewController>())
                choice->connectButton->tap();
            settle();
        }
        return {};
    }

    std::string where() { return topScreen() ? nameOf(*topScreen()) : std::string("no screen"); }

    // Agreed to the terms of use and the touch test rubbed, the run goes on to the car, which says
    // again what it asks for: empty when the touch test was there to rub, else where the run stopped.
    std::string agreeAndTakeTheTouchTest()
    {
        settle();
        if (!termsOnShow())
            return "no terms of use on " + where();
        termsOnShow()->okButton->tap();
        settle();
        if (!top<TouchPreConfirmationViewController>())
            return "agreed, the run shows " + where() + ", not the touch test";
        swipeTheTouchTestArea();
        settle();
        settle();
        unitSaysWhatItAsks();
        answerAndSettle();
        return {};
    }

    // The unit in a new session, for the next run: it keeps its link as the phone opens it and
    // asks nothing until the user agreed to the terms of use.
    void modelTheNextSession()
    {
        car = ModelCar{DEF};
        finishRequestsBefore = finishRequests();
        leftForTheNextRun = leftHalfway = startedOverByTheTimeOut = false;
        operationsBeforeTheEnd.reset();
    }

    // The next run, begun from where the last one rests, taken to the plan: empty when
    // the car's plan shows, on a row of its own, else where it stopped. The ended run's row keeps
    // the reason it was closed with, and the walk goes on in the next run.
    std::string nextRunReachesThePlan()
    {
        liftTheFinger();
        if (std::string why = startTheNextRun(); !why.empty())
            return why;
        runScreenOfTheCar = typeid(DisclaimerViewController);
        if (!termsOnShow())
            return "the next run never shows its terms of use: it rests on " + where();
        frameworkWatches();
        if (std::string why = agreeAndTakeTheTouchTest(); !why.empty())
            return "the next run: " + why;
        if (!TerminalStore::shared()->isConnected())
            return "the next run's link never opens: it rests on " + where();
        // The car of the ended run keeps its state until it hears the run given up.
        if (!car.sessionOver)
            return "the car never heard the ended run given up (the framework's finish, then a hang-up or a new link): the next run meets its " +
                   caseName(car.request) + " " + caseName(car.cause) + " and shows " + where();
        modelTheNextSession();
        carAsks(START_PARK_IN);
        if (!top<ActivationViewController>())
            return "the car asks to start, and the next run shows " + where();
        std::vector<std::string> screens = testing_support::screensShownDuring([this] {
            top<ActivationViewController>()->startButton->tap();
            answerAndSettle();
        });
        if (car.request != SENSING)
            return "Continue never asks the car to start: the next run rests on " + where();
        const auto toThePlan = testing_support::screensShownDuring([this] { carAsks(SEL_PARK_IN); });
        screens.insert(screens.end(), toThePlan.begin(), toThePlan.end());
        if (!top<PlanConfirmationViewController>())
            return "the car offers its plan, and the next run shows " + where();
        if (currentHistoryId().copy() == runRow)
            return "the next run writes on the ended run's history row";
        if (std::string why = nextRunsOwnWay(screens, reasonOnRow(currentHistoryId().copy())); !why.empty())
            return why;
        if (std::string why = rowKeepsItsReason(); !why.empty())
            return why;
        runRow = currentHistoryId().copy();
        closeReason.clear();
        return {};
    }

    // The screen a request of the car shows; its pop-ups show over the screen they came to.
    static std::optional<std::type_index> screenFor(RequiredDisplayId request)
    {
        switch (request) {
        case SENSING: return typeid(RequestIdWaitingViewController);
        case START_PARK_IN:
        case START_PARK_OUT: return typeid(ActivationViewController);
        case SEL_PARK_IN:
        case SEL_PARK_OUT: return typeid(PlanConfirmationViewController);
        case OPERATE: return typeid(OperatingViewController);
        case REACH_POINT: return typeid(ArrivalViewController);
        case COMPLETE_PARK_IN: return typeid(ParkInCompletedViewController);
        case COMPLETE_PARK_OUT: return typeid(ParkOutCompletedViewController);
        default: return std::nullopt;
        }
    }

    bool showsTheRunsScreen(std::string& why)
    {
        ui::ViewController* screen = topScreen();
        if (!screen || dynamic_cast<BlankViewController*>(screen)) {
            why = "the Blank screen is shown";
            return false;
        }
        // The wait's time-out question may hold the run on the waiting screen until it is answered.
        const std::type_index shown = typeid(*screen);
        if (shown != runScreenOfTheCar && !(waitQuestionOpen() && shown == typeid(RequestIdWaitingViewController))) {
            why = std::string("the screen is ") + shown.name() + ", not " + runScreenOfTheCar.name();
            return false;
        }
        return true;
    }

    // The request-id wait ran out, also while the user was in the menu, and is not answered yet.
    bool waitQuestionOpen() const { return car.waitTimedOut || TerminalStore::shared()->isTimedOut(); }

    bool carHasAnOpenQuestion()
    {
        if (runOver())
            return false;
        return (waitQuestionOpen() && top<RequestIdWaitingViewController>()) || car.request == RESUME ||
               (car.request == HALT && haltAsksTheUser(car.cause));
    }

    bool indicatorUp()
    {
        auto* screen = runScreen();
        return screen && screen->indicator && screen->indicator->isAnimating();
    }

    // A finger put down on the slider's knob reaches the slider, not a veil over it.
    bool aHoldReachesTheSlider()
    {
        for (ui::View* view = window->hitTest(kKnob, nullptr); view; view = view->superview())
            if (dynamic_cast<SliderControlView*>(view))
                return true;
        return false;
    }

    // The car parked or stopped, the run's exit began, the phone ended the run after its wait, or
    // the user left the run for the next one.
    bool runOver() const
    {
        return leftForTheNextRun || car.phoneEnds || foundation::isOneOf(car.request, {COMPLETE_PARK_IN, COMPLETE_PARK_OUT, STOP}) ||
               finishRequests() > finishRequestsBefore;
    }

    // The link store asks the framework it found when it was made, the screens the one the test gave them.
    size_t finishRequests() const
    {
        return static_cast<size_t>(std::ranges::count(sdkModel->calls, "requestFinishSdk") + sdk->finishRequests);
    }

    static bool isRunScreen(const ui::ViewController* screen)
    {
        return dynamic_cast<const RequestIdWaitingViewController*>(screen) || dynamic_cast<const ActivationViewController*>(screen) ||
               dynamic_cast<const PlanConfirmationViewController*>(screen) || dynamic_cast<const OperatingViewController*>(screen) ||
               dynamic_cast<const ArrivalViewController*>(screen);
    }

    static bool isEndScreen(const ui::ViewController* screen)
    {
        return dynamic_cast<const WarnViewController*>(screen) || dynamic_cast<const IGONWarnViewController*>(screen) ||
               dynamic_cast<const ParkInCompletedViewController*>(screen) || dynamic_cast<const ParkOutCompletedViewController*>(screen);
    }

    // Where an ended run may rest: the first screen, the screens that lead to the next run (the first
    // screen goes on to the terms of use by itself, the registration of another car), or an end screen.
    static bool isRestingPlace(const ui::ViewController* screen)
    {
        return dynamic_cast<const PreConfirmationViewController*>(screen) || dynamic_cast<const ConnectionConfirmationViewController*>(screen) ||
               dynamic_cast<const DisclaimerViewController*>(screen) || dynamic_cast<const FirstRegistrationViewController*>(screen) ||
               isEndScreen(screen);
    }

    static std::string reasonOnRow(const std::string& id)
    {
        for (const auto& row : DataController::shared().fetchAllHistories())
            if (row.id == id)
                return row.eventCode;
        return "no row";
    }

    // The run's history row keeps the reason it was first seen closed with, once it has one.
    std::string rowKeepsItsReason()
    {
        const std::string reason = reasonOnRow(runRow);
        if (closeReason.empty())
            closeReason = reason;
        if (reason != closeReason)
            return "the ended run's row, closed with " + closeReason + ", now says " + (reason.empty() ? "none" : reason);
        return {};
    }

    static std::string nameOf(const ui::ViewController& screen) { return typeid(screen).name(); }

    // The invariant once the run is over: empty when it holds, else what broke.
    std::string afterTheEnd()
    {
        if (!topScreen() || !isRestingPlace(topScreen()))
            return "the ended run rests on " + (topScreen() ? nameOf(*topScreen()) : std::string("no screen")) +
                   ", neither the first screen nor an end screen";
        // An end screen covers the run it ends, with no way back to it, and so does the registration
        // of another car until its Exit takes the screens down; anywhere else the run's screens are gone.
        if (!isEndScreen(topScreen()) && !top<FirstRegistrationViewController>())
            if (std::string left = runScreenOnTheStack(); !left.empty())
                return left;
        // The terms of use open the next run's link; a stop the user settles in the car keeps it
        // while the car keeps its session.
        if (TerminalStore::shared()->isConnected() && !top<DisclaimerViewController>() && !top<IGONWarnViewController>())
            return "the link of the ended run is open on " + where();
        if (indicatorUp())
            return "a busy indicator stays up over " + where() + ", where the ended run rests";
        const std::string reason = reasonOnRow(runRow);
        // The framework's time-out starts over with a row of its own and gives the one it leaves no
        // code: a run it overtook before its end wrote one stays an abnormal termination.
        if (reason.empty() && !startedOverByTheTimeOut)
            return "the ended run's history row has no close code";
        if (leftHalfway && reason != "E003")
            return "the run the user left half-way is closed with " + reason + ", not with the user's own end E003";
        if (std::string why = rowKeepsItsReason(); !why.empty())
            return why;
        if (closeReason == "N001" && endScreenTellsOfACancel())
            return "the run that ended normally is shown as canceled";
        return {};
    }

    // Empty when no screen of a run is on the program's stack or the top one.
    std::string runScreenOnTheStack()
    {
        for (const ui::NavigationController* navigation : {static_cast<ui::NavigationController*>(stack.get()), &topStack()})
            for (const auto& screen : navigation->viewControllers())
                if (isRunScreen(screen.get()))
                    return "the ended run's screen " + nameOf(*screen) + " is on the stack under " + where();
        return {};
    }

    // Every end screen tells of a cancel but the one of the user turning the car off, which says the
    // run finished: after a manoeuvre driven to its end point, the run's normal end stays, unless the
    // car stopped after it (the lost link's stop while the user is to get in), which is told as it is.
    bool endScreenTellsOfACancel()
    {
        if (auto* warn = top<WarnViewController>())
            return warn->causeId != CauseId::USER_SELF && !(car.request == STOP && car.cause == warn->causeId);
        return top<IGONWarnViewController>() != nullptr;
    }

    // A random walk goes on in the next run, once it has reached the plan.
    void nextRunInTheWalk()
    {
        if (std::string why = nextRunReachesThePlan(); !why.empty())
            nextRunBroke = why;
    }

    // The invariant after every action: empty when it holds, else what broke.
    std::string deadEnd()
    {
        if (!hungUpWhileWatched.empty())
            return hungUpWhileWatched;
        if (!wrongAfterAReturn.empty())
            return wrongAfterAReturn;
        if (!nextRunBroke.empty())
            return nextRunBroke;
        if (std::string unheard = answerUnheard(); !unheard.empty())
            return unheard;
        if (std::string moved = carAskedToMoveAfterItsEnd(); !moved.empty())
            return moved;
        if (runOver()) {
            // The end takes its time: the 1.2 s before leaving, then the link's close; the end
            // screen closes the link itself within 10 s.
            time.advance(3.0);
            time.runUntilIdle();
            if (top<WarnViewController>() && TerminalStore::shared()->isConnected()) {
                time.advance(8.0);
                time.runUntilIdle();
            }
            if (!hungUpWhileWatched.empty())
                return hungUpWhileWatched;
            return afterTheEnd();
        }
        // The car's own end of a run the user ended is not modelled: nothing is known to hold until
        // the run's exit begins.
        if (car.ended)
            return {};
        std::string why;
        if (!showsTheRunsScreen(why))
            return why;
        if (car.request == HALT && car.haltUnanswered && !popup())
            return "the car halts (" + caseName(car.cause) + ") and the pop-up that tells of it went before the user answered it";
        if (carHasAnOpenQuestion() && !popup())
            return "the car's question has no pop-up";
        if (popup() && popupButtons().empty())
            return "a pop-up with no button";
        if (const auto* alert = dynamic_cast<InteruptCustomAlertController*>(popup());
            alert && alert->viewModel->reqDisplayId() == HALT && (car.request != HALT || alert->viewModel->causeId() != car.cause))
            return "the pop-up tells of a halt the car no longer has";
        if (!popup() && indicatorUp() && !carHasAnOpenQuestion())
            return "a busy indicator stays up with nothing pending";
        if (car.request == OPERATE && top<OperatingViewController>() && !popup() && !aHoldReachesTheSlider())
            return "a hold does not reach the slider while the car takes holds";
        if (top<OperatingViewController>() && whereTheCarDrives() != "Forward, 10.0 m approx. \nremaining")
            return "the operating screen shows \"" + whereTheCarDrives() + "\" of the car's last report";
        return {};
    }

    // The operating screen's direction and remaining distance, as the car last reported them.
    std::string whereTheCarDrives()
    {
        const OperatingViewController::Outlets& shown = top<OperatingViewController>()->outlets;
        return shown.frontBackLabel->text().value_or("") + ", " +
               shown.driveProgressView->outlets().remainingDistanceFrontLabel->text().value_or("");
    }

    void reach(const Start& start)
    {
        if (start.atTheTerms) {
            // Nothing of the run is asked of the phone before the user agrees.
            car.request = DEF;
            runScreenOfTheCar = typeid(DisclaimerViewController);
            transitionManager->showDisclaimer();
        } else {
            transitionManager->showRequestIDWaiting();
            settle();
            answerAndSettle();
        }
        runRow = currentHistoryId().copy();
        frameworkWatches();
        start.reach(*this);
        answerAndSettle();
    }

    ModelCar car;
    std::type_index runScreenOfTheCar = typeid(RequestIdWaitingViewController);
    ui::TouchDriver fingers{*window};
    std::shared_ptr<ui::Touch> held;
    bool stoppedByTheMenu = false;
    // The car takes none of the phone's requests in yet.
    bool carIsSlowToAnswer = false;
    // The history row of the walk's run, and the reason it was closed with, as first seen.
    std::string runRow;
    std::string closeReason;
    std::optional<Answer> answer;
    // "Change vehicle", the tutorial's "Start Tolvane" or the disconnect for a new registration, and
    // whether the run was left half-way: neither over nor at the car's end point.
    bool leftForTheNextRun = false;
    bool leftHalfway = false;
    // The framework timed out in this run, which it starts over.
    bool startedOverByTheTimeOut = false;
    // What the phone had asked of the car when its manoeuvre ended or the run was over.
    std::optional<size_t> operationsBeforeTheEnd;
    // The framework's exit requests and the screens it was told of when it began to watch the run's
    // link, and the phone's links since the walk began.
    size_t finishesWhenWatched = 0;
    size_t displaysWhenWatched = 0;
    int linkings = 0;
    foundation::TimerRef lostLinkNotice;
    // A rule broken by the phone's hanging up, where it was seen, and by a random walk's next run.
    std::string hungUpWhileWatched;
    std::string nextRunBroke;
    // What the window showed wrongly back after the menu over a lost link.
    std::string wrongAfterAReturn;
    foundation::TimerRef sessionEnd;
    // The framework's exit requests of the runs before this one.
    size_t finishRequestsBefore = 0;
    std::optional<size_t> finishRequestsAtTimeOut;

private:
    VehicleStateData& vehicleState()
    {
        auto state = di::Container::defaultContainer().resolve<IVehicleStateData>();
        return dynamic_cast<VehicleStateData&>(*state);
    }

    size_t answered = 0;
};

void operating(RunWalk& walk)
{
    walk.carAsks(SEL_PARK_IN);
    walk.carAsks(OPERATE);
}

void planChosen(RunWalk& walk)
{
    walk.carAsks(SEL_PARK_IN);
    walk.top<PlanConfirmationViewController>()->viewModel->selectedParkInDestination().send(PlanParkInDirection::RIGHT);
    walk.answerAndSettle();
}

void parkingOut(RunWalk& walk)
{
    walk.carAsks(SEL_PARK_OUT);
    walk.carAsks(OPERATE);
}

void operatingHeld(RunWalk& walk)
{
    operating(walk);
    walk.putTheFingerDown();
}

void getIn(RunWalk& walk)
{
    operating(walk);
    walk.carAsks(REACH_POINT);
}

void resumeOffered(RunWalk& walk)
{
    operating(walk);
    walk.top<OperatingViewController>()->tapNavigationButtonExit();
    walk.answerAndSettle();
}

// 我要上车, then Exit: the car stops where it is for the user to get in.
void getInAfterTheEndHalfway(RunWalk& walk)
{
    resumeOffered(walk);
    walk.pressPopupButton("我要上车");
    walk.pressPopupButton("Exit");
}

const std::vector<RunWalk::Start>& RunWalk::starts()
{
    static const std::vector<Start> table = {
        {"TermsOfUse", [](RunWalk&) {}, {{"press Exit", End::everyInterruption}}, true, false, true},
        {"Waiting", [](RunWalk&) {}, {{"press <", End::everyInterruption}, {"menu, tutorial and Start Tolvane", End::everyInterruption}}},
        {"WaitingTimedOut", [](RunWalk& walk) { walk.waitOut(); }, {"press Exit", "press OK"}, true},
        {"WaitingTimedOutExitQuestion",
         [](RunWalk& walk) {
             walk.waitOut();
             walk.pressPopupButton("Exit");
         },
         {{"press OK", End::everyInterruption}, "press Cancel"}, true},
        {"WaitingTimedOutPlanOffered",
         [](RunWalk& walk) {
             walk.waitOut();
             walk.carAsks(SEL_PARK_IN);
         },
         {"press Exit", "press OK"}, true},
        {"Activation",
         [](RunWalk& walk) { walk.carAsks(START_PARK_IN); },
         {"press Continue", {"press Change vehicle", End::everyInterruption}, {"the car stops as it lost its path", End::everyInterruption},
          {"menu, disconnect for a new registration", End::relinks}}},
        {"Plan",
         [](RunWalk& walk) { walk.carAsks(SEL_PARK_IN); },
         {"choose a plan", "press Stop", "press <", {"menu, tutorial and Start Tolvane", End::relinks}}},
        {"PlanChosen", planChosen, {"press Continue", "press Stop"}},
        {"PlanStopQuestion",
         [](RunWalk& walk) {
             planChosen(walk);
             walk.top<PlanConfirmationViewController>()->onTapStopButton();
         },
         {{"press OK", End::everyInterruption}, "press Cancel"}, true},
        {"OperatingAtRest",
         operating,
         {"power button", "hold the slider", {"menu, tutorial and Start Tolvane", End::everyInterruption}, {"the car parks", End::everyInterruption},
          {"the car stops as it lost its path", End::relinks},
          {"the car fails and stops", End::relinks}, {"the link is lost for good", End::relinks}},
         false,
         true},
        {"ParkOutActivation", [](RunWalk& walk) { walk.carAsks(START_PARK_OUT); }, {"press Start vehicle", {"press Change vehicle", End::everyInterruption}}},
        {"ParkOutPlan", [](RunWalk& walk) { walk.carAsks(SEL_PARK_OUT); }, {"choose a plan", "press Stop"}},
        {"OperatingHeld", operatingHeld, {"power button", "lift the finger", {"the car parks", End::everyInterruption}}, false, true},
        {"ParkingOutHeld",
         [](RunWalk& walk) {
             parkingOut(walk);
             walk.putTheFingerDown();
         },
         {"power button", "lift the finger", {"the car parks", End::everyInterruption}},
         false,
         true},
        {"LinkLost",
         [](RunWalk& walk) {
             operatingHeld(walk);
             walk.carAsks(HALT, CauseId::BT_LOSS);
         },
         {"press 确定", "Bluetooth off and on"}, true},
        {"LinkLostTold",
         [](RunWalk& walk) {
             operatingHeld(walk);
             walk.carAsks(HALT, CauseId::BT_LOSS);
             walk.pressPopupButton("确定");
         },
         {"power button"}, false, true},
        {.name = "GetIn",
         .reach = getIn,
         .buttons = {"exit button", {"menu, tutorial and Start Tolvane", End::relinks}, {"the link is lost for good", End::relinks}},
         .endPoint = true},
        {.name = "GetInAfterTheEndHalfway",
         .reach = getInAfterTheEndHalfway,
         .buttons = {{"menu, tutorial and Start Tolvane", End::relinks},
                     {"the link is lost for good", End::relinks},
                     {"the link is lost for good while the window is away", End::relinks}},
         .endPoint = true,
         .leavingAlone = true},
        {"GetInExitQuestion",
         [](RunWalk& walk) {
             getIn(walk);
             walk.top<ArrivalViewController>()->tapNavigationButtonExit();
         },
         {{"press OK", End::everyInterruption}, "press Cancel"}, true},
        {"ResumeOffered", resumeOffered, {"press 关闭车辆电源", "press 我要上车", "press 取消"}, true},
        {"EndHalfwayQuestion",
         [](RunWalk& walk) {
             resumeOffered(walk);
             walk.pressPopupButton("我要上车");
         },
         // Exit stops the car for the user to get in: the run goes on to its arrival.
         {"press Exit", "press Cancel"}, true},
        {"CloseVehicleQuestion",
         [](RunWalk& walk) {
             resumeOffered(walk);
             walk.pressPopupButton("关闭车辆电源");
         },
         {{"press OK", End::everyInterruption}, "press Cancel"}, true},
        {"HaltWithExit",
         [](RunWalk& walk) {
             operating(walk);
             walk.carAsks(HALT, CauseId::OBSTACLE);
         },
         {"press Exit"}, true},
        // Stopped by the leave, the car offers to resume once the halt's cause has gone.
        {"HaltLeftExitQuestionResumeOffered",
         [](RunWalk& walk) {
             operating(walk);
             walk.carAsks(HALT, CauseId::OBSTACLE);
             walk.awayAndBack(3.0);
             walk.pressPopupButton("Exit");
             walk.carAsks(RESUME);
         },
         {"press OK", "press Cancel"}, true},
        {"HaltWithOk",
         [](RunWalk& walk) {
             operating(walk);
             walk.carAsks(HALT, CauseId::WRONG_WAY);
         },
         {"press 确定"}, true},
        {"HaltTold",
         [](RunWalk& walk) {
             operating(walk);
             walk.carAsks(HALT, CauseId::WRONG_WAY);
             walk.pressPopupButton("确定");
         },
         {"power button", {"menu, tutorial and Start Tolvane", End::relinks}}, false, true},
        {"Completed",
         [](RunWalk& walk) {
             operating(walk);
             walk.parkAndSettle();
         },
         {}, false, false, false, true},
        {"CompletedLeftWhileExiting",
         [](RunWalk& walk) {
             operating(walk);
             walk.carAsks(COMPLETE_PARK_IN);
             walk.windowLeft();
             walk.carEndsItsSession();
             walk.settle();
             walk.windowBack();
         },
         {}, false, false, false, true},
        {"ParkedOut",
         [](RunWalk& walk) {
             parkingOut(walk);
             walk.parkAndSettle();
         },
         {}, false, false, false, true},
        // The car stopped on the terms of use, which do not follow it: Agree leads to its end screen.
        {"StoppedBeforeTheStart",
         [](RunWalk& walk) {
             walk.carSays(STOP, CauseId::LOSE_PATH);
             walk.settle();
             ASSERT_TRUE(walk.termsOnShow());
             walk.termsOnShow()->okButton->tap();
             walk.answerAndSettle();
             ASSERT_TRUE(walk.top<IGONWarnViewController>()) << "Agree leads to " << walk.where();
         },
         {}, false, false, true, true},
        // The car stops while it moves: the stop the user settles in the car keeps the link; the
        // lost link's halt, then its stop 30 s later, keeps none.
        {.name = "StoppedWhileMoving",
         .reach =
             [](RunWalk& walk) {
                 operatingHeld(walk);
                 walk.carAsks(STOP, CauseId::LOSE_PATH);
             },
         .buttons = {},
         .endScreen = true,
         .leavingAlone = true},
        {.name = "LinkLostThenStopped",
         .reach =
             [](RunWalk& walk) {
                 operatingHeld(walk);
                 walk.linkLostForGood();
             },
         .buttons = {},
         .endScreen = true,
         .leavingAlone = true},
        {.name = "TouchTest",
         .reach =
             [](RunWalk& walk) {
                 walk.settle();
                 ASSERT_TRUE(walk.termsOnShow());
                 walk.termsOnShow()->okButton->tap();
                 walk.settle();
                 walk.runScreenOfTheCar = typeid(TouchPreConfirmationViewController);
             },
         .buttons = {{"menu, disconnect for a new registration", End::relinks}},
         .atTheTerms = true,
         .leavingAlone = true},
    };
    return table;
}

// The ways of leaving the screen for a while and coming back: the window's first, then the menu's.
const std::vector<std::string> kLeaving = {"minimise and restore",
                                           "another desktop and back",
                                           "minimise and restore at once",
                                           "minimise and restore twice at once",
                                           "menu and back",
                                           "menu, history and back",
                                           "menu, tutorial and back"};
constexpr size_t kWindowWays = 4;
// How long after a button the window is left: a pop-up's answer is left during its 0.5 s fade.
const std::vector<foundation::Seconds> kLeavingDelays = {0.0, 0.1, 0.3, 0.5};
// How long after an end the window is left or the outside steps in: up to the car's end of its
// session a second later, and past it.
const std::vector<foundation::Seconds> kDelaysAfterAnEnd = {0.0, 0.1, 0.3, 0.5, 0.8, 1.0, 1.2, 1.5};
// How long after an end the link is lost and back: at once, and once the end's close is under way.
const std::vector<foundation::Seconds> kDelaysOfARelink = {0.0, 1.0};

struct Walk {
    size_t start;
    std::vector<std::string> actions;
    // The last action, then after a while one of the interruptions, the window's or the outside's:
    // its index and delay.
    std::optional<std::pair<size_t, foundation::Seconds>> thenInterrupted;
    // Once the run is over, the next run is taken to the plan.
    bool nextRun = false;
};

std::string name(const Walk& walk)
{
    // Test names are ASCII: the Chinese buttons by what they do.
    static const std::vector<std::pair<std::string, std::string>> ascii = {
        {"关闭车辆电源", "TurnOff"}, {"我要上车", "GetIn"}, {"取消", "GoOn"}, {"确定", "Confirm"}};
    std::vector<std::string> actions = walk.actions;
    if (walk.thenInterrupted)
        actions.push_back("then " + RunWalk::interruptions()[walk.thenInterrupted->first].first + " after " +
                          std::to_string(int(walk.thenInterrupted->second * 1000)) + " ms");
    if (walk.nextRun)
        actions.push_back("then the next run");
    std::string text = RunWalk::starts()[walk.start].name;
    for (std::string action : actions) {
        for (const auto& [chinese, english] : ascii)
            if (const auto at = action.find(chinese); at != std::string::npos)
                action.replace(at, chinese.size(), english);
        text += "_";
        for (char c : action)
            text += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return text;
}

class RunWalkTable : public RunWalk, public ::testing::WithParamInterface<Walk> {};

// The walk, then the walk followed by each of the interruptions `first` up to `last` after each delay.
void addInterrupted(std::vector<Walk>& walks, const Walk& walk, size_t first, size_t last, const std::vector<foundation::Seconds>& delays)
{
    walks.push_back(walk);
    for (size_t way = first; way < last; ++way)
        for (const foundation::Seconds delay : delays) {
            walks.push_back(walk);
            walks.back().thenInterrupted = std::pair(way, delay);
        }
}

// Only what is on show is generated: under a pop-up only the window can be left, and where leaving
// the window makes the car offer to resume, its pop-up covers the menu. An end is followed by every
// interruption at every delay, and then by the next run; an end screen by the outside's
// interruptions, alone and followed by a way of leaving the window, and by the next run.
std::vector<Walk> table()
{
    std::vector<Walk> walks;
    for (size_t start = 0; start < RunWalk::starts().size(); ++start) {
        const RunWalk::Start& from = RunWalk::starts()[start];
        for (const auto& button : from.buttons) {
            switch (button.end) {
            case RunWalk::End::none:
                addInterrupted(walks, {start, {button.name}, std::nullopt, false}, 0, kWindowWays, kLeavingDelays);
                break;
            case RunWalk::End::everyInterruption:
                addInterrupted(walks, {start, {button.name}, std::nullopt, true}, 0, RunWalk::interruptions().size(), kDelaysAfterAnEnd);
                break;
            case RunWalk::End::relinks:
                // The relinks come first among the outside's interruptions, after the window's; the
                // window's first is minimising it.
                addInterrupted(walks, {start, {button.name}, std::nullopt, true}, kWindowWays, kWindowWays + RunWalk::relinks().size(),
                               kDelaysOfARelink);
                walks.push_back({start, {button.name}, std::pair(size_t{0}, kDelaysOfARelink.front()), true});
                break;
            }
        }
        const size_t ways = from.popupUp ? kWindowWays : kLeaving.size();
        for (size_t first = 0; first < ways; ++first) {
            walks.push_back({start, {kLeaving[first]}, std::nullopt, false});
            const bool menuCovered = from.popupUp || from.leavingBringsAPopup;
            for (size_t second = 0; second < (menuCovered ? kWindowWays : kLeaving.size()) && !from.leavingAlone; ++second)
                walks.push_back({start, {kLeaving[first], kLeaving[second]}, std::nullopt, false});
        }
        if (!from.endScreen && !from.endPoint)
            continue;
        // At its end point the car keeps its state across a link that comes back; the framework's
        // time-outs belong to a run that is over. The window left after the outside stepped in is
        // walked from the other end screens.
        walks.push_back({start, {}, std::nullopt, true});
        for (const foundation::Seconds delay : kAwayAfterTheMenu)
            walks.push_back({start, {menuOverALostLink(delay)}, std::nullopt, true});
        for (const auto& [outside, _] : from.endScreen ? RunWalk::outsideWays() : RunWalk::relinks()) {
            walks.push_back({start, {outside}, std::nullopt, true});
            for (size_t second = 0; second < kWindowWays && from.endScreen && !from.leavingAlone; ++second)
                walks.push_back({start, {outside, kLeaving[second]}, std::nullopt, true});
        }
    }
    return walks;
}

// From each start, every button on show there, alone and followed by each way of leaving the
// window, and each way of leaving, alone and followed by another; every end also followed by what
// the world outside does, and by the next run: after each, while the run goes on, the screen is the
// run's, the car's open question has its pop-up, a halt keeps its pop-up until it is answered, no
// busy indicator stays with nothing pending, and a hold reaches the slider whenever the car takes
// holds; once it is over, the run rests on the first screen or its end screen with its link closed,
// no busy indicator and its history row closed with a code that it keeps (the user's own end E003
// for a run left half-way), the car is asked to move only by a new run, and the next run reaches the
// car's plan on a history row of its own, the car having heard the ended run given up. Nowhere does
// the phone leave a link it closed to the framework as a lost link.
TEST_P(RunWalkTable, LeavesAControlThatActs)
{
    const Walk& walk = GetParam();
    reach(starts()[walk.start]);
    ASSERT_EQ(deadEnd(), "") << "at the start";
    for (size_t step = 0; step < walk.actions.size(); ++step) {
        const std::string& wanted = walk.actions[step];
        const auto actions = everythingThatMayHappen();
        const auto action = std::find_if(actions.begin(), actions.end(), [&](const Action& a) { return a.name == wanted; });
        ASSERT_NE(action, actions.end()) << wanted << " is on show";
        if (walk.thenInterrupted && step + 1 == walk.actions.size()) {
            ASSERT_NO_FATAL_FAILURE(action->press(*this));
            time.advance(walk.thenInterrupted->second);
            ASSERT_NO_FATAL_FAILURE(interruptions()[walk.thenInterrupted->first].second(*this));
            answerAndSettle();
        } else {
            ASSERT_NO_FATAL_FAILURE(take(*action));
        }
        ASSERT_EQ(deadEnd(), "") << "after " << name(walk);
    }
    if (walk.nextRun) {
        ASSERT_TRUE(runOver() || car.request == REACH_POINT) << "the run is over, or the car waits at its end point";
        EXPECT_EQ(nextRunReachesThePlan(), "") << "after " << name(walk);
    }
}

INSTANTIATE_TEST_SUITE_P(EachStartAndAction, RunWalkTable, ::testing::ValuesIn(table()),
                         [](const ::testing::TestParamInfo<Walk>& info) { return name(info.param); });

// Asked to end halfway and answered Exit, the run waits for the car's end under the busy indicator;
// the menu button lies outside it, and the menu comes up and closes back to the run.
TEST_F(RunWalk, TheMenuOpensWhileTheEndAskedHalfwayIsAwaited)
{
    const auto question = std::ranges::find_if(starts(), [](const Start& start) { return start.name == std::string("EndHalfwayQuestion"); });
    reach(*question);
    carIsSlowToAnswer = true;
    pressPopupButton("Exit");
    ASSERT_TRUE(indicatorUp());
    ASSERT_NO_FATAL_FAILURE(menuAndBack());
    EXPECT_TRUE(top<OperatingViewController>());
}

// Back after a leave with a halt up, the operating screen under the halt's pop-up still shows where
// the car drives, although the halted car reports nothing new.
TEST_F(RunWalk, AHaltLeftAndComeBackToKeepsTheOperatingScreensTexts)
{
    reach(*std::ranges::find_if(starts(), [](const Start& start) { return start.name == std::string("OperatingAtRest"); }));
    ASSERT_EQ(whereTheCarDrives(), "Forward, 10.0 m approx. \nremaining");
    carAsks(HALT, CauseId::OBSTACLE);
    awayAndBack(3.0);
    ASSERT_TRUE(top<OperatingViewController>());
    EXPECT_EQ(whereTheCarDrives(), "Forward, 10.0 m approx. \nremaining");
}

// Random walks of the same actions and of the car's own events, and of the next run once one is
// over, each from a seed of its own: a failure names its seed and every step that led to it.
class RandomRunWalk : public RunWalk, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomRunWalk, NeverEndsWhereNothingActs)
{
    std::mt19937 random(GetParam());
    reach(starts()[random() % starts().size()]);
    std::ostringstream steps;
    const ui::ViewController& start = *topScreen();
    steps << "seed " << GetParam() << ", from " << typeid(start).name();
    for (int step = 0; step < 60; ++step) {
        auto actions = everythingThatMayHappen();
        if (runOver())
            actions.push_back({"the next run to the plan", [](RunWalk& walk) { walk.nextRunInTheWalk(); }});
        // The framework's time-out restarts the link on centres a random walk leaves undriven at its
        // end; the table takes it after every ending at every delay.
        std::erase_if(actions, [](const Action& action) {
            return action.name == "the framework times out" || action.name == "minimise past the background limit";
        });
        const Action& action = actions[random() % actions.size()];
        steps << "\n  " << action.name;
        ASSERT_NO_FATAL_FAILURE(take(action)) << steps.str();
        ASSERT_EQ(deadEnd(), "") << steps.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRunWalk, ::testing::Range(1u, 51u));

} // namespace
} // namespace screen_testing
