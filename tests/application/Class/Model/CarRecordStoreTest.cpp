/*
 * Tests the car list's JSON form and the store that keeps it in user defaults. Decoding accepts
 * any member order, escaped slashes and extra members, but refuses missing, null or mistyped
 * fields; encoding is compact and follows field order. The store tests cover where changes are
 * read from and written to and how writes fail. They also cover how an unreadable stored list is
 * set aside under another key while its readable records are kept.
 */
#include "Class/Model/CarRecordStore.h"
#include "Class/Model/UserDefaultsKey.h"
#include "application/support/ScopedLogCapture.h"
#include "application/support/ScopedUserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using tolvane::app::CarRecord;
using tolvane::app::CarRecordList;
using tolvane::app::CarRecordStore;

// The defaults key the store writes the list under.
const std::string kKey(tolvane::app::rawValue(tolvane::app::UserDefaultsKey::CarRecords));

// A complete record whose image path follows from its identifier; all such records share the same
// dates.
CarRecord car(const std::string& id, const std::string& name = "My car")
{
    return {.CarID = id, .CarImagePath = "car_" + id + ".png", .CarName = name, .CreateDate = "2026/03/01 10:00:00",
            .UpdateDate = "2026/03/01 10:00:00"};
}

TEST(CarRecordListTest, DecodesAnyMemberOrderAndEscapedSlashesAndRefusesEverythingElse)
{
    const CarRecord expected{.CarID = "SN/1", .CarImagePath = "cars/a.png", .CarName = "Mine", .CreateDate = "2026/03/01 10:00:00",
                             .UpdateDate = "2026/03/02 11:00:00"};
    struct Case {
        std::string name, json;
        bool decodes;
    };
    const std::vector<Case> cases = {
        {"field order", R"({"CarRecords":[{"CarID":"SN/1","CarImagePath":"cars/a.png","CarName":"Mine","CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/02 11:00:00"}]})", true},
        {"any order, escaped slashes, extra member",
         R"( { "extra": 1, "CarRecords" : [ {"UpdateDate":"2026\/03\/02 11:00:00","CarName":"Mine","x":[],"CreateDate":"2026\/03\/01 10:00:00","CarImagePath":"cars\/a.png","CarID":"SN\/1"} ] } )", true},
        {"missing UpdateDate", R"({"CarRecords":[{"CarID":"SN/1","CarImagePath":"cars/a.png","CarName":"Mine","CreateDate":"2026/03/01 10:00:00"}]})", false},
        {"number instead of text", R"({"CarRecords":[{"CarID":7,"CarImagePath":"cars/a.png","CarName":"Mine","CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/02 11:00:00"}]})", false},
        {"null member", R"({"CarRecords":[{"CarID":null,"CarImagePath":"cars/a.png","CarName":"Mine","CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/02 11:00:00"}]})", false},
        {"record that is no object", R"({"CarRecords":["SN/1"]})", false},
        {"no list", R"({"Cars":[]})", false},
        {"list that is no array", R"({"CarRecords":{}})", false},
        {"the null text", "null", false},
        {"bad JSON", R"({"CarRecords":[{"CarID":"SN/1",)", false},
        {"empty text", "", false},
    };
    for (const Case& c : cases) {
        std::string reason;
        const auto decoded = CarRecordList::decode(c.json, &reason);
        // Every refused text must also give a reason.
        EXPECT_EQ(decoded.has_value(), c.decodes) << c.name;
        if (decoded)
            EXPECT_EQ(decoded->CarRecords, std::vector<CarRecord>{expected}) << c.name;
        else
            EXPECT_FALSE(reason.empty()) << c.name;
    }
    // An empty list decodes to no records, not to a failure.
    EXPECT_EQ(CarRecordList::decode(R"({"CarRecords":[]})")->CarRecords.size(), 0u);
}

TEST(CarRecordListTest, EncodesCompactlyInFieldOrderAndReadsBack)
{
    EXPECT_EQ(CarRecordList{{car("B")}}.encode(),
              R"({"CarRecords":[{"CarID":"B","CarImagePath":"car_B.png","CarName":"My car",)"
              R"("CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/01 10:00:00"}]})");
    // A round trip with non-ASCII letters, quotes, a backslash and a slash in a name.
    const CarRecordList list{{car("A", "Ünïcode \"quoted\" \\ / name"), car("B")}};
    EXPECT_EQ(CarRecordList::decode(list.encode()), list);
    EXPECT_EQ(CarRecordList{}.encode(), R"({"CarRecords":[]})");
}

class CarRecordStoreTest : public ::testing::Test {
protected:
    std::vector<std::string> storedIds()
    {
        std::vector<std::string> ids;
        // Decodes the stored text and dereferences the result, so it needs the store to have left
        // a readable list.
        const auto list = CarRecordList::decode(*defaults->string(kKey));
        for (const CarRecord& record : list->CarRecords)
            ids.push_back(record.CarID);
        return ids;
    }

