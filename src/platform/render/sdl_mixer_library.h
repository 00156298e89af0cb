#pragma once
// SDL2_mixer, opened at run time when the sound device opens. Linked into the program, the mixer
// and the decoders it links (about twenty libraries, a synthesiser and its sound servers among
// them) would all load before main(), ahead of the first frame that does not need them.

#include <SDL_mixer.h>

#include <string>

namespace holdout {

struct SdlMixerLibrary {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_OpenAudio) open_audio = nullptr;
    decltype(&Mix_QuerySpec) query_spec = nullptr;
    decltype(&Mix_AllocateChannels) allocate_channels = nullptr;
    decltype(&Mix_LoadWAV) load_wav = nullptr;
    decltype(&Mix_FreeChunk) free_chunk = nullptr;
    decltype(&Mix_PlayChannel) play_channel = nullptr;
    decltype(&Mix_HaltChannel) halt_channel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Volume) volume = nullptr;

    // Opened once and kept to the end of the program; null, with the reason in `error`, when the
    // library or one of its functions is missing.
    static const SdlMixerLibrary* load(std::string* error);
};

}  // namespace holdout
