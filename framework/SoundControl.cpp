/*
 * Plays sounds through a set of priority players and keeps them silent while muted. A combined
 * subscription to the four mute conditions pauses every player whenever they combine to mute, and
 * each play request checks the same conditions first. Unmuting resumes nothing, so a sound plays
 * again only on its next request.
 */
#include "SoundControl.h"

#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"

#include <tuple>

namespace tolvane {
namespace {

using MuteConditions = std::tuple<bool, bool, bool, bool>;

bool mutes(const MuteConditions& conditions)
{
    // Any one condition mutes: with sound enabled, in the foreground and no outside screen shown,
    // a popup alone still gives true.
    const auto& [soundEnabled, background, outsideScreen, popup] = conditions;
    return !soundEnabled || background || outsideScreen || popup;
}

} // namespace

SoundControl::SoundControl(std::shared_ptr<ISoundData> soundData, std::shared_ptr<IInternalSdkStateData> sdkStateData,
                           std::shared_ptr<IInternalDisplayData> displayData)
    : soundData(std::move(soundData)), sdkStateData(std::move(sdkStateData)), displayData(std::move(displayData))
{
    // combineLatest emits whenever one of the four values changes, once each has given one, so a
    // mute that starts later still pauses the players.
    cancellables.insert(rx::combineLatest(this->soundData->soundEnable().publisher(),
                                          this->sdkStateData->isBackground().publisher(),
                                          this->displayData->isDisplayOutsideSdkControl().publisher(),
                                          this->displayData->isDisplayPopup().publisher())
                            .map(mutes)
                            .sink([this](bool mute) {
                                if (mute)
                                    stopAudio();
                            }));
}

bool SoundControl::isMuted() const
{
    return mutes({soundData->soundEnable().value(), sdkStateData->isBackground().value(),
                  displayData->isDisplayOutsideSdkControl().value(), displayData->isDisplayPopup().value()});
}

void SoundControl::wavPlay(const std::string& name, int64_t loop, int64_t priority)
{
    loopChecker_.check(typeid(*this));
    if (!isMuted())
        playSound(name, "wav", loop, priority);
}

void SoundControl::exclusiveAudio(const std::string& name, int64_t loop)
{
    // Pauses every player except the one keyed by this name and loop count; this checks neither
    // the main loop nor the mute state.
    players.pauseAllExcept(audio::PrioritySoundPlayers::soundKey(name, loop));
}

void SoundControl::stopAudio()
{
    players.pauseAll();
}

void SoundControl::playSound(const std::string& name, const std::string& type, int64_t numberOfLoops, int64_t priority)
{
    // A lower-ranked sound that is playing is silenced first; the next call plays this one.
    if (const auto sound = players.admit(name, type, numberOfLoops, priority))
        players.start(*sound, soundData->soundVolume(), numberOfLoops);
}

} // namespace tolvane
