/*
 * Holds the registered car rows and deletes a car through a confirmation alert. confirmDelete
 * publishes an alert: its delete answer removes the car, and its back answer deselects the row.
 * Removing a car deletes its picture file, its stored record and its history rows, then reloads
 * the rows and asks the table to reload. For a car that was linked when the alert opened, the
 * terminal is shut down first, the current history row is updated with empty values, and the
 * chosen car is reset.
 */
#include "Class/UI/DeleteDevices/ViewModel/RegisteredCarsViewModel.h"

#include "Class/Model/CarImagePathResolver.h"
#include "Class/Model/CarRecordStore.h"
#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/IDataController.h"
#include "Class/Model/LinkedCar.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Base/View/TextLanguages.h"

#include "R.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/StandardLocations.h"
#include "foundation/StandardOutput.h"
#include "foundation/WhileAlive.h"

#include <filesystem>
#include <system_error>

namespace tolvane::app {
namespace {

constexpr std::string_view DELETION_ASKED = "tirmalunesko/bangdingcheliangguanli/shanchucheliang";
constexpr std::string_view DELETION_CONFIRMED = "tirmalunesko/bangdingcheliangguanli/alert/queding";
constexpr std::string_view DELETION_CANCELLED = "tirmalunesko/bangdingcheliangguanli/alert/quxiao";

// A regular file, reached without leaving the data folder on the way.
bool isPictureInside(const std::filesystem::path& file, const std::filesystem::path& dataFolder)
{
    std::error_code error;
    // symlink_status doesn't follow links, so a symbolic link is refused even when it points to a
    // regular file.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)))
        return false;
    // weakly_canonical resolves links and '..' parts, so a stored path is judged by where it
    // really ends up.
    const auto real = std::filesystem::weakly_canonical(file, error);
    const auto folder = std::filesystem::weakly_canonical(dataFolder, error);
    if (error)
        return false;
    // The file is inside when every part of the folder path matches its leading parts and at least
    // one part is left over. Folder /d and file /d/a.png match on d and leave a.png; the folder
    // itself leaves nothing and is refused.
    const auto [folderEnd, realPart] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    return folderEnd == folder.end() && realPart != real.end();
}

} // namespace

RegisteredCarsViewModel::RegisteredCarsViewModel(BaseViewModelInjection injection, std::shared_ptr<IDataController> dataController)
    : SettingsFamilyViewModel(std::move(injection)), dataController_(std::move(dataController))
{
}

void RegisteredCarsViewModel::reloadCarRecords()
{
    loopChecker_.check(typeid(*this));
    // A failed load empties the rows.
    _carRecords = CarRecordStore::shared().loadCarRecords().value_or(std::vector<CarRecord>{});
}

bool RegisteredCarsViewModel::isRow(const ui::IndexPath& indexPath) const
{
    // Negative rows and rows past the end are rejected, so the indexing that follows stays in
    // range.
    return indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < _carRecords.size();
}

bool RegisteredCarsViewModel::isCurrentVehicle(const ui::IndexPath& indexPath) const
{
    loopChecker_.check(typeid(*this));
    return isRow(indexPath) && isLinkedCar(_carRecords[static_cast<size_t>(indexPath.row)].CarID);
}

void RegisteredCarsViewModel::confirmDelete(const ui::IndexPath& indexPath)
{
    loopChecker_.check(typeid(*this));
    // A tap outside the rows does nothing and reports no statistics.
    if (!isRow(indexPath))
        return;
    report(DELETION_ASKED);
    // The record is copied so that the answers still hold it after the rows are reloaded.
    const CarRecord record = _carRecords[static_cast<size_t>(indexPath.row)];
    // Decided once: the pop-up deletes as the link stood when it opened.
    const bool linked = isLinkedCar(record.CarID);
    const auto languages = textLanguages();
    // The view model keeps the alert it published last: answers that held it would never let it go.
    auto remove = std::make_shared<CustomAlertAction>(R::string::localizable::DeleteDevicesAlert_Delete(languages),
        CustomAlertControllerAction::defaultAction,
        foundation::whileAlive(this, [record, linked](RegisteredCarsViewModel& self, CustomAlertAction&) {
            self.report(DELETION_CONFIRMED);
            if (linked)
                self.deleteLinkedCarRecord(record);
            else
                self.deleteCarRecord(record);
        }));
    auto back = std::make_shared<CustomAlertAction>(R::string::localizable::DeleteDevicesAlert_Back(languages),
        CustomAlertControllerAction::cancel,
        foundation::whileAlive(this, [indexPath](RegisteredCarsViewModel& self, CustomAlertAction&) {
            self.report(DELETION_CANCELLED);
            // The back answer only deselects the row; nothing is deleted.
            self.action.send({Action::deselectRow{indexPath, false}});
        }));
    const std::string title =
        foundation::LocalizedStrings::format(R::string::localizable::DeleteDevicesAlert_DeleteConfirmation(languages), {record.CarName});
    action.send({Action::presentAlert{title, {remove, back}}});
}

void RegisteredCarsViewModel::deleteLinkedCarRecord(const CarRecord& record)
{
    // The link goes first, so nothing reaches the car while it is being removed.
    TerminalStore::shared()->shutdownTerminal([] {});
    // The current history row is updated with empty strings, so it remains after the car's
    // histories are deleted.
    dataController_->updateHistory(currentHistoryId().copy(), "", "");
    deleteCarRecord(record);
    // The chosen car is reset only after its record has been deleted.
    CarRecordStore::shared().selectedCarRecord.reset();
}

void RegisteredCarsViewModel::deleteCarRecord(const CarRecord& record)
{
    removePicture(record.CarImagePath);
    CarRecordStore::shared().deleteCarRecord(record.CarID);
    // The context is saved only when deleteHistories reports true.
    if (dataController_->deleteHistories(record.CarID))
        dataController_->saveContext();
    // The rows are read again from the store, so the table reload no longer shows the car.
    reloadCarRecords();
    action.send({Action::reloadTableView{}});
}

void RegisteredCarsViewModel::removePicture(const std::string& storedPath)
{
    const std::filesystem::path dataFolder = foundation::documentsDirectory();
    // fileFor may return nothing, and that case is handled by the check below.
    const auto file = CarImagePathResolver(dataFolder).fileFor(storedPath);
    std::error_code error;
    // Only a picture file of the data folder: never a folder, never anything a stored path could
    // point at outside it.
    if (!file || !isPictureInside(*file, dataFolder) || !std::filesystem::remove(*file, error))
        foundation::writeToStandardOutput(std::string(MISSING_PICTURE_TEXT) + "\n");
}

} // namespace tolvane::app
