/*
 * Damages each of three stored things in several ways: the settings file, the car list held in
 * settings, and the SQLite history store. Each is then opened as a start would open it. The result
 * is collected as an Outcome: how many log lines name the damage, whether the damaged thing was
 * kept aside byte for byte, how many readable items reached the live store, and what the program
 * then shows. The fixture pins the time zone to UTC and the virtual clock's wall start, so kept
 * copies get the fixed suffix kKeptSuffix. A second test checks that a history store that cannot
 * be opened at all produces only the program's own log lines and no Qt messages.
 */
#include "Class/Model/CarRecordStore.h"
#include "Class/Model/DataController.h"
#include "Class/Model/UserDefaultsKey.h"
#include "application/support/ScopedLogCapture.h"
#include "support/CapturingSystemLog.h"
#include "support/NonRegularFiles.h"

#include "foundation/TimeZone.h"
#include "foundation/UserDefaults.h"
#include "foundation/VirtualTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageLogContext>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using tolvane::app::CarRecordList;
using tolvane::app::CarRecordStore;
using tolvane::app::DataController;
using tolvane::app::EventCode;
using tolvane::app::UserDefaultsKey;

// Keys come from the enum's raw values, so the test follows whatever names the app stores under.
const std::string kCarsKey(rawValue(UserDefaultsKey::CarRecords));
const std::string kVolumeKey(rawValue(UserDefaultsKey::soundVolume));
// The kept copies are dated with the start's wall-clock time, 2026/03/01 10:20:30 UTC.
const QString kKeptSuffix = ".unreadable-20260301102030";

// The fixed seed makes every call of the same size return the same bytes; each byte is the low 8
// bits of one draw.
QByteArray randomBytes(size_t size)
{
    std::mt19937 generator(33);
    QByteArray bytes;
    for (size_t i = 0; i < size; ++i)
        bytes.append(static_cast<char>(generator() & 0xff));
    return bytes;
}

// The id is inserted as given, so callers pass a quoted string for a text id or a bare "7" for a
// numeric one; the dates are fixed text.
QByteArray carText(const std::string& id, const std::string& picture, const std::string& name)
{
    return QByteArray::fromStdString(R"({"CarID":)" + id + R"(,"CarImagePath":")" + picture + R"(","CarName":")" + name +
                                     R"(","CreateDate":"2026/03/01 10:00:00","UpdateDate":"2026/03/01 10:00:00"})");
}

// Qt's own messages while it lives, kept rather than shown.
class QtMessagesKept {
public:
    // Saves the previous handler to restore on destruction, and clears the shared store because it
    // is static and outlives each instance.
    QtMessagesKept() : previous_(qInstallMessageHandler(&QtMessagesKept::keep)) { kept().clear(); }
    ~QtMessagesKept() { qInstallMessageHandler(previous_); }
    QtMessagesKept(const QtMessagesKept&) = delete;
    QtMessagesKept& operator=(const QtMessagesKept&) = delete;

    std::vector<std::string> messages() const { return kept(); }

private:
    // A function-local static, because the handler is a plain function pointer that cannot reach
    // an instance.
    static std::vector<std::string>& kept()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    // Matches Qt's handler signature; the type and context are ignored and only the text is kept.
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) { kept().push_back(message.toStdString()); }

    const QtMessageHandler previous_;
};

// What a start makes of one damaged stored thing.
struct Outcome {
    // Lines that name the damage.
    int timesLogged = 0;
    // The damaged thing is kept aside exactly as it was.
    bool keptAsItWas = false;
    // The readable items carried over into the live store.
    size_t carried = 0;
    // What the program then shows of it.
    std::string shown;
};

// The constructor sets the zone and the wall start before any case opens a store, because
// kKeptSuffix depends on both.
class StoredDataCorruptionTest : public ::testing::Test {
protected:
    StoredDataCorruptionTest()
    {
        foundation::TimeZone::setDefault(foundation::TimeZone::fromIdentifier("UTC"));
        time.setWallStart(sys_days{year{2026} / 3 / 1} + hours{10} + minutes{20} + seconds{30});
    }
    ~StoredDataCorruptionTest() override { foundation::TimeZone::setDefault(std::nullopt); }

    QString path(const QString& name) const { return folder.filePath(name); }

