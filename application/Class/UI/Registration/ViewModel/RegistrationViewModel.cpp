/*
 * Fills the registration screen and stores its result in the shared car store. loadDeviceInfo
 * takes the edit flag from the store once and clears it there, then sends the name and, when
 * editing, the picture's file path. saveCar writes the picture into the documents directory under
 * a name derived from the car's serial number, then creates a record for the connected terminal or
 * updates the selected one, selects it and routes on. A new car leaves by dismissing the screen to
 * the disclaimer; an edit pops back in the integration's navigation stack.
 */
#include "Class/UI/Registration/ViewModel/RegistrationViewModel.h"

#include "Class/Model/CarImagePathResolver.h"
#include "Class/Model/CarRecordStore.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UsageStatistics.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Registration/ViewModel/CarPictureFileName.h"
#include "Class/UI/Registration/ViewModel/UserPerceivedCharacters.h"

#include "foundation/DateFormatter.h"
#include "foundation/OwnFiles.h"
#include "foundation/RunLoop.h"
#include "foundation/StandardLocations.h"
#include "foundation/WhileAlive.h"
#include "ui/NavigationController.h"

#include <QString>

#include <algorithm>

namespace tolvane::app {
namespace {

CarImagePathResolver documentsResolver()
{
    return CarImagePathResolver(foundation::documentsDirectory());
}

} // namespace

RegistrationViewModel::RegistrationViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

void RegistrationViewModel::loadDeviceInfo()
{
    loopChecker_.check(typeid(*this));
    auto& store = CarRecordStore::shared();
    isEdit = store.isEdit;
    // Cleared at once, so a later registration screen opens for a new car unless the flag is set
    // again.
    store.isEdit = false;
    // Cut to the same limit as the name field, so a stored name never starts over length.
    action.send(Action{Action::setDeviceName{UserPerceivedCharacters::prefix(currentDeviceName(), EDIT_MAX_LENGTH)}});
    std::optional<std::string> imagePath;
    // A new car, or a picture file the resolver cannot find, sends no path, and the screen shows
    // the default picture.
    if (isEdit && store.selectedCarRecord)
        if (const auto file = documentsResolver().fileFor(store.selectedCarRecord->CarImagePath))
            imagePath = file->string();
    action.send(Action{Action::setDeviceImage{imagePath}});
}

std::string RegistrationViewModel::currentDeviceName() const
{
    if (isEdit) {
        const auto& selected = CarRecordStore::shared().selectedCarRecord;
        // An edit with no selected car starts from an empty name.
        return selected ? selected->CarName : std::string();
    }
    const auto terminal = TerminalStore::shared()->terminal();
    return makeUniqueName(terminal ? terminal->name() : std::string());
}

std::string RegistrationViewModel::makeUniqueName(const std::string& name) const
{
    const auto records = CarRecordStore::shared().loadCarRecords();
    // If the records cannot be loaded, the name is used unchanged.
    if (!records)
        return name;
    const auto taken = [&](const std::string& candidate) {
        return std::ranges::any_of(*records, [&](const CarRecord& record) { return record.CarName == candidate; });
    };
    if (!taken(name))
        return name;
    // Tries suffixes 1 to MAX_CAR_RECORDS - 1: with "Car" and "Car(1)" taken, "Car(2)" is
    // returned; if every one is taken, the plain name is returned.
    for (int number = 1; number < static_cast<int>(MAX_CAR_RECORDS); ++number) {
        const std::string candidate = name + "(" + std::to_string(number) + ")";
        if (!taken(candidate))
            return candidate;
    }
    return name;
}

std::optional<std::string> RegistrationViewModel::saveImage(const foundation::Bytes& data) const
{
    std::optional<std::string> id;
    // The picture is named after the selected car's ID when editing, and after the connected
    // terminal's udid for a new car; with neither there is no file name.
    if (isEdit) {
        if (const auto& selected = CarRecordStore::shared().selectedCarRecord)
            id = selected->CarID;
    } else if (const auto terminal = TerminalStore::shared()->terminal()) {
        id = terminal->udid();
    }
    const auto fileName = id ? CarPictureFileName::forSerialNumber(*id) : std::nullopt;
    const auto storedPath = fileName ? CarImagePathResolver::storedPathFor(*fileName) : std::nullopt;
    const auto file = storedPath ? documentsResolver().fileFor(*storedPath) : std::nullopt;
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    // A non-zero result from replaceFile counts as failure, and no path is returned. The file is
    // written with owner-only access.
    if (!file || foundation::replaceFile(file->string(), bytes, foundation::FileAccess::ownerOnly))
        return std::nullopt;
    // The stored path, not the full file path, goes into the record; loadDeviceInfo resolves it
    // again against the documents directory.
    return storedPath;
}

std::string RegistrationViewModel::formatDate(foundation::Date date)
{
    return foundation::DateFormatter("yyyy/MM/dd HH:mm:ss").string(date);
}

std::optional<CarRecord> RegistrationViewModel::createCarRecord(const std::string& imagePath, const std::string& name) const
{
    const auto terminal = TerminalStore::shared()->terminal();
    if (!terminal)
        return std::nullopt;
    const std::string now = formatDate(foundation::RunLoop::main().clock().wallNow());
    // Creation and update dates start equal, both in wall-clock time.
    const CarRecord record{.CarID = terminal->udid(), .CarImagePath = imagePath, .CarName = name, .CreateDate = now, .UpdateDate = now};
    if (!CarRecordStore::shared().addCarRecord(record))
        return std::nullopt;
    return record;
}

std::optional<CarRecord> RegistrationViewModel::updateCarRecord(const std::string& imagePath, const std::string& name) const
{
    auto& store = CarRecordStore::shared();
    auto records = store.loadCarRecords();
    if (!records || !store.selectedCarRecord)
        return std::nullopt;
    const auto found =
        std::ranges::find_if(*records, [&](const CarRecord& record) { return record.CarID == store.selectedCarRecord->CarID; });
    if (found == records->end())
        return std::nullopt;
    found->CarImagePath = imagePath;
    found->CarName = name;
    found->UpdateDate = formatDate(foundation::RunLoop::main().clock().wallNow());
    // The whole list is written back with the one record changed; its CreateDate is kept.
    if (!store.saveCarRecords(*records))
        return std::nullopt;
    return *found;
}

void RegistrationViewModel::saveCar(const foundation::Bytes& pngData, const std::string& name)
{
    loopChecker_.check(typeid(*this));
    // Only edits are counted.
    if (isEdit)
        sendStatisticsEvent("tirmalunesko/bangdingcheliangguanli/baocun");
    const auto imagePath = saveImage(pngData);
    // The picture is written before the record, and a failed picture write stores no record.
    if (!imagePath)
        return;
    const auto record = isEdit ? updateCarRecord(*imagePath, name) : createCarRecord(*imagePath, name);
    if (!record)
        return;
    // The saved record becomes the selected one before routing, so the disclaimer or the previous
    // screen sees the new name and picture.
    CarRecordStore::shared().selectedCarRecord = *record;
    toNextView(*record);
}

void RegistrationViewModel::toNextView(const CarRecord&)
{
    LogManager::print("Start transition from Registration view.", LogLevel::information, {.function = "toNextView(carRecord:)"});
    if (!isEdit) {
        // Held weakly: the disclaimer is shown after the dismissal only if the transition manager
        // still exists.
        std::weak_ptr<ITransitionManager> router = transitionManager;
        action.send(
            Action{Action::dismiss{false, foundation::whileAlive(router, [](auto& self) { self.showDisclaimer(); })}});
        return;
    }
    // An edit returns one screen in the top navigation controller, without animation.
    if (const auto& navigationController = TolvaneIntegrationAppHelper::shared().navigationController)
        transitionManager->getTopNavigationController(*navigationController).popViewController(false);
}

void RegistrationViewModel::onTapLeaveButton()
{
    // Leaving an edit pops back; leaving a new registration dismisses the screen animated, with no
    // next screen.
    if (isEdit)
        popTopViewController();
    else
        action.send(Action{Action::dismiss{true, {}}});
}

} // namespace tolvane::app
