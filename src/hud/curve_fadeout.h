#pragma once
// A raw image that fades up to full opacity each time it is shown: from half opacity the first
// time, from nothing later.

#include "platform/engine/animation_curve.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class curve_fadeout final : public Component {
  public:
    AnimationCurve curve = AnimationCurve::linear(0.f, 0.f, 1.f, 1.f);
    float speed = 2.f;          // steps per scaled second
    float incrementStep = 0.f;  // 0 at the start, 1 at full opacity
    bool QuickSlideOnEnable = true;
    bool first_time = true;
    Color target_color;        // the image's colour at full opacity, taken when created
    Ref<RawImage> this_image;  // its object's own when unset

    void awake() override;
    void on_enable() override;
    void start() override;
    void update() override;

  private:
    void set_up();
    void blend(float fraction);
};

}  // namespace holdout
