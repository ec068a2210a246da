/*
 * Backs the settings menu: it turns row taps into moves to other settings screens or into
 * registration alerts, stores the mute switch and volume in user defaults and passes them to the
 * sound model, and decides where closing the menu leads. Results reach the cells and the
 * controller as SettingsAction values sent on the published action. transition only remembers
 * display requests that arrive while the menu is open. onTapCloseButton and
 * replayPendingTransition act on them later, preferring the end recorded on the run's progress.
 */
#include "Class/UI/Settings/ViewModel/SettingsViewModel.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/LinkedCar.h"
#include "Class/Model/SoundControl.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/Model/UserDefaultsValues.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Model/ViewCategoryManager.h"
#include "Class/Model/VolumeStep.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Base/View/TextLanguages.h"

#include "R.h"

#include "ISoundModel.h"
#include "Internal/Model/CaseName.h"
#include "Internal/Model/IDisplayModel.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/UserDefaults.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {
namespace {

// The name of the preview sound played on each volume change; SoundControl gets it together with
// the extension wav.
constexpr const char* PREVIEW_SOUND = "CS_Sound";

std::shared_ptr<CustomAlertAction> alertAction(std::string title, CustomAlertControllerAction style, std::function<void()> handler)
{
    // Wraps a plain handler so that it ignores the CustomAlertAction it is called with.
    return std::make_shared<CustomAlertAction>(std::move(title), style, [handler = std::move(handler)](CustomAlertAction&) { handler(); });
}

} // namespace

SettingsViewModel::SettingsViewModel(BaseViewModelInjection injection, std::shared_ptr<ISdkStateData> sdkStateData,
                                     std::shared_ptr<ISoundModel> soundModel)
    : SettingsFamilyViewModel(std::move(injection)), soundModel(std::move(soundModel)), sdkStateData(std::move(sdkStateData))
{
}

// Display requests while the menu is open

bool SettingsViewModel::transition(RequiredDisplayId requested, CauseId cause)
{
    // An invalid pair is logged and dropped, and the earlier pending request stays as it was.
    if (!isValidPair(requested, cause)) {
        LogManager::print("Skip the transition. validateDisplayId is false. " + screenName() + " view. displayViewCategory : " +
                              caseName(requested),
                          LogLevel::information, {.function = "transition(reqDisplayId:causeId:)"});
        return false;
    }
    reqDisplayId = requested;
    causeId = cause;
    runProgress->noteRequest(requested, cause);
    // A request that ends the run goes to runEnd at once rather than waiting for the menu to
    // close.
    if (ViewCategoryManager::endsTheRun(requested, cause))
        runEnd->carEndedUnseen(true, requested, cause);
    // Every path returns false, because the menu never moves to the requested screen itself.
    return false;
}

// Rows

void SettingsViewModel::onSelectCell(const ui::IndexPath& indexPath)
{
    // Rows are matched by section and row. Section 1 holds edit, add and delete devices, and
    // section 2 holds the tutorial and the operation history. Any other index path does nothing.
    if (indexPath.section == 1 && indexPath.row == 0) {
        transitionManager->showSettingsEditDevices();
    } else if (indexPath.section == 1 && indexPath.row == 1) {
        checkAddVehicle(indexPath);
    } else if (indexPath.section == 1 && indexPath.row == 2) {
        transitionManager->showSettingsDeleteDevices();
    } else if (indexPath.section == 2 && indexPath.row == 0) {
        transitionManager->showFirstTutorialFlowFromSetting();
    } else if (indexPath.section == 2 && indexPath.row == 1) {
        LogManager::print("History is pressed", LogLevel::debug, {.function = "onSelectCell(indexPath:)"});
        transitionManager->showSettingsOperationHistory();
    }
}

void SettingsViewModel::deselectRow(const ui::IndexPath& indexPath)
{
    action.send({Action::deselectRow{indexPath, false}});
}

