/*
 * Turns named messages into one-shot sounds on the object's audio source. The message table maps
 * each name to a small method in the header, and all of them end in play, directly or through
 * play_one_of. The mute check therefore sits in one place, and a new sound needs a clip, a method
 * and a table row.
 */
#include "audio_language/play_fx.h"

#include "audio_language/game_manager1.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"

namespace holdout {

void play_fx::play(const AudioClip& clip, float volume) {
    // Checked when a sound is requested, so a muted request is dropped and not played later.
    if (GameManager1::sound_muted()) return;
    if (auto* source = object().get_component<AudioSource>()) source->play_one_shot(clip, volume);
}

void play_fx::play_one_of(const std::vector<AudioClip>& clips) {
    if (clips.empty()) return;
    // The result indexes clips directly, so the upper bound has to be exclusive: with one clip,
    // only index 0 is valid.
    int index = world().random().range(0, static_cast<int>(clips.size()));
    play(clips[static_cast<size_t>(index)], 1.f);
}

bool play_fx::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table =
        MessageTable<play_fx>()
            .on("Click", &play_fx::Click)
            .on("play_click_sound", &play_fx::play_click_sound)
            .on("LockButton", &play_fx::LockButton)
            .on("play_back_sound", &play_fx::play_back_sound)
            .on("play_buy_sound", &play_fx::play_buy_sound)
            .on("play_upgrade_sound", &play_fx::play_upgrade_sound)
            .on("play_equip_sound", &play_fx::play_equip_sound)
            .on("play_medic_sound", &play_fx::play_medic_sound)
            .on("play_btn_pressed", &play_fx::play_btn_pressed)
            .on("play_request_air_strike", &play_fx::play_request_air_strike)
            .on("play_open_fire_sound", &play_fx::play_open_fire_sound)
            .on("play_mission_accomplish_sound", &play_fx::play_mission_accomplish_sound)
            .on("play_under_heavy_fire", &play_fx::play_under_heavy_fire)
            .on("play_player_killed_sound", &play_fx::play_player_killed_sound);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
