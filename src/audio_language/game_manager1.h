#pragma once
// Audio switches and one navigation flag, shared by the whole program run. Kept with the audio,
// below the level, the HUD and the menus, so that the sound players read the switches and the HUD
// and the main menu share the flag without either reaching into the other.
//
// GameManager1 is also the one place where the switches reach the audio sources. Late in each
// frame, after every component has run, it sets the mute flag of every audio source of the
// loaded scenes by one rule:
//   - music (the sources of an object whose AudioPause has isMusic set) is muted while the music
//     switch is off; a music volume of 0 is silent through the volume, not flagged as muted;
//   - every other source is sound (interface sounds, weapons, soldiers, voice callouts, sources
//     made while playing) and is muted while the sound switch is off or the sound volume is 0.
// No other component writes AudioSource::mute, so the order in which components run decides
// nothing. Sound players that start clips themselves ask sound_muted() first.

#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace holdout {

class AudioSource;

class GameManager1 : public Component {
  public:
    static inline RunState<bool> isMusicMute{false};
    static inline RunState<bool> isSoundMute{false};
    static inline RunState<float> music_volume{0.f};
    static inline RunState<float> sound_volume{0.f};
    static inline RunState<bool> make_weapon_selection{false};

    // The rule above, for one source.
    static bool music_muted() { return isMusicMute; }
    static bool sound_muted() { return isSoundMute || !(sound_volume > 0.f); }
    static bool muted(bool is_music) { return is_music ? music_muted() : sound_muted(); }
    static bool is_music_source(const AudioSource& source);
    // Sets the source's mute flag by the rule; a playing clip follows at once.
    static void apply_mute_rule(AudioSource& source);

    // Reads the stored switches "Music" and "Sound" and the stored volumes.
    void awake() override;
    void late_update() override;

  private:
    // What the rule was last applied with: while nothing of it changes and no source is new,
    // every flag is already right and the walk over the scenes is skipped.
    struct RuleInputs {
        bool music_muted;
        bool sound_muted;
        std::uint64_t sources_made;
        bool operator==(const RuleInputs&) const = default;
    };
    std::optional<RuleInputs> applied_;
};

}  // namespace holdout
