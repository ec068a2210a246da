#pragma once

#include "application/Class/SharedObject/SharedDelegateTest.h"
#include "application/support/StoredEventCode.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/UI/Activation/View/ActivationViewController.h"
#include "Class/UI/Arrival/View/ArrivalViewController.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/ConnectionConfirmation/View/ConnectionConfirmationViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerPopViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerViewController.h"
#include "Class/UI/EditDevices/View/EditDevicesViewController.h"
#include "Class/UI/IGONWarn/View/IGONWarnViewController.h"
#include "Class/UI/Operating/View/OperatingViewController.h"
#include "Class/UI/PreConfirmation/View/PreConfirmationViewController.h"
#include "Class/UI/RequestIdWaiting/View/RequestIdWaitingViewController.h"
#include "Class/UI/Settings/View/SettingsViewController.h"
#include "Class/UI/Tutorial/View/FirstTutorialFlowViewController.h"
#include "Class/UI/Warn/View/WarnViewController.h"

#include "Internal/Model/UserOperationKind.h"
#include "foundation/UserDefaults.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"

#include <functional>
#include <string>
#include <vector>

namespace screen_testing {

// A run with the real router, lifecycle and screens over a link to a unit that the test plays: the
// car registered, the first tutorial done, the window on show.
class RunEndTest : public SharedDelegateTest {
public:
    using enum RequiredDisplayId;

    RunEndTest()
    {
        auto defaults = foundation::UserDefaults::standard();
        defaults->setBool(rawValue(UserDefaultsKey::shouldShowFirstTutorial), false);
        defaults->setBool(rawValue(UserDefaultsKey::shouldShowFirstTutorialSkipButton), false);
        CarRecordStore::destroyShared();
        CarRecordStore::shared().saveCarRecords({car(kUnit, "My car")});
        CarRecordStore::shared().selectedCarRecord = chosenCar();
        showStack();
        connect();
        ui::Application::shared().becomeActive();
        settle();
    }
    ~RunEndTest() override { CarRecordStore::destroyShared(); }

    using ApplicationTest::settle;
    using ApplicationTest::time;
    using ApplicationTest::transitionManager;

    ui::NavigationController& topStack() { return transitionManager->getTopNavigationController(*stack); }
    ui::ViewController* topScreen() { return topStack().topViewController(); }

    template <class Screen>
    Screen* top()
    {
        return dynamic_cast<Screen*>(topScreen());
    }

    DisclaimerPopViewController* terms() { return dynamic_cast<DisclaimerPopViewController*>(topStack().presentedViewController()); }

    // The car asks for a screen or a pop-up, and the screens follow.
    void carAsks(RequiredDisplayId request, CauseId cause = CauseId::DEF)
    {
        publish(request, cause);
        settle();
    }

    // A new run, past its terms and touch test, on the screen the car asks for first.
    void runOn(RequiredDisplayId request)
    {
        transitionManager->showConnectionConfirmation();
        settle();
        transitionManager->showRequestIDWaiting();
        settle();
        row = currentHistoryId().copy();
        carAsks(request);
    }

    void operating()
    {
        runOn(SEL_PARK_IN);
        carAsks(OPERATE);
        ASSERT_TRUE(top<OperatingViewController>());
    }

    void tapPopupButton(const std::string& title)
    {
        auto* alert = dynamic_cast<CustomAlertController*>(topScreen()->presentedViewController());
        ASSERT_TRUE(alert) << "a pop-up is up";
        for (ui::Button* button : {&alert->firstButton(), &alert->secondButton(), &alert->thirdButton()})
            if (button->superview() && !button->isHidden() && button->currentTitle() == title) {
                button->tap();
                settle();
                return;
            }
        FAIL() << "no button " << title;
    }

    // Menu, Tutorial, swiped to its last page and "Start Tolvane".
    void startTolvaneFromTheTutorial()
    {
        ASSERT_NO_FATAL_FAILURE(openTheTutorialsLastPage());
        top<FirstTutorialFlowViewController>()->startButton->tap();
        settle();
    }

