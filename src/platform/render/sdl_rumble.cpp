/*
 * Plays a pulse on both motors at equal strength, converted to SDL's 16-bit level and
 * milliseconds.
 */
#include "platform/render/sdl_rumble.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/sdl_gamepad.h"
#include "platform/render/sdl_window.h"

namespace holdout {

void SdlRumble::pulse(float strength, float seconds) {
    SdlGamepad* pad = window_.gamepad();
    SDL_GameController* controller = pad ? pad->controller() : nullptr;
    if (!controller) return;
    // The clamp keeps the product within 16 bits; 0.5 gives 32767.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 0xFFFF);
    const auto ms = static_cast<Uint32>(std::max(0.f, seconds) * 1000.f);
    SDL_GameControllerRumble(controller, level, level, ms);
}

}  // namespace holdout
