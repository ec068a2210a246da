// Still holds on the operating screen, as a user makes them: the finger pressed on the slider's
// knob, dragged onto the marked area and kept there, one hold after another, each lifted at its end.
// For every hold it says whether the hold lasted as long as the finger or ended by itself, and
// how it ended: the program's hold guard ending it, or the unit reading the point back at the
// origin. Run by scripts/hold-still, which sets the scale and the machine's load; it is no test.
//
//   TOLVANE_HOLDS          how many holds (default 1)
//   TOLVANE_HOLD_SECONDS   how long each hold lasts (default 60)
//
// A value of either that is no whole number within its bounds ends the run, saying which it takes.

#include "StandaloneRoad.h"

#include "foundation/EnvironmentSetting.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

namespace standalone {
namespace {

int setting(const char* name, int whenUnset, int most)
{
    return foundation::EnvironmentSetting<int>::wholeNumber(name, whenUnset, 1, most).value();
}

class StillHold : public StandaloneRoad {
protected:
    // How the hold that the unit has just read ended: nothing for one that lasted `seconds`. `guard`
    // watches the program from before the press.
    std::optional<QString> holdStill(LineWatch& guard, int seconds)
    {
        constexpr int kPollMs = 50;
        QElapsedTimer held;
        held.start();
        while (held.elapsed() < seconds * 1000) {
            if (const auto line = guard.next())
                return QString("after %1 s; the program said: %2").arg(held.elapsed() / 1000.0, 0, 'f', 1).arg(*line);
            if (const auto line = unit_->waitForLine(releasedFrame, 0))
                return QString("after %1 s; the unit read: %2").arg(held.elapsed() / 1000.0, 0, 'f', 1).arg(*line);
            if (!program_->running())
                return QString("after %1 s: the program ended").arg(held.elapsed() / 1000.0, 0, 'f', 1);
            QThread::msleep(kPollMs);
        }
        return std::nullopt;
    }
};

TEST_F(StillHold, OneAfterAnother)
{
    const int holds = setting("TOLVANE_HOLDS", 1, 1000);
    const int seconds = setting("TOLVANE_HOLD_SECONDS", 60, 3500);
    // The car keeps moving for every hold and more.
    const QString driveSeconds = QString::number(holds * seconds + 60);
    ASSERT_NO_FATAL_FAILURE(start({"--scenario", "park-in", "--drive", driveSeconds}, Start::registered));
    ASSERT_NO_FATAL_FAILURE(walkFromTheTermsToThePlan());
    ASSERT_NO_FATAL_FAILURE(driveFromThePlan("park-in"));
    ASSERT_NO_FATAL_FAILURE(letGo());
    int ended = 0;
    for (int hold = 1; hold <= holds; ++hold) {
        ASSERT_NO_FATAL_FAILURE(waitForTheSliderAtRest());
        LineWatch guard(*program_, holdGuardEnded);
        guard.skipWritten();
        holdSlider();
        ASSERT_TRUE(unit_->waitForLine(heldFrame)) << "the car was never held\n" << unit_->allOutput().toStdString();
        const std::optional<QString> end = holdStill(guard, seconds);
        ended += end.has_value();
        std::printf("hold %d of %d: %s\n", hold, holds,
                    end ? qPrintable("ended by itself " + *end) : qPrintable(QString("lasted the whole %1 s").arg(seconds)));
        std::fflush(stdout);
        ASSERT_NO_FATAL_FAILURE(letGo());
    }
    std::printf("%d of %d holds of %d s ended by themselves\n", ended, holds, seconds);
}

} // namespace
} // namespace standalone
