#include "app/replay_audio_backend.h"

namespace holdout {

int ReplayAudioBackend::play(const AudioClip& clip, float volume, bool loop) {
    return real_ ? real_->play(clip, volume, loop) : 0;
}

void ReplayAudioBackend::stop(int voice) {
    if (real_) real_->stop(voice);
}

void ReplayAudioBackend::set_volume(int voice, float volume) {
    if (real_) real_->set_volume(voice, volume);
}

float ReplayAudioBackend::clip_length(const std::string& name) {
    if (!real_) {
        auto it = lengths_.find(name);
        return it == lengths_.end() ? 0.f : it->second;
    }
    // The first answer is the one kept: the device may open mid-run and answer otherwise later,
    // so later questions get the same answer the replay will give.
    auto [it, first] = lengths_.try_emplace(name, 0.f);
    if (first) {
        it->second = real_->clip_length(name);
        if (heard_) heard_(name, it->second);
    }
    return it->second;
}

}  // namespace holdout
