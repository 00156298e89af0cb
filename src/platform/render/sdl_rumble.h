#pragma once
// Vibration through SDL's game controllers: the first controller found shakes. Without one
// (a desktop with no pad) a pulse does nothing.

#include "platform/engine/rumble.h"

struct _SDL_GameController;

namespace holdout {

class SdlRumble final : public Rumble {
  public:
    SdlRumble() = default;
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    void pulse(float strength, float seconds) override;

  private:
    _SDL_GameController* find_controller();

    bool subsystem_ = false;
    bool init_failed_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace holdout
