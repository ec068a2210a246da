/*
 * Runs the application's lifecycle on one delegate object. Launch checks the program folders, sets
 * up logging and pushes the saved sound settings. Resign-active raises L001 on the run on show and
 * notifies the SDK model; become-active starts the link, withdraws L001 from that same run and
 * subscribes once to the SDK state, whose TIMEOUT either resets to the first screen or restarts
 * the run. Terminate marks the process as killed and, for a connected link, sends final messages
 * before shutting the terminal down. The bodies share TerminalStore::shared(), resignedRun_,
 * backgroundTaskTimer and sdkStateCancellable.
 */
#include "Class/SharedObject/TolvaneIntegrationAppAppDelegate.h"

#include "Class/Composition/ModelDataAssembly.h"
#include "Class/Composition/ViewAssembly.h"
#include "Class/Composition/ViewModelAssembly.h"
#include "Class/Model/CarRecordStore.h"
#include "Class/Model/DataController.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/ProgramFolders.h"
#include "Class/Model/Terminal/DataReceiveCenter.h"
#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/Model/UserDefaultsValues.h"
#include "Class/Model/Utility/DeviceDescription.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/Utility/MEKELCLoger.h"
#include "Class/Model/Utility/MyLog.h"
#include "Class/Model/VolumeStep.h"
#include "Class/Run/RunEnd.h"
#include "Class/SharedObject/AppEventHandler.h"
#include "Class/SharedObject/TouchDetectorWindow.h"

#include "ISoundModel.h"
#include "Internal/Model/ISdkModel.h"
#include "Internal/Model/ISdkStateData.h"
#include "TolvaneFramework.h"
#include "di/Container.h"
#include "foundation/LogText.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Sleep.h"
#include "foundation/StandardLocations.h"
#include "foundation/SystemLog.h"
#include "foundation/UserDefaults.h"
#include "foundation/WhileAlive.h"
#include "ui/ScreenMetrics.h"

#include <QString>
#include <QSysInfo>

#include <mutex>
#include <string_view>

#include <sys/utsname.h>

