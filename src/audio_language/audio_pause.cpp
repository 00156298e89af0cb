/*
 * Reloads the shared sound switch from the store and applies the mute rule to its object's audio
 * sources.
 */
#include "audio_language/audio_pause.h"

#include "audio_language/game_manager1.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout {

void AudioPause::follow_switches() {
    // Set before the loop, whose rule reads it.
    GameManager1::isSoundMute = world().prefs().get_string(keys::kSound) == keys::kMuted;
    for (AudioSource* source : object().get_components<AudioSource>()) GameManager1::apply_mute_rule(*source);
}

}  // namespace holdout
