/*
 * Checks a settings store kept in an INI file in a fresh temporary folder. Values written through
 * one instance are read back through a new one, so each test sees what reached the file and not
 * only what is held in memory. Typed reads convert whatever text is stored, and registered
 * defaults fill in only for keys that are absent. A damaged, linked, empty, oversized or non-file
 * settings path is moved aside under a timestamped name, with one log line, before the store works
 * again. The recovery options carry the fixture's virtual clock, which is why the timestamp in a
 * kept name can be predicted.
 */
#include "foundation/UserDefaults.h"
#include "foundation/StandardLocations.h"
#include "foundation/TimeZone.h"
#include "foundation/VirtualTime.h"
#include "support/CapturingSystemLog.h"
#include "support/FilePermissions.h"
#include "support/NonRegularFiles.h"
#include "support/ScopedEnvironment.h"
#include "support/UnwritableSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

using foundation::UserDefaults;

// Every test gets its own temporary folder and a virtual clock that starts at a fixed wall time,
// so file names built from the time are the same on every run.
class UserDefaultsTest : public ::testing::Test {
protected:
    UserDefaultsTest()
    {
        // With the zone pinned to UTC, the timestamp suffix ".unreadable-20260301102030" comes
        // from the wall start alone and not from the host's zone.
        foundation::TimeZone::setDefault(foundation::TimeZone::fromIdentifier("UTC"));
        time.setWallStart(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{10} +
                          std::chrono::minutes{20} + std::chrono::seconds{30});
    }
    // Clears the pinned zone so that tests run later in the same process see the normal default.
    ~UserDefaultsTest() override { foundation::TimeZone::setDefault(std::nullopt); }

    // The file does not exist until the first write or recovery, since the folder starts out
    // empty.
    std::string path() const { return folder.path().toStdString() + "/settings.ini"; }
    // Only the clock is set, so `isKnownKey` stays unset. A test that expects only some keys to be
    // carried over passes its own filter.
    UserDefaults::Recovery recovery() const { return {.clock = &time}; }
    QTemporaryDir folder;
    foundation::VirtualTime time;
};

