#pragma once
// The audio backend of a recorded or replayed run. The game reads the length of a voice line
// from the backend, which knows it only once the sound device is open; a recording passes every
// call to the real backend and notes the lengths it answered, a replay plays nothing and
// answers those lengths again.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/audio_backend.h"

namespace holdout {

class ReplayAudioBackend final : public AudioBackend {
  public:
    using LengthHeard = std::function<void(const std::string& clip, float seconds)>;

    // Recording: `heard` hears the first answer for each clip.
    ReplayAudioBackend(std::unique_ptr<AudioBackend> real, LengthHeard heard)
        : real_(std::move(real)), heard_(std::move(heard)) {}
    // Replaying: lengths from the recording; a clip it never asked for has none (0).
    explicit ReplayAudioBackend(std::map<std::string, float> lengths) : lengths_(std::move(lengths)) {}

    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void set_volume(int voice, float volume) override;
    float clip_length(const std::string& name) override;

  private:
    std::unique_ptr<AudioBackend> real_;
    LengthHeard heard_;
    std::map<std::string, float> lengths_;
};

}  // namespace holdout
