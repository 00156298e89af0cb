#pragma once
// A sound device that remembers every clip it was asked to start, for the audio tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/world.h"

namespace holdout::test {

struct PlayedVoice {
    std::string clip;
    float volume;
    bool loop;
    bool stopped = false;
};

class RecordingAudio final : public AudioBackend {
  public:
    explicit RecordingAudio(std::vector<PlayedVoice>& out) : voices_(&out) {}
    int play(const AudioClip& clip, float volume, bool loop) override {
        voices_->push_back({clip.name, volume, loop});
        return static_cast<int>(voices_->size());
    }
    void stop(int voice) override { (*voices_)[static_cast<size_t>(voice - 1)].stopped = true; }
    void set_volume(int voice, float volume) override {
        (*voices_)[static_cast<size_t>(voice - 1)].volume = volume;
    }

  private:
    std::vector<PlayedVoice>* voices_;
};

// Fits the world with a recording device; the returned list fills as clips start.
inline std::shared_ptr<std::vector<PlayedVoice>> record_audio(World& world) {
    auto voices = std::make_shared<std::vector<PlayedVoice>>();
    world.set_audio_backend(std::make_unique<RecordingAudio>(*voices));
    return voices;
}

}  // namespace holdout::test
