#pragma once
// The health bar's colour follows the health it shows, and low health is told by more than a
// colour: a frame round the bar blinks while the health stays low.

#include "hud/hud_palette.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class HealthBarWarning final : public Component {
  public:
    Ref<Image> bar;             // its fill amount is the health shown, 0 … 1
    ObjectRef frame;            // blinks while the health is low
    float low_below = 0.3f;     // of full health
    float blink_period = 0.6f;  // unscaled seconds: it blinks on the pause panel too
    Color full = hud_palette::kHealthFull;
    Color low = hud_palette::kHealthLow;

    void start() override;
    void update() override;

    bool low_health() const;
};

}  // namespace holdout
