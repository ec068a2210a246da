/*
 * Checks the views derived from decoded vehicle records: how a distance code maps to an obstacle
 * distance, which field feeds each position's distance, and which moving-object flags are listed.
 * Records are built field by field and the maps and lists they return are compared whole. Default
 * records show the empty case: every position clear, no moving objects and no verification
 * request.
 */
#include "Internal/Model/DetectDistance.h"
#include "Internal/Model/MekAbnormal.h"
#include "Internal/Model/MekDetect.h"
#include "Internal/Model/MekInfo.h"
#include "Internal/Model/MekVerification.h"

#include <gtest/gtest.h>

namespace {

using namespace tolvane;
using P = ObstaclePosition;
using Dist = ObstacleDistance;

TEST(DecodedRecordsTest, DistanceCodesReadAsObstacleDistances)
{
    // Only codes 2 to 6 carry a distance, rising from MOST_SHORT to MOST_LONG; 0, 1, 7, 8,
    // negative and large codes all read as NONE.
    const std::vector<std::pair<int64_t, ObstacleDistance>> table = {
        {0, Dist::NONE},  {1, Dist::NONE},   {2, Dist::MOST_SHORT}, {3, Dist::SHORT}, {4, Dist::MIDDLE},
        {5, Dist::LONG},  {6, Dist::MOST_LONG}, {7, Dist::NONE},    {8, Dist::NONE},  {-1, Dist::NONE},
        {0x102, Dist::NONE},
    };
    for (const auto& [code, distance] : table)
        EXPECT_EQ(obstacleDetectionPositionDistance(code), distance) << code;
}

TEST(DecodedRecordsTest, DefaultRecordsReportEveryPositionAsClear)
{
    // A default record still lists all eight front and rear positions, each NONE, rather than
    // returning an empty map.
    const auto front = MekDetect().obstacleDistance();
    EXPECT_EQ(front, (std::map<P, Dist>{{P::FRONT_LEFT, Dist::NONE}, {P::FRONT_RIGHT, Dist::NONE}, {P::REAR_LEFT, Dist::NONE},
                                     {P::REAR_RIGHT, Dist::NONE}, {P::FRONT_LEFT_CENTER, Dist::NONE},
                                     {P::FRONT_RIGHT_CENTER, Dist::NONE}, {P::REAR_LEFT_CENTER, Dist::NONE},
                                     {P::REAR_RIGHT_CENTER, Dist::NONE}}));
    const MekInfo info;
    // The four side positions come from MekInfo, not MekDetect, and also default to NONE.
    EXPECT_EQ(info.obstacleDistance(), (std::map<P, Dist>{{P::FRONT_LEFT_SIDE, Dist::NONE}, {P::FRONT_RIGHT_SIDE, Dist::NONE},
                                                       {P::REAR_LEFT_SIDE, Dist::NONE}, {P::REAR_RIGHT_SIDE, Dist::NONE}}));
    EXPECT_TRUE(info.movesPosition().empty());
    EXPECT_EQ(MekVerification().IDTDSPID, BtIdtDspId::none);
    EXPECT_EQ(MekVerification().IDTBTRQ, std::nullopt);
    EXPECT_EQ(MekAbnormal().DCUIDTER, 0);
    EXPECT_EQ(MekAbnormal().DCUCSRER, 0);
}

TEST(DecodedRecordsTest, EachSensorFieldFeedsItsOwnPosition)
{
    // Distinct codes per field show that no two positions read the same field; warnings are ignored.
    const MekDetect detect{.FR_POS = 3, .FL_POS = 2, .FR_WRN = 3, .FRC_POS = 5, .FLC_POS = 6, .FL_WRN = 3,
                           .RR_POS = 7, .RL_POS = 4, .FRC_WRN = 3, .RRC_POS = 1, .RLC_POS = 2, .FLC_WRN = 3,
                           .RR_WRN = 3, .RL_WRN = 3, .RRC_WRN = 3, .RLC_WRN = 3};
    // Worked through: FL_POS 2 gives FRONT_LEFT MOST_SHORT and FR_POS 3 gives FRONT_RIGHT SHORT,
    // while RR_POS 7 and RRC_POS 1 fall outside 2 to 6 and give NONE.
    EXPECT_EQ(detect.obstacleDistance(),
              (std::map<P, Dist>{{P::FRONT_LEFT, Dist::MOST_SHORT}, {P::FRONT_LEFT_CENTER, Dist::MOST_LONG},
                              {P::FRONT_RIGHT, Dist::SHORT}, {P::FRONT_RIGHT_CENTER, Dist::LONG},
                              {P::REAR_LEFT, Dist::MIDDLE}, {P::REAR_LEFT_CENTER, Dist::MOST_SHORT},
                              {P::REAR_RIGHT, Dist::NONE}, {P::REAR_RIGHT_CENTER, Dist::NONE}}));

    const MekInfo info{.FRS_POS = 2, .FLS_POS = 3, .FRS_WRN = 3, .RRS_POS = 4, .RLS_POS = 5,
                       .FLS_WRN = 3, .RRS_WRN = 3, .RLS_WRN = 3};
    // FRS_POS 2 gives FRONT_RIGHT_SIDE MOST_SHORT and RLS_POS 5 gives REAR_LEFT_SIDE LONG; each
    // side reads its own field.
    EXPECT_EQ(info.obstacleDistance(), (std::map<P, Dist>{{P::FRONT_LEFT_SIDE, Dist::SHORT}, {P::FRONT_RIGHT_SIDE, Dist::MOST_SHORT},
                                                       {P::REAR_LEFT_SIDE, Dist::LONG}, {P::REAR_RIGHT_SIDE, Dist::MIDDLE}}));
}

TEST(DecodedRecordsTest, MovingObjectsAreListedInDetectorOrderWhenOn)
{
    using M = MovesPosition;
    // Only a flag of 1 lists its position: values 2 and 3 list nothing. The list follows a fixed
    // detector order, the same whatever order the fields are written in.
    EXPECT_EQ((MekInfo{.MV_FL = 1, .MV_FC = 1}).movesPosition(), (std::vector<M>{M::FRONT_LEFT, M::FRONT_CENTER}));
    EXPECT_EQ((MekInfo{.MV_RL = 2}).movesPosition(), std::vector<M>{});
    EXPECT_EQ((MekInfo{.MV_FR = 3, .MV_RR = 0}).movesPosition(), std::vector<M>{});
    const MekInfo allOn{.MV_FL = 1, .MV_FR = 1, .MV_RL = 1, .MV_RR = 1, .MV_FLS = 1, .MV_FRS = 1,
                        .MV_RLS = 1, .MV_RRS = 1, .MV_FC = 1, .MV_RC = 1};
    EXPECT_EQ(allOn.movesPosition(),
              (std::vector<M>{M::FRONT_LEFT, M::FRONT_RIGHT, M::REAR_LEFT, M::REAR_RIGHT, M::FRONT_LEFT_SIDE,
                              M::FRONT_RIGHT_SIDE, M::REAR_LEFT_SIDE, M::REAR_RIGHT_SIDE, M::FRONT_CENTER,
                              M::REAR_CENTER}));
}

} // namespace
