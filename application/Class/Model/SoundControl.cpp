/*
 * Plays, stops and pauses the application's short sounds through one process-wide controller, and
 * checks on each call that it runs on the main loop. The priority sound players decide which sound
 * may play, and they hold the players.
 */
#include "Class/Model/SoundControl.h"

#include "Class/Model/UserDefaultsValues.h"
#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"

namespace tolvane::app {

SoundControl& SoundControl::shared()
{
    static SoundControl control;
    return control;
}

void SoundControl::playSound(const std::string& name, const std::string& type, int64_t numberOfLoops, bool onSound,
                             int64_t priority)
{
    loopChecker_.check(typeid(*this));
    const auto sound = players.admit(name, type, numberOfLoops, priority);
    // When admit() yields nothing, the call returns without starting or stopping anything.
    if (!sound)
        return;
    if (!onSound) {
        players.stop(*sound);
        return;
    }
    players.start(*sound, UserDefaultsValues::soundVolume(), numberOfLoops);
}

void SoundControl::pauseSound(const std::string& name, int64_t numberOfLoops)
{
    loopChecker_.check(typeid(*this));
    players.pauseAllExcept(audio::PrioritySoundPlayers::soundKey(name, numberOfLoops));
}

} // namespace tolvane::app
