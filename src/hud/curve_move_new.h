#pragma once
// A panel part that slides in, relative to its parent, to where it stood when it was created,
// each time it is shown; it waits while the promotion interstitial is open.

#include <vector>

#include "platform/engine/animation_curve.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class CurveMoveNew final : public Component {
  public:
    static constexpr float kFollowUpsAt = 0.4f;

    AnimationCurve curve = AnimationCurve::ease_in_out(0.f, 0.f, 1.f, 1.f);
    float speed = 2.f;          // steps per scaled second
    float incrementStep = 0.f;  // 0 at the start of the slide, 1 at its end
    bool QuickSlideOnEnable = true;
    bool first_time = true;
    Vec3 quickSlideDistance{-200.f, 0.f, 0.f};  // where the slide starts, in the object's own axes
    Vec3 targetToReach;                         // the resting place in the parent, taken when created
    ObjectRef thisTransform;                    // the object that slides; its own when unset
    std::vector<ObjectRef> next_obj;
    bool once = false;

    void awake() override;
    void on_enable() override;
    void start() override;
    void update() override;

    // Puts the object at its resting place at once.
    void set_defined_pos();

  private:
    SceneObject* moved() const;
    void set_up();
    void blend(float fraction);
};

}  // namespace holdout