    void openTheTutorialsLastPage()
    {
        dynamic_cast<TolvaneBaseViewController&>(*topScreen()).tapNavigationButtonSetting();
        settle();
        auto* settings = top<SettingsViewController>();
        ASSERT_TRUE(settings) << "the menu is open";
        settings->didSelectRow(*settings->tableView, {.section = 2, .row = 0});
        settle();
        auto* tutorial = top<FirstTutorialFlowViewController>();
        ASSERT_TRUE(tutorial) << "the tutorial is open";
        ui::ScrollView& carousel = tutorial->carousel();
        carousel.setContentOffset({carousel.bounds().width() * (FirstTutorialFlowViewController::PAGE_COUNT - 1), 0});
        settle();
    }

    // Menu, "Edit the registered vehicle information", "+", OK on "Disconnect from ...?".
    void disconnectForANewRegistration()
    {
        dynamic_cast<TolvaneBaseViewController&>(*topScreen()).tapNavigationButtonSetting();
        settle();
        auto* settings = top<SettingsViewController>();
        ASSERT_TRUE(settings) << "the menu is open";
        settings->didSelectRow(*settings->tableView, {.section = 1, .row = 0});
        settle();
        auto* cars = top<EditDevicesViewController>();
        ASSERT_TRUE(cars) << "the registered cars are listed";
        cars->addCarButton->tap();
        settle();
        auto* question = dynamic_cast<CustomAlertController*>(topScreen()->presentedViewController());
        ASSERT_TRUE(question);
        ASSERT_EQ(question->titleLabel().text(), "Disconnect from My car?");
        question->firstButtonTapped();
        settle();
    }

    size_t finishRequests() const { return std::ranges::count(sdkModel->calls, "requestFinishSdk"); }

    // The user leaves with `leave`: the framework finishes at once, so every frame built afterwards
    // carries its finish. Empty when such a frame reached the car before its link closed, else what
    // the car saw.
    std::string carHearsTheFinishBeforeTheLinkCloses(const std::function<void()>& leave)
    {
        unit->receive();
        const size_t finishesBefore = finishRequests();
        const int framesBefore = coding->encoded;
        leave();
        settle();
        if (finishRequests() == finishesBefore)
            return "the framework was never asked to finish";
        if (TerminalStore::shared()->isConnected())
            return "the link is still open";
        const auto received = unit->receive();
        const auto last = link_testing::FakeDataCodingModel::frame(static_cast<uint8_t>(coding->encoded));
        if (coding->encoded == framesBefore || received.size() < last.size() ||
            !std::equal(last.begin(), last.end(), received.end() - static_cast<std::ptrdiff_t>(last.size())))
            return "the link closed with no frame built after the framework's finish";
        return {};
    }

    // Once a run's end released the link, the window's return starts the next one's, and the unit
    // takes its connection.
    void linkAgain()
    {
        ui::Application::shared().becomeActive();
        settle();
        store = TerminalStore::shared();
        connect();
    }

    // The terms' Exit ends the run once the terms are down.
    void exitOnTheTerms()
    {
        transitionManager->showDisclaimer();
        settle();
        ASSERT_TRUE(terms());
        const size_t finishesBefore = finishRequests();
        terms()->endButton->tap();
        for (int step = 0; step < 40 && finishRequests() == finishesBefore; ++step)
            time.advance(0.05);
        ASSERT_GT(finishRequests(), finishesBefore) << "the end began";
    }

    // What the framework was last told of screens outside its control.
    std::string lastOutsideControl() const
    {
        const auto& calls = displayModel->calls;
        const auto last = std::ranges::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) { return call.starts_with("outside:"); });
        return last == calls.rend() ? std::string("none") : *last;
    }

    bool busyIndicatorUp()
    {
        auto* screen = dynamic_cast<TolvaneBaseViewController*>(topScreen());
        return screen && screen->indicator && screen->indicator->isAnimating();
    }

    // The history row of the run the test ends.
    std::string row;
};

} // namespace screen_testing