    // A damage is a file's new bytes, or a folder (with one file in it) in the file's place.
    struct Damage {
        // nullopt means a folder is planted instead of bytes.
        std::optional<QByteArray> bytes;
        // Removes the file first; in the folder case it makes a subfolder "inside", so the place
        // holds a non-empty folder.
        void plant(const QString& file) const
        {
            QFile::remove(file);
            if (!bytes) {
                ASSERT_TRUE(QDir().mkpath(file + "/inside"));
                return;
            }
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(*bytes);
        }
        // For a folder, true when the kept path has "inside" under it, meaning the folder was
        // moved whole; for bytes, the kept file must read back identical.
        bool isKeptAt(const QString& kept) const
        {
            if (!bytes)
                return QFileInfo(kept + "/inside").isDir();
            QFile file(kept);
            return file.open(QIODevice::ReadOnly) && file.readAll() == *bytes;
        }
    };

    // Counts "could not be read" lines in the system log, checks the kept copy, requires every key
    // left in the live file to be a known key, and shows the stored volume or a fallback text. It
    // then requires that a write succeed.
    Outcome openSettings(const Damage& damage)
    {
        const QString file = path("TolvaneControl.ini");
        damage.plant(file);
        testing_support::ScopedSystemLogCapture systemLog;
        // isKnownKey decides which keys may be carried over, and the clock dates the kept copy's
        // suffix.
        foundation::UserDefaults defaults(file.toStdString(), {.isKnownKey = tolvane::app::isUserDefaultsKey, .clock = &time});
        Outcome outcome;
        for (const std::string& line : systemLog->lines())
            outcome.timesLogged += line.find("could not be read") != std::string::npos ? 1 : 0;
        outcome.keptAsItWas = damage.isKeptAt(file + kKeptSuffix);
        // Read straight from the file with QSettings, so the count reflects what was written to
        // disk.
        const QStringList keys = QSettings(file, QSettings::IniFormat).allKeys();
        for (const QString& key : keys)
            EXPECT_TRUE(tolvane::app::isUserDefaultsKey(key.toStdString())) << "junk carried over: " << key.toStdString();
        outcome.carried = static_cast<size_t>(keys.size());
        outcome.shown = defaults.string(kVolumeKey).value_or("no volume stored");
        EXPECT_TRUE(defaults.setBool("TolvaneControl_soundEnable", true)) << "the settings can be written again";
        return outcome;
    }

    // Stores the value in its own settings file, reads the cars three times as a start would, and
    // expects the damage to be logged and kept aside only once across those reads. It then adds a
    // car and expects the count to grow by one. The file is removed so the next case starts empty.
    Outcome openCarList(const QByteArray& value)
    {
        auto defaults = std::make_shared<foundation::UserDefaults>(path("cars.ini").toStdString());
        defaults->setString(kCarsKey, value.toStdString());
        // Taken before the store opens, so the kept copy is compared with what settings actually
        // held.
        const auto stored = defaults->string(kCarsKey);
        testing_support::ScopedLogCapture log;
        CarRecordStore store(defaults);
        // The launch, becoming active and the first screen each read the cars.
        std::optional<std::vector<tolvane::app::CarRecord>> shown;
        for (int read = 0; read < 3; ++read)
            shown = store.loadCarRecords();
        Outcome outcome;
        for (const std::string& message : log.messages())
            outcome.timesLogged += message.starts_with("The stored car list cannot be read") ? 1 : 0;
        outcome.keptAsItWas = defaults->string(CarRecordStore::UNREADABLE_CAR_RECORDS_KEY) == stored;
        const auto live = CarRecordList::decode(defaults->string(kCarsKey).value_or(""));
        outcome.carried = live ? live->CarRecords.size() : 0;
        for (const auto& car : shown.value_or(std::vector<tolvane::app::CarRecord>{}))
            outcome.shown += (outcome.shown.empty() ? "" : ",") + car.CarName;
        EXPECT_TRUE(store.addCarRecord({.CarID = "NEW", .CarImagePath = "Documents/new.png", .CarName = "new"}));
        EXPECT_EQ(store.loadCarRecords()->size(), outcome.carried + 1) << "a new car joins the cars kept";
        QFile::remove(path("cars.ini"));
        return outcome;
    }

