#pragma once
// An image whose opacity runs from one value to another each time it is shown, for notices
// that fade in, or fade out and close; its follow-up objects show when it is done.

#include <vector>

#include "platform/engine/animation_curve.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class curve_fadeout_image final : public Component {
  public:
    AnimationCurve curve = AnimationCurve::linear(0.f, 0.f, 1.f, 1.f);
    float speed = 2.f;          // steps per scaled second
    float incrementStep = 0.f;  // 0 at the start, 1 at the end
    bool QuickSlideOnEnable = true;
    bool first_time = true;
    Color target_color;           // the image's colour, taken when created
    Ref<Image> this_image;        // its object's own when unset
    float initial_offset = 0.5f;  // opacity at the start
    float final_offset = 1.f;     // opacity at the end
    bool should_disable = false;  // the object closes at the end
    std::vector<ObjectRef> next_obj;
    bool once = false;

    void awake() override;
    void on_enable() override;
    void start() override;
    void update() override;

  private:
    void set_up();
    void blend(float fraction);
};

}  // namespace holdout
