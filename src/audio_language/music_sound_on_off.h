#pragma once
// Volume follower: gives its object's audio sources the stored music or sound volume, every
// frame, so that a slider's change is heard on the next frame in every scene. It leaves the
// mute flag to GameManager1, which applies the switches and the volume rule after it.

#include <optional>
#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class AudioSource;

class music_sound_on_off final : public Component {
  public:
    bool isMusic = false;                        // music (true) or sound effects (false)
    std::optional<AudioClip> victory_sound;      // jingle of the music follower
    std::vector<Ref<AudioSource>> AudioSources;  // collected again before each use

    void awake() override { follow_volume(); }
    void on_enable() override { follow_volume(); }
    void start() override { follow_volume(); }
    void update() override { follow_volume(); }

    // A music follower plays the victory jingle once over whatever plays.
    void stop_ingame_play_vic();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void collect_sources();
    void follow_volume();
};

}  // namespace holdout
