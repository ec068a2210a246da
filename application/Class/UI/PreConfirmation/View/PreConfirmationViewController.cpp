#include "Class/UI/PreConfirmation/View/PreConfirmationViewController.h"

#include "Class/Model/IDataController.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UsageStatistics.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Run/NextRun.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunIndependent.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Base/View/PopupTransition.h"
#include "Class/UI/Base/View/ScreenElements.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"

#include "R.h"

#include "Internal/Model/IDisplayModel.h"
#include "device/BatteryMonitoring.h"
#include "di/Container.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Overloaded.h"
#include "foundation/WhileAlive.h"
#include "ui/Application.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/View.h"

namespace tolvane::app {
namespace {

constexpr foundation::Seconds NOT_ACTIVE_RETRY = 5.0;

rx::Cancellable observe(const char* notification, std::function<void()> block)
{
    auto observation = std::make_shared<foundation::NotificationCenter::Observation>(
        foundation::NotificationCenter::defaultCenter().addObserver(notification, std::move(block)));
    return rx::Cancellable([observation] { observation->reset(); });
}

} // namespace

// The Bluetooth the link follows, that of the accessory backend in use, even before the link starts.
PreConfirmationViewController::PreConfirmationViewController()
    : central(TerminalStore::shared()->bluetoothPower()), popupTransition_(std::make_shared<PopupTransition>())
{
}

PreConfirmationViewController::~PreConfirmationViewController() = default;

void PreConfirmationViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    // The ground the checks run over: the car mark and the feature's name, nothing to touch.
    auto root = ScreenElements::groundView();
    const ui::Rect bounds = root->bounds();
    const double middle = bounds.size.height / 2;
    root->addSubview(ScreenElements::picture({bounds.size.width / 2 - 60, middle - 130, 120, 120}, ScreenElements::asset("#Tolvane_VehicleIcon", {120, 120})));
    auto name = ScreenElements::label({24, middle + 6, bounds.size.width - 48, 40}, 28, ui::FontWeight::bold);
    name->setText(R::string::localizable::Common_NavigationTitle(textLanguages()));
    root->addSubview(name);
    setView(root);
}

void PreConfirmationViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLoad();
    isViewLoad = true;
    central.setDelegate(foundation::whileAlive(this, &PreConfirmationViewController::centralManagerDidUpdateState));
    // Bound for the screen's life: a time-out restarts the run while another screen covers this one,
    // and the new run's records go to a row of its own.
    cancellables.insert(viewModel->actionPublisher().dropFirst().sink(
        foundation::whileAlive(this, [](PreConfirmationViewController& self, const IPreConfirmationViewModel::Action& action) {
            if (const auto* data = std::get_if<PreConfirmationAction::setHistoryData>(&action))
                beginNextRun(self.baseViewModel->endOfTheRun(), *data->dataController,
                             *di::Container::defaultContainer().resolve<IDisplayModel>(), RunEnd::Leaving::byTheProgram);
        })));
}

void PreConfirmationViewController::viewWillAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewWillAppear(animated);
    cancellables.insert(
        viewModel->actionPublisher().sink(foundation::whileAlive(this, &PreConfirmationViewController::apply)));
    if (isViewLoad) {
        isViewLoad = false;
        viewModel->initializeData();
    }
    cancellables.insert(observe(ui::Application::didBecomeActiveNotification,
        foundation::whileAlive(this, &PreConfirmationViewController::didBecomeActive)));
    cancellables.insert(observe(ui::Application::didEnterBackgroundNotification,
        foundation::whileAlive(this, [](PreConfirmationViewController& self) {
            LogManager::print(
                "didEnterBackgroundNotification received.", LogLevel::information, {.function = "viewWillAppear(_:)"});
            self.viewModel->stopMonitoring();
        })));
}

void PreConfirmationViewController::viewDidAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidAppear(animated);
    // The alerts of a result that came under another screen went to no one: the checks run again here.
    if (std::exchange(resultAwaitsAppearance_, false))
        checkAgain();
}

void PreConfirmationViewController::viewDidDisappear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidDisappear(animated);
    viewModel->resetAction();
    if (std::exchange(resultAwaitsAppearance_, false))
        isRequestPreConfirmation = false;
}