// The writer lives inside its own block and is destroyed before the reader opens the file, so
// every value has to survive being written to disk and parsed again.
TEST_F(UserDefaultsTest, TypedValuesReadBackExactlyFromTheFile)
{
    // The texts cover separators, quotes, backslashes, an embedded newline, leading and trailing
    // spaces, a leading variant marker of the INI format, JSON with an escaped slash, and
    // non-ASCII characters. Each one must come back with every byte the same.
    const std::vector<std::string> texts = {"", "plain", "a,b,c", "\"quoted\" \\ back", "line\nbreak", " lead and trail ",
                                            "@Variant(x)", "{\"CarRecords\":[{\"CarID\":\"a\\/b\"}]}", "日本語 中文"};
    // The floats include a value with no exact float form, the smallest and largest normal floats,
    // and negative zero. Any text form used for storage has to round-trip each of them exactly.
    const std::vector<float> floats = {0.1f, 1.0f / 3.0f, 1.0f / 7.0f, FLT_MIN, FLT_MAX, -0.0f, 16777217.0f};
    const std::vector<double> doubles = {0.1, 1.0 / 3.0, DBL_MIN, DBL_MAX, -2.5e-300};
    const std::vector<int64_t> integers = {0, -1, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    {
        UserDefaults writer(path());
        for (size_t i = 0; i < texts.size(); ++i)
            ASSERT_TRUE(writer.setString("text" + std::to_string(i), texts[i]));
        for (size_t i = 0; i < floats.size(); ++i)
            ASSERT_TRUE(writer.setFloat("float" + std::to_string(i), floats[i]));
        for (size_t i = 0; i < doubles.size(); ++i)
            ASSERT_TRUE(writer.setDouble("double" + std::to_string(i), doubles[i]));
        for (size_t i = 0; i < integers.size(); ++i)
            ASSERT_TRUE(writer.setInteger("integer" + std::to_string(i), integers[i]));
        ASSERT_TRUE(writer.setBool("yes", true));
        ASSERT_TRUE(writer.setBool("no", false));
    }
    const UserDefaults reader(path());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(reader.string("text" + std::to_string(i)), texts[i]) << i;
    for (size_t i = 0; i < floats.size(); ++i) {
        const float read = reader.floatValue("float" + std::to_string(i));
        // EXPECT_EQ treats -0.0f and 0.0f as equal, so the sign is compared on its own to catch a
        // stored zero that has lost its sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
        EXPECT_EQ(read, floats[i]) << i;
    }
    for (size_t i = 0; i < doubles.size(); ++i)
        EXPECT_EQ(reader.doubleValue("double" + std::to_string(i)), doubles[i]) << i;
    for (size_t i = 0; i < integers.size(); ++i)
        EXPECT_EQ(reader.integer("integer" + std::to_string(i)), integers[i]) << i;
    EXPECT_TRUE(reader.boolean("yes"));
    EXPECT_FALSE(reader.boolean("no"));
}

// The same stored text is read as integer, boolean, double and float. The table fixes how each
// reader converts a number, a word or junk.
TEST_F(UserDefaultsTest, TypedReadsConvertWhatIsStored)
{
    struct Case {
        std::string stored;
        int64_t integer;
        bool boolean;
        double number;
    };
    // Integers truncate toward zero, so "2.75" gives 2 and "-3.5" gives -3. Words are matched
    // without regard to case, so "YES" gives 1. Text that is not a number, the empty string, and
    // "1e999" (which overflows a double) all read as zero or false rather than infinity.
    const std::vector<Case> cases = {
        {"true", 1, true, 1.0},    {"false", 0, false, 0.0},  {"YES", 1, true, 1.0},    {"42", 42, true, 42.0},
        {"0", 0, false, 0.0},      {"2.75", 2, true, 2.75},   {"-3.5", -3, true, -3.5}, {"text", 0, false, 0.0},
        {"", 0, false, 0.0},       {"1e999", 0, false, 0.0},
    };
    UserDefaults defaults(path());
    for (const Case& c : cases) {
        // Each case overwrites the same key, so every read sees only the text stored by that case.
        ASSERT_TRUE(defaults.setString("key", c.stored));
        EXPECT_EQ(defaults.integer("key"), c.integer) << c.stored;
        EXPECT_EQ(defaults.boolean("key"), c.boolean) << c.stored;
        EXPECT_EQ(defaults.doubleValue("key"), c.number) << c.stored;
        // The float read is expected to equal the double result narrowed to float.
        EXPECT_EQ(defaults.floatValue("key"), static_cast<float>(c.number)) << c.stored;
    }
}

TEST_F(UserDefaultsTest, AbsentKeysReadAsNothingAndRemovedKeysAreAbsent)
{
    UserDefaults defaults(path());
    EXPECT_FALSE(defaults.hasObject("missing"));
    EXPECT_EQ(defaults.integer("missing"), 0);
    EXPECT_FALSE(defaults.boolean("missing"));
    EXPECT_EQ(defaults.floatValue("missing"), 0.0f);
    EXPECT_EQ(defaults.doubleValue("missing"), 0.0);
    // An absent string reads as nullopt, which tells it apart from a stored empty string. The
    // numeric readers can only return zero.
    EXPECT_EQ(defaults.string("missing"), std::nullopt);

    ASSERT_TRUE(defaults.setInteger("gone", 3));
    ASSERT_TRUE(defaults.removeObject("gone"));
    // A new instance checks that the removal reached the file and not just memory.
    EXPECT_FALSE(UserDefaults(path()).hasObject("gone"));
}

TEST_F(UserDefaultsTest, RegisteredDefaultsCountOnlyWhileNothingIsStoredAndAreNeverWritten)
{
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.setBool("stored", false));
    // A value stored before registration still wins: "stored" stays false even though true is
    // registered.
    defaults.registerDefaults({{"stored", true}, {"registered", true}, {"volume", 0.5f}});
    EXPECT_FALSE(defaults.boolean("stored"));
    EXPECT_TRUE(defaults.hasObject("registered"));
    EXPECT_TRUE(defaults.boolean("registered"));
    EXPECT_EQ(defaults.floatValue("volume"), 0.5f);

    // Once a value is stored it hides the registered default.
    ASSERT_TRUE(defaults.setBool("registered", false));
    EXPECT_FALSE(defaults.boolean("registered"));
    const UserDefaults reopened(path());
    // The registered volume was never written, so a fresh instance that registers nothing does not
    // have it.
    EXPECT_FALSE(reopened.hasObject("volume"));
}

