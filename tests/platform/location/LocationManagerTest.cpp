/*
 * Drives LocationManager with a ScriptedPositionSource, an Authorization and a delegate that
 * records each callback as one line of text. The scripted delays are let pass by advancing a
 * foundation::VirtualTime and running it until idle. The fixture builds these pieces with a chosen
 * starting status and a prompt answer of denied, and a subclass starts at notDetermined to test
 * the prompt. The tests check how requests are answered and counted, how a refusal becomes a
 * change of authorization, how availability follows the source, and the statuses' raw values and
 * names.
 */
#include "location/Authorization.h"
#include "location/ILocationManagerDelegate.h"
#include "location/LocationManager.h"
#include "location/ScriptedPositionSource.h"

#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using location::AuthorizationStatus;
using location::Location;
using location::LocationError;

// Writes down what the manager told it, one line per call.
class RecordingDelegate final : public location::ILocationManagerDelegate {
public:
    void didUpdateLocations(location::LocationManager&, const std::vector<Location>& locations) override
    {
        // Records only how many fixes came, for example "fixes 2" for two.
        calls.push_back("fixes " + std::to_string(locations.size()));
    }
    void didFailWithError(location::LocationManager&, const LocationError& error) override { calls.push_back("failure " + error.reason); }
    void locationManagerDidChangeAuthorization(location::LocationManager& manager) override
    {
        // Reads the manager's status when the callback runs, so the line shows the status after
        // the change.
        calls.push_back("authorization " + std::string(location::caseName(manager.authorizationStatus())));
    }

    std::vector<std::string> calls;
};

class LocationManagerTest : public ::testing::Test {
protected:
    // status is the starting authorization, and the prompt's answer is fixed at denied.
    explicit LocationManagerTest(AuthorizationStatus status = AuthorizationStatus::authorizedWhenInUse)
        : authorization(std::make_shared<location::Authorization>(status, AuthorizationStatus::denied))
    {
        // This happens in the body because delegate is declared after manager, so it is built only
        // after manager exists.
        manager->setDelegate(delegate);
    }

    foundation::VirtualTime time;
    std::shared_ptr<location::ScriptedPositionSource> source = std::make_shared<location::ScriptedPositionSource>();
    std::shared_ptr<location::Authorization> authorization;
    // Members are built in declaration order, and manager is built from source and authorization.
    // Moving this line above either of them would hand it pointers not yet set.
    std::shared_ptr<location::LocationManager> manager = std::make_shared<location::LocationManager>(source, authorization);
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

using Calls = std::vector<std::string>;

TEST_F(LocationManagerTest, EachRequestIsAnsweredOnceWhenItsScriptSaysAndALateRequestWaitsForever)
{
    // Three scripted answers, due 0.3, 0.1 and 0.2 after their own request. A fourth request has
    // no script.
    source->answerNextRequest(std::vector<Location>{{47.5, 9.0}, {47.6, 9.1}}, 0.3);
    source->answerNextRequest(std::vector<Location>{}, 0.1);
    source->answerNextRequest(LocationError{LocationError::Code::locationUnknown, "no signal"}, 0.2);
    manager->requestLocation();
    // At 0.29 the first answer, which is due at 0.3, has not yet come.
    time.advance(0.29);
    time.runUntilIdle();
    EXPECT_TRUE(delegate->calls.empty());
    time.advance(0.01);
    time.runUntilIdle();
    // These three requests at 0.3 take the second and third scripts, due at 0.4 and 0.5. The last
    // request has no script left.
    manager->requestLocation();
    manager->requestLocation();
    manager->requestLocation();
    time.advance(60);
    time.runUntilIdle();
    // Each answer is delivered once and in due order. The fourth request never answers even after
    // 60 s, yet the source counted all four requests.
    EXPECT_EQ(delegate->calls, (Calls{"fixes 2", "fixes 0", "failure no signal"}));
    EXPECT_EQ(source->requestCount(), 4);
}

TEST_F(LocationManagerTest, ARefusalOfTheServiceIsOneChangeToDeniedAndNoFailure)
{
    // A denied error is turned into a change of status and is not passed to didFailWithError.
    source->answerNextRequest(LocationError{LocationError::Code::denied, "refused"}, 0.1);
    manager->requestLocation();
    time.advance(1);
    time.runUntilIdle();
    EXPECT_EQ(manager->authorizationStatus(), AuthorizationStatus::denied);
    EXPECT_EQ(delegate->calls, Calls{"authorization denied"});
}

TEST_F(LocationManagerTest, ServicesFollowTheSource)
{
    // The enabled flag follows the source's availability at each call.
    EXPECT_TRUE(manager->locationServicesEnabled());
    source->setAvailable(false);
    EXPECT_FALSE(manager->locationServicesEnabled());
}

class UndeterminedLocationManagerTest : public LocationManagerTest {
protected:
    UndeterminedLocationManagerTest() : LocationManagerTest(AuthorizationStatus::notDetermined) {}
};

TEST_F(UndeterminedLocationManagerTest, ThePromptIsAnsweredOnTheNextTurnWithOneChangeAndOnlyOnce)
{
    time.runUntilIdle();
    EXPECT_TRUE(delegate->calls.empty()) << "setting the delegate reports nothing";
    // Two prompt requests before the next turn still yield one change, and the status stays
    // notDetermined until time runs.
    manager->requestWhenInUseAuthorization();
    manager->requestWhenInUseAuthorization();
    EXPECT_EQ(manager->authorizationStatus(), AuthorizationStatus::notDetermined);
    time.runUntilIdle();
    EXPECT_EQ(manager->authorizationStatus(), AuthorizationStatus::denied);
    // Once the status is no longer notDetermined, a further request changes nothing and reports
    // nothing.
    manager->requestWhenInUseAuthorization();
    time.runUntilIdle();
    EXPECT_EQ(delegate->calls, Calls{"authorization denied"});
}

TEST(AuthorizationTest, ThePromptCannotBeAnsweredWithNotDetermined)
{
    // Built with notDetermined as the answer, answerToRequest gives authorizedWhenInUse instead.
    const location::Authorization authorization(AuthorizationStatus::notDetermined, AuthorizationStatus::notDetermined);
    EXPECT_EQ(authorization.answerToRequest(), AuthorizationStatus::authorizedWhenInUse);
}

TEST(AuthorizationTest, StatusesKeepThePlatformsRawValuesAndNames)
{
    const std::pair<AuthorizationStatus, const char*> rows[] = {
        {AuthorizationStatus::notDetermined, "notDetermined"}, {AuthorizationStatus::restricted, "restricted"},
        {AuthorizationStatus::denied, "denied"},               {AuthorizationStatus::authorizedAlways, "authorizedAlways"},
        {AuthorizationStatus::authorizedWhenInUse, "authorizedWhenInUse"}};
    // Raw values 0 to 4 map to the rows in order, for example 2 to denied. Raw value 5 maps to no
    // status.
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(foundation::fromRaw<AuthorizationStatus>(static_cast<int32_t>(i)), rows[i].first);
        EXPECT_EQ(location::caseName(rows[i].first), rows[i].second);
    }
    EXPECT_EQ(foundation::fromRaw<AuthorizationStatus>(5), std::nullopt);
}

} // namespace
