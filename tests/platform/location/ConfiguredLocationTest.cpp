/*
 * Checks the location pieces that are configured from outside the program. The first group covers
 * the authorization status and prompt answer, which are read from two environment variables, and
 * the refusal text for names that are not statuses. The second group covers the distance of
 * invalid coordinates and the Qt position source that replays an NMEA log. The authorization tests
 * set the variables in a ScopedEnvironment for each row and read them back through Authorization.
 * The Qt tests build the source with nmeaReplay and check isAvailable, the fix it delivers, and
 * the one line it logs when a log is refused or holds no fix.
 */
#include "location/Authorization.h"
#include "location/Location.h"
#include "location/QtPositionSource.h"

#include "foundation/VirtualTime.h"
#include "support/CapturingSystemLog.h"
#include "support/ScopedEnvironment.h"
#include "support/NonRegularFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using location::AuthorizationStatus;

TEST(ConfiguredAuthorizationTest, TheEnvironmentGivesTheStatusAndThePromptsAnswer)
{
    struct Row {
        std::optional<std::string> status;
        std::optional<std::string> answer;
        AuthorizationStatus expectedStatus;
        AuthorizationStatus expectedAnswer;
    };
    // The first row passes nullopt for both variables, and authorizedWhenInUse is then expected
    // for both the status and the prompt's answer.
    const Row rows[] = {
        {std::nullopt, std::nullopt, AuthorizationStatus::authorizedWhenInUse, AuthorizationStatus::authorizedWhenInUse},
        {"notDetermined", "denied", AuthorizationStatus::notDetermined, AuthorizationStatus::denied},
        {"restricted", "authorizedAlways", AuthorizationStatus::restricted, AuthorizationStatus::authorizedAlways},
        {"denied", "restricted", AuthorizationStatus::denied, AuthorizationStatus::restricted},
        {"authorizedAlways", "authorizedWhenInUse", AuthorizationStatus::authorizedAlways,
         AuthorizationStatus::authorizedWhenInUse},
    };
    for (const Row& row : rows) {
        // A new ScopedEnvironment is made for each row, so each row's settings live only for its
        // own loop iteration.
        testing_support::ScopedEnvironment environment;
        environment.set(location::Authorization::statusVariable, row.status);
        environment.set(location::Authorization::answerVariable, row.answer);
        const auto authorization = location::Authorization::fromEnvironment();
        // When an expectation fails, the row's raw value is printed, or "unset" when the row
        // passes nullopt.
        EXPECT_EQ(authorization->status(), row.expectedStatus) << row.status.value_or("unset");
        EXPECT_EQ(authorization->answerToRequest(), row.expectedAnswer) << row.answer.value_or("unset");
    }
}

TEST(ConfiguredAuthorizationTest, ANameThatIsNoStatusIsRefusedWithTheStatusesTaken)
{
    struct Row {
        const char* variable;
        std::string value;
        std::string refusal;
    };
    // A refusal lists the accepted names in this order. The answer list is the status list without
    // notDetermined.
    const std::string statuses = "notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse";
    const std::string answers = "restricted, denied, authorizedAlways, authorizedWhenInUse";
    // Names must match exactly, so a misspelling, a capital first letter and the empty string are
    // each refused.
    const Row rows[] = {
        {location::Authorization::statusVariable, "denyed",
         "TOLVANE_LOCATION_AUTHORIZATION: \"denyed\" is not one of " + statuses},
        {location::Authorization::statusVariable, "Denied",
         "TOLVANE_LOCATION_AUTHORIZATION: \"Denied\" is not one of " + statuses},
        {location::Authorization::statusVariable, "", "TOLVANE_LOCATION_AUTHORIZATION: \"\" is not one of " + statuses},
        {location::Authorization::answerVariable, "sometimes",
         "TOLVANE_LOCATION_AUTHORIZATION_ANSWER: \"sometimes\" is not one of " + answers},
        {location::Authorization::answerVariable, "",
         "TOLVANE_LOCATION_AUTHORIZATION_ANSWER: \"\" is not one of " + answers},
        // The prompt cannot be answered with it.
        {location::Authorization::answerVariable, "notDetermined",
         "TOLVANE_LOCATION_AUTHORIZATION_ANSWER: \"notDetermined\" is not one of " + answers},
    };
    for (const Row& row : rows) {
        testing_support::ScopedEnvironment environment;
        environment.set(row.variable, row.value);
        // Compares the text rather than the pointers to decide which setting's refusal to read.
        const bool isStatus = std::string(row.variable) == location::Authorization::statusVariable;
        const auto& setting =
            isStatus ? location::Authorization::statusSetting() : location::Authorization::answerSetting();
        EXPECT_EQ(setting.refusal(), row.refusal);
    }
}

TEST(LocationDistanceTest, AnInvalidPositionHasNoDistanceRatherThanNone)
{
    const location::Location tower{47.5, 9.0};
    // The same point measured against itself gives zero, within 1e-9.
    EXPECT_NEAR((location::Location{47.5, 9.0}.distance(tower)), 0.0, 1e-9);
    // A NaN coordinate, a latitude past 90 and a longitude past 180 each give NaN rather than a
    // distance.
    EXPECT_TRUE(std::isnan((location::Location{NAN, 9.0}.distance(tower))));
    EXPECT_TRUE(std::isnan((location::Location{91.0, 9.0}.distance(tower))));
    EXPECT_TRUE(std::isnan((location::Location{47.5, 181.0}.distance(tower))));
}

