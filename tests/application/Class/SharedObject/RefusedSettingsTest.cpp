/*
 * Tests refusedSettings(), which checks the TOLVANE_ environment variables and returns one refusal
 * line for each value it does not take. Each ScopedEnvironment sets values for its own block only.
 */
#include "Class/SharedObject/RefusedSettings.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(RefusedSettingsTest, EachSettingOfTheFeatureRefusesAValueItDoesNotTakeAnEmptyOneToo)
{
    struct Row {
        const char* variable;
        const char* value;
        std::string line;
    };
    // The answer variable's list is the same as this one, but without notDetermined.
    const std::string statuses = "one of notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse";
    const Row rows[] = {
        {"TOLVANE_LOG_DEBUG", "", "TOLVANE_LOG_DEBUG: \"\" is not one of 0, 1"},
        {"TOLVANE_DATA_DIR", "", "TOLVANE_DATA_DIR: \"\" is not a folder's path in UTF-8"},
        {"TOLVANE_LOCATION_AUTHORIZATION", "", "TOLVANE_LOCATION_AUTHORIZATION: \"\" is not " + statuses},
        {"TOLVANE_LOCATION_AUTHORIZATION_ANSWER", "",
         "TOLVANE_LOCATION_AUTHORIZATION_ANSWER: \"\" is not one of restricted, denied, authorizedAlways, authorizedWhenInUse"},
        {"TOLVANE_ACCESSORY_BACKEND", "", "TOLVANE_ACCESSORY_BACKEND: \"\" is not one of local-socket, rfcomm"},
        {"TOLVANE_ACCESSORY_DIR", "", "TOLVANE_ACCESSORY_DIR: \"\" is not a folder's path"},
        {"TOLVANE_ACCESSORY_PROTOCOL", "", "TOLVANE_ACCESSORY_PROTOCOL: \"\" is not a protocol string"},
        {"TOLVANE_NMEA_LOG", "", "TOLVANE_NMEA_LOG: \"\" is not an NMEA log's path"},
        {"TOLVANE_LOG_EXPORT_FILE", "", "TOLVANE_LOG_EXPORT_FILE: \"\" is not a file's path"},
        {"TOLVANE_APP_STORE_URL", "", "TOLVANE_APP_STORE_URL: \"\" is not a URL with a scheme and a host"},
        {"TOLVANE_APP_STORE_URL", "apps.example", "TOLVANE_APP_STORE_URL: \"apps.example\" is not a URL with a scheme and a host"},
        {"TOLVANE_APP_STORE_URL", "http://", "TOLVANE_APP_STORE_URL: \"http://\" is not a URL with a scheme and a host"},
    };
    // As the tests set the environment, nothing is refused. Each row then changes just one
    // variable inside its own scope.
    EXPECT_EQ(tolvane::app::refusedSettings(), Lines{}) << "as the tests set them";
    for (const Row& row : rows) {
        testing_support::ScopedEnvironment environment;
        // An empty value is refused by every variable here, and the URL must also have both a
        // scheme and a host.
        environment.set(row.variable, row.value);
        EXPECT_EQ(tolvane::app::refusedSettings(), Lines{row.line}) << row.variable;
    }
}

// A path, protocol or URL is only checked in form: a blank-space folder, a relative path, a file
// that does not exist and a URL with a numeric host and a port are all accepted.
TEST(RefusedSettingsTest, APathAProtocolOrAURLIsTakenAsWritten)
{
    testing_support::ScopedEnvironment environment;
    environment.set("TOLVANE_DATA_DIR", " ");
    environment.set("TOLVANE_ACCESSORY_DIR", "relative/units");
    environment.set("TOLVANE_ACCESSORY_PROTOCOL", "com.example.other");
    environment.set("TOLVANE_NMEA_LOG", "drive.nmea");
    environment.set("TOLVANE_LOG_EXPORT_FILE", "/nonexistent/logs.log");
    environment.set("TOLVANE_APP_STORE_URL", "http://127.0.0.1:8080");
    EXPECT_EQ(tolvane::app::refusedSettings(), Lines{});
}

TEST(RefusedSettingsTest, EveryRefusedValueHasItsLineInTheOrderOfTheSettings)
{
    testing_support::ScopedEnvironment environment;
    // The variables are set in reverse order, yet the log-debug line comes first, so the lines
    // follow the order of the settings, not the order they were set in.
    environment.set("TOLVANE_ACCESSORY_PROTOCOL", "");
    environment.set("TOLVANE_LOG_DEBUG", "yes");
    EXPECT_EQ(tolvane::app::refusedSettings(), (Lines{"TOLVANE_LOG_DEBUG: \"yes\" is not one of 0, 1",
                                                       "TOLVANE_ACCESSORY_PROTOCOL: \"\" is not a protocol string"}));
}

} // namespace
