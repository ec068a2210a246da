#include "DetectorRig.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using tolvane::BtMekDspId;
using tolvane::InternalCause;
using testing_support::request;

// Before the phone's start the car's stop ends the run, while its halt waits for the start as its
// plan does; from the start both count.
TEST(VehicleCauseDetectorTest, StartedForStopsTakesTheCarsStopButNotItsHaltUntilTheStart)
{
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "after the start" : "before the start");
        testing_support::DetectorRig rig;
        rig.mekdsp->startDetectForStops();
        if (started)
            rig.mekdsp->startDetect();

        rig.mekdsp->detect(request(BtMekDspId::halt_opendoor));
        EXPECT_EQ(rig.causes->topCause(), started ? std::optional(InternalCause::openDoor) : std::nullopt);
        rig.mekdsp->detect(request(BtMekDspId::stop_vehicle_failout));
        EXPECT_EQ(rig.causes->topCause(), InternalCause::vehicleFailOut);
    }
}

} // namespace
