/*
 * Runs the first screen's checks and routes on from them, speaking to the screen only through the
 * published action. initializeData trims the history, sends the screen the history store, stamps
 * the start time and starts the network and battery monitoring. requestPreConfirmation runs
 * checkTolvaneAvailable at once or after a timer, then sends doPreConfirmation.
 * transitionAfterPreConfirmation routes once the checks have passed. restartMonitoring and
 * stopMonitoring follow the application between the foreground and the background, and an SDK
 * time-out re-runs initializeData. The start time is shared by both waits.
 */
#include "Class/UI/PreConfirmation/ViewModel/PreConfirmationViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/DataController.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/Model/UserDefaultsValues.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Run/RunIndependent.h"

#include "Internal/Model/IBatteryModel.h"
#include "Internal/Model/ISdkStateData.h"
#include "bluetooth/CentralManager.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "foundation/WhileAlive.h"

#include <algorithm>

namespace tolvane::app {
namespace {

bool storedBool(UserDefaultsKey key)
{
    return foundation::UserDefaults::standard()->boolean(rawValue(key));
}

} // namespace

// A null data controller binds the reference to the shared one, so dataController_ is always
// usable after construction.
PreConfirmationViewModel::PreConfirmationViewModel(BaseViewModelInjection injection, std::shared_ptr<IBatteryModel> batteryModel,
                                                   std::shared_ptr<ISdkStateData> sdkStateData, IDataController* dataController)
    : BaseViewModel(std::move(injection)),
      batteryModel(std::move(batteryModel)),
      sdkStateData(std::move(sdkStateData)),
      dataController_(dataController ? *dataController : DataController::shared())
{
}

PreConfirmationViewModel::~PreConfirmationViewModel() = default;

foundation::Seconds PreConfirmationViewModel::now()
{
    // Main-loop clock seconds: startDate and the elapsed times are all measured on this one clock.
    return foundation::RunLoop::main().clock().now();
}

void PreConfirmationViewModel::initializeData()
{
    loopChecker_.check(typeid(*this));
    UserDefaultsValues::setShouldShowFirstTutorial(true);
    LogManager::print(std::string("isAppKilled: ") + (storedBool(UserDefaultsKey::isAppKilled) ? "true" : "false"), LogLevel::debug,
                      {.function = "initializeData()"});
    // The history is trimmed before the store is handed to the screen, so the screen sees at most
    // MIN_HISTORY_RECORDS rows whenever a trim ran.
    trimHistory();
    action.send(PreConfirmationAction::setHistoryData{&dataController_});
    // Each call restarts both waits: PRE_CONFIRMATION_DELAY and PRE_CONFIRMATION_ELAPSED_TIME
    // count from here.
    startDate = now();
    startMonitoring();
}

void PreConfirmationViewModel::trimHistory()
{
    const int count = dataController_.countHistories();
    // Nothing is trimmed below the cap: 299 rows stay as they are.
    if (count < MAX_HISTORY_RECORDS)
        return;
    auto rows = dataController_.fetchAllHistories();
    // The launch time on each row's own zone's clock decides the order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TolvaneControlHistory& a, const TolvaneControlHistory& b) { return a.localLaunchTime() < b.localLaunchTime(); });
    // Trims down to the minimum rather than just under the cap: 320 rows give a surplus of 170,
    // and deleting the 170 earliest leaves 150.
    const size_t surplus = static_cast<size_t>(count - MIN_HISTORY_RECORDS);
    for (size_t i = 0; i < std::min(surplus, rows.size()); ++i)
        dataController_.deleteHistory(rows[i].id);
    // One save for all deletions.
    dataController_.saveContext();
}

void PreConfirmationViewModel::startMonitoring()
{
    loopChecker_.check(typeid(*this));
    // A fresh monitor each time; isInternetAvailable reads only the one held here.
    nwMonitor = std::make_unique<network::PathMonitor>();
    nwMonitor->start();
    setBatteryMonitoring(true);
}

void PreConfirmationViewModel::dropMonitor()
{
    // Cancelled before it is released.
    if (nwMonitor)
        nwMonitor->cancel();
    nwMonitor.reset();
}

void PreConfirmationViewModel::setBatteryMonitoring(bool enabled)
{
    isBatteryMonitored_ = enabled;
    // The screen follows this flag, so the action must go out on every change.
    action.send(PreConfirmationAction::setIsBatteryMonitoringEnabled{enabled});
}

bool PreConfirmationViewModel::isBatteryEnough()
{
    // The level is known only while the battery is watched, and an unknown level counts as low: a
    // check made while it is not (Bluetooth was off, the application away) watches it for the reading.
    const bool wasMonitored = isBatteryMonitored_;
    if (!wasMonitored)
        setBatteryMonitoring(true);
    // A false reading is what raises the battery alert.
    const bool enough = batteryModel->requestCheckBatteryLevel();
    if (!wasMonitored)
        setBatteryMonitoring(false);
    return enough;
}

void PreConfirmationViewModel::stopMonitoring()
{
    loopChecker_.check(typeid(*this));
    // Ends the SDK-state subscription, so a time-out in the background does not re-run
    // initializeData.
    moniteringCancellables.removeAll();
    dropMonitor();
    setBatteryMonitoring(false);
}

void PreConfirmationViewModel::restartMonitoring()
{
    loopChecker_.check(typeid(*this));
    // One subscription at a time: a second one would open two history rows on the next time-out.
    moniteringCancellables.removeAll();
    moniteringCancellables.insert(sdkStateData->sdkState().sink(
        foundation::whileAlive(this, [](PreConfirmationViewModel& self, const SdkState& state) {
            if (state != SdkState::TIMEOUT)
                return;
            // A time-out starts over as on first show: history, start time and monitoring anew,
            // then the screen re-runs its checks.
            self.initializeData();
            self.action.send(PreConfirmationAction::didBecomeActive{});
        })));
    // The old monitor is cancelled and battery watching switched off before startMonitoring
    // switches both on again.
    dropMonitor();
    setBatteryMonitoring(false);
    startMonitoring();
}

bool PreConfirmationViewModel::isInternetAvailable() const
{
    loopChecker_.check(typeid(*this));
    // With no monitor (after stopMonitoring or a failed Bluetooth check) there is never internet.
    return nwMonitor && nwMonitor->currentPathStatus() == network::PathMonitor::Status::satisfied;
}

bool PreConfirmationViewModel::isLatestAppVersion()
{
    loopChecker_.check(typeid(*this));
    // The callback stores its answer in result, which is what the method returns.
    versionLookup([this](AppVersionCompare::AppVersionCompareType type) {
        switch (type) {
        case AppVersionCompare::AppVersionCompareType::latest:
            result = true;
            break;
        case AppVersionCompare::AppVersionCompareType::old:
            result = false;
            break;
        case AppVersionCompare::AppVersionCompareType::error:
            // A failed lookup counts as latest, so an unreachable store never raises the version
            // alert.
            result = true;
            LogManager::print("Failed to get app version.", LogLevel::error, {.function = "isLatestAppVersion()"});
            break;
        }
    });
    return result;
}

void PreConfirmationViewModel::checkTolvaneAvailable()
{
    loopChecker_.check(typeid(*this));
    const LogOptions options{.function = "checkTolvaneAvailable()"};
    // Without permission nothing else is checked: only the permission alert is queued.
    if (bt::CentralManager::authorization() != bt::Authorization::allowedAlways) {
        action.send(PreConfirmationAction::appendBluetoothPermissionAlert{});
        isAvailable = false;
        LogManager::print("SMP bluetooth is not authorized.", LogLevel::warning, options);
        return;
    }
    // A version failure queues its alert but leaves isAvailable as it is; it never blocks routing
    // on its own.
    if (shouldDisplayVersionDialog) {
        if (!isInternetAvailable()) {
            LogManager::print("Internet is not available.", LogLevel::warning, options);
        } else if (!isLatestAppVersion()) {
            action.send(PreConfirmationAction::appendAppVersionAlert{});
            LogManager::print("App version is not latest.", LogLevel::warning, options);
        }
    }
    // A low battery ends the checks before Bluetooth power is looked at, so at most two alerts are
    // queued in one pass: version and one other.
    if (!isBatteryEnough()) {
        action.send(PreConfirmationAction::appendBatteryAlert{});
        isAvailable = false;
        LogManager::print("SMP battery remaining is not enough.", LogLevel::warning, options);
        return;
    }
    if (centralState != bt::PowerState::poweredOn) {
        action.send(PreConfirmationAction::appendBluetoothAlert{});
        LogManager::print("SMP bluetooth function is not available.", LogLevel::warning, options);
        // With Bluetooth off the network monitor and battery watching are stopped until monitoring
        // restarts.
        dropMonitor();
        setBatteryMonitoring(false);
        isAvailable = false;
        return;
    }
    isAvailable = true;
    LogManager::print("Tolvane precondition check succeeded.", LogLevel::information, options);
}

void PreConfirmationViewModel::requestPreConfirmation()
{
    loopChecker_.check(typeid(*this));
    // With a start time and no timer held, the check waits out what remains of
    // PRE_CONFIRMATION_DELAY: 0.4 s after the start gives 0.6 s; 1.3 s gives -0.3 and runs now.
    if (startDate && !preConfirmationTimer) {
        const foundation::Seconds remainder = PRE_CONFIRMATION_DELAY - (now() - *startDate);
        if (remainder > 0) {
            // The first screen leads to the next run: its waits come before that run begins.
            preConfirmationTimer = runIndependent::schedule(remainder, false,
                foundation::whileAlive(this, [](PreConfirmationViewModel& self, foundation::Timer& timer) {
                    timer.invalidate();
                    self.checkTolvaneAvailable();
                    self.action.send(PreConfirmationAction::doPreConfirmation{});
                }));
            return;
        }
    }
    // A missing start time (already spent by routing) also runs the check at once.
    checkTolvaneAvailable();
    action.send(PreConfirmationAction::doPreConfirmation{});
}

void PreConfirmationViewModel::transitionAfterPreConfirmation()
{
    loopChecker_.check(typeid(*this));
    // Failed checks never route; the screen's alerts take over.
    if (!isAvailable)
        return;
    if (startDate) {
        const foundation::Seconds remainder = PRE_CONFIRMATION_ELAPSED_TIME - (now() - *startDate);
        // Cleared before scheduling, so the timed re-entry skips this block and routes at once.
        // Example: 0.5 s after the start waits 1.5 s.
        startDate.reset();
        if (remainder > 0) {
            runIndependent::schedule(remainder, false,
                foundation::whileAlive(this, [](PreConfirmationViewModel& self, foundation::Timer& timer) {
                    timer.invalidate();
                    self.transitionAfterPreConfirmation();
                }));
            return;
        }
    }
    if (storedBool(UserDefaultsKey::shouldShowFirstTutorial)) {
        transitionManager->showFirstTutorialFlow();
        return;
    }
    auto& cars = CarRecordStore::shared();
    // A failed load counts as no cars and leads to registration.
    const auto records = cars.loadCarRecords().value_or(std::vector<CarRecord>{});
    if (records.empty()) {
        transitionManager->showFirstRegistration();
    } else if (records.size() == 1) {
        // The only car is selected before the disclaimer, which is shown for it.
        cars.selectedCarRecord = records.front();
        transitionManager->showDisclaimer();
    } else {
        transitionManager->showConnectionConfirmation();
    }
}

} // namespace tolvane::app
