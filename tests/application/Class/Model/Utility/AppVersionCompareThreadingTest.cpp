/*
 * Tests the version check against the app store lookup end to end. Each test points the lookup at
 * a local HTTP server through an environment variable and sets the installed version on the main
 * bundle. It then calls toAppStoreVersion, whose completion must run exactly once before the call
 * returns. The fixture saves the main bundle and application identifier and restores them when it
 * is destroyed, so tests may change both. Failures are told apart by the last message the log
 * capture holds.
 */
#include "Class/Model/Utility/AppVersionCompare.h"
#include "application/support/ScopedLogCapture.h"
#include "foundation/Bundle.h"
#include "foundation/SystemLog.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedEnvironment.h"
#include "ui/GuiRuntime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using tolvane::app::AppVersionCompare;
using Type = AppVersionCompare::AppVersionCompareType;
using testing_support::LoopbackHttpServer;

// Builds a lookup reply with one result carrying the given store version; "1.2" gives a results
// array whose only object has "version":"1.2".
std::string lookupAnswer(const std::string& version)
{
    return R"({"resultCount":1,"results":[{"version":")" + version + R"(","trackName":"Tolvane"}]})";
}

class AppVersionCompareTest : public ::testing::Test {
protected:
    // The network and the server need the program's Qt application object.
    AppVersionCompareTest() { ui::GuiRuntime::ensure(); }
    // Puts back what the member initializers saved, undoing whatever the test body set.
    ~AppVersionCompareTest() override
    {
        foundation::Bundle::setMain(previousBundle);
        foundation::setApplicationIdentifier(previousIdentifier);
    }

    // The bundle's version is the installed version the comparison reads; an empty string gives no
    // installed version, as the last but three test shows.
    void install(const std::string& version)
    {
        foundation::Bundle::setMain(std::make_shared<foundation::Bundle>("", version));
    }
    // The lookup goes to this base address, which is how each test reaches its own loopback
    // server.
    void useService(const std::string& address) { environment.set("TOLVANE_APP_STORE_URL", address); }

    // The result handed to the completion, which must have run when the call returns.
    std::optional<Type> compare()
    {
        // Stays empty if the completion never runs, so the caller's EXPECT_EQ fails as well.
        std::optional<Type> result;
        AppVersionCompare::toAppStoreVersion([&result](Type type) {
            EXPECT_FALSE(result.has_value()) << "completion ran twice";
            result = type;
        });
        EXPECT_TRUE(result.has_value()) << "returned before the completion ran";
        return result;
    }

    // Member initializers run before the constructor body and before any test code, so these hold
    // the values from before this test.
    const std::shared_ptr<const foundation::Bundle> previousBundle = foundation::Bundle::main();
    const std::string previousIdentifier = foundation::applicationIdentifier();
    testing_support::ScopedEnvironment environment;
    testing_support::ScopedLogCapture log;
};

TEST_F(AppVersionCompareTest, ComparesTheStoreVersionNumericallyWithTheInstalledOne)
{
    struct Case {
        std::string installed;
        std::string store;
        Type expected;
    };
    // Versions compare part by part as numbers: 1.0.9 against 1.0.10 is old because 10 > 9, though
    // "10" sorts before "9" as text. A store version with one more part is newer (1.2 against
    // 1.2.0 is old), while an installed one with more parts is not (1.2.0 against 1.2 is latest).
    // The result is old only when the store is strictly ahead.
    const Case cases[] = {
        {"1.0.0", "1.0.0", Type::latest}, {"1.0.9", "1.0.10", Type::old}, {"2.0", "1.9", Type::latest},
        {"1.9", "1.10", Type::old},       {"1.2", "1.2", Type::latest},   {"1.2", "1.2.0", Type::old},
        {"1.2", "1.1", Type::latest},     {"9.9", "10.0", Type::old},     {"1.2.0", "1.2", Type::latest},
    };
    for (const Case& c : cases) {
        // A fresh server for each case, so each comparison reads only its own answer.
        LoopbackHttpServer server(lookupAnswer(c.store));
        useService(server.baseUrl());
        install(c.installed);
        EXPECT_EQ(compare(), c.expected) << "installed " << c.installed << ", store " << c.store;
    }
    // Each comparison logs both versions; this checks the format with the case that differs only
    // in its last part.
    EXPECT_TRUE(log.contains("InstalledAppVersion: 1.0.9, StoreAppVersion: 1.0.10"));
}