void PreConfirmationViewController::apply(const IPreConfirmationViewModel::Action& action)
{
    using A = PreConfirmationAction;
    std::visit(foundation::Overloaded{
                   [](const A::setHistoryData&) {}, // opened by the binding of the screen's life
                   [](const A::setIsBatteryMonitoringEnabled& monitoring) {
                       device::setBatteryMonitoringEnabled(monitoring.isBatteryMonitoringEnabled);
                   },
                   [](const A::none&) {},
                   [this](const A::appendBluetoothPermissionAlert&) { makeBluetoothPermissionAlert(); },
                   [this](const A::appendBluetoothAlert&) { makeBluetoothAlert(); },
                   [this](const A::appendBatteryAlert&) { makeBatteryAlert(); },
                   [this](const A::appendAppVersionAlert&) { makeAppVersionAlert(); },
                   [this](const A::doPreConfirmation&) { handlePreConfirmationResult(); },
                   [this](const A::didBecomeActive&) { didBecomeActive(); },
               },
               action);
}

void PreConfirmationViewController::centralManagerDidUpdateState(bt::PowerState state)
{
    loopChecker_.check(typeid(*this));
    LogManager::print("centralManagerDidUpdateState received. state: " +
                          std::string(bt::powerStateName(state).value_or("others")),
                      LogLevel::information, {.function = "centralManagerDidUpdateState(_:)"});
    viewModel->setCentralState(state);
    checkAgain();
}

void PreConfirmationViewController::didBecomeActive()
{
    loopChecker_.check(typeid(*this));
    LogManager::print("didBecomeActiveNotification received.", LogLevel::information, {.function = "didBecomeActive()"});
    restartPreConfirmation();
    isInitialiDidBecomeActive = false;
}

void PreConfirmationViewController::restartPreConfirmation()
{
    loopChecker_.check(typeid(*this));
    viewModel->restartMonitoring();
    if (isRequestPreConfirmation || isInitialiDidBecomeActive)
        return;
    viewModel->restartStartDate();
    checkAgain();
}

void PreConfirmationViewController::checkAgain()
{
    alerts.clear();
    dismissCustomAlert();
    // Marked before asking: the result may come back before the request returns.
    isRequestPreConfirmation = true;
    viewModel->requestPreConfirmation();
}

void PreConfirmationViewController::goOn()
{
    viewModel->transitionAfterPreConfirmation();
    cancellables.removeAll();
}

void PreConfirmationViewController::handlePreConfirmationResult()
{
    loopChecker_.check(typeid(*this));
    // A result that comes once another screen covers this one would route or alert over that screen.
    // One that comes while the screen is shown again (the return to the first screen checks at once)
    // waits for it to be on screen.
    if (!isAppeared()) {
        if (isAppearing())
            resultAwaitsAppearance_ = true;
        else
            isRequestPreConfirmation = false;
        return;
    }
    if (ui::Application::shared().applicationState() != ui::ApplicationState::active) {
        // The first screen leads to the next run: its checks come back before that run begins.
        runIndependent::schedule(NOT_ACTIVE_RETRY, false,
            foundation::whileAlive(this, [](PreConfirmationViewController& self, foundation::Timer&) { self.handlePreConfirmationResult(); }));
        return;
    }
    isRequestPreConfirmation = false;
    if (alerts.empty()) {
        if (auto* shown = checksAlertOnShow())
            shown->dismiss(false);
        goOn();
        return;
    }
    presentAlertInChain(0);
}

void PreConfirmationViewController::presentAlertInChain(size_t index)
{
    // A button that lets the user go on shows the next queued alert, or routes on after the last.
    const auto onClose =
        foundation::whileAlive(this, [index](PreConfirmationViewController& self, CloseActionType closeAction) {
            if (closeAction != CloseActionType::nothing)
                return;
            if (index + 1 < self.alerts.size())
                self.presentAlertInChain(index + 1);
            else
                self.goOn();
        });
    presentAlert(alerts[index], buttonsOf(alerts[index], onClose));
}

std::vector<std::shared_ptr<CustomAlertAction>> PreConfirmationViewController::buttonsOf(const Alert& alert,
                                                                                      std::function<void(CloseActionType)> afterClose)
{
    std::vector<std::shared_ptr<CustomAlertAction>> actions;
    for (const auto& [title, closeAction] : alert.buttons) {
        const auto style = actions.empty() ? CustomAlertControllerAction::defaultAction : CustomAlertControllerAction::cancel;
        auto perform = foundation::whileAlive(
            this, [closeAction](PreConfirmationViewController& self) { self.performCloseAction(closeAction); });
        // The chain goes on when the screen is gone.
        actions.push_back(std::make_shared<CustomAlertAction>(
            title, style, [perform, closeAction, afterClose](CustomAlertAction&) mutable {
                perform();
                afterClose(closeAction);
            }));
    }
    return actions;
}