    // First fills a healthy store, then applies the damage and reads the damaged bytes, if it is
    // still a file. It then opens a new controller with the log captured. Rows carried over are
    // counted, and a new insert must succeed.
    Outcome openHistory(const std::function<void(const QString& file)>& damage, const Damage& planted)
    {
        const QString file = path("TolvaneControl.sqlite");
        {
            DataController healthy(folder.path().toStdString(), time);
            // 40 rows, each with a 300-character car name, make the file long enough that cutting
            // 4196 bytes from its end, in the truncated case, still leaves between 1 and 39 rows
            // readable.
            for (int i = 0; i < 40; ++i)
                healthy.closeHistory(healthy.insertHistory(), EventCode::N001, std::string(300, 'n'));
        }
        damage(file);
        QByteArray bytes;
        if (QFile in(file); QFileInfo(file).isFile() && in.open(QIODevice::ReadOnly))
            bytes = in.readAll();
        testing_support::ScopedLogCapture log;
        DataController store(folder.path().toStdString(), time);
        Outcome outcome;
        for (const std::string& message : log.messages())
            outcome.timesLogged += message.starts_with("The unreadable history store was kept aside") ? 1 : 0;
        // For a file, the kept copy is compared with the bytes read after damage; for a folder,
        // the planted Damage checks its subfolder.
        outcome.keptAsItWas = planted.bytes ? Damage{bytes}.isKeptAt(file + kKeptSuffix) : planted.isKeptAt(file + kKeptSuffix);
        outcome.carried = store.fetchAllHistories().size();
        // The limit of 150 is above the 40 rows made, so the list shows every carried row.
        outcome.shown = std::to_string(store.fetchHistories({.limit = 150}).size()) + " runs";
        EXPECT_FALSE(store.insertHistory().empty()) << "new runs are recorded again";
        return outcome;
    }

    QTemporaryDir folder;
    foundation::VirtualTime time;
};

TEST_F(StoredDataCorruptionTest, EachDamagedStoreIsLoggedOnceKeptAsideAndWhatStillReadsCarriedOver)
{
    const QByteArray goodA = carText(R"("A")", "Documents/a.png", "first");
    const QByteArray goodB = carText(R"("B")", "Documents/b.png", "second");
    struct Expected {
        int timesLogged;
        bool keptAsItWas;
        size_t carriedAtLeast, carriedAtMost;
        std::string shown;
    };
    struct Case {
        std::string thing, damage;
        std::function<Outcome()> open;
        Expected expected;
    };
    // Each factory captures its input by value, so every case's closure owns its own copy.
    auto settings = [&](std::optional<QByteArray> bytes) { return [this, bytes] { return openSettings({bytes}); }; };
    auto cars = [&](QByteArray value) { return [this, value] { return openCarList(value); }; };
    // The default empty QByteArray marks the damage as a file to compare by bytes; nullopt marks a
    // planted folder.
    auto history = [&](std::function<void(const QString&)> damage, std::optional<QByteArray> planted = QByteArray()) {
        return [this, damage, planted] { return openHistory(damage, {planted}); };
    };
    auto overwrite = [](QByteArray bytes) {
        return [bytes](const QString& file) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
        };
    };
    // Truncated settings keep the whole volume line, so 0.25 is shown and 1 or 2 keys survive. In
    // the mixed car list, the record with the numeric id and the one whose picture lies outside
    // Documents are dropped, leaving first and second.
    const std::vector<Case> cases = {
        {"settings", "truncated",
         settings("[General]\nTolvaneControl_soundVolume=0.25\nTolvaneControl_localizedString=\"ja\nTolvaneCont"),
         {1, true, 1, 2, "0.25"}},
        {"settings", "random", settings(randomBytes(600)), {1, true, 0, 0, "no volume stored"}},
        {"settings", "empty", settings(QByteArray()), {1, true, 0, 0, "no volume stored"}},
        {"settings", "wrong type", settings(R"({"TolvaneControl_soundVolume": 0.25})"), {1, true, 0, 0, "no volume stored"}},
        {"settings", "a folder in its place", settings(std::nullopt), {1, true, 0, 0, "no volume stored"}},

        {"car list", "truncated", cars(R"({"CarRecords":[)" + goodA.left(40)), {1, true, 0, 0, ""}},
        {"car list", "random", cars(randomBytes(300)), {1, true, 0, 0, ""}},
        {"car list", "empty", cars(""), {1, true, 0, 0, ""}},
        {"car list", "wrong type", cars(R"({"CarRecords":{"CarID":"A"}})"), {1, true, 0, 0, ""}},
        {"car list", "one record with a number, one with a picture outside",
         cars(R"({"CarRecords":[)" + goodA + "," + carText("7", "Documents/x.png", "number") + "," + goodB + "," +
              carText(R"("P")", "../../../etc/passwd", "outside") + "]}"),
         {1, true, 2, 2, "first,second"}},

        {"history", "truncated", history([](const QString& file) { QFile(file).resize(QFileInfo(file).size() - 4096 - 100); }),
         {1, true, 1, 39, ""}},
        {"history", "random", history(overwrite(randomBytes(8192))), {1, true, 0, 0, ""}},
        {"history", "empty", history(overwrite(QByteArray())), {1, true, 0, 0, ""}},
        {"history", "wrong type",
         history([](const QString& file) {
             QFile::remove(file);
             // Makes a valid SQLite file whose table has the expected name but other columns, so
             // the store opens but its rows do not fit.
             QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-shape"));
             db.setDatabaseName(file);
             ASSERT_TRUE(db.open());
             QSqlQuery(db).exec(QStringLiteral("CREATE TABLE TolvaneControlHistory (launchDate TEXT, something BLOB)"));
             QSqlQuery(db).exec(QStringLiteral("INSERT INTO TolvaneControlHistory VALUES ('yesterday', x'00')"));
             db.close();
         }),
         {1, true, 0, 0, ""}},
        {"history", "a folder in its place",
         history(
             [](const QString& file) {
                 QFile::remove(file);
                 QDir().mkpath(file + "/inside");
             },
             std::nullopt),
         {1, true, 0, 0, ""}},
    };
    // Each case is traced by thing and damage, so a failure names both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thing + ", " + c.damage);
        const Outcome outcome = c.open();
        // Qt keeps named connections until they are removed, so this clears the one the wrong-type
        // damage opened.
        QSqlDatabase::removeDatabase(QStringLiteral("other-shape"));
        EXPECT_EQ(outcome.timesLogged, c.expected.timesLogged);
        EXPECT_EQ(outcome.keptAsItWas, c.expected.keptAsItWas);
        EXPECT_GE(outcome.carried, c.expected.carriedAtLeast);
        EXPECT_LE(outcome.carried, c.expected.carriedAtMost);
        // For the history, the shown count must equal the carried count, since the carried range
        // varies; the others compare fixed text.
        if (c.thing == "history")
            EXPECT_EQ(outcome.shown, std::to_string(outcome.carried) + " runs") << "every run carried over is listed";
        else
            EXPECT_EQ(outcome.shown, c.expected.shown);
        // Removes everything in the folder, including hidden files and kept copies, so each case
        // starts with nothing.
        for (const QString& name : QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (QFileInfo(path(name)).isDir())
                QDir(path(name)).removeRecursively();
            else
                QFile::remove(path(name));
        }
    }
}