void SettingsViewModel::checkAddVehicle(const ui::IndexPath& indexPath)
{
    // A load that fails counts as no records, so the checks below let registration go ahead.
    const std::vector<CarRecord> records = CarRecordStore::shared().loadCarRecords().value_or(std::vector<CarRecord>{});
    const auto languages = textLanguages();
    // At MAX_REGISTRATION_COUNT, which is 5, or more records, no car can be added, and the alert
    // offers the delete screen instead.
    if (records.size() >= MAX_REGISTRATION_COUNT) {
        action.send({Action::presentAlert{R::string::localizable::SettingsAlert_DeleteConfirmation(languages),
                                         alertActions(R::string::localizable::SettingsAlert_Delete(languages),
                                                      [](SettingsViewModel& self) { self.transitionManager->showSettingsDeleteDevices(); }, indexPath)}});
        return;
    }
    // With room left but a car linked, the user is asked to disconnect it first, and the alert's
    // title names that car.
    if (const auto linked = firstLinkedCar(records)) {
        const std::string title =
            foundation::LocalizedStrings::format(R::string::localizable::SettingsAlert_RegistConfrimation(languages), {linked->CarName});
        action.send({Action::presentAlert{title, alertActions(R::string::localizable::SettingsAlert_Disconnect(languages),
                                                             [](SettingsViewModel& self) { self.disconnectForRegistration(); }, indexPath)}});
        return;
    }
    // With no limit reached and no linked car, registration starts at once.
    displayModel->notifyDisplayOutsideSdkControl(false);
    action.send({Action::dismissAndShowFirstRegistration{}});
}

// Builds the two buttons of each alert here: confirm runs the given step on this view model, and
// back deselects the tapped row.
AlertActions SettingsViewModel::alertActions(const std::string& confirmTitle, std::function<void(SettingsViewModel&)> confirm,
                                             const ui::IndexPath& indexPath)
{
    // The view model keeps the alert it published last: answers that held it would never let it go.
    return {alertAction(confirmTitle, CustomAlertControllerAction::defaultAction, foundation::whileAlive(this, std::move(confirm))),
        alertAction(R::string::localizable::SettingsAlert_Back(textLanguages()), CustomAlertControllerAction::cancel,
            foundation::whileAlive(this, [indexPath](SettingsViewModel& self) { self.deselectRow(indexPath); }))};
}

void SettingsViewModel::disconnectForRegistration()
{
    // The link is left before the menu is dismissed for registration.
    leaveRunForRegistration();
    action.send({Action::dismissAndShowFirstRegistration{}});
}

// Sound

void SettingsViewModel::onChangeSoundMute(bool isOn)
{
    // Only a stored change updates the slider: it keeps its volume and is enabled exactly when the
    // switch is on. On failure, storedAsAsked has already reset both cells to what is stored.
    if (storedAsAsked([isOn](foundation::UserDefaults& defaults) { return defaults.setBool(rawValue(UserDefaultsKey::soundEnable), isOn); }))
        action.send({Action::updateSoundSliderCell{std::nullopt, isOn}});
    // This is sent whether or not storing worked, and it carries UserDefaultsValues::soundEnable
    // rather than isOn.
    soundModel->requestUpdateSoundSetting({.sound = UserDefaultsValues::soundEnable()});
}

void SettingsViewModel::onChangeSoundVolume(float volume)
{
    storedAsAsked([volume](foundation::UserDefaults& defaults) { return defaults.setFloat(rawValue(UserDefaultsKey::soundVolume), volume); });
    // The same steps as at launch, so the framework hears the volume exactly as it will at the next
    // start.
    soundModel->requestUpdateSoundSetting({.volume = volumeStep(UserDefaultsValues::soundVolume())});
    SoundControl::shared().pauseSound(PREVIEW_SOUND, 0);
    SoundControl::shared().playSound(PREVIEW_SOUND, "wav", 0, true, 2);
}

bool SettingsViewModel::storedAsAsked(const std::function<bool(foundation::UserDefaults&)>& store)
{
    // store reports whether user defaults took the value.
    if (store(*foundation::UserDefaults::standard()))
        return true;
    // A switch that shows a change the file does not hold would be back at the next start.
    showStoredSoundEnable();
    showStoredSoundVolume();
    return false;
}

void SettingsViewModel::showStoredSoundEnable()
{
    action.send({Action::updateSoundMuteCell{UserDefaultsValues::soundEnable()}});
}