void PreConfirmationViewController::performCloseAction(CloseActionType closeAction)
{
    loopChecker_.check(typeid(*this));
    switch (closeAction) {
    case CloseActionType::terminateApp:
        baseViewModel->endOfTheRun().leave();
        break;
    case CloseActionType::openSettingApp:
        ui::Application::shared().openSettings();
        break;
    case CloseActionType::nothing:
        viewModel->stopDisplayingVersionDialog();
        break;
    }
}

void PreConfirmationViewController::presentAlert(const Alert& alert, std::vector<std::shared_ptr<CustomAlertAction>> actions)
{
    auto controller = std::make_shared<CustomAlertController>(alert.title, alert.message, CustomAlertControlerStyle::alertUpDown);
    for (auto& action : actions)
        controller->addAction(std::move(action));
    controller->setModalPresentationStyle(ui::ModalPresentationStyle::custom);
    controller->setTransitioningDelegate(popupTransition_);
    // The alert's reason is the row of the run it was raised in, however late it comes or goes.
    const RunHandle run = baseViewModel->endOfTheRun().currentRun();
    switch (alert.type) {
    case AlertType::lowBattery:
        controller->presentAction = [run] {
            sendStatisticsEvent("tirmalunesko/shoujidianliangbuzu/alert/queding");
            run.raise(EventCode::E001, RunHandle::CarName::none);
        };
        break;
    case AlertType::bluetoothOff:
        controller->preferredStyle = CustomAlertControlerStyle::alert;
        controller->presentAction = [run] { run.raise(EventCode::E002, RunHandle::CarName::none); };
        controller->dismissAction = [run] { run.withdraw(EventCode::E002, RunHandle::CarName::none); };
        break;
    case AlertType::normal:
        break;
    }
    // The checks may run again while the earlier alert is still closing (Bluetooth came on): the
    // new one follows it. The screen's own alert, right in any run.
    runIndependent::post(foundation::whileAlive(
        this, [controller](PreConfirmationViewController& self) { self.present(controller, true); }));
}

void PreConfirmationViewController::dismissCustomAlert()
{
    if (!checksAlertOnShow())
        return;
    // The screen's own alert, right in any run.
    runIndependent::post(foundation::whileAlive(this, [](PreConfirmationViewController& self) {
        if (auto* shown = self.checksAlertOnShow())
            shown->dismiss(false);
    }));
}

CustomAlertController* PreConfirmationViewController::checksAlertOnShow() const
{
    // The checks' alerts are the ones that come in through this screen's transition.
    auto* shown = dynamic_cast<CustomAlertController*>(presentedViewController());
    return shown && shown->transitioningDelegate() == popupTransition_ ? shown : nullptr;
}

void PreConfirmationViewController::makeBluetoothPermissionAlert()
{
    loopChecker_.check(typeid(*this));
    const auto languages = textLanguages();
    alerts.push_back({.title = R::string::localizable::PreConfirmation_BluetoothPermissionMessage(languages),
                      .message = std::nullopt,
                      .buttons = {{R::string::localizable::PreConfirmation_BluetoothPermissionButton1(languages), CloseActionType::openSettingApp},
                                  {R::string::localizable::PreConfirmation_BluetoothPermissionButton2(languages), CloseActionType::terminateApp}},
                      .type = AlertType::bluetoothOff});
}

void PreConfirmationViewController::makeBluetoothAlert()
{
    loopChecker_.check(typeid(*this));
    alerts.push_back({.title = R::string::localizable::PreConfirmation_BluetoothMessage(textLanguages()),
                      .message = std::nullopt,
                      .buttons = {{"确定", CloseActionType::terminateApp}},
                      .type = AlertType::normal});
}

void PreConfirmationViewController::makeBatteryAlert()
{
    loopChecker_.check(typeid(*this));
    const auto languages = textLanguages();
    // The table's text is a format ("20%%"): formatted with no arguments it reads "20%".
    alerts.push_back({.title = foundation::LocalizedStrings::format(R::string::localizable::PreConfirmation_BatteryMessage(languages), {}),
                      .message = std::nullopt,
                      .buttons = {{R::string::localizable::PreConfirmation_BatteryButton(languages), CloseActionType::terminateApp}},
                      .type = AlertType::lowBattery});
}

void PreConfirmationViewController::makeAppVersionAlert()
{
    loopChecker_.check(typeid(*this));
    const auto languages = textLanguages();
    alerts.push_back({.title = R::string::localizable::PreConfirmation_AppVersionMessage(languages),
                      .message = std::nullopt,
                      .buttons = {{R::string::localizable::PreConfirmation_AppVersionButton(languages), CloseActionType::nothing}},
                      .type = AlertType::normal});
}

} // namespace tolvane::app
