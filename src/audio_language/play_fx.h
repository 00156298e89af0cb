/*
 * Pairs each interface or battle sound with a clip and a playback volume. A message handler passes
 * its clip to play together with a volume for that call, or hands a list to play_one_of, which
 * picks one at random and uses volume 1. The handlers do nothing else, so the mute rule and the
 * missing-source case are left to play.
 */
#pragma once
// Interface sounds on the main camera: clicks and a few game events, each a named message.

#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/component.h"

namespace holdout {

class play_fx final : public Component {
  public:
    AudioClip click{"click", 0.15f};
    AudioClip back_btn{"back", 0.2f};
    AudioClip buy_btn{"buy", 0.4f};
    AudioClip upgrade_btn{"upgrade", 0.5f};
    AudioClip weapon_equip_btn{"equip", 0.4f};
    AudioClip medic_sound{"medic", 0.8f};
    AudioClip request_air_strike{"request_air_strike", 1.5f};
    AudioClip open_fire{"open_fire", 1.0f};
    // A list, so that variants can be added without touching the handler. With its single entry,
    // the random pick always gives the same clip.
    std::vector<AudioClip> mission_accomplish{{"mission_accomplished", 2.0f}};
    AudioClip under_heavy_fire{"under_heavy_fire", 1.5f};
    std::vector<AudioClip> player_killed{{"player_killed", 1.5f}};
    AudioClip play_sound{"play", 0.4f};
    AudioClip Lock{"locked", 0.3f};

    bool receive_message(std::string_view name, const MessageArg& arg) override;

    void Click() { play(click, 1.f); }
    // Plays the same clip at the same volume as Click; both names are in the message table, so
    // both must stay.
    void play_click_sound() { play(click, 1.f); }
    void LockButton() { play(Lock, 1.f); }
    // The second argument belongs to this call and is separate from the number stored in the clip.
    void play_back_sound() { play(back_btn, 0.8f); }
    void play_buy_sound() { play(buy_btn, 0.8f); }
    void play_upgrade_sound() { play(upgrade_btn, 0.8f); }
    void play_equip_sound() { play(weapon_equip_btn, 0.8f); }
    void play_medic_sound() { play(medic_sound, 0.3f); }
    void play_btn_pressed() { play(play_sound, 0.3f); }
    void play_request_air_strike() { play(request_air_strike, 1.f); }
    void play_open_fire_sound() { play(open_fire, 1.f); }
    void play_mission_accomplish_sound() { play_one_of(mission_accomplish); }
    void play_under_heavy_fire() { play(under_heavy_fire, 1.f); }
    void play_player_killed_sound() { play_one_of(player_killed); }

  private:
    void play(const AudioClip& clip, float volume);
    // An empty list plays nothing.
    void play_one_of(const std::vector<AudioClip>& clips);
};

}  // namespace holdout
