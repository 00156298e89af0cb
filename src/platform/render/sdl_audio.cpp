#include "platform/render/sdl_audio.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/math.h"
#include "platform/render/sdl_mixer_library.h"

namespace holdout {
namespace {

int mixer_volume(float volume) {
    return static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME));
}

}  // namespace

// A short buffer: closing the device waits for the mixing thread to finish one, at the exit.
constexpr int kBufferFrames = 512;
// Every clip is mono and none is panned, so a mono mix sounds the same as a stereo one while
// each decoded clip takes half the memory; SDL spreads the mix over the speakers.
constexpr int kMixChannels = 1;

SdlAudioBackend::SdlAudioBackend(std::filesystem::path data_dir) : data_dir_(std::move(data_dir)) {}

void SdlAudioBackend::open_device() {
    if (tried_) return;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::info("no sound: {}", SDL_GetError());
        return;
    }
    subsystem_ = true;
    std::string error;
    mixer_ = SdlMixerLibrary::load(&error);
    if (!mixer_) {
        spdlog::info("no sound: {}", error);
        return;
    }
    mixer_->init(MIX_INIT_OGG);
    if (mixer_->open_audio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, kMixChannels, kBufferFrames) != 0) {
        spdlog::info("no sound: {}", SDL_GetError());
        return;
    }
    Uint16 format = 0;
    int channels = 0;
    mixer_->query_spec(&frequency_, &format, &channels);
    bytes_per_frame_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    mixer_->allocate_channels(kChannels);
    channel_voice_.assign(kChannels, 0);
    channel_chunk_.assign(kChannels, nullptr);
    open_ = true;
    for (const WaitingLoop& waiting : waiting_loops_)
        if (Mix_Chunk* c = chunk(waiting.clip)) start(c, waiting.volume, true, waiting.voice);
    waiting_loops_.clear();
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) {
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Silenced and paused, the mixer no longer touches the clips, so they can go. The device
    // itself is left for the process's end to close: closing waits for the mixing thread to wake
    // and finish, tens of milliseconds of a quit that has nothing left to play.
    mixer_->halt_channel(-1);
    SDL_PauseAudio(1);
    for (auto& [name, c] : chunks_)
        if (c) mixer_->free_chunk(c);
    chunks_.clear();
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& name) {
    if (!open_ || name.empty()) return nullptr;
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    release_silent_long_clips();
    // Looked up once: a missing clip warns the first time and then stays quietly silent.
    Mix_Chunk* loaded = nullptr;
    bool found = false;
    for (const char* extension : {".wav", ".ogg"}) {
        std::filesystem::path path = data_dir_ / "audio" / (name + extension);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        found = true;
        loaded = mixer_->load_wav(path.string().c_str());
        if (!loaded) spdlog::warn("sound '{}' not loaded: {}", name, SDL_GetError());
        break;
    }
    if (!found) spdlog::warn("sound '{}' has no file under audio/", name);
    chunks_[name] = loaded;
    if (loaded) lengths_[name] = seconds(loaded);
    return loaded;
}

float SdlAudioBackend::seconds(const Mix_Chunk* c) const {
    if (frequency_ <= 0 || bytes_per_frame_ <= 0) return 0.f;
    return static_cast<float>(c->alen) / static_cast<float>(bytes_per_frame_) /
           static_cast<float>(frequency_);
}

bool SdlAudioBackend::playing_anywhere(const Mix_Chunk* c) const {
    for (int channel = 0; channel < kChannels; ++channel)
        if (channel_chunk_[channel] == c && mixer_->playing(channel)) return true;
    return false;
}

void SdlAudioBackend::release_silent_long_clips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        Mix_Chunk* c = it->second;
        if (!c || seconds(c) < kLongClipSeconds || playing_anywhere(c)) {
            ++it;
            continue;
        }
        std::replace(channel_chunk_.begin(), channel_chunk_.end(), static_cast<const Mix_Chunk*>(c),
                     static_cast<const Mix_Chunk*>(nullptr));
        mixer_->free_chunk(c);
        it = chunks_.erase(it);
    }
}

int SdlAudioBackend::free_channel() const {
    for (int c = 0; c < kChannels; ++c)
        if (!mixer_->playing(c)) return c;
    return -1;
}

int SdlAudioBackend::channel_of(int voice) const {
    if (voice <= 0) return -1;
    auto it = std::find(channel_voice_.begin(), channel_voice_.end(), voice);
    if (it == channel_voice_.end()) return -1;
    int c = static_cast<int>(it - channel_voice_.begin());
    // A voice that ended on its own has left its channel.
    return mixer_->playing(c) ? c : -1;
}

int SdlAudioBackend::play(const AudioClip& clip, float volume, bool loop) {
    int voice = next_voice_++;
    if (next_voice_ <= 0) next_voice_ = 1;
    if (!tried_) {
        if (!loop || clip.name.empty()) return 0;
        waiting_loops_.push_back({voice, clip.name, volume});
        return voice;
    }
    Mix_Chunk* c = chunk(clip.name);
    if (!c) return 0;
    return start(c, volume, loop, voice);
}

int SdlAudioBackend::start(Mix_Chunk* c, float volume, bool loop, int voice) {
    int channel = free_channel();
    if (channel < 0) return 0;
    // The volume is set before the start, so a quiet sound never begins loud.
    mixer_->volume(channel, mixer_volume(volume));
    if (mixer_->play_channel(channel, c, loop ? -1 : 0) < 0) return 0;
    channel_voice_[channel] = voice;
    channel_chunk_[channel] = c;
    return voice;
}

void SdlAudioBackend::stop(int voice) {
    std::erase_if(waiting_loops_, [voice](const WaitingLoop& w) { return w.voice == voice; });
    int channel = channel_of(voice);
    if (channel < 0) return;
    mixer_->halt_channel(channel);
    channel_voice_[channel] = 0;
    release_silent_long_clips();
}

void SdlAudioBackend::set_volume(int voice, float volume) {
    for (WaitingLoop& waiting : waiting_loops_)
        if (waiting.voice == voice) waiting.volume = volume;
    int channel = channel_of(voice);
    if (channel >= 0) mixer_->volume(channel, mixer_volume(volume));
}

std::size_t SdlAudioBackend::decoded_bytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, c] : chunks_)
        if (c) bytes += c->alen;
    return bytes;
}

float SdlAudioBackend::clip_length(const std::string& name) {
    auto known = lengths_.find(name);
    if (known != lengths_.end()) return known->second;
    Mix_Chunk* c = chunk(name);
    return c ? seconds(c) : 0.f;
}

}  // namespace holdout
