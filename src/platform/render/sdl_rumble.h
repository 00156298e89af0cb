#pragma once
// Vibration through the window's game controller. Without one (a desktop with no pad) a pulse
// does nothing.

#include "platform/engine/rumble.h"

namespace holdout {

class SdlWindow;

class SdlRumble final : public Rumble {
  public:
    explicit SdlRumble(const SdlWindow& window) : window_(window) {}

    void pulse(float strength, float seconds) override;

  private:
    const SdlWindow& window_;
};

}  // namespace holdout
