/*
 * Keeps one player per sound key together with a priority table and the sound started last. admit
 * finds or makes the player and applies the priority rule, start plays an admitted sound and makes
 * it the last one, and the pause calls silence groups of players. Each call runs on the main loop.
 */
#include "audio/PrioritySoundPlayers.h"

#include "audio/AudioSystem.h"
#include "foundation/DataAsset.h"

namespace audio {

std::string PrioritySoundPlayers::soundKey(const std::string& name, int64_t numberOfLoops)
{
    // The name and loop count are simply joined, so "chime" played 2 times gets the key "chime2".
    return name + std::to_string(numberOfLoops);
}

std::shared_ptr<IAudioPlayer> PrioritySoundPlayers::playerFor(const std::string& key, const std::string& name,
                                                              const std::string& type)
{
    // A cached player is returned without touching the audio session again.
    if (const auto found = audioPlayer_.find(key); found != audioPlayer_.end())
        return found->second;
    const auto asset = foundation::dataAsset(name);
    if (!asset)
        return nullptr;
    const auto system = audioSystem();
    auto& session = system->sharedSession();
    // If any session step fails, nothing is cached, so the next call goes through the whole setup
    // again.
    if (!session.setCategoryPlayAndRecord() || !session.overrideOutputToSpeaker() || !session.activate())
        return nullptr;
    auto player = system->makePlayer(*asset, type);
    if (player)
        audioPlayer_.emplace(key, player);
    return player;
}

std::optional<PrioritySoundPlayers::Admitted> PrioritySoundPlayers::admit(const std::string& name,
                                                                           const std::string& type,
                                                                           int64_t numberOfLoops, int64_t priority)
{
    loopChecker_.check(typeid(*this));
    std::string key = soundKey(name, numberOfLoops);
    auto player = playerFor(key, name, type);
    if (!player)
        return std::nullopt;
    // A negative priority skips the rule entirely, and the sound is admitted whenever its player
    // exists.
    if (priority >= 0 && !admitByPriority(key, priority, player))
        return std::nullopt;
    return Admitted{.key = std::move(key), .player = std::move(player)};
}

bool PrioritySoundPlayers::admitByPriority(const std::string& key, int64_t priority,
                                           const std::shared_ptr<IAudioPlayer>& player)
{
    const auto entry = priorityList_.find(key);
    // The first admission with a priority enters the sound and is always accepted; priorities
    // given on later calls are ignored.
    if (entry == priorityList_.end()) {
        priorityList_.emplace(key, soundPriority{.audioName = key, .priority = priority, .player = player});
        return true;
    }
    // For example, with the entry's priority at 5 and the last sound's at 2 and still playing, the
    // last sound is paused and this one is refused; if the last sound is at 5 or above, or not
    // playing, this one is admitted.
    if (currentSound_ && currentSound_->priority < entry->second.priority && currentSound_->player
        && currentSound_->player->isPlaying()) {
        currentSound_->player->pause();
        return false;
    }
    return true;
}

void PrioritySoundPlayers::start(const Admitted& sound, float volume, int64_t numberOfLoops)
{
    loopChecker_.check(typeid(*this));
    const auto& [key, player] = sound;
    // Starting the same key again does not pause its own player.
    if (currentSound_ && currentSound_->audioName != key) {
        if (currentSound_->player)
            currentSound_->player->pause();
        currentSound_.reset();
    }
    player->setVolume(volume);
    player->setNumberOfLoops(numberOfLoops);
    player->prepareToPlay();
    player->play();
    // Only sounds that were entered with a priority become the last sound; any other sound leaves
    // none.
    if (const auto entry = priorityList_.find(key); entry != priorityList_.end())
        currentSound_ = entry->second;
    else
        currentSound_.reset();
}

void PrioritySoundPlayers::stop(const Admitted& sound)
{
    loopChecker_.check(typeid(*this));
    sound.player->pause();
    currentSound_.reset();
}

void PrioritySoundPlayers::pauseAllExcept(const std::string& key)
{
    loopChecker_.check(typeid(*this));
    for (const auto& [entryKey, entry] : priorityList_) {
        // Only sounds in the priority table are paused; players admitted without a priority keep
        // playing.
        if (entryKey != key && entry.player)
            entry.player->pause();
    }
}

void PrioritySoundPlayers::pauseAll()
{
    loopChecker_.check(typeid(*this));
    // Unlike pauseAllExcept, this covers every cached player, including those without a priority.
    for (const auto& [key, player] : audioPlayer_)
        player->pause();
}

} // namespace audio
