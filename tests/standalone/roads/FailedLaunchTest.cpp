// The stand-alone program started in a way it cannot run: it says why and ends with a failure
// status, having torn down as every other run does, and touches nothing it was refused.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace standalone {
namespace {

// What `run` hands back: how the program ended, its exit code and everything it wrote to standard
// error, kept as bytes so the checks can search them for raw escape characters.
struct Ending {
    QProcess::ExitStatus exitStatus;
    int exitCode;
    std::string errors;
};

// Runs the program headless with its own empty folders, `changes` applied to its environment. The
// user's locations, where a folder left unnamed would be, are an empty folder of the test's too.
class FailedStart {
public:
    // The environment starts as the system's (the member initialiser runs before this body), so
    // each insert here replaces an inherited value. The XDG data and config paths name subfolders
    // of `home` that do not exist yet, so `home` stays empty unless the program creates something
    // there.
    FailedStart()
    {
        environment_.insert("QT_QPA_PLATFORM", "offscreen");
        environment_.insert("TOLVANE_DATA_DIR", data.path());
        environment_.insert("TOLVANE_ACCESSORY_DIR", accessories.path());
        environment_.insert("XDG_DATA_HOME", home.filePath("data"));
        environment_.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment_.insert("XDG_RUNTIME_DIR", home.path());
    }

    // Inserting a name that is already present replaces its value, so a case can override what the
    // constructor set, such as QT_QPA_PLATFORM or TOLVANE_DATA_DIR.
    void set(const QString& name, const QString& value) { environment_.insert(name, value); }

    // Starts TOLVANE_PROGRAM with the prepared environment and waits up to 30 seconds. On a
    // timeout it kills the program, records a failure and still returns what it has, so the
    // caller's checks also report.
    Ending run(const QStringList& arguments = {})
    {
        QProcess program;
        program.setProcessEnvironment(environment_);
        program.start(TOLVANE_PROGRAM, arguments);
        if (!program.waitForFinished(30000)) {
            program.kill();
            // Waits again after the kill, so the exit status and the error output are read from a
            // process that has ended.
            program.waitForFinished();
            ADD_FAILURE() << "the program did not end";
        }
        return {program.exitStatus(), program.exitCode(), program.readAllStandardError().toStdString()};
    }