    // Declared before store, so the defaults exist when the store is built over them.
    testing_support::ScopedUserDefaults defaults;
    CarRecordStore store{defaults.shared()};
};

TEST_F(CarRecordStoreTest, NothingStoredReadsAsNothingAndAFirstAddStoresOneCarAsText)
{
    // With nothing stored, loading yields nothing, yet the list in memory is an empty list rather
    // than absent.
    EXPECT_EQ(store.loadCarRecords(), std::nullopt);
    EXPECT_EQ(store.carRecordList, CarRecordList{});
    EXPECT_FALSE(store.selectedCarRecord);
    EXPECT_FALSE(store.isEdit);

    store.addCarRecord(car("A"));
    EXPECT_EQ(*defaults->string(kKey), CarRecordList{{car("A")}}.encode());
    // A fresh store over the same defaults reads the car back.
    EXPECT_EQ(CarRecordStore(defaults.shared()).loadCarRecords(), std::vector<CarRecord>{car("A")});
}

TEST_F(CarRecordStoreTest, DeleteRemovesOnlyTheFirstCarWithTheIdentifierAndAnUnknownOneChangesNothing)
{
    store.addCarRecord(car("A", "first"));
    store.addCarRecord(car("B"));
    store.addCarRecord(car("A", "second"));
    // The order is A, B, A; deleting A drops the one named first, leaving B and the second A.
    store.deleteCarRecord("A");
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(store.carRecordList->CarRecords.back().CarName, "second");

    // Deleting an unknown identifier leaves the stored text byte for byte.
    const std::string before = *defaults->string(kKey);
    store.deleteCarRecord("Z");
    EXPECT_EQ(*defaults->string(kKey), before);
}

TEST_F(CarRecordStoreTest, SaveAllStoresTheGivenCarsAndLeavesTheListInMemoryUntilTheNextLoad)
{
    store.addCarRecord(car("A"));
    CarRecord renamed = car("A", "renamed");
    store.saveCarRecords({renamed});
    // Saving writes only to the defaults; the list in memory changes at the next load.
    EXPECT_EQ(store.carRecordList->CarRecords, std::vector<CarRecord>{car("A")});
    EXPECT_EQ(store.loadCarRecords(), std::vector<CarRecord>{renamed});
    EXPECT_EQ(store.carRecordList->CarRecords, std::vector<CarRecord>{renamed});
}

