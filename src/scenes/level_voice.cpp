/*
 * Puts an audio source and the voice component on one new scene object, then fills the component's
 * clip fields with ids and lengths. Spoken lines go through a helper that leaves the length at
 * zero, while effects and jingles state theirs directly. The level scene passes the returned
 * component on to the HUD as the voice to caption.
 */
#include "scenes/level_voice.h"

#include "level/interactive_sound_player.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/scene_object.h"

namespace holdout {

namespace {

// A radio line by its id: its length is read from the voice file of the stored language.
AudioClip line(const char* id) {
    // Zero means the length is not fixed here, so one id can serve recordings of different
    // lengths.
    return AudioClip{id, 0.f};
}

}  // namespace

interactive_sound_player& build_level_voice(Scene& scene) {
    SceneObject& object = scene.create_object("interactive_sound");
    object.add_component<AudioSource>();
    auto& voice = object.add_component<interactive_sound_player>();
    // The index matches the number in the id: entry 3 is enemies_left_3. Entry 0 is deliberately
    // empty to keep that match, and the last index is 5.
    voice.mans_left = {std::nullopt,           line("enemies_left_1"), line("enemies_left_2"),
                       line("enemies_left_3"), line("enemies_left_4"), line("enemies_left_5")};
    voice.dont_waste_bullet = {line("dont_waste_bullets"), line("watch_your_ammo")};
    voice.golden_bullet = {line("golden_shot"), line("perfect_shot")};
    voice.head_shot = line("head_shot");
    voice.kill_them_all = {line("kill_them_all"), line("clear_the_area")};
    voice.looser = line("you_lost");
    voice.mission_accom = {line("mission_accomplished"), line("area_secure")};
    voice.open_fire = line("open_fire");
    // Built without line(), since its length is set here and does not depend on the language.
    voice.random_military_sound = AudioClip{"radio_chatter", 1.6f};
    voice.request_air_support = line("request_air_support");
    voice.shoot_for_head = line("shoot_for_head");
    voice.try_again = line("try_again");
    voice.try_some_time = line("try_another_time");
    voice.under_heavy_fire = line("under_heavy_fire");
    voice.you_are_notgood = line("not_good_enough");
    voice.you_not_forjob = line("not_for_this_job");
    voice.you_are_spotted = {line("you_are_spotted"), line("eyes_on_you")};
    voice.generic_mission_fail = {line("mission_failed"), line("mission_failed_pull_out")};
    voice.spotted_sound = AudioClip{"alarm", 0.9f};
    voice.wave_sounds = {AudioClip{"wave_horn", 1.2f}};
    voice.fire_sound = AudioClip{"distant_fire", 0.7f};
    voice.barrel_blast = AudioClip{"explosion", 1.4f};
    voice.fail_music = AudioClip{"fail_jingle", 1.4f};
    voice.success_music = AudioClip{"mission_accomplished", 0.9f};
    voice.enemy_die_sound = {AudioClip{"enemy_cry", 0.55f}, AudioClip{"enemy_groan", 0.7f}};
    // Same id and length as barrel_blast, so a new explosion length has to be entered in both.
    voice.heli_destroy_sound = AudioClip{"explosion", 1.4f};
    return voice;
}

}  // namespace holdout