    // The folders are public so that tests can point variables at them and inspect them
    // afterwards; each one is removed when the `FailedStart` is destroyed.
    QTemporaryDir data;
    QTemporaryDir accessories;
    QTemporaryDir home;

private:
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

// A crash would end with QProcess::CrashExit rather than NormalExit, so the first check separates
// a refusal from a crash. Each failure message prints at most 2000 characters of the output,
// because one case feeds in 100000 characters.
void expectSaysWhyAndFails(const Ending& ending, const std::string& says)
{
    EXPECT_EQ(ending.exitStatus, QProcess::NormalExit) << ending.errors.substr(0, 2000);
    EXPECT_EQ(ending.exitCode, 1) << ending.errors.substr(0, 2000);
    EXPECT_NE(ending.errors.find(says), std::string::npos) << ending.errors.substr(0, 2000);
    EXPECT_LT(ending.errors.size(), 4000u) << "the message stays readable";
    // No ESC byte may appear in the output: the cases that inject escape sequences expect them
    // written back as the four characters \x1B instead.
    EXPECT_EQ(ending.errors.find('\x1B'), std::string::npos) << "nothing reaches the terminal that it would act on";
}

// One bad value for TOLVANE_OPEN_SCREEN. `name` becomes the test's name, `value` is what gets set,
// and `says` only has to appear somewhere in the error output.
struct BadStartScreen {
    const char* name;
    QString value;
    const char* says;
};

// Makes gtest print a case by its name, not by its value, which could be 100000 x's or raw control
// characters.
void PrintTo(const BadStartScreen& c, std::ostream* out) { *out << c.name; }

class FailedLaunch : public ::testing::TestWithParam<BadStartScreen> {};

TEST_P(FailedLaunch, SaysWhyAndEndsWithAFailureStatusWithoutACrash)
{
    FailedStart start;
    start.set("TOLVANE_OPEN_SCREEN", GetParam().value);
    expectSaysWhyAndFails(start.run(), GetParam().says);
}

// Several expected texts end mid-sentence, such as "it takes one of Activation, ", so only the
// start of the program's message is pinned down. In the long case, the output must quote the x's
// yet stay under 4000 bytes in total.
INSTANTIATE_TEST_SUITE_P(
    Values, FailedLaunch,
    ::testing::Values(BadStartScreen{"Garbage", "garbage", "TOLVANE_OPEN_SCREEN: no screen named \"garbage\"; it takes one of Activation, "},
                      BadStartScreen{"Empty", "", "TOLVANE_OPEN_SCREEN: no screen named \"\"; it takes one of Activation, "},
                      BadStartScreen{"WarnWithoutKind", "Warn:", "\"Warn\" needs a cause or a warning kind after a colon, not \"\""},
                      BadStartScreen{"WarnWithUnknownKind", "Warn:NOPE", "\"Warn\" needs a cause or a warning kind after a colon, not \"NOPE\""},
                      BadStartScreen{"IGONWarnWithoutCause", "IGONWarn:", "\"IGONWarn\" needs a cause after a colon, not \"\""},
                      BadStartScreen{"EscapeSequences", "\x1B]0;owned\x07\x1B[2J", "TOLVANE_OPEN_SCREEN: no screen named \"\\x1B]0;owned\\x07\\x1B[2J\""},
                      BadStartScreen{"HundredThousandCharacters", QString(100000, 'x'), "TOLVANE_OPEN_SCREEN: no screen named \"xxxx"}),
    [](const ::testing::TestParamInfo<BadStartScreen>& info) { return std::string(info.param.name); });

// `says` is a std::string so that the shared endings below can be joined onto it with +.
struct BadSetting {
    const char* name;
    const char* variable;
    QString value;
    std::string says;
};

void PrintTo(const BadSetting& c, std::ostream* out) { *out << c.name; }

class RefusedSetting : public ::testing::TestWithParam<BadSetting> {};

TEST_P(RefusedSetting, SaysTheValuesItTakesOnOneLineAndEndsWithAFailureStatusBeforeAnythingStarts)
{
    FailedStart start;
    start.set(GetParam().variable, GetParam().value);
    const Ending ending = start.run();
    expectSaysWhyAndFails(ending, GetParam().says);
    // The whole error output must equal the message plus one fixed ending. For example,
    // "TOLVANE_LOG_DEBUG: \"yes\" is not one of 0, 1; the program does not start.\n" is accepted
    // only if nothing else at all was printed.
    EXPECT_EQ(ending.errors, GetParam().says + "; the program does not start.\n");
    // An empty data folder shows the refusal came before the program prepared any files. An empty
    // `home` shows the XDG folders were never created.
    EXPECT_TRUE(QDir(start.data.path()).isEmpty()) << "the data folder was prepared";
    EXPECT_TRUE(QDir(start.home.path()).isEmpty()) << "the user's own folders were used";
}

const std::string statuses = "one of notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse";
// Unlike `statuses`, this list leaves out notDetermined.
const std::string answers = "one of restricted, denied, authorizedAlways, authorizedWhenInUse";

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedSetting,
    ::testing::Values(BadSetting{"MisspeltPermission", "TOLVANE_LOCATION_AUTHORIZATION", "denyed",
                                 "TOLVANE_LOCATION_AUTHORIZATION: \"denyed\" is not " + statuses},
                      BadSetting{"EmptyPermission", "TOLVANE_LOCATION_AUTHORIZATION", "",
                                 "TOLVANE_LOCATION_AUTHORIZATION: \"\" is not " + statuses},
                      BadSetting{"MisspeltPromptAnswer", "TOLVANE_LOCATION_AUTHORIZATION_ANSWER", "alowed",
                                 "TOLVANE_LOCATION_AUTHORIZATION_ANSWER: \"alowed\" is not " + answers},
                      BadSetting{"EmptyPromptAnswer", "TOLVANE_LOCATION_AUTHORIZATION_ANSWER", "",
                                 "TOLVANE_LOCATION_AUTHORIZATION_ANSWER: \"\" is not " + answers},
                      BadSetting{"MisspeltDebugLog", "TOLVANE_LOG_DEBUG", "yes",
                                 "TOLVANE_LOG_DEBUG: \"yes\" is not one of 0, 1"},
                      BadSetting{"EmptyDebugLog", "TOLVANE_LOG_DEBUG", "", "TOLVANE_LOG_DEBUG: \"\" is not one of 0, 1"},
                      BadSetting{"MisspeltBackend", "TOLVANE_ACCESSORY_BACKEND", "rfcom",
                                 "TOLVANE_ACCESSORY_BACKEND: \"rfcom\" is not one of local-socket, rfcomm"},
                      BadSetting{"EmptyBackend", "TOLVANE_ACCESSORY_BACKEND", "",
                                 "TOLVANE_ACCESSORY_BACKEND: \"\" is not one of local-socket, rfcomm"},
                      BadSetting{"EmptyDataFolder", "TOLVANE_DATA_DIR", "", "TOLVANE_DATA_DIR: \"\" is not a folder's path in UTF-8"},
                      BadSetting{"EmptyAccessoryFolder", "TOLVANE_ACCESSORY_DIR", "",
                                 "TOLVANE_ACCESSORY_DIR: \"\" is not a folder's path"},
                      BadSetting{"EmptyProtocol", "TOLVANE_ACCESSORY_PROTOCOL", "",
                                 "TOLVANE_ACCESSORY_PROTOCOL: \"\" is not a protocol string"},
                      BadSetting{"EmptyScreenshot", "TOLVANE_SCREENSHOT", "", "TOLVANE_SCREENSHOT: \"\" is not a file's path"},
                      BadSetting{"EscapeSequences", "TOLVANE_LOCATION_AUTHORIZATION", "\x1B]0;owned\x07",
                                 "TOLVANE_LOCATION_AUTHORIZATION: \"\\x1B]0;owned\\x07\" is not " + statuses}),
    [](const ::testing::TestParamInfo<BadSetting>& info) { return std::string(info.param.name); });

// Environment pairs are applied in order after the constructor's values, and `arguments` are
// passed on the command line.
struct BadWindowSystem {
    const char* name;
    std::vector<std::pair<QString, QString>> environment;
    QStringList arguments;
    const char* says;
};

void PrintTo(const BadWindowSystem& c, std::ostream* out) { *out << c.name; }

class WindowSystemCannotBeOpened : public ::testing::TestWithParam<BadWindowSystem> {};

TEST_P(WindowSystemCannotBeOpened, SaysWhyOnOneLineAndEndsWithAFailureStatus)
{
    FailedStart start;
    // Setting QT_QPA_PLATFORM here replaces the offscreen platform the constructor chose.
    for (const auto& [name, value] : GetParam().environment)
        start.set(name, value);
    const Ending ending = start.run(GetParam().arguments);
    expectSaysWhyAndFails(ending, GetParam().says);
    // The first newline must be the last byte, so the message fits on exactly one line. Empty
    // output is already caught by the search for `says`.
    EXPECT_EQ(ending.errors.find('\n'), ending.errors.size() - 1) << ending.errors;
}

// The platform given by environment variable and the one given by -platform must produce the same
// message. The display case pins only the text up to the semicolon.
INSTANTIATE_TEST_SUITE_P(
    Values, WindowSystemCannotBeOpened,
    ::testing::Values(
        BadWindowSystem{"UnknownPlatform", {{"QT_QPA_PLATFORM", "bogus"}}, {},
                        "The window system cannot be opened (Could not find the Qt platform plugin \"bogus\" in \"\"); "
                        "the program does not start.\n"},
        BadWindowSystem{"UnknownPlatformArgument", {}, {"-platform", "bogus"},
                        "The window system cannot be opened (Could not find the Qt platform plugin \"bogus\" in \"\"); "
                        "the program does not start.\n"},
        BadWindowSystem{"DisplayThatDoesNotAnswer", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":9999"}}, {},
                        "The window system cannot be opened (could not connect to display :9999; "},
        BadWindowSystem{"EscapeSequencesInThePlatform", {{"QT_QPA_PLATFORM", "\x1B[2j\x07"}}, {},
                        "The window system cannot be opened (Could not find the Qt platform plugin \"\\x1B[2j\\x07\" in "}),
    [](const ::testing::TestParamInfo<BadWindowSystem>& info) { return std::string(info.param.name); });

