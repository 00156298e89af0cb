/*
 * Opens SDL2_mixer at run time and fills one table of function pointers shared by the whole
 * program. The first load() does the work; later calls only repeat its outcome, whether the table
 * or the reason it failed.
 */
#include "platform/render/sdl_mixer_library.h"

#include <SDL.h>

namespace holdout {
namespace {

#ifdef __ANDROID__
constexpr const char* kLibraryName = "libSDL2_mixer.so";
#else
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";
#endif

template <typename Function>
bool find(void* library, const char* name, Function& out, std::string* error) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!out && error) *error = SDL_GetError();
    return out != nullptr;
}

// The && chain stops at the first missing function, so `error` describes that one and the fields
// after it stay null. That is why load() hands out the table only when everything was found.
bool find_all(void* library, SdlMixerLibrary& m, std::string* error) {
    return find(library, "Mix_Init", m.init, error) && find(library, "Mix_OpenAudio", m.open_audio, error) &&
           find(library, "Mix_QuerySpec", m.query_spec, error) &&
           find(library, "Mix_AllocateChannels", m.allocate_channels, error) &&
           find(library, "Mix_LoadWAV", m.load_wav, error) &&
           find(library, "Mix_FreeChunk", m.free_chunk, error) &&
           find(library, "Mix_PlayChannel", m.play_channel, error) &&
           find(library, "Mix_HaltChannel", m.halt_channel, error) &&
           find(library, "Mix_Playing", m.playing, error) && find(library, "Mix_Volume", m.volume, error);
}

}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::load(std::string* error) {
    static SdlMixerLibrary mixer;
    static bool found = false;
    static std::string reason;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failure is remembered as well and the library is not
        // searched for again.
        tried = true;
        // Never unloaded: the mixing thread may run inside it until the process ends.
        void* library = SDL_LoadObject(kLibraryName);
        if (!library)
            reason = SDL_GetError();
        else
            found = find_all(library, mixer, &reason);
    }
    // The text comes from the stored copy, since SDL's own error may have changed since the first
    // call.
    if (!found && error) *error = reason;
    return found ? &mixer : nullptr;
}

}  // namespace holdout
