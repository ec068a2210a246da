/*
 * Runs the location check. On appearance the screen becomes the location manager's delegate, shows
 * an enlarged spinner and posts startLocationCheck. The authorization status then leads to one of
 * three paths: the system prompt, the refusal path, or a single location request guarded by a
 * timeout. model.delegateEnableFLag is the shared gate. It is set while an answer is awaited and
 * cleared by whichever comes first of a fix, an error, the timeout or a trip to the background, so
 * only one of them produces a result. Results wait out the minimum display time and are then
 * posted as either the next screen or a pop-up.
 */
#include "Class/UI/Geofence/View/GeofenceViewController.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Run/RunEnd.h"
#include "Class/UI/Base/View/PopupTransition.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/Geofence/View/GeofencePopupViewController.h"
#include "Class/UI/Geofence/View/GeofenceStoryboard.h"

#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "foundation/WhileAlive.h"
#include "location/LocationManager.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AffineTransform.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/TransitionCoordinator.h"

namespace tolvane::app {
namespace {

// failed_dialog_flag is set whenever any pop-up is presented. not_permitted_flag is set by the
// permission pop-up's don't-allow button.
constexpr const char* failedDialogFlagKey = "failed_dialog_flag";
constexpr const char* notPermittedFlagKey = "not_permitted_flag";

bool storedFlag(const char* key)
{
    return foundation::UserDefaults::standard()->boolean(key);
}

foundation::Seconds now()
{
    return foundation::RunLoop::main().clock().now();
}

// The check is the run's: what it does later takes the run's handle.
RunHandle runOf(const TolvaneBaseViewController& screen)
{
    // Deferred work is posted on this run's handle rather than on the bare loop.
    return screen.baseViewModel->endOfTheRun().currentRun();
}

} // namespace

// A single PopupTransition serves as the transitioning delegate of every pop-up this screen
// presents.
GeofenceViewController::GeofenceViewController() : popupTransition_(std::make_shared<PopupTransition>()) {}

GeofenceViewController::~GeofenceViewController()
{
    invalidateTimer();
}

std::weak_ptr<GeofenceViewController> GeofenceViewController::weakSelf()
{
    // shared_from_this requires the screen to be owned by a std::shared_ptr; otherwise it throws
    // std::bad_weak_ptr.
    return std::static_pointer_cast<GeofenceViewController>(shared_from_this());
}

// Every step that runs later holds the screen weakly and the run's handle: a check still running
// when the screen or its run goes does nothing.
void GeofenceViewController::later(void (GeofenceViewController::*step)())
{
    runOf(*this).post(foundation::whileAlive(this, step));
}

void GeofenceViewController::loadView()
{
    setView(GeofenceStoryboard::checkScene(*this));
}

void GeofenceViewController::viewDidLayoutSubviews()
{
    ScreenViewController::viewDidLayoutSubviews();
    checkIndicator->setCenter(view().bounds().center());
}

void GeofenceViewController::viewDidLoad()
{
    ScreenViewController::viewDidLoad();
    auto& center = foundation::NotificationCenter::defaultCenter();
    foregroundObserver_ = center.addObserver(ui::Application::willEnterForegroundNotification,
        foundation::whileAlive(this, &GeofenceViewController::willEnterForeground));
    backgroundObserver_ = center.addObserver(ui::Application::didEnterBackgroundNotification,
        foundation::whileAlive(this, &GeofenceViewController::didEnterBackground));
}

void GeofenceViewController::viewDidAppear(bool animated)
{
    ScreenViewController::viewDidAppear(animated);
    model.locationManager->setDelegate(weakSelf());
    // Hiding first restarts the spinner cleanly when it is already running.
    hideCheckIndicator();
    showIndicator();
    later(&GeofenceViewController::startLocationCheck);
}

void GeofenceViewController::showIndicator()
{
    // The medium spinner is scaled three times. Touches stay off until a result, or the timeout,
    // turns them back on.
    checkIndicator->setTransform(ui::AffineTransform::scale(3.0, 3.0));
    view().setUserInteractionEnabled(false);
    checkIndicator->setHidden(false);
    checkIndicator->startAnimating();
}

void GeofenceViewController::hideCheckIndicator()
{
    checkIndicator->setHidden(true);
    checkIndicator->stopAnimating();
}

// The check

void GeofenceViewController::startLocationCheck()
{
    loopChecker_.check(typeid(*this));
    // Set by a refusal. Only a permission-pop-up action, the background handler of that pop-up or
    // an answered system prompt clears it.
    if (checkCompleteFlag)
        return;
    // This is the reference point for waitForMinimumDisplayTime.
    startTime = now();
    if (model.locationManager->locationServicesEnabled()) {
        handleAuthorization(model.locationManager->authorizationStatus());
        return;
    }
    // Services off is answered like a refusal, but a later return to the foreground checks again.
    later(&GeofenceViewController::handleLocationDenied);
}

void GeofenceViewController::handleAuthorization(location::AuthorizationStatus status)
{
    using enum location::AuthorizationStatus;
    switch (status) {
    case notDetermined:
        // The prompt's answer arrives through locationManagerDidChangeAuthorization, so the gate
        // is opened to let that callback through.
        isShowOSDialog = true;
        model.delegateEnableFLag = true;
        model.locationManager->requestWhenInUseAuthorization();
        return;
    case restricted:
    case denied:
        // Set before the refusal is posted, so foreground restarts stop at startLocationCheck
        // until a permission action clears it.
        checkCompleteFlag = true;
        later(&GeofenceViewController::handleLocationDenied);
        return;
    case authorizedAlways:
    case authorizedWhenInUse:
        model.delegateEnableFLag = true;
        startLocationRequest();
        return;
    }
    // A status this code does not know counts as refused, without ending the checks.
    later(&GeofenceViewController::handleLocationDenied);
}

void GeofenceViewController::handleLocationDenied()
{
    const bool notPermitted = storedFlag(notPermittedFlagKey);
    // The gate stays open only while this screen's own system prompt is pending, so a later
    // authorization change can still restart the check.
    model.delegateEnableFLag = isShowOSDialog;
    if (notPermitted)
        continueToNextScreen();
    else
        showPopup(GeofenceDialog::locationUsePermit);
}

void GeofenceViewController::startLocationRequest()
{
    // The request is made on a later turn of the run.
    later(&GeofenceViewController::requestLocation);
}

void GeofenceViewController::requestLocation()
{
    model.locationManager->requestLocation();
    // Only one timeout runs at a time: a repeated request keeps the running timer instead of
    // starting a second one.
    if (timer)
        return;
    // After locationTimeout (2 s) the timer fires and posts handleLocationTimeout.
    timer = runOf(*this).after(locationTimeout, foundation::whileAlive(this, &GeofenceViewController::locationTimerFired));
}

void GeofenceViewController::locationTimerFired()
{
    later(&GeofenceViewController::handleLocationTimeout);
}

void GeofenceViewController::handleLocationTimeout()
{
    // The timer has already fired, so only the reference is dropped.
    timer.reset();
    // A fix or an error was handled meanwhile, or the application went to the background.
    if (!model.delegateEnableFLag)
        return;
    model.delegateEnableFLag = false;
    view().setUserInteractionEnabled(true);
    hideCheckIndicator();
    endWithGPSFailure();
}

void GeofenceViewController::waitForMinimumDisplayTime(std::function<void()> then)
{
    // Example: startTime 10.0 and now 10.2 give an elapsed time of 0.2, so `then` runs 0.3 s
    // later. With no startTime, elapsed is the clock reading itself.
    const foundation::Seconds elapsed = now() - startTime.value_or(0);
    if (elapsed >= minimumDisplayTime) {
        then();
        return;
    }
    // Stays set until the posted result block of showPopup or continueToNextScreen runs.
    resultPending_ = true;
    runOf(*this).after(minimumDisplayTime - elapsed, std::move(then));
}

void GeofenceViewController::endWithGPSFailure()
{
    // Once any pop-up has been shown, later GPS failures go straight on without the GPS pop-up.
    if (storedFlag(failedDialogFlagKey))
        continueToNextScreen();
    else
        showPopup(GeofenceDialog::failedGPS);
}

void GeofenceViewController::invalidateTimer()
{
    if (timer)
        timer->invalidate();
    timer.reset();
}

// The location manager's answers

void GeofenceViewController::didUpdateLocations(location::LocationManager&, const std::vector<location::Location>& locations)
{
    loopChecker_.check(typeid(*this));
    // An answer arriving after the gate has closed, because a result was already taken or the app
    // went to the background, is dropped.
    if (!model.delegateEnableFLag)
        return;
    invalidateTimer();
    model.delegateEnableFLag = false;
    // With a fix in hand a later return to the foreground no longer checks again.
    foregroundObserver_.reset();
    waitForMinimumDisplayTime(foundation::whileAlive(this, [locations](GeofenceViewController& self) {
        // An empty list counts as a GPS failure; otherwise only the last location is classed.
        if (locations.empty()) {
            self.endWithGPSFailure();
            return;
        }
        switch (self.model.locationStatus(locations.back())) {
        case LocationStatus::warningArea: self.showPopup(GeofenceDialog::warningArea); break;
        case LocationStatus::cautionArea: self.showPopup(GeofenceDialog::cautionArea); break;
        case LocationStatus::safetyArea: self.continueToNextScreen(); break;
        case LocationStatus::failedGPSArea: self.endWithGPSFailure(); break;
        }
    }));
}

void GeofenceViewController::didFailWithError(location::LocationManager&, const location::LocationError&)
{
    loopChecker_.check(typeid(*this));
    if (!model.delegateEnableFLag)
        return;
    invalidateTimer();
    model.delegateEnableFLag = false;
    // Errors also wait out the minimum display time before ending in the GPS failure path.
    waitForMinimumDisplayTime(foundation::whileAlive(this, &GeofenceViewController::endWithGPSFailure));
}

void GeofenceViewController::locationManagerDidChangeAuthorization(location::LocationManager&)
{
    loopChecker_.check(typeid(*this));
    if (!model.delegateEnableFLag)
        return;
    // The system prompt has been answered: any pop-up still presented is dismissed and the refusal
    // flag is cleared, so the restarted check reads the new status.
    if (isShowOSDialog) {
        if (popupViewController && popupViewController->presentingViewController())
            popupViewController->dismiss(true);
        checkCompleteFlag = false;
    }
    isShowOSDialog = false;
    // An authorization change that arrives while a request is awaited also restarts the check.
    restartCheck();
}

// Results

void GeofenceViewController::showPopup(GeofenceDialog kind)
{
    resultPending_ = true;
    runOf(*this).post(foundation::whileAlive(this, [kind](GeofenceViewController& self) {
        self.resultPending_ = false;
        self.view().setUserInteractionEnabled(true);
        self.hideCheckIndicator();
        auto popup = GeofenceStoryboard::instantiatePopup(kind);
        popup->setModalPresentationStyle(ui::ModalPresentationStyle::custom);
        popup->setTransitioningDelegate(self.popupTransition_);
        // Recorded for every kind of pop-up; endWithGPSFailure reads it.
        foundation::UserDefaults::standard()->setBool(failedDialogFlagKey, true);
        // Kept so that locationManagerDidChangeAuthorization can dismiss it after the system
        // prompt.
        self.popupViewController = popup;
        self.present(popup, true);
    }));
}

void GeofenceViewController::continueToNextScreen()
{
    resultPending_ = true;
    runOf(*this).post(foundation::whileAlive(this, [](GeofenceViewController& self) {
        self.resultPending_ = false;
        self.view().setUserInteractionEnabled(true);
        self.hideCheckIndicator();
        self.viewModel->router()->showTouchPreConfirmation();
    }));
}

// The application's moves

void GeofenceViewController::willEnterForeground()
{
    // The restart waits foregroundRestartDelay (0.1 s) and then one more posted turn.
    runOf(*this).after(foregroundRestartDelay,
        foundation::whileAlive(this, [](GeofenceViewController& self) {
            self.later(&GeofenceViewController::restartCheckAfterForeground);
        }));
}

void GeofenceViewController::didEnterBackground()
{
    // Closing the gate makes a pending fix, error or timeout do nothing; the return to the
    // foreground starts a fresh check.
    model.delegateEnableFLag = false;
}

void GeofenceViewController::restartCheckAfterForeground()
{
    // The check that ran before the trip shows its result instead.
    if (resultPending_)
        return;
    // A pop-up still fading in or out: decide once it has come or gone.
    if (auto* popup = presentedViewController()) {
        // A transition coordinator exists only while the pop-up is animating; this step retries
        // after that animation has finished.
        if (auto* move = popup->transitionCoordinator()) {
            move->animateAlongsideTransition({}, foundation::whileAlive(this, [](GeofenceViewController& self) {
                self.later(&GeofenceViewController::restartCheckAfterForeground);
            }));
            return;
        }
    }
    // A screen left under the next one, or under its own pop-up, does not check again.
    if (!isFrontmost())
        return;
    // Returns early here if checkCompleteFlag is still set from a refusal.
    restartCheck();
}

void GeofenceViewController::restartCheck()
{
    // Hiding and then showing resets the spinner; the check itself starts on a later turn.
    hideCheckIndicator();
    showIndicator();
    later(&GeofenceViewController::startLocationCheck);
}

bool GeofenceViewController::isFrontmost() const
{
    const auto* navigation = navigationController();
    // A presented pop-up or a screen pushed above this one makes it not frontmost.
    return navigation && navigation->topViewController() == this && !presentedViewController();
}

} // namespace tolvane::app