TEST_F(AppVersionCompareTest, AsksTheLookupServiceForThisApplicationsPercentEncodedIdentifier)
{
    LoopbackHttpServer server(lookupAnswer("1.0"));
    useService(server.baseUrl());
    install("1.0");
    // A space, a slash and a non-ASCII letter show how the identifier is encoded in the query.
    foundation::setApplicationIdentifier("com.tolvane.control beta/ä");

    EXPECT_EQ(compare(), Type::latest);

    // The space becomes %20 and ä its two UTF-8 bytes %C3%A4, while the slash stays as it is; the
    // country parameter is jp.
    EXPECT_EQ(server.requestLines(),
              std::vector<std::string>{"GET /lookup?country=jp&bundleId=com.tolvane.control%20beta/%C3%A4 HTTP/1.1"});
    // lookupRequest builds the request without sending it; & and = in the identifier are passed
    // through as they are.
    EXPECT_EQ(AppVersionCompare::lookupRequest("a&b=c")->url, server.baseUrl() + "/lookup?country=jp&bundleId=a&b=c");
}

TEST_F(AppVersionCompareTest, TheLookupGivesUpAfterOneAndAHalfSecondsWithoutProgress)
{
    // Only the request is built, so the address need not answer.
    useService("https://apps.example");
    const auto request = AppVersionCompare::lookupRequest("com.tolvane.control");
    ASSERT_TRUE(request.has_value());
    EXPECT_DOUBLE_EQ(request->timeoutInterval, 1.5);
}

TEST_F(AppVersionCompareTest, AnAnswerWithoutAUsableVersionIsAnError)
{
    struct Case {
        std::string body;
        std::string message;
    };
    // Every answer that parses as JSON but has no array of results holding an object with a string
    // version gives this message; a body that does not parse at all gives the other one.
    const std::string missing = "Failed to get InstalledAppVersion or StoreAppVersion.";
    const Case cases[] = {
        {R"({"results":[]})", missing},
        {R"({"results":[{"trackName":"Tolvane"}]})", missing},
        {R"({"results":[{"version":1.2}]})", missing},
        {R"({"results":{"version":"1.2"}})", missing},
        {R"([{"version":"1.2"}])", missing},
        {"<html>Not found</html>", "Unexpected exception occurred."},
        {"", "Unexpected exception occurred."},
    };
    // The installed version is the same for every case, so it is set once.
    install("1.0");
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.body);
        useService(server.baseUrl());
        EXPECT_EQ(compare(), Type::error) << c.body;
        EXPECT_EQ(log.messages().back(), c.message) << c.body;
    }
}

TEST_F(AppVersionCompareTest, WithoutAnInstalledVersionThereIsNothingToCompare)
{
    LoopbackHttpServer server(lookupAnswer("1.0"));
    useService(server.baseUrl());
    install("");
    EXPECT_EQ(compare(), Type::error);
    EXPECT_EQ(log.messages().back(), "Failed to get InstalledAppVersion or StoreAppVersion.");
}

TEST_F(AppVersionCompareTest, NoServerMeansNoData)
{
    // Connections to this port are refused, so the request fails without any answer.
    useService("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::refusingPort()));
    install("1.0");
    EXPECT_EQ(compare(), Type::error);
    EXPECT_EQ(log.messages().back(), "Failed to get response data from app store.");
}

TEST_F(AppVersionCompareTest, AServerThatNeverAnswersEndsInTheRequestTimeOut)
{
    // The silent server takes the connection and never replies, so only the 1.5 s timeout ends the
    // request.
    LoopbackHttpServer server("", LoopbackHttpServer::Behaviour::silent);
    useService(server.baseUrl());
    install("1.0");
    EXPECT_EQ(compare(), Type::error);
    EXPECT_EQ(log.messages().back(), "Failed to get response data from app store.");
    // A single request line shows the lookup is not retried after the timeout.
    EXPECT_EQ(server.requestLines().size(), 1u);
}

TEST_F(AppVersionCompareTest, WithoutAnIdentifierOrAnAddressNothingIsAsked)
{
    install("1.0");
    useService("not an address");
    EXPECT_EQ(compare(), Type::error);
    EXPECT_EQ(log.messages().back(), "Failed to get store URL.");

    // The address is still unusable here, yet the identifier's message is the one logged, so the
    // identifier is checked first.
    foundation::setApplicationIdentifier("");
    EXPECT_EQ(compare(), Type::error);
    EXPECT_EQ(log.messages().back(), "Failed to get bundleIdentifier.");
}

} // namespace