void SettingsViewModel::showStoredSoundVolume()
{
    action.send({Action::updateSoundSliderCell{UserDefaultsValues::soundVolume(), UserDefaultsValues::soundEnable()}});
}

void SettingsViewModel::notifyDisplayOutsideSdkControl(bool isDisplay)
{
    displayModel->notifyDisplayOutsideSdkControl(isDisplay);
}

// Leaving

void SettingsViewModel::showSettingsFirstRegistration()
{
    transitionManager->showSettingsFirstRegistration();
}

void SettingsViewModel::onTapCloseButton()
{
    displayModel->notifyDisplayOutsideSdkControl(false);
    const auto store = TerminalStore::shared();
    // While isActOn holds, a lost link leads to the run's end or a CAN_LOSS warning, and a live
    // link just closes the menu.
    if (store->isActOn()) {
        if (!store->isConnected()) {
            LogManager::print("It has already been disconnected.", LogLevel::information, {.function = "onTapCloseButton()"});
            if (runProgress->hasEnded()) {
                showTheEndedRun();
                return;
            }
            transitionToWarn(false, CauseId::CAN_LOSS);
            return;
        }
        closeMenu();
        return;
    }
    // Otherwise, a registered list that is empty sends the user to first registration. A load that
    // failed is not treated as empty.
    const auto records = CarRecordStore::shared().loadCarRecords();
    if (records && records->empty()) {
        transitionManager->showFirstRegistration();
        return;
    }
    // A stopped connection replays what the vehicle asked for while the menu was open.
    if (store->isConnectionStop()) {
        replayPendingTransition();
        return;
    }
    const bool hasLinkTarget = store->terminal() || store->targetTerminalUdid();
    if (hasLinkTarget) {
        // For example, a START_PARK_IN request was kept but the link is not up, so the user goes
        // back to connection confirmation.
        if (reqDisplayId != RequiredDisplayId::DEF && !store->isConnected()) {
            // The run's end comes first, then what is left of a link that never reached the car.
            transitionManager->showConnectionConfirmation();
            // The empty completion means nothing waits for the shutdown to finish.
            store->shutdownTerminal([] {});
            return;
        }
        closeMenu();
        return;
    }
    // With no terminal to link to, a pending start request still leads back to connection
    // confirmation.
    if (reqDisplayId == RequiredDisplayId::START_PARK_IN || reqDisplayId == RequiredDisplayId::START_PARK_OUT) {
        transitionManager->showConnectionConfirmation();
        return;
    }
    closeMenu();
}

// An end recorded on the run but not yet shown is replayed; otherwise the menu just closes over
// what lies under it.
void SettingsViewModel::showTheEndedRun()
{
    // The menu covers the run's end screen or the get-in screen, unless the car ended the run since.
    if (runProgress->end() && !runProgress->endScreen())
        replayPendingTransition();
    else
        closeMenu();
}

void SettingsViewModel::closeMenu()
{
    // Clears the display id kept by the transition manager before the menu goes.
    transitionManager->resetDispID();
    action.send({Action::dismiss{}});
}

void SettingsViewModel::replayPendingTransition()
{
    // The run's end as the vehicle asked for it, also where it asked before the menu opened.
    const auto end = runProgress->end();
    // The run's recorded end wins over the menu's own pending request, and a STOP taken from it
    // keeps that end's cause.
    switch (end ? end->reqDisplayId : reqDisplayId) {
    case RequiredDisplayId::COMPLETE_PARK_IN:
        transitionManager->showParkInCompleted();
        break;
    case RequiredDisplayId::COMPLETE_PARK_IN_FORGET_HAZARD:
        transitionManager->showParkInCompletedForgetHazard();
        break;
    case RequiredDisplayId::COMPLETE_PARK_OUT:
        transitionManager->showParkOutCompleted();
        break;
    case RequiredDisplayId::STOP:
        // BaseViewModel's transition is called here because this class's override never moves.
        BaseViewModel::transition(RequiredDisplayId::STOP, end ? end->causeId : causeId);
        break;
    default:
        // The link ended with no end the vehicle asked for: treat it as a lost link.
        BaseViewModel::transition(RequiredDisplayId::STOP, CauseId::BT_LOSS);
        break;
    }
}

} // namespace tolvane::app
