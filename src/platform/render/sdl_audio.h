#pragma once
// Sound through SDL2_mixer, opened with the device: clips are audio/<name>.wav or .ogg under the
// data folder, loaded on first use. Without a sound device or the mixer (servers, CI) it logs
// once and stays silent. The device opens when open_device() is called, after the first frame is
// on screen: loops started before then begin when it opens, one-shots of those first frames are
// dropped. There is one per program, destroyed as the program ends.
// Clips are decoded whole, so a piece of music costs megabytes: a long clip is let go once no
// channel plays it (stopped, replaced or ended) and decoded again when it is next played.

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/audio_backend.h"

struct Mix_Chunk;

namespace holdout {

struct SdlMixerLibrary;

class SdlAudioBackend final : public AudioBackend {
  public:
    static constexpr int kChannels = 32;
    // Clips at least this long are not kept while silent.
    static constexpr float kLongClipSeconds = 4.f;

    explicit SdlAudioBackend(std::filesystem::path data_dir);
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override;

    bool has_device() const { return open_; }
    void open_device();

    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void set_volume(int voice, float volume) override;
    float clip_length(const std::string& name) override;
    // Bytes of decoded sound held now.
    std::size_t decoded_bytes() const;

  private:
    Mix_Chunk* chunk(const std::string& name);
    int channel_of(int voice) const;
    int free_channel() const;
    int start(Mix_Chunk* chunk, float volume, bool loop, int voice);
    float seconds(const Mix_Chunk* chunk) const;
    bool playing_anywhere(const Mix_Chunk* chunk) const;
    void release_silent_long_clips();

    struct WaitingLoop {
        int voice;
        std::string clip;
        float volume;
    };

    std::filesystem::path data_dir_;
    const SdlMixerLibrary* mixer_ = nullptr;  // set once the library is open
    bool subsystem_ = false;
    bool open_ = false;
    bool tried_ = false;                      // open_device() has run
    std::vector<WaitingLoop> waiting_loops_;  // loops asked for before the device opened
    int frequency_ = 0;
    int bytes_per_frame_ = 0;                             // sample size times channel count
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null for a clip that could not load
    std::unordered_map<std::string, float> lengths_;      // seconds, kept when a chunk is let go
    std::vector<int> channel_voice_;                      // voice now on each channel, 0 if none
    std::vector<const Mix_Chunk*> channel_chunk_;         // what each channel was last given
    int next_voice_ = 1;
};

}  // namespace holdout
