/*
 * Turns named messages into sounds and captions. A play method either starts its clip at once,
 * through `direct` or `direct_one_of`, or hands it to `queued`, where `generic_player` can hold
 * one line back behind the current one. With the sound on, both paths end in `sound`, which plays
 * the clip and shows its caption; with it off they go straight to `caption`. The queue lives in
 * `current_clip`, `queued_clip` and `is_queued`, which direct sounds do not change. A missing
 * audio source silences the clips but leaves the captions working.
 */
#include "level/interactive_sound_player.h"

#include <spdlog/spdlog.h>

#include "audio_language/game_manager1.h"
#include "audio_language/radio_lines.h"
#include "audio_language/sound_captions.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"

namespace holdout {

void interactive_sound_player::awake() {
    object().set_tag(std::string(tags::kInteractiveSound));
}

void interactive_sound_player::start() {
    audio_player = Ref<AudioSource>(object().get_component<AudioSource>());
}

// Read again at each request, so a change of the switch counts from the next sound asked for.
bool interactive_sound_player::sound_off() {
    return GameManager1::isSoundMute;
}

// Swaps a radio line for its voice clip in the stored language. The language is read on each call,
// so a new choice applies to the next line. The given length is carried over unchanged.
AudioClip interactive_sound_player::as_heard(const AudioClip& clip) const {
    if (!find_radio_line(clip.name)) return clip;
    return {voice_clip_name(clip.name, world().prefs().get_int(keys::kLanguageSelected)), clip.length};
}

// A clip with no length of its own (0 or less) is measured under the name that will be heard,
// since the spoken versions may differ in length.
float interactive_sound_player::length_of(const AudioClip& clip) const {
    if (clip.length > 0.f) return clip.length;
    return world().audio().clip_length(as_heard(clip).name);
}

void interactive_sound_player::caption(const AudioClip& clip) {
    // A sound known to neither table leaves the caption line alone, so a plain effect does not
    // replace the text on show.
    if (!find_radio_line(clip.name) && !find_sound_caption(clip.name)) return;
    if (CalloutCaptions* c = captions.get()) c->show_caption(clip.name, length_of(clip));
}

void interactive_sound_player::sound(const AudioClip& clip, float volume_scale) {
    if (AudioSource* source = audio_player.get()) source->play_one_shot(as_heard(clip), volume_scale);
    // Passes the clip as it was given, not the voiced one: the caption tables are searched by the
    // original name.
    caption(clip);
}

void interactive_sound_player::direct(const std::optional<AudioClip>& clip, float volume_scale) {
    if (!clip) return;
    if (sound_off())
        caption(*clip);
    else
        sound(*clip, volume_scale);
}

void interactive_sound_player::direct_one_of(const std::vector<AudioClip>& clips, float volume_scale) {
    if (clips.empty()) return;
    // Silent, the random draw is skipped too: the caption reads the list's first line.
    if (sound_off()) {
        caption(clips.front());
        return;
    }
    // Relies on the integer range leaving out its upper bound: three clips give index 0, 1 or 2.
    // An empty list has returned above, as it has no index to draw.
    int index = world().random().range(0, static_cast<int>(clips.size()));
    sound(clips[static_cast<size_t>(index)], volume_scale);
}

void interactive_sound_player::queued(const std::optional<AudioClip>& clip) {
    if (clip) generic_player(*clip);
}

// Starts a line, or holds it back when a line was started here before, the source is still
// sounding and no other line is waiting. With the sound off the caption shows at once and the
// queue is left as it was.
void interactive_sound_player::generic_player(AudioClip sound_name) {
    if (sound_off()) {
        caption(sound_name);
        return;
    }
    AudioSource* source = audio_player.get();
    // `is_sounding` speaks for the whole source, so a direct sound can also make a line wait. With
    // a 4 s current line and a request 1 s into it, the new line starts 5 s after the first began.
    if (current_clip && source && source->is_sounding() && !is_queued) {
        is_queued = true;
        queued_clip = sound_name;
        // The full length of the line before, counted from this request.
        start_routine(play_when_current_ends(length_of(*current_clip)));
        return;
    }
    current_clip = sound_name;
    sound(sound_name, generic_vol);
}

void interactive_sound_player::on_disable() {
    is_queued = false;
    queued_clip.reset();
}

Routine interactive_sound_player::play_when_current_ends(float wait) {
    co_await wait_seconds(wait);
    // Freed before the line plays, so that the next request can wait behind it. The line also
    // becomes `current_clip`, whose length sets that next wait.
    is_queued = false;
    current_clip = queued_clip;
    if (current_clip) sound(*current_clip, generic_vol);
}

void interactive_sound_player::play_enemy_die_sound() {
    direct_one_of(enemy_die_sound, 5.f);
}

void interactive_sound_player::play_mans_left(int no) {
    // The range is checked on the signed number, before the cast that would turn a negative one
    // into a huge index. With six entries, 0 to 5 are accepted. An unset entry is treated like a
    // number outside the list: no sound and no caption.
    const bool listed = no >= 0 && no < static_cast<int>(mans_left.size());
    if (!listed || !mans_left[static_cast<size_t>(no)]) {
        if (!sound_off()) spdlog::debug("check mans left array! there is a problem");
        return;
    }
    direct(mans_left[static_cast<size_t>(no)], generic_vol);
}

void interactive_sound_player::play_fail() {
    direct(fail_music, 1.f);
}

void interactive_sound_player::play_success() {
    direct(success_music, 1.f);
}

void interactive_sound_player::play_looser() {
    direct(looser, 1.f);
}

void interactive_sound_player::play_mission_accomplished() {
    direct_one_of(mission_accom, 5.f);
}

void interactive_sound_player::play_open_fire() {
    queued(open_fire);
}

void interactive_sound_player::play_random_military_sound() {
    direct(random_military_sound, 1.f);
}

void interactive_sound_player::play_request_air_support() {
    direct(request_air_support, 1.f);
}

void interactive_sound_player::play_under_heavyfire() {
    queued(you_not_forjob);
    direct(under_heavy_fire, 1.f);
}

void interactive_sound_player::play_spotted_sound() {
    queued(spotted_sound);
    direct(spotted_sound, 1.f);
}

void interactive_sound_player::play_generic_mission_fail() {
    direct_one_of(generic_mission_fail, 2.f);
}

void interactive_sound_player::play_wave_sound() {
    direct_one_of(wave_sounds, 2.f);
}

void interactive_sound_player::play_youare_notforjob() {
    queued(you_not_forjob);
}

void interactive_sound_player::play_you_spotted() {
    direct_one_of(you_are_spotted, 2.f);
}

void interactive_sound_player::play_youare_notgood() {
    queued(you_are_notgood);
}

void interactive_sound_player::play_dont_waste_bulet() {
    direct_one_of(dont_waste_bullet, 2.f);
}

void interactive_sound_player::play_golden_shot() {
    // Gives way to whatever the source is playing: the clip and its caption are both dropped, not
    // queued.
    if (AudioSource* source = audio_player.get(); source && source->is_sounding()) return;
    direct_one_of(golden_bullet, 2.f);
}

void interactive_sound_player::play_head_shot() {
    direct(head_shot, 1.f);
}

// Draws from the same list as `play_kill_them_all`. Both names are in the message table, so both
// must stay reachable.
void interactive_sound_player::play_kill_em_all() {
    direct_one_of(kill_them_all, 2.f);
}

void interactive_sound_player::play_kill_them_all() {
    direct_one_of(kill_them_all, 2.f);
}

void interactive_sound_player::play_shoot_for_head() {
    queued(shoot_for_head);
}

void interactive_sound_player::play_try_again() {
    queued(try_again);
}

void interactive_sound_player::try_some_othertime() {
    queued(try_some_time);
}

void interactive_sound_player::barrel_shot_sound() {
    direct(barrel_blast, 1.f);
}

// Sounds on about one call in three, when the draw from 0, 1 and 2 gives 0, at a random volume
// between 0.01 and 0.5. With the sound off it returns before any draw and shows no caption, unlike
// the methods built on `direct`.
void interactive_sound_player::play_fire_sound() {
    if (sound_off()) return;
    float volume = world().random().range(0.01f, 0.5f);
    if (world().random().range(0, 3) != 0 || !fire_sound) return;
    sound(*fire_sound, volume);
}

void interactive_sound_player::heli_destroy_sound_func() {
    direct(heli_destroy_sound, 3.f);
}

bool interactive_sound_player::receive_message(std::string_view name, const MessageArg& arg) {
    using P = interactive_sound_player;
    // Built once, at the first message, and shared by all instances. The strings are what senders
    // use, so renaming a method must not change its string. `generic_player` has no entry:
    // messages reach the queue only through the named lines.
    static const auto table = MessageTable<P>()
                                  .on("play_enemy_die_sound", &P::play_enemy_die_sound)
                                  .on("play_mans_left", &P::play_mans_left)
                                  .on("play_fail", &P::play_fail)
                                  .on("play_success", &P::play_success)
                                  .on("play_looser", &P::play_looser)
                                  .on("play_mission_accomplished", &P::play_mission_accomplished)
                                  .on("play_open_fire", &P::play_open_fire)
                                  .on("play_random_military_sound", &P::play_random_military_sound)
                                  .on("play_request_air_support", &P::play_request_air_support)
                                  .on("play_under_heavyfire", &P::play_under_heavyfire)
                                  .on("play_spotted_sound", &P::play_spotted_sound)
                                  .on("play_generic_mission_fail", &P::play_generic_mission_fail)
                                  .on("play_wave_sound", &P::play_wave_sound)
                                  .on("play_youare_notforjob", &P::play_youare_notforjob)
                                  .on("play_you_spotted", &P::play_you_spotted)
                                  .on("play_youare_notgood", &P::play_youare_notgood)
                                  .on("play_dont_waste_bulet", &P::play_dont_waste_bulet)
                                  .on("play_golden_shot", &P::play_golden_shot)
                                  .on("play_head_shot", &P::play_head_shot)
                                  .on("play_kill_em_all", &P::play_kill_em_all)
                                  .on("play_kill_them_all", &P::play_kill_them_all)
                                  .on("play_shoot_for_head", &P::play_shoot_for_head)
                                  .on("play_try_again", &P::play_try_again)
                                  .on("try_some_othertime", &P::try_some_othertime)
                                  .on("barrel_shot_sound", &P::barrel_shot_sound)
                                  .on("play_fire_sound", &P::play_fire_sound)
                                  .on("heli_destroy_sound_func", &P::heli_destroy_sound_func);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
