/*
 * Checks the InternalCause table: how its cases map to public CauseIds, priorities and display
 * screens, and how wire bytes from request and verification messages decode into causes. The first
 * test walks every case in declaration order and groups them by CauseId, allowing only the listed
 * halt/stop groups to share an id. The second test checks the two precedence flags against
 * priority and index bands. The third spot-checks single rows. The last test sweeps all 256 byte
 * values through both message kinds and checks the byte each cause echoes back.
 */
#include "Internal/Model/InternalCause.h"
#include "Internal/Model/MekCsrReq.h"
#include "Internal/Model/MekVerification.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace tolvane;
using C = InternalCause;

TEST(InternalCauseTest, PublicIdsFollowCaseOrderAndOnlyHaltStopTwinsShareOne)
{
    const std::set<std::set<C>> sharedIds = {
        {C::haltReqBtLoss, C::stopReqBtLoss, C::haltVerificationBtLoss, C::stopVerificationBtLoss},
        {C::haltCounterAnomaly, C::stopCounterAnomaly},
        {C::haltChecksumAnomaly, C::stopChecksumAnomaly},
        {C::haltBtOff, C::stopBtOff},
        {C::haltDcucsrerInterrupt, C::stopDcucsrerInterrupt},
        {C::haltDcuidterInterrupt, C::stopDcuidterInterrupt},
    };
    std::map<CauseId, std::set<C>> byId;
    const auto& all = foundation::allCases<C>();
    ASSERT_EQ(all.size(), 60u);
    for (size_t i = 0; i < all.size(); ++i) {
        // With 60 cases, each case's value equals its place in allCases, so the enum runs from 0
        // to 59 without gaps.
        EXPECT_EQ(static_cast<size_t>(all[i]), i);
        if (i > 0) {
            // Public ids never decrease along case order, so twins that share an id must sit next
            // to each other in the enum.
            EXPECT_LE(causeId(all[i - 1]), causeId(all[i])) << i;
        }
        byId[causeId(all[i])].insert(all[i]);
    }
    // Every CauseId is reached by at least one cause.
    EXPECT_EQ(byId.size(), foundation::allCases<CauseId>().size());
    for (const auto& [id, causes] : byId)
        if (causes.size() > 1) {
            EXPECT_TRUE(sharedIds.contains(causes)) << static_cast<int>(id);
        }
    // DEF belongs to def alone and is never shared.
    EXPECT_EQ(byId[CauseId::DEF], std::set<C>{C::def});
    EXPECT_EQ(foundation::allCases<CauseId>().back(), CauseId::DEAD_LOCK);
    EXPECT_EQ(static_cast<int>(CauseId::DEAD_LOCK), 51);
}

TEST(InternalCauseTest, PriorityFlagsFollowThePriorityBands)
{
    for (C cause : foundation::allCases<C>()) {
        const auto index = static_cast<int>(cause);
        SCOPED_TRACE(index);
        EXPECT_GE(priority(cause), 1);
        EXPECT_LE(priority(cause), 16);
        // Park-out precedence follows the index bands 1–4 and 42–58, not priority. Break-timeout
        // precedence holds for priorities 1 through 12: breakTimeout at 9 has it, and wrongWay at
        // 14 does not.
        EXPECT_EQ(isHigherPriorityParkOut(cause), (index >= 1 && index <= 4) || (index >= 42 && index <= 58));
        EXPECT_EQ(isHigherPriorityBreakTimeout(cause), priority(cause) <= 12);
        // Only def has no screen to show.
        EXPECT_EQ(displayId(cause).has_value(), cause != C::def);
    }
}

TEST(InternalCauseTest, SpotChecksOfTheTable)
{
    struct Row {
        C cause;
        int64_t priority;
        CauseId id;
        std::optional<RequiredDisplayId> screen;
    };
    // Twins share an id and a priority but not a screen: haltBtOff shows HALT and stopBtOff shows
    // STOP.
    const std::vector<Row> rows = {
        {C::def, 16, CauseId::DEF, std::nullopt},
        {C::haltBtOff, 1, CauseId::BT_OFF, RequiredDisplayId::HALT},
        {C::stopBtOff, 1, CauseId::BT_OFF, RequiredDisplayId::STOP},
        {C::lowBattery, 11, CauseId::LOW_BATTERY, RequiredDisplayId::STOP},
        {C::breakTimeout, 9, CauseId::BREAK_TIMEOUT, RequiredDisplayId::STOP},
        {C::wrongWay, 14, CauseId::WRONG_WAY, RequiredDisplayId::HALT},
        {C::keysNoDetect, 6, CauseId::KEYS_NO_DETECT, RequiredDisplayId::HALT},
        {C::abnormalButteryStatus, 5, CauseId::ABNORMAL_BUTTERY_STATUS, RequiredDisplayId::STOP},
        {C::deadLock, 10, CauseId::DEAD_LOCK, RequiredDisplayId::STOP},
        {C::canLoss, 16, CauseId::CAN_LOSS, RequiredDisplayId::HALT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.cause));
        EXPECT_EQ(priority(row.cause), row.priority);
        EXPECT_EQ(causeId(row.cause), row.id);
        EXPECT_EQ(displayId(row.cause), row.screen);
    }
}