// What SQLite was never given to open had Qt say "QSqlQuery::exec: database not open" four times on
// the console, as the rows of a store never opened were looked for.
TEST_F(StoredDataCorruptionTest, AStoreNeverOpenedIsKeptAsideWithTheProgramsOwnWordsAlone)
{
    struct Case {
        const char* name;
        void (*plant)(const QString& file);
        std::string said;
    };
    // An empty file, a FIFO and a folder each give their own first line, then the same kept-aside
    // line reporting 0 of 0 rows.
    const Case cases[] = {
        {"an empty file", [](const QString& file) { QFile(file).open(QIODevice::WriteOnly); },
         "Failed to load Core Data stack: the store file is empty"},
        {"a FIFO", [](const QString& file) { testing_support::makeFifo(file.toStdString()); },
         "Failed to load Core Data stack: something other than a file is in the store's place"},
        {"a folder", [](const QString& file) { QDir().mkpath(file); },
         "Failed to load Core Data stack: something other than a file is in the store's place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        c.plant(data.filePath("TolvaneControl.sqlite"));
        testing_support::ScopedLogCapture log;
        // Installed after the log capture and kept until the case ends, so any Qt message raised
        // while the store opens is caught.
        const QtMessagesKept qt;
        DataController store(data.path().toStdString(), time);
        EXPECT_TRUE(store.isLoaded());
        EXPECT_EQ(qt.messages(), std::vector<std::string>{});
        // Exactly two lines are expected, in order: the reason the store could not be loaded, then
        // the kept-aside summary.
        EXPECT_EQ(log.messages(), (std::vector<std::string>{c.said, "The unreadable history store was kept aside and a new one is "
                                                                      "made; 0 of 0 readable rows were carried over."}));
    }
}

} // namespace
