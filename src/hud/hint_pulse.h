#pragma once
// A ring that swells and fades around the control a hint names, so the eye finds the control.

#include "platform/engine/scene_object.h"

namespace holdout {

class HintPulse final : public Component {
  public:
    float period = 1.1f;   // real seconds per beat
    float growth = 0.25f;  // extra size at the end of a beat, as a fraction
    float start_alpha = 0.9f;

    void on_enable() override;
    // Real time: the pulse keeps beating whatever the game clock does.
    void update() override;

  private:
    double started_at_ = 0.0;
};

}  // namespace holdout