// Every cause the vehicle names, by the byte it sends: read from the wire it is that cause, and the
// phone echoes the byte back while the cause is the top one. Every other byte names no cause.
TEST(InternalCauseTest, EveryCauseTheVehicleSendsRoundTrips)
{
    const std::map<uint8_t, C> requestCauses = {
        {0x81, C::haltReqBtLoss}, {0x82, C::outArea}, {0x83, C::openDoor}, {0x84, C::actPksb},
        {0x85, C::byDrive}, {0x86, C::smartOpe}, {0x87, C::canLoss}, {0x88, C::lowBattery},
        {0x8B, C::keyInCar}, {0x8C, C::beltOn}, {0x8D, C::plugConnect}, {0x8E, C::obstacle},
        {0x8F, C::doorUnlock}, {0x92, C::routeLost}, {0xC1, C::userSelf}, {0xC2, C::userDrive},
        {0xC3, C::timeoutControl}, {0xC4, C::losePath}, {0xC5, C::vehicleFailOut}, {0xC6, C::usageProhibited},
        {0xC7, C::cameraDart}, {0xCA, C::verifyFailOut}, {0xCB, C::noSpace}, {0xCC, C::apswPush},
        {0xCD, C::pvmCancel}, {0xCE, C::sonarDart}, {0xCF, C::steepSlope}, {0xD0, C::temperatureLow},
        {0xD1, C::overSpeed}, {0xD2, C::failFlag}, {0xD3, C::failMirror}, {0xD4, C::smartCancel},
        {0xD5, C::brekeComplete}, {0xD6, C::breakTimeout}, {0xE0, C::cannotStartVehicleFailOut},
        {0xE1, C::cannotStartUsageProhibited}, {0xE2, C::wrongWay}, {0xE4, C::cannotStartSmartCancel},
        {0xFA, C::stopBtOff}, {0xFB, C::stopCounterAnomaly}, {0xFC, C::stopChecksumAnomaly},
        {0xFD, C::haltChecksumAnomaly},
    };
    const std::map<uint8_t, C> verificationCauses = {
        {1, C::abnormalEnd}, {2, C::sysInspect}, {3, C::sysConfirm}, {4, C::keysNoDetect},
        {5, C::abnormalButteryStatus}, {6, C::abnormalConnectBattery}, {7, C::abnormalKeyInCar},
    };
    // The counter is an int because a uint8_t could never pass 0xFF, so the loop would never end.
    for (int byte = 0; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        // The byte is cast into the enum even when no enumerator has that value, so bytes outside
        // the list must parse to nullopt.
        const auto inRequest = parseInternalCause(MekCsrReq{.MEKDSPID = static_cast<BtMekDspId>(byte)});
        const auto request = requestCauses.find(static_cast<uint8_t>(byte));
        if (request == requestCauses.end()) {
            EXPECT_EQ(inRequest, std::nullopt);
        } else {
            EXPECT_EQ(inRequest, request->second);
            // A request cause echoes its own wire byte, for example 0xD6 for breakTimeout.
            EXPECT_EQ(static_cast<int>(echoedDisplayId(request->second)), byte);
        }
        const auto inVerification =
            parseInternalCause(MekVerification{.IDTDSPID = static_cast<BtIdtDspId>(byte), .IDTBTRQ = std::nullopt});
        const auto verification = verificationCauses.find(static_cast<uint8_t>(byte));
        if (verification == verificationCauses.end()) {
            EXPECT_EQ(inVerification, std::nullopt);
        } else {
            EXPECT_EQ(inVerification, verification->second);
            // Verification causes echo 0x00 rather than the byte they arrived with.
            EXPECT_EQ(static_cast<int>(echoedDisplayId(verification->second)), 0x00);
        }
    }
}

} // namespace