// The folder named "missing" is never created, so the screenshot cannot be written. The path
// contains an escape sequence, which must come back escaped, followed by the system's error text.
TEST(UnwritableScreenshot, SaysWhereEscapedAndEndsWithAFailureStatus)
{
    FailedStart start;
    start.set("TOLVANE_SCREENSHOT", start.data.path() + "/missing/\x1B]0;owned\x07.png");
    expectSaysWhyAndFails(start.run(), "Could not write the first screen to " + start.data.path().toStdString() +
                                           "/missing/\\x1B]0;owned\\x07.png: it cannot be made (No such file or directory)\n");
}

// Returns an empty string when the file cannot be opened, so an equality check on its contents
// fails instead of stopping the test.
std::string contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Another user's folder holding links to the user's own settings and database: the refused run
// follows none of them.
TEST(RefusedDataFolder, IsNeitherOpenedNorWrittenThrough)
{
    // Two files of the user's own are written, then linked under the program's file names inside
    // `theirs`; the folder is then given away to another owner.
    FailedStart start;
    const QString theirs = start.data.path() + "/theirs";
    const QString ownSettings = start.data.path() + "/own.ini";
    const QString ownDatabase = start.data.path() + "/own.sqlite";
    ASSERT_TRUE(QDir().mkdir(theirs));
    for (const QString& own : {ownSettings, ownDatabase}) {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nkept=1\n");
    }
    ASSERT_TRUE(QFile::link(ownSettings, theirs + "/TolvaneControl.ini"));
    ASSERT_TRUE(QFile::link(ownDatabase, theirs + "/TolvaneControl.sqlite"));
    // Only the superuser may change a folder's owner, so without that the test is skipped rather
    // than failed. The expected message names the same uid.
    if (::chown(theirs.toLocal8Bit().constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "only the superuser can give a folder away";
    start.set("TOLVANE_DATA_DIR", theirs);

    expectSaysWhyAndFails(start.run(), "The data folder " + theirs.toStdString() +
                                           " belongs to another user (uid 65534); the program does not start.");
    // The contents being unchanged shows nothing was written through the links.
    EXPECT_EQ(contentsOf(ownSettings), "[General]\nkept=1\n");
    EXPECT_EQ(contentsOf(ownDatabase), "[General]\nkept=1\n");
    // Including hidden and system entries lists every entry; exactly the two links may remain, so
    // nothing was added to the folder.
    EXPECT_EQ(QDir(theirs).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).join(' ').toStdString(),
              "TolvaneControl.ini TolvaneControl.sqlite");
}

TEST(DataFolderTooLong, IsRefusedWithItsLength)
{
    FailedStart start;
    QString folder = start.data.path() + "/f";
    // Each pass adds one character, a '/' when the length is a multiple of 200 and an 'x'
    // otherwise. The loop therefore stops at exactly 500, the byte count the message must quote,
    // as long as the temporary path is single-byte text.
    while (folder.size() < 500)
        folder += folder.size() % 200 == 0 ? '/' : 'x';
    start.set("TOLVANE_DATA_DIR", folder);

    expectSaysWhyAndFails(start.run(), " has a path too long for the files kept in it (500 bytes, at most 447); the "
                                       "program does not start.");
    // The refusal must come before any part of the long path is created.
    EXPECT_FALSE(QFileInfo::exists(start.data.path() + "/f"));
}

} // namespace
} // namespace standalone