TEST_F(CarRecordStoreTest, ACarListThatCannotBeWrittenIsReportedAndTheCarsInMemoryStayAsTheyWere)
{
    testing_support::ScopedLogCapture log;
    EXPECT_TRUE(store.addCarRecord(car("A")));
    EXPECT_TRUE(store.saveCarRecords({car("A", "renamed")}));
    EXPECT_TRUE(store.deleteCarRecord("A"));
    // Its settings file would sit inside a file, so no write can succeed.
    QTemporaryDir folder;
    QFile blocking(folder.filePath("a-file"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    auto unwritable = std::make_shared<foundation::UserDefaults>(folder.filePath("a-file/settings.ini").toStdString());
    CarRecordStore broken(unwritable);
    // A failed add returns false and leaves the list in memory as the empty list it was.
    EXPECT_FALSE(broken.addCarRecord(car("B")));
    EXPECT_EQ(broken.carRecordList, CarRecordList{});
    EXPECT_FALSE(broken.saveCarRecords({car("B")}));
    // Set by hand so the delete has a car to remove before its write fails.
    broken.carRecordList = CarRecordList{{car("B")}};
    EXPECT_FALSE(broken.deleteCarRecord("B"));
    EXPECT_TRUE(log.contains("The car list could not be stored."));
}

TEST_F(CarRecordStoreTest, AddAndDeleteWorkOnTheStoredListNotAStaleOneInMemory)
{
    store.addCarRecord(car("A"));
    CarRecordStore other(defaults.shared());
    other.addCarRecord(car("B"));
    // Add reads the stored list first, so B, added through the other store, is kept: the result is
    // A, B, C, not A, C.
    store.addCarRecord(car("C"));
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A", "B", "C"}));
    // Delete also starts from the stored list, so C is removed even though the other store never
    // added it.
    other.deleteCarRecord("C");
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(CarRecordStoreTest, RecordsThatDoNotReadAreSetAsideAtOnceAndTheOthersKept)
{
    testing_support::ScopedLogCapture log;
    // Two records are not kept: one with a numeric identifier and one whose image path climbs out
    // of its folder.
    const std::string partly = R"({"CarRecords":[)"
                               R"({"CarID":"A","CarImagePath":"Documents/a.png","CarName":"first","CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/01 10:00:00"},)"
                               R"({"CarID":7,"CarImagePath":"Documents/x.png","CarName":"number","CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/01 10:00:00"},)"
                               R"({"CarID":"B","CarImagePath":"Documents/b.png","CarName":"second","CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/01 10:00:00"},)"
                               R"({"CarID":"P","CarImagePath":"../../../etc/passwd","CarName":"outside","CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/01 10:00:00"}]})";
    defaults->setString(kKey, partly);

    const auto loaded = store.loadCarRecords();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), 2u);
    // Loading rewrites the stored list at once with the readable records and keeps the whole
    // original text under the unreadable key.
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(defaults->string(CarRecordStore::UNREADABLE_CAR_RECORDS_KEY), partly);
    // A second load reads the rewritten, readable list, so the warning is logged only once.
    store.loadCarRecords();
    EXPECT_TRUE(store.addCarRecord(car("C")));
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A", "B", "C"}));
    const auto messages = log.messages();
    EXPECT_EQ(std::ranges::count_if(messages, [](const std::string& m) { return m.starts_with("The stored car list cannot be read"); }), 1);

    // A second unreadable list never replaces the copy kept of the first.
    const std::string secondUnreadable = R"({"CarRecords":"second"})";
    defaults->setString(kKey, secondUnreadable);
    // With the stored list unreadable, the add starts from the cars in memory.
    EXPECT_TRUE(store.addCarRecord(car("D")));
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A", "B", "C", "D"})) << "the cars in memory replace a list with none";
    EXPECT_EQ(defaults->string(CarRecordStore::UNREADABLE_CAR_RECORDS_KEY), partly);
    // The second unreadable text goes to a new key, while the first copy stays.
    EXPECT_EQ(defaults->string("TolvaneControl_CarRecords_unreadable_2"), secondUnreadable);
}

TEST_F(CarRecordStoreTest, AListCutShortKeepsTheWholeRecordsBeforeTheCutAndIsSetAside)
{
    const std::string first =
        R"({"CarID":"A","CarImagePath":"Documents/a.png","CarName":"{[\"first\"]}","CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/01 10:00:00"})";
    const std::string second =
        R"({"CarID":"B","CarImagePath":"Documents/b.png","CarName":"second","CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/01 10:00:00"})";
    const std::string whole = R"({"CarRecords":[)" + first + "," + second + "]}";
    const size_t secondStart = whole.find(second);
    struct Case {
        const char* where;
        size_t cut;
        std::vector<std::string> kept;
    };
    // Cuts inside or just before the second record keep A; cuts before the closing bracket or
    // brace keep both. A cut inside the first record's name, which itself holds brackets and
    // quotes, leaves no whole record, so the loaded list is the Z set in memory.
    const Case cases[] = {
        {"in the second record", secondStart + second.size() / 2, {"A"}},
        {"before the second record", secondStart, {"A"}},
        {"right after the first record", secondStart - 1, {"A"}},
        {"before the end of the list", whole.size() - 2, {"A", "B"}},
        {"before the end of the object", whole.size() - 1, {"A", "B"}},
        {"in the first record's name", whole.find("first"), {"Z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        testing_support::ScopedUserDefaults caseDefaults;
        CarRecordStore caseStore(caseDefaults.shared());
        caseStore.carRecordList = CarRecordList{{car("Z")}};
        const std::string cut = whole.substr(0, c.cut);
        caseDefaults->setString(kKey, cut);

        const auto loaded = caseStore.loadCarRecords();
        ASSERT_TRUE(loaded);
        std::vector<std::string> ids;
        for (const CarRecord& record : *loaded)
            ids.push_back(record.CarID);
        EXPECT_EQ(ids, c.kept);
        // Each cut text is kept aside exactly as it was stored.
        EXPECT_EQ(caseDefaults->string(CarRecordStore::UNREADABLE_CAR_RECORDS_KEY), cut);
    }
}

TEST_F(CarRecordStoreTest, AnUnreadableListThatCannotBeKeptAsideIsNeitherReplacedNorReportedAsSaved)
{
    testing_support::ScopedLogCapture log;
    const std::string unreadable = R"({"CarRecords":[{"CarID":"OLD","CarName":"no dates"}]})";
    defaults->setString(kKey, unreadable);
    // A folder where the settings file belongs makes every write fail, as a full disk would.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(defaults.path())));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(defaults.path())));

    // The unreadable list cannot be set aside, so loading yields nothing and the stored text is
    // not replaced; the add then fails too.
    EXPECT_EQ(store.loadCarRecords(), std::nullopt);
    EXPECT_FALSE(store.addCarRecord(car("A")));
    EXPECT_TRUE(log.contains("The stored car list cannot be read and cannot be kept aside"));
}

TEST_F(CarRecordStoreTest, AnAbsentListInMemoryIsStoredAsNull)
{
    // With nothing stored and no list in memory, an add writes the text null and adds no car.
    store.carRecordList.reset();
    store.addCarRecord(car("A"));
    EXPECT_EQ(defaults->string(kKey), "null");
    EXPECT_FALSE(store.carRecordList);
}

} // namespace
