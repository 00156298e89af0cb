#include "platform/render/sdl_rumble.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace holdout {

SdlRumble::~SdlRumble() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The subsystem starts at the first pulse, so that a game never shaken never pays for it.
SDL_GameController* SdlRumble::find_controller() {
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (!subsystem_ && !init_failed_) {
        subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!subsystem_) {
            init_failed_ = true;
            spdlog::info("no vibration: SDL game controllers are unavailable ({})", SDL_GetError());
        }
    }
    if (!subsystem_) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    return controller_;
}

void SdlRumble::pulse(float strength, float seconds) {
    SDL_GameController* controller = find_controller();
    if (!controller) return;
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 0xFFFF);
    const auto ms = static_cast<Uint32>(std::max(0.f, seconds) * 1000.f);
    SDL_GameControllerRumble(controller, level, level, ms);
}

}  // namespace holdout
