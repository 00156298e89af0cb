#pragma once
// The mission's radio callouts and short jingles, all on one audio source. Each callout is an
// operation that scene events reach by name. A queued line waits for the line before it, so that
// two lines do not talk over each other; a direct one starts at once. While the sound is switched
// off nothing plays, but every radio line, and every sound with a caption, still shows its caption.
//
// A clip whose name is a radio line's id (audio_language/radio_lines.h) is spoken in the stored
// language, from audio/voice/<language>/; any other clip plays as named.

#include <optional>
#include <vector>

#include "level/callout_captions.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"

namespace holdout {

class interactive_sound_player final : public Component {
  public:
    Ref<AudioSource> audio_player;                    // taken from its own object at the first run
    std::vector<std::optional<AudioClip>> mans_left;  // entry n: n enemies left
    std::vector<AudioClip> dont_waste_bullet;
    std::vector<AudioClip> golden_bullet;
    std::optional<AudioClip> head_shot;
    std::vector<AudioClip> kill_them_all;
    std::optional<AudioClip> looser;
    std::vector<AudioClip> mission_accom;
    std::optional<AudioClip> open_fire;
    std::optional<AudioClip> random_military_sound;
    std::optional<AudioClip> request_air_support;
    std::optional<AudioClip> shoot_for_head;
    std::optional<AudioClip> try_again;
    std::optional<AudioClip> try_some_time;
    std::optional<AudioClip> under_heavy_fire;
    std::optional<AudioClip> you_are_notgood;
    std::optional<AudioClip> you_not_forjob;
    std::vector<AudioClip> you_are_spotted;
    std::vector<AudioClip> generic_mission_fail;
    std::optional<AudioClip> spotted_sound;
    std::vector<AudioClip> wave_sounds;
    std::optional<AudioClip> fire_sound;
    float generic_vol = 1.f;  // volume scale of queued lines and of the enemies-left line
    bool is_queued = false;
    std::optional<AudioClip> queued_clip;
    std::optional<AudioClip> current_clip;  // the last line started through the queue
    std::optional<AudioClip> barrel_blast;
    std::optional<AudioClip> fail_music;
    std::optional<AudioClip> success_music;
    std::vector<AudioClip> enemy_die_sound;
    std::optional<AudioClip> heli_destroy_sound;
    CalloutCaptionsRef captions;  // the HUD's caption line, set by the scene

    void awake() override;
    void start() override;
    // Deactivation stops the routine that would play the waiting line: forget that line, or the
    // queue would stay taken and every later line would play over the one sounding.
    void on_disable() override;

    void play_enemy_die_sound();
    void play_mans_left(int no);
    void play_fail();
    void play_success();
    void play_looser();
    void play_mission_accomplished();
    void play_open_fire();
    void play_random_military_sound();
    void play_request_air_support();
    void play_under_heavyfire();
    void play_spotted_sound();
    void play_generic_mission_fail();
    void play_wave_sound();
    void generic_player(AudioClip sound_name);
    void play_youare_notforjob();
    void play_you_spotted();
    void play_youare_notgood();
    void play_dont_waste_bulet();
    void play_golden_shot();
    void play_head_shot();
    void play_kill_em_all();
    void play_kill_them_all();
    void play_shoot_for_head();
    void play_try_again();
    void try_some_othertime();
    void barrel_shot_sound();
    void play_fire_sound();
    void heli_destroy_sound_func();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    static bool sound_off();
    void direct(const std::optional<AudioClip>& clip, float volume_scale);
    void direct_one_of(const std::vector<AudioClip>& clips, float volume_scale);
    void queued(const std::optional<AudioClip>& clip);
    Routine play_when_current_ends(float wait);
    // Plays at once on the source, whatever the switch says, and shows the caption.
    void sound(const AudioClip& clip, float volume_scale);
    void caption(const AudioClip& clip);
    AudioClip as_heard(const AudioClip& clip) const;
    float length_of(const AudioClip& clip) const;
};

}  // namespace holdout
