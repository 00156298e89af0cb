#include "audio_language/game_manager1.h"

#include "audio_language/audio_pause.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout {

namespace {

// The first-run value of both volumes: the boot scene stores it, but may run after this reads.
constexpr float kDefaultVolume = 0.5f;

}  // namespace

void GameManager1::awake() {
    PrefsStore& prefs = world().prefs();
    isMusicMute = prefs.get_string(keys::kMusic, keys::kNotMuted) == keys::kMuted;
    isSoundMute = prefs.get_string(keys::kSound, keys::kNotMuted) == keys::kMuted;
    // The settings sliders publish the volumes when shown; until then the stored ones hold, so
    // that a volume of 0 mutes from the first frame and a switch never waits for a slider.
    music_volume = prefs.get_float(keys::kMusicValue, kDefaultVolume);
    sound_volume = prefs.get_float(keys::kSoundValue, kDefaultVolume);
}

bool GameManager1::is_music_source(const AudioSource& source) {
    for (const AudioPause* pause : source.object().get_components<AudioPause>())
        if (pause->isMusic) return true;
    return false;
}

void GameManager1::apply_mute_rule(AudioSource& source) {
    bool mute = muted(is_music_source(source));
    if (source.mute == mute) return;
    source.mute = mute;
    source.refresh_volume();
}

void GameManager1::late_update() {
    // Inactive objects too: a source switched on during the next frame starts with the right flag.
    const RuleInputs now{music_muted(), sound_muted(), AudioSource::made()};
    if (applied_ == now) return;
    for (AudioSource* source : world().find_components<AudioSource>(true)) apply_mute_rule(*source);
    applied_ = now;
}

}  // namespace holdout
