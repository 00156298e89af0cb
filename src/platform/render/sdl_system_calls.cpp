/*
 * Wraps two SDL desktop calls, turning SDL's zero for success into true and logging SDL's error
 * before returning false.
 */
#include "platform/render/sdl_system_calls.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace holdout {

bool sdl_open_url(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    spdlog::warn("SDL_OpenURL failed: {}", SDL_GetError());
    return false;
}

bool sdl_set_clipboard_text(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    spdlog::warn("SDL_SetClipboardText failed: {}", SDL_GetError());
    return false;
}

}  // namespace holdout