namespace tolvane::app {
namespace {

// Terminate's start and end banners; the third end banner closes the path where a link is held but
// not connected.
constexpr std::string_view kTerminateStart =
    "==================== OSの自動バックグラウンドアプリ破棄時・フリックによるアプリ破棄時の処理開始 ====================";
constexpr std::string_view kTerminateEnd =
    "==================== OSの自動バックグラウンドアプリ破棄時・フリックによるアプリ破棄時の処理終了 ====================";
constexpr std::string_view kTerminateEndDisconnected =
    "==================== OSの自動バックグラウンドアプリ破棄時・フリックによるアプリ破棄時の処理終了 (Already disconnected) "
    "====================";

// setThreadStarter and startThread read and write the starter only under this mutex.
struct ThreadStarterSlot {
    std::mutex mutex;
    TolvaneIntegrationAppAppDelegate::ThreadStarter starter;
};

ThreadStarterSlot& threadStarterSlot()
{
    // A function-local static is built on first use, so a call made during static initialisation
    // still finds a constructed slot.
    static ThreadStarterSlot slot;
    return slot;
}

void startThread(TaskCenter& center)
{
    TolvaneIntegrationAppAppDelegate::ThreadStarter starter;
    {
        auto& slot = threadStarterSlot();
        std::lock_guard lock(slot.mutex);
        // The starter is copied under the lock and called after it is released, so a starter that
        // itself calls setThreadStarter does not block on the non-recursive mutex.
        starter = slot.starter;
    }
    if (starter) {
        starter(center);
        return;
    }
    // Static, so the one clock handed to every centre stays alive for the rest of the program's
    // run.
    static const foundation::SystemClock clock;
    center.startThread(clock);
}

// Each body opens with its own name, as the lifecycle's tagged lines show it.
void logCalled(std::string_view function)
{
    myLog(kLifecycleTag, std::string(function) + " 被调用", false, function);
}

void logBanner(std::string_view banner, std::string_view function, LogLevel level = LogLevel::information)
{
    LogManager::print(std::string(banner), level, {.function = function});
}

template <class Service>
std::shared_ptr<Service> resolve()
{
    return di::Container::defaultContainer().resolve<Service>();
}

RunHandle runOnShow()
{
    const auto runEnd = resolve<RunEnd>();
    // With no RunEnd registered, the handle is default-constructed.
    return runEnd ? runEnd->currentRun() : RunHandle();
}

// A terminal is held, or one is being opened.
bool linkIsInUse(const TerminalStore& store)
{
    return store.terminal() || store.targetTerminalUdid();
}

foundation::UserDefaults& defaults()
{
    return *foundation::UserDefaults::standard();
}

// "<system version>/<machine>".
std::string describeDevice()
{
    utsname system{};
    // A failed uname leaves the machine empty, giving the version followed by a bare slash.
    const std::string machine = ::uname(&system) == 0 ? system.machine : "";
    return QSysInfo::productVersion().toStdString() + "/" + machine;
}

} // namespace

// The assembler registers the view, view-model and model assemblies into the default container,
// which the resolve calls below read from.
TolvaneIntegrationAppAppDelegate::TolvaneIntegrationAppAppDelegate()
    : assember({std::make_shared<ViewAssembly>(), std::make_shared<ViewModelAssembly>(),
                std::make_shared<ModelDataAssembly>()},
               di::Container::defaultContainer()),
      tolvaneFramework(std::make_unique<TolvaneFramework>())
{
    // Junk read from a damaged settings file is not carried into the new one.
    foundation::UserDefaults::setStandardRecovery({.isKnownKey = isUserDefaultsKey});
}

TolvaneIntegrationAppAppDelegate::~TolvaneIntegrationAppAppDelegate() = default;

void TolvaneIntegrationAppAppDelegate::setThreadStarter(ThreadStarter starter)
{
    auto& slot = threadStarterSlot();
    std::lock_guard lock(slot.mutex);
    slot.starter = std::move(starter);
}

std::shared_ptr<TouchDetectorWindow> TolvaneIntegrationAppAppDelegate::window()
{
    loopChecker_.check(typeid(*this));
    // Made once with the bounds at first call; later calls return the same window.
    if (!touchDetectorWindow)
        touchDetectorWindow = std::make_shared<TouchDetectorWindow>(ui::ScreenMetrics::shared().mainBounds());
    return touchDetectorWindow;
}

bool TolvaneIntegrationAppAppDelegate::applicationDidFinishLaunching()
{
    loopChecker_.check(typeid(*this));
    // Nothing is written into a folder another user could read or swap.
    if (const auto refusal = foundation::prepareProgramFolders(programFolderContents())) {
        // The log manager is not set up yet at this point, so the refusal goes to the system log,
        // and false is returned before any logging or launch body runs.
        foundation::systemLog().write(foundation::SystemLogType::error, foundation::applicationIdentifier(), "launch",
                                      foundation::escapedLogText(*refusal));
        return false;
    }
    MEKELCLoger::initLogSetting();
    myLog("VELL-LOG", "TolvaneSDK 内部日志已启用");
    logCalled("application(_:didFinishLaunchingWithOptions:)");
    return application();
}

bool TolvaneIntegrationAppAppDelegate::application()
{
    loopChecker_.check(typeid(*this));
    constexpr std::string_view function = "application(_:)";
    logCalled(function);
    // Before the log manager reads it for the first time.
    defaults().setInteger(rawValue(UserDefaultsKey::minimumLogLevel), 1);
    LogManager::setup();
    logBanner("==================== アプリ起動 ====================", function);
    // Cleared on every launch; applicationWillTerminate sets it to true.
    defaults().setBool(rawValue(UserDefaultsKey::isAppKilled), false);
    AppEventHandler::shared().startObserving();
    UserDefaultsValues::updateLocalizedString("");
    if (auto soundModel = resolve<ISoundModel>())
        soundModel->requestUpdateSoundSetting(
            {.sound = UserDefaultsValues::soundEnable(), .volume = volumeStep(UserDefaultsValues::soundVolume())});
    deviceDescription().set(describeDevice());
    return true;
}

void TolvaneIntegrationAppAppDelegate::applicationWillResignActive()
{
    loopChecker_.check(typeid(*this));
    constexpr std::string_view function = "applicationWillResignActive(_:)";
    logCalled(function);
    logBanner("==================== InActive状態遷移直前 ====================", function);
    // Kept so that become-active withdraws L001 from this run even if another run is on show by
    // then.
    resignedRun_ = runOnShow();
    resignedRun_.raise(EventCode::L001);
    if (auto sdkModel = resolve<ISdkModel>()) {
        logBanner(">バックグラウンド移行通知送信", function, LogLevel::debug);
        sdkModel->notifyMoveToBackground();
    }
    const auto store = TerminalStore::shared();
    // The background flag, the true value on isBackground and the blank-screen notice happen only
    // while a terminal is held or being opened.
    if (linkIsInUse(*store)) {
        store->setBackground(true);
        isBackground.send(true);
        foundation::NotificationCenter::defaultCenter().post(AppEventHandler::shared().eventTransitToBlank);
    }
}

void TolvaneIntegrationAppAppDelegate::applicationDidEnterBackground()
{
    loopChecker_.check(typeid(*this));
    constexpr std::string_view function = "applicationDidEnterBackground(_:)";
    logCalled(function);
    logBanner("==================== バックグラウンド遷移時処理開始 ====================", function);
    // The heartbeat stops whether or not a link is in use; applicationDidBecomeActive starts it
    // again.
    LogManager::stopPeriodicTimer();
    if (!linkIsInUse(*TerminalStore::shared()))
        return;
    // Only marks in the log how long the application lived on in the background.
    backgroundTaskTimer = foundation::RunLoop::main().scheduleTimer(
        BACKGROUND_TASK_INTERVAL, false, [function](foundation::Timer& timer) {
            timer.invalidate();
            logBanner("==================== バックグラウンド遷移時処理終了 ====================", function);
        });
}

void TolvaneIntegrationAppAppDelegate::applicationWillEnterForeground()
{
    loopChecker_.check(typeid(*this));
    constexpr std::string_view function = "applicationWillEnterForeground(_:)";
    logCalled(function);
    logBanner("==================== フォアグラウンド移行直前 ====================", function);
    if (auto timer = backgroundTaskTimer.lock())
        timer->invalidate();
    backgroundTaskTimer.reset();
}

void TolvaneIntegrationAppAppDelegate::applicationDidBecomeActive(bool)
{
    loopChecker_.check(typeid(*this));
    constexpr std::string_view function = "applicationDidBecomeActive(_:restart:)";
    logCalled(function);
    const auto store = TerminalStore::shared();
    // A no-op once this store is initialised; it starts threads only for a fresh store, such as
    // the first one or one made after releaseLink.
    startLink(*store);
    logBanner("==================== Active状態遷移直後 ====================", function);
    LogManager::startPeriodicTimer();
    resignedRun_.withdraw(EventCode::L001);
    // A terminal still acting but no longer connected after the return is closed rather than
    // resumed.
    if (linkIsInUse(*store) && store->isActOn() && !store->isConnected())
        store->closeTerminal();
    // Cleared on every become-active, even when resign did not set it.
    store->setBackground(false);
    isBackground.send(false);
    if (auto sdkStateData = resolve<ISdkStateData>()) {
        // Assigning replaces any subscription left from an earlier become-active.
        sdkStateCancellable = sdkStateData->sdkState().sink(
            foundation::whileAlive(this, &TolvaneIntegrationAppAppDelegate::sdkStateChanged));
    }
    if (auto sdkModel = resolve<ISdkModel>()) {
        logBanner(">フォアグラウンド移行通知送信", function, LogLevel::debug);
        sdkModel->notifyMoveToForeground();
    }
    // Arrivals are skipped while the application is away; the unit may have come back meanwhile.
    store->takeSkippedArrival();
}

void TolvaneIntegrationAppAppDelegate::startLink(TerminalStore& store)
{
    // The initialise flag is set last, so the threads, observers and state subscription are set up
    // exactly once per store.
    if (store.isInitialize())
        return;
    startThread(*DataTransmissionCenter::shared());
    startThread(*DataReceiveCenter::shared());
    store.registerObservers();
    foundation::RunLoop::main().post(
        foundation::whileAlive(store.weak_from_this(), [](auto& self) { self.subscribeSdkState(); }));
    store.setInitialize(true);
}

void TolvaneIntegrationAppAppDelegate::releaseLink()
{
    TerminalStore::destroyShared();
    DataReceiveCenter::destroy();
    DataTransmissionCenter::destroy();
    CarRecordStore::destroyShared();
}

void TolvaneIntegrationAppAppDelegate::sdkStateChanged(SdkState state)
{
    // One state change only, whichever it is: the next become-active subscribes again.
    sdkStateCancellable.reset();
    if (state != SdkState::TIMEOUT)
        return;
    if (auto sdkModel = resolve<ISdkModel>())
        sdkModel->requestFinishSdk();
    const auto store = TerminalStore::shared();
    // Without a connected link there is no run to restart, so the whole link is rebuilt and the
    // router returns to its root.
    if (!linkIsInUse(*store) || !store->isConnected()) {
        resetToFirst();
        return;
    }
    if (auto runEnd = resolve<RunEnd>())
        runEnd->restartAfterTimeOut(TIMEOUT_CLOSE_DELAY);
}

void TolvaneIntegrationAppAppDelegate::applicationWillTerminate()
{
    loopChecker_.check(typeid(*this));
    constexpr std::string_view function = "applicationWillTerminate(_:)";
    logCalled(function);
    logBanner(kTerminateStart, function);
    defaults().setBool(rawValue(UserDefaultsKey::isAppKilled), true);
    // Raised on the run on show at termination, unlike L001, which is tied to resignedRun_.
    runOnShow().raise(EventCode::L003);
    DataController::shared().writeWaitingChangesOnceMore();
    const auto store = TerminalStore::shared();
    // Each of the three exits ends with a 50 ms pause after its end banner.
    if (!linkIsInUse(*store)) {
        logBanner(kTerminateEnd, function);
        foundation::sleepFor(TERMINATE_SEND_INTERVAL);
        return;
    }
    // Invalidated only on the path where a link is in use, because applicationDidEnterBackground
    // schedules the timer only then.
    if (auto timer = backgroundTaskTimer.lock())
        timer->invalidate();
    backgroundTaskTimer.reset();
    if (!store->isConnected()) {
        logBanner(kTerminateEndDisconnected, function);
        foundation::sleepFor(TERMINATE_SEND_INTERVAL);
        return;
    }
    sendFinalMessages(*store);
    // The end banner and the last pause run only when the shutdown calls back.
    store->shutdownTerminal([function] {
        logBanner(kTerminateEnd, function);
        foundation::sleepFor(TERMINATE_SEND_INTERVAL);
    });
}

void TolvaneIntegrationAppAppDelegate::sendFinalMessages(TerminalStore& store)
{
    constexpr std::string_view function = "applicationWillTerminate(_:)";
    // The vehicle must hear the finishing operation before the process ends: the periodic sends
    // stop, and eight single sends carry it, 50 ms apart, while this thread waits.
    store.stopCycle();
    logBanner("==================== Send BT_SMPACT (0b0) on applicationWillTerminate ====================", function);
    // The SDK model is asked to finish before the first single send is queued.
    if (auto sdkModel = resolve<ISdkModel>())
        sdkModel->requestFinishSdk();
    store.enqueueSendTask();
    // Each pass sleeps before it sends, so successive sends are spaced by TERMINATE_SEND_INTERVAL,
    // and the final sleep below follows the last send before shutdownTerminal is called.
    for (double elapsed = 0.0; elapsed <= 0.3; elapsed += TERMINATE_SEND_INTERVAL) {
        foundation::sleepFor(TERMINATE_SEND_INTERVAL);
        store.enqueueSendTask();
    }
    foundation::sleepFor(TERMINATE_SEND_INTERVAL);
}

void TolvaneIntegrationAppAppDelegate::resetToFirst()
{
    loopChecker_.check(typeid(*this));
    logCalled("resetToFirst()");
    // The store's close queues the streams' closing on the centres; a stopping centre closes any
    // stream still scheduled on its loop, so none outlives its thread.
    releaseLink();
    // TerminalStore::shared() now yields a new store, whose uninitialised flag lets startLink
    // start its threads again.
    startLink(*TerminalStore::shared());
    if (auto transitionManager = resolve<ITransitionManager>())
        transitionManager->popToRootViewController();
}

} // namespace tolvane::app
