#pragma once
// The sound device seen by AudioSource. The headless backend plays nothing; the SDL backend
// mixes real sound. AudioSource keeps its own time, so "is playing" works with either.

#include <string>

namespace holdout {

struct AudioClip {
    std::string name;    // file stem under data/audio/, e.g. "click" for data/audio/click.wav
    float length = 0.f;  // seconds
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts a clip; returns a voice id (> 0) or 0 when nothing plays.
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void set_volume(int voice, float volume) = 0;
    // Real length of a clip's file, when the backend can read it; 0 otherwise.
    virtual float clip_length(const std::string& name) {
        (void)name;
        return 0.f;
    }
};

class SilentAudioBackend final : public AudioBackend {
  public:
    int play(const AudioClip&, float, bool) override { return 0; }
    void stop(int) override {}
    void set_volume(int, float) override {}
};

}  // namespace holdout