TEST_F(UserDefaultsTest, UnreadableFileIsKeptAsideWithALogLineAndReadableValuesCarriedOver)
{
    {
        QFile file(QString::fromStdString(path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The section header is never closed and the last line holds control bytes. The readable
        // volume line must still be carried over.
        file.write("[General\nTolvaneControl_soundVolume=0.25\n\x01\x02 garbage\n");
    }
    testing_support::ScopedSystemLogCapture log;
    UserDefaults defaults(path(), recovery());
    EXPECT_EQ(defaults.floatValue("TolvaneControl_soundVolume"), 0.25f);
    ASSERT_TRUE(defaults.setBool("after", true));
    EXPECT_TRUE(UserDefaults(path()).boolean("after"));

    // The kept copy is named from the settings path, ".unreadable-", and the virtual clock's wall
    // time.
    QFile kept(QString::fromStdString(path() + ".unreadable-20260301102030"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("garbage"));
    // Exactly one error record is logged for the whole recovery, not one per bad line.
    ASSERT_EQ(log->records.size(), 1u);
    EXPECT_EQ(log->records[0].type, foundation::SystemLogType::error);
    EXPECT_NE(log->records[0].line.find("could not be read"), std::string::npos);
}

TEST_F(UserDefaultsTest, CorruptionInsideASectionIsFoundAtOpenAndEveryCopyKeptAside)
{
    const std::vector<QByteArray> corruptions = {
        QByteArray(600, '\0'),
        QByteArray("\xc3\x28\xa0\xa1\xff\xfe random bytes \x80\x81", 22),
        QByteArray("[General]\nTolvaneControl_soundVolume=0.25\n\0\0\0\0", 44),
        QByteArray("[General]\nTolvaneControl_soundVolume=0.25\nno value here\n"),
        // Read back by QSettings as other keys than a later write puts there.
        QByteArray("[Geen=ral]\nTlCa9;a=;{\\\"Ca}}\"\n"),
    };
    // Every corruption is opened at the same virtual time. The first kept copy therefore has no
    // suffix, and each later one gets its index: for i = 2 the name ends in
    // ".unreadable-20260301102030.2". This keeps earlier copies from being overwritten.
    for (size_t i = 0; i < corruptions.size(); ++i) {
        SCOPED_TRACE(i);
        {
            QFile file(QString::fromStdString(path()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(corruptions[i]);
        }
        testing_support::ScopedSystemLogCapture log;
        UserDefaults defaults(path(), recovery());
        ASSERT_EQ(log->records.size(), 1u);
        EXPECT_NE(log->records[0].line.find("could not be read"), std::string::npos);
        const std::string kept = path() + ".unreadable-20260301102030" + (i == 0 ? "" : "." + std::to_string(i));
        QFile keptFile(QString::fromStdString(kept));
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly)) << kept;
        // The kept copy must match the damaged bytes exactly, so the original file is moved aside
        // rather than rewritten.
        EXPECT_EQ(keptFile.readAll(), corruptions[i]) << "an earlier copy was overwritten";
    }
}

// Two runs on one folder: what the other wrote since this one read the file is kept.
TEST_F(UserDefaultsTest, AWriteKeepsWhatAnotherRunWroteMeanwhile)
{
    UserDefaults first(path());
    UserDefaults second(path());
    ASSERT_TRUE(first.setString("first", "1"));
    ASSERT_TRUE(second.setString("second", "2"));
    // Removing a key that was never stored still reports success.
    ASSERT_TRUE(first.removeObject("neither"));
    // After its own write, `first` sees the value that `second` stored, so a write takes in the
    // file's current contents and does not save a stale copy over them.
    EXPECT_EQ(first.string("second"), "2");
    const UserDefaults reader(path());
    EXPECT_EQ(reader.string("first"), "1");
    EXPECT_EQ(reader.string("second"), "2");
}

// The settings class read the file a link led to, wrote through the link to wherever it pointed and
// set that file's mode.
TEST_F(UserDefaultsTest, ALinkInTheFilesPlaceIsMovedAsideUnreadAndNotWrittenThrough)
{
    // The link target has known content and mode 0644. Any read through the link, write through
    // the link or mode change therefore shows up in the final checks.
    const std::string users = folder.path().toStdString() + "/users.ini";
    {
        QFile file(QString::fromStdString(users));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nusers=1\n");
    }
    ASSERT_EQ(::chmod(users.c_str(), 0644), 0);
    const std::string nowhere = folder.path().toStdString() + "/elsewhere.ini";
    // /dev/zero never ends.
    for (const std::string& target : {nowhere, users, std::string("/dev/zero")}) {
        SCOPED_TRACE(target);
        // symlink fails if anything is already at the path, which is why every iteration removes
        // both the link and the new file at its end.
        ASSERT_EQ(::symlink(target.c_str(), path().c_str()), 0);
        testing_support::ScopedSystemLogCapture log;
        UserDefaults defaults(path(), recovery());
        // The key from the target file is missing, so the target was never parsed.
        EXPECT_FALSE(defaults.hasObject("users"));
        ASSERT_TRUE(defaults.setBool("written", true));
        // The write put a regular file where the link was.
        EXPECT_FALSE(QFileInfo(QString::fromStdString(path())).isSymLink());
        // The link is renamed to path + ".link" with its target unchanged.
        EXPECT_EQ(std::filesystem::read_symlink(path() + ".link"), target);
        EXPECT_EQ(log->lines(), std::vector<std::string>{path() + " was a link to " + target + "; it was moved aside to " +
                                                         path() + ".link, and what it leads to was left as it was."});
        // The link to a missing file did not create that file.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(nowhere)));
        ASSERT_TRUE(QFile::remove(QString::fromStdString(path() + ".link")));
        ASSERT_TRUE(QFile::remove(QString::fromStdString(path())));
    }
    // After all three cases, the real target still has its original bytes and mode.
    QFile file(QString::fromStdString(users));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[General]\nusers=1\n");
    EXPECT_EQ(testing_support::modeOf(users), 0644u);

    // One put there while the program runs.
    UserDefaults defaults(path());
    // This link appears after the store has opened, and the next write still moves it aside. No
    // recovery options are passed here, and the write does not depend on them.
    ASSERT_EQ(::symlink(users.c_str(), path().c_str()), 0);
    ASSERT_TRUE(defaults.setBool("written", true));
    EXPECT_FALSE(defaults.hasObject("users"));
    EXPECT_EQ(testing_support::modeOf(users), 0644u);
    EXPECT_EQ(std::filesystem::read_symlink(path() + ".link"), users);
}

TEST_F(UserDefaultsTest, AnEmptyOrHugeFileOrSomethingElseInItsPlaceIsKeptAsideUnreadAndTheSettingsWorkAgain)
{
    const QString file = QString::fromStdString(path());
    // The body is 1048576 bytes of 'x' plus the section and key text, so the file is just over the
    // one-megabyte limit that its log reason names.
    const QByteArray huge = "[General]\nbig=" + QByteArray(1024 * 1024, 'x') + "\n";
    struct Case {
        std::string name, why;
        std::function<void()> damage;
        // Each case checks the kept item by its kind: an empty file, a folder with its inner
        // folder, a FIFO, or a file of the huge size.
        std::function<bool(const QString& kept)> isKept;
    };
    const std::vector<Case> cases = {
        {"empty file", "it is empty", [&] { QFile(file).open(QIODevice::WriteOnly | QIODevice::Truncate); },
         [](const QString& kept) { return QFileInfo(kept).isFile() && QFileInfo(kept).size() == 0; }},
        {"folder in its place", "something other than a file is in its place",
         [&] { ASSERT_TRUE(QDir().mkpath(file + "/inside")); },
         [](const QString& kept) { return QFileInfo(kept + "/inside").isDir(); }},
        // A FIFO would wait for a writer for ever, /dev/zero never ends, a huge file takes seconds.
        {"FIFO in its place", "something other than a file is in its place", [&] { testing_support::makeFifo(path()); },
         [](const QString& kept) {
             // lstat inspects the FIFO without opening it, because opening a FIFO with no writer
             // would block.
             struct stat status {};
             return ::lstat(kept.toLocal8Bit().constData(), &status) == 0 && S_ISFIFO(status.st_mode);
         }},
        {"a well-formed file of more than a megabyte", "it is larger than 1048576 bytes",
         [&] {
             QFile written(file);
             ASSERT_TRUE(written.open(QIODevice::WriteOnly));
             written.write(huge);
         },
         [&](const QString& kept) { return QFileInfo(kept).size() == huge.size(); }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Each damage is applied to a path that the end of the previous case left empty.
        cases[i].damage();
        testing_support::ScopedSystemLogCapture log;
        UserDefaults defaults(path(), recovery());
        ASSERT_EQ(log->lines().size(), 1u);
        // The reason appears in parentheses after "could not be read" and differs from case to
        // case.
        EXPECT_NE(log->lines()[0].find("could not be read (" + cases[i].why + ")"), std::string::npos) << log->lines()[0];
        // The clock never moves, so as in the corruption test the suffix is the case's index and
        // the first case has none.
        const QString kept = file + ".unreadable-20260301102030" + (i == 0 ? "" : "." + QString::number(i));
        EXPECT_TRUE(cases[i].isKept(kept));
        // Nothing from the huge file is loaded, even though its content is well formed.
        EXPECT_FALSE(defaults.hasObject("big"));
        EXPECT_TRUE(defaults.setBool("written", true));
        EXPECT_TRUE(UserDefaults(path()).boolean("written"));
        // Removes the regular file written in this case, so the next case's damage starts from
        // nothing.
        ASSERT_TRUE(QFile::remove(file));
    }
}

TEST_F(UserDefaultsTest, OnlyTheKnownKeysOfAnUnreadableFileAreCarriedOver)
{
    {
        QFile file(QString::fromStdString(path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Besides the volume line, the file holds a percent-encoded key, a plain unknown key and
        // binary garbage.
        file.write("[General]\nTolvaneControl_soundVolume=0.25\nR%UFFFD%26e=1\njunk=2\n\x01\x02 garbage\n");
    }
    testing_support::ScopedSystemLogCapture log;
    // With a filter given, only keys it accepts are carried over into the new file.
    UserDefaults defaults(path(), {.isKnownKey = [](std::string_view key) { return key.starts_with("TolvaneControl_"); },
                                   .clock = &time});
    EXPECT_EQ(defaults.floatValue("TolvaneControl_soundVolume"), 0.25f);
    EXPECT_FALSE(defaults.hasObject("junk"));
    // The rewritten file is read directly with the INI parser to show that only the known key was
    // saved.
    EXPECT_EQ(QSettings(QString::fromStdString(path()), QSettings::IniFormat).allKeys(),
              QStringList{"TolvaneControl_soundVolume"});
    ASSERT_EQ(log->lines().size(), 1u);
    // The log line counts only the values actually carried over: one here.
    EXPECT_NE(log->lines()[0].find("1 readable values were carried over"), std::string::npos) << log->lines()[0];
}

TEST_F(UserDefaultsTest, EachWriteReportsItsOwnResultAfterAFailedOne)
{
    testing_support::ScopedSystemLogCapture log;
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.setInteger("first", 1));
    // A folder where the file belongs makes the save fail, as a full or read-only disk would.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path())));
    // Guards that the folder about to be made occupies exactly the settings path.
    ASSERT_TRUE(folder.filePath("settings.ini") == QString::fromStdString(path()));
    // A directory where the file belongs makes the next save fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir("settings.ini"));
    // The failed save is reported by this call itself.
    EXPECT_FALSE(defaults.setInteger("second", 2));
    ASSERT_TRUE(QDir(folder.path()).rmdir("settings.ini"));
    // Once the directory is gone, the next write succeeds, so one failure does not leave later
    // writes failing.
    EXPECT_TRUE(defaults.setInteger("third", 3));
    EXPECT_EQ(UserDefaults(path()).integer("third"), 3);
}

// A change that could not be written was stored with the next write, long after the user was shown
// that it had not been made.
TEST_F(UserDefaultsTest, AChangeThatCannotBeStoredReadsAsWhatIsStoredAndIsNeverStoredLater)
{
    // Each case from the support list has a way to block writing and a way to undo the block.
    for (const auto& c : testing_support::unwritableSettings(path())) {
        SCOPED_TRACE(c.name);
        UserDefaults defaults(path());
        ASSERT_TRUE(defaults.setString("asked", "before"));
        c.block();
        EXPECT_FALSE(defaults.setString("asked", "after"));
        // A write that fails rolls back the in-memory value as well, so reads keep matching the
        // file.
        EXPECT_EQ(defaults.string("asked"), "before");
        c.unblock();
        // A later successful write saves only its own change and does not bring the rejected one
        // back.
        EXPECT_TRUE(defaults.setString("next", "written"));
        EXPECT_EQ(defaults.string("asked"), "before");
        const UserDefaults nextStart(path());
        // A fresh instance confirms on disk what the two earlier reads showed in memory.
        EXPECT_EQ(nextStart.string("asked"), "before");
        EXPECT_EQ(nextStart.string("next"), "written");
    }
}

TEST_F(UserDefaultsTest, DataFolderOverrideHoldsTheDocumentsAndTheSettings)
{
    testing_support::ScopedEnvironment environment;
    // The nested folders do not exist yet. Asking for the documents directory must create them.
    const std::string data = folder.path().toStdString() + "/made/on/demand";
    environment.set("TOLVANE_DATA_DIR", data);
    EXPECT_EQ(foundation::documentsDirectory(), data);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(data)));
    // The settings file sits directly inside the overridden data folder.
    EXPECT_EQ(foundation::userDefaultsFilePath(), data + "/TolvaneControl.ini");
}

} // namespace
