#pragma once
// Plays clips on an object. It keeps its own time, so "is playing" holds without a sound device.

#include <cstdint>
#include <optional>

#include "platform/engine/audio_backend.h"
#include "platform/engine/component.h"

namespace holdout {

class AudioSource final : public Component {
  public:
    std::optional<AudioClip> clip;
    float volume = 1.f;
    bool mute = false;
    bool loop = false;
    bool play_on_awake = false;

    AudioSource() { ++made_; }
    // How many sources were ever made: who keeps a rule over every source sees a new one by it.
    static std::uint64_t made() { return made_; }

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override { stop(); }

    void play();
    void stop();
    // Plays a clip over whatever is playing, at volume × scale; stop() does not end it.
    void play_one_shot(const AudioClip& one_shot, float volume_scale = 1.f);
    bool is_playing() const;  // its own clip; one-shots do not count
    // Its own clip or any one-shot still sounding: what a listener near the source hears.
    bool is_sounding() const;
    // Applies changes of volume or mute to the clip that is playing.
    void refresh_volume();

  private:
    float effective_volume(float scale = 1.f) const { return mute ? 0.f : volume * scale; }
    float clip_length(const AudioClip& c) const;

    int voice_ = 0;
    double started_at_ = -1.0;  // unscaled time; < 0 when stopped
    float playing_length_ = 0.f;
    bool playing_loop_ = false;
    double one_shots_end_ = -1.0;  // unscaled time at which the last one-shot ends
    static inline std::uint64_t made_ = 0;
};

}  // namespace holdout
