#pragma once
// Audio switches and one navigation flag, shared by the whole program run. Kept with the audio,
// below the level, the HUD and the menus, so that the sound players read the switches and the HUD
// and the main menu share the flag without either reaching into the other.

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace holdout {

class GameManager1 : public Component {
  public:
    static inline RunState<bool> isMusicMute{false};
    static inline RunState<bool> isSoundMute{false};
    static inline RunState<float> music_volume{0.f};
    static inline RunState<float> sound_volume{0.f};
    static inline RunState<bool> make_weapon_selection{false};

    // Reads the stored switches "Music" and "Sound".
    void awake() override;
};

}  // namespace holdout
