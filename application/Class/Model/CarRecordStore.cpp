/*
 * Keeps the car list as one text in the user defaults and mirrors it in carRecordList. Each public
 * call first checks that it runs on the main loop, then reloads from the stored text, so a change
 * always starts from what is stored. Changes go through store, which refuses to overwrite a text
 * that could neither be read whole nor set aside. An unreadable text is copied under a free
 * unreadable key and replaced by the records that read, or by the list in memory. The shared store
 * is made on first use and dropped by destroyShared.
 */
#include "Class/Model/CarRecordStore.h"

#include "Class/Model/UserDefaultsKey.h"
#include "Class/Model/Utility/LogManager.h"

#include "foundation/UserDefaults.h"

#include <algorithm>

namespace tolvane::app {
namespace {

const std::string_view kKey = rawValue(UserDefaultsKey::CarRecords);

// A function-local static, so the slot exists on first use and destroyShared can reset it.
std::unique_ptr<CarRecordStore>& sharedSlot()
{
    static std::unique_ptr<CarRecordStore> store;
    return store;
}

} // namespace

CarRecordStore::CarRecordStore(std::shared_ptr<foundation::UserDefaults> defaults) : defaults_(std::move(defaults)) {}

CarRecordStore& CarRecordStore::shared()
{
    auto& store = sharedSlot();
    if (!store) {
        // The new store loads at once, so a stored list that does not read is set aside before any
        // screen reads it.
        store = std::make_unique<CarRecordStore>(foundation::UserDefaults::standard());
        store->loadCarRecords();
    }
    return *store;
}

void CarRecordStore::destroyShared()
{
    sharedSlot().reset();
}

CarRecordStore::Stored CarRecordStore::reload()
{
    const auto text = defaults_->string(kKey);
    // With nothing stored, carRecordList is left as it was.
    if (!text)
        return Stored::absent;
    CarRecordListReading reading = CarRecordList::read(*text);
    if (reading.isComplete()) {
        carRecordList = std::move(reading.readable);
        return Stored::loaded;
    }
    // Left in place, the unreadable text would be read (and logged) by every screen, and the first
    // change would drop every car in it: it is kept aside at once and the cars that read stay.
    return setAside(*text, reading) ? Stored::loaded : Stored::unreadable;
}

bool CarRecordStore::setAside(const std::string& unreadable, const CarRecordListReading& reading)
{
    // When not a single record reads, the list in memory is written back instead. With none in
    // memory, the key gets the text null.
    const std::optional<CarRecordList> kept = reading.readable ? reading.readable : carRecordList;
    const std::string keptKey = freeUnreadableKey();
    // The copy is stored first, and the key is overwritten only after it succeeds, so a failed
    // copy never replaces the original.
    if (defaults_->setString(keptKey, unreadable) && defaults_->setString(kKey, kept ? kept->encode() : "null")) {
        LogManager::print("The stored car list cannot be read; it was kept aside and the cars that read are kept.",
                          LogLevel::warning,
                          {.values = {{"reason", reading.reason},
                                      {"key", keptKey},
                                      {"unreadableRecords", reading.readable ? std::to_string(reading.unreadableRecords) : "all"},
                                      {"keptRecords", std::to_string(kept ? kept->CarRecords.size() : 0)}},
                           .function = "loadCarRecords()"});
        carRecordList = kept;
        // Clearing the report means a later text that cannot be set aside is logged again.
        reportedUnreadable_.reset();
        return true;
    }
    // Logged only when this text differs from the last one reported, so repeated loads of the same
    // stuck text are not logged again.
    if (reportedUnreadable_ != unreadable)
        LogManager::print("The stored car list cannot be read and cannot be kept aside; it is left as it is.",
                          LogLevel::error, {.values = {{"reason", reading.reason}}, .function = "loadCarRecords()"});
    reportedUnreadable_ = unreadable;
    return false;
}

std::optional<std::vector<CarRecord>> CarRecordStore::loadCarRecords()
{
    loopChecker_.check(typeid(*this));
    if (reload() != Stored::loaded)
        return std::nullopt;
    return carRecordList->CarRecords;
}

bool CarRecordStore::addCarRecord(const CarRecord& record)
{
    loopChecker_.check(typeid(*this));
    const Stored before = reload();
    // Kept so that a failed store puts the cars in memory back as they were before the append.
    const auto previous = carRecordList;
    if (carRecordList)
        carRecordList->CarRecords.push_back(record);
    if (store(carRecordList, before))
        return true;
    carRecordList = previous;
    return false;
}

bool CarRecordStore::deleteCarRecord(const std::string& carID)
{
    loopChecker_.check(typeid(*this));
    const Stored before = reload();
    if (!carRecordList)
        return false;
    auto& records = carRecordList->CarRecords;
    // Only the first car with that identifier is removed.
    const auto found = std::find_if(records.begin(), records.end(), [&](const CarRecord& r) { return r.CarID == carID; });
    if (found == records.end())
        return false;
    records.erase(found);
    return store(carRecordList, before);
}

bool CarRecordStore::saveCarRecords(const std::vector<CarRecord>& records)
{
    loopChecker_.check(typeid(*this));
    // The list in memory waits for the next load, even when an unreadable one is set aside first.
    const auto inMemory = carRecordList;
    // reload may replace carRecordList; the copy taken before it is put back, so only the stored
    // text changes here.
    const Stored before = reload();
    carRecordList = inMemory;
    return store(CarRecordList{records}, before);
}

bool CarRecordStore::store(const std::optional<CarRecordList>& list, Stored before)
{
    // A stored list that could not be kept aside is never replaced: the cars in it would be lost.
    if (before == Stored::unreadable)
        return false;
    // An empty list optional is stored as the JSON text null rather than by removing the key.
    if (defaults_->setString(kKey, list ? list->encode() : "null"))
        return true;
    LogManager::print("The car list could not be stored.", LogLevel::error, {.function = "saveCarRecords(_:)"});
    return false;
}

std::string CarRecordStore::freeUnreadableKey() const
{
    // Every unreadable list is kept: a second one never replaces the first.
    std::string key(UNREADABLE_CAR_RECORDS_KEY);
    // Numbering starts at 2, so the keys tried are the base key, then base_2, base_3 and so on,
    // until one not present in the defaults is found.
    for (int number = 2; defaults_->hasObject(key); ++number)
        key = std::string(UNREADABLE_CAR_RECORDS_KEY) + "_" + std::to_string(number);
    return key;
}

} // namespace tolvane::app