// The Qt backend runs briefly in real time: Qt Positioning replays the log at its own pace.
TEST(QtPositionSourceTest, TheShippedDriveGivesAFixAtItsStart)
{
    // Qt requires argc and argv to stay valid while the QCoreApplication lives. name is static,
    // and argc and argv outlive application in this scope.
    static char name[] = "location_tests";
    char* argv[] = {name, nullptr};
    int argc = 1;
    // Qt allows one QCoreApplication per process, so one is built here only when no earlier test
    // made it.
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance())
        application.emplace(argc, argv);
    foundation::VirtualTime time;
    auto source = location::QtPositionSource::nmeaReplay(TOLVANE_NMEA_DRIVE);
    ASSERT_TRUE(source->isAvailable());
    std::optional<location::IPositionSource::Answer> answer;
    source->requestUpdate([&answer](const location::IPositionSource::Answer& given) { answer = given; });
    // Pumps Qt events in 50 ms slices and runs the virtual time's pending work after each slice,
    // until an answer arrives or 10 s of real time pass.
    const QDeadlineTimer deadline(10000);
    while (!answer && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        time.runUntilIdle();
    }
    ASSERT_TRUE(answer.has_value());
    // The answer is a variant. A list of fixes is expected rather than an error, and the list must
    // hold exactly one fix.
    const auto* fixes = std::get_if<std::vector<location::Location>>(&*answer);
    ASSERT_NE(fixes, nullptr);
    ASSERT_EQ(fixes->size(), 1u);
    EXPECT_NEAR(fixes->front().latitude, 47.5, 1e-6);
    EXPECT_NEAR(fixes->front().longitude, 9.0, 1e-6);
}

TEST(QtPositionSourceTest, AMissingLogMeansLocationServicesAreOff)
{
    // A path that does not exist makes the source report itself unavailable.
    EXPECT_FALSE(location::QtPositionSource::nmeaReplay("/nonexistent/drive.nmea")->isAvailable());
}

TEST(QtPositionSourceTest, ALogThatIsRefusedOrHoldsNoFixIsNamedInTheLogWithTheReason)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString();
    using Make = std::function<void(const std::string& file)>;
    // writing returns a Make that writes the given bytes to the file. If the file cannot be
    // opened, the assertion fails the test and returns from the writer.
    auto writing = [](const std::string& contents) -> Make {
        return [contents](const std::string& file) {
            QFile written(QString::fromStdString(file));
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(contents.data(), static_cast<qint64>(contents.size()));
        };
    };
    struct Row {
        const char* name;
        Make make;
        bool available;
        std::string logged;
    };
    // Going by the rows below, fix is a sentence the source takes as a fix and voidFix is one it
    // does not.
    const std::string fix = "$GPRMC,120000.00,A,4730.0000,N,00900.0000,E,19.4,90.0,150626,,,A*57\n";
    const std::string voidFix = "$GPRMC,120000.00,V,4730.0000,N,00900.0000,E,19.4,90.0,150626,,,A*40\n";
    // The first four rows are refused outright and leave the source unavailable. The next four
    // rows are accepted but log that no fix is held, and the last two rows find a fix and log
    // nothing. The huge file is 16 * 1024 * 1024 + 1 = 16777217 bytes, one byte past the 16777216
    // named in the message. The control byte in one file name is expected to appear in the log as
    // escaped text. In late.nmea, a fix that follows a junk line and a void one still counts.
    const Row rows[] = {
        {"missing.nmea", [](const std::string&) {}, false,
         "The NMEA log " + path +
             "/missing.nmea cannot be opened (No such file or directory); location services count as off."},
        // Each of these would hold the start up: a FIFO waits for a writer, the others never end.
        {"fifo.nmea", testing_support::makeFifo, false,
         "The NMEA log " + path + "/fifo.nmea is not a regular file; location services count as off."},
        {"zero.nmea", testing_support::linkToDevZero, false,
         "The NMEA log " + path + "/zero.nmea is not a regular file; location services count as off."},
        {"huge.nmea", [](const std::string& file) { testing_support::makeSparseFile(file, 16 * 1024 * 1024 + 1); }, false,
         "The NMEA log " + path + "/huge.nmea is larger than 16777216 bytes; location services count as off."},
        {"empty.nmea", writing(""), true,
         "The NMEA log " + path + "/empty.nmea holds no fix; every request for the position ends without one."},
        {"junk.nmea", writing("junk\n\x01\x02\n"), true,
         "The NMEA log " + path + "/junk.nmea holds no fix; every request for the position ends without one."},
        {"void.nmea", writing(voidFix), true,
         "The NMEA log " + path + "/void.nmea holds no fix; every request for the position ends without one."},
        {"no\x1B[2Jfix.nmea", writing("junk\n"), true,
         "The NMEA log " + path + "/no\\x1B[2Jfix.nmea holds no fix; every request for the position ends without one."},
        {"late.nmea", writing("junk\n" + voidFix + fix), true, ""},
        {"fix.nmea", writing(fix), true, ""},
    };
    for (const Row& row : rows) {
        const std::string file = path + "/" + row.name;
        row.make(file);
        // The capture starts after the file is made and before nmeaReplay, so it holds only what
        // building the source logs.
        testing_support::ScopedSystemLogCapture log;
        EXPECT_EQ(location::QtPositionSource::nmeaReplay(file)->isAvailable(), row.available) << row.name;
        // An empty logged text means no line at all is expected, not one empty line.
        EXPECT_EQ(log->lines(), row.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.logged})
            << row.name;
    }
}

} // namespace
